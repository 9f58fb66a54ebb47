#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// Helper's commands, shared by the lean Helper program and the picture program;
// only the routine that handles one image differs between them.

// Title of Helper's own message boxes (version, start without arguments).
inline const char* const kHelperTitle = "Helper";

// Handles one image (-process "image" -output "thumbnail" -outinfo "info").
using ImageCommand = std::function<void(const QString& image, const QString& thumbnail, const QString& info)>;

// Handles one -render command; text holds what follows "-render" (see
// RenderPicture.h). Raises on failure.
using RenderCommand = std::function<void(QString& text)>;

// Carries out one Helper command (the trimmed argument text):
//   (nothing)                start Lumenstack from programFolder, or say what Helper is
//   -version                 show the version
//   -process "image" -output "thumbnail" -outinfo "info"   handle one image with processImage
//   -render "image" -size WxH -output "picture"          decode a picture for the viewer with render
//   -sleep milliseconds      wait, then (debug mode) confirm
//   -debug followed by any of these: the same with failures shown
// Any other option ends at once. Failures end the command and are shown in debug mode.
void RunCommandWith(const QString& commandText, const QString& programFolder, const ImageCommand& processImage,
                    const RenderCommand& render);

// Reads a parameter in double quotes (CommandLine.h); an empty one raises
// "Parameter is required.".
QString RequiredParameter(QString& text);

// Reads the option, which must be this one (upper case, without "-"); any
// other raises message.
void ExpectOption(QString& text, const char* option, const char* message);

// Starts the Lumenstack program found in folder, with no arguments and no
// shell; false when it is not there or does not start.
bool StartMainProgram(const QString& folder);

// The folder of the running executable.
QString ProgramFolder();

// What every Helper program does first with its arguments: returns them as the
// command text; caps the address space and lowers the priority unless the text
// is empty (a start without arguments only starts Lumenstack, which must
// inherit neither) and routes the shared routines' error reports to the debug
// boxes.
QString PrepareHelperProcess(int argc, char** argv);
