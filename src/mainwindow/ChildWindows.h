#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

class QObject;
class clsRowFile;

// What the main window needs to know of its child windows, read by name so that
// the main window does not depend on the windows' own folders.
//
// A child window tells its kind by its class (frmFiles, frmViewer,
// frmProperties) or by a "WindowKind" property; a browser exposes the
// properties "TotalImages", "UnfilteredImages" and "AlbumID", and every window that shows a file
// exposes "SelectedFile" (std::shared_ptr<clsRowFile>).

enum class WindowKind { Other = 0, Browser = 1, Viewer = 2, Properties = 3 };

WindowKind WindowKindOf(const QObject* form);

// Number of images a browser lists; 0 for anything else.
int TotalImagesOf(const QObject* form);
// Number of images of a browser's album before its filter; TotalImagesOf
// for a browser without that property, 0 for anything else.
int UnfilteredImagesOf(const QObject* form);

// The album a browser lists (0: all files); none for anything else, so that a
// caller never mistakes an unknown window for the all-files browser.
std::optional<std::int32_t> AlbumIdOf(const QObject* form);

// The file a window shows or last selected; none when it has none.
std::shared_ptr<clsRowFile> SelectedFileOf(const QObject* form);

// Folder followed by file name of a library file; empty for none.
QString FullPathOf(const std::shared_ptr<clsRowFile>& file);
