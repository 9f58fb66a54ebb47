#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Start-up and shutdown of Lumenstack.

// The whole start-up: platform checks, settings, texts, splash, workspace,
// cache, Helper, update check, first-start questions, the main window and the
// connection at start-up. True when the main window is shown and the program
// goes on in its event loop; false when the program ends here.
bool Main();

// Constant table, defaults, settings key, settings and text table, each with its
// fixed message on failure; false stops the program.
bool InitApplication();

// Sets every application-state field to its initial value and every setting to
// its default.
void InitGlobals();

// Stops the timers, disconnects the library (which may have to wait for running
// Helper processes) and unloads every window. False means the main window must
// stay open for now; the shutdown then completes when the disconnect does.
bool ShutdownApplication();

// Folder of a kind 1..5 (platform/SpecialFolders.h); empty for any other kind or
// when the session has no such folder.
QString GetSpecialFolder(int kind);

// What the image decoders present (QImageReader::supportedImageFormats) allow.
enum class DecoderSupport {
  // Every import format can be read.
  Complete,
  // All but TIFF: the program starts with TIFF import off for this run.
  WithoutTiff,
  // JPEG, PNG, GIF or BMP cannot be read: the program cannot work.
  Missing,
};

DecoderSupport LibraryAvailable(const QList<QByteArray>& supportedFormats);

// Full path of the Helper program, or empty when it cannot be found: looked for
// in the program's own folder and, in developer mode, in the folder of constant
// 50.
QString FindHelper();

// The Helper program in the first of the folders (each ending in "/") that
// holds it as a file its user may run; empty when none does.
QString FindHelperIn(const QStringList& folders);

// Reads the first-start flag and, when it is 1, resets it to 0; true when the
// flag was 1 and the reset was stored.
bool TakeFirstStartFlag();
