#pragma once

#include <QString>
#include <QStringList>

// Title of Helper's own message boxes (version, start without arguments).
inline const char* const kHelperTitle = "Helper";

// Carries out one Helper command (the trimmed argument text):
//   (nothing)                start Lumenstack from programFolder, or say what Helper is
//   -version                 show the version
//   -process "image" -output "thumbnail" -outinfo "info"   handle one image
//   -sleep milliseconds      wait, then (debug mode) confirm
//   -debug followed by any of these: the same with failures shown
// Any other option ends at once. Failures end the command and are shown in debug mode.
void RunCommand(const QString& commandText, const QString& programFolder);

// Starts the Lumenstack program found in folder, with no arguments and no
// shell; false when it is not there or does not start.
bool StartMainProgram(const QString& folder);

// The folder of the running executable.
QString ProgramFolder();

// Helper's entry point: runs the command of the process's arguments.
int Main(int argc, char** argv);
