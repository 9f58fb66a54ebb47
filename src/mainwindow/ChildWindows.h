#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

class clsRowFile;

// What the main window asks of its child windows, through interfaces that the
// windows' own folders implement, so that the main window does not depend on
// those folders. The main window finds them with dynamic_cast.

// A window that shows one library file or none, whose file the properties
// window can show: the browser, the viewer and the main window (none).
class FileSource {
 public:
  FileSource() = default;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  virtual ~FileSource() = default;

  // The file the window shows or last selected; none when it has none.
  virtual std::shared_ptr<clsRowFile> SelectedFile() const = 0;
};

// A child window that shows library files: the browser and the viewer.
class FileWindow : public FileSource {
 public:
  // Whether the window has begun to close (it stays among the children until
  // deleted); a closing window counts as no longer open.
  virtual bool IsClosing() const = 0;
  // Whether the window is reloading from the library just now.
  virtual bool Refreshing() const = 0;
  // Reloads what the window shows from the library.
  virtual void RefreshData() = 0;
};

// The thumbnail browser of all files or of one album.
class BrowserWindow : public FileWindow {
 public:
  // The files it lists, and the files of its album before its filter.
  virtual std::int32_t TotalImages() const = 0;
  virtual std::int32_t UnfilteredImages() const = 0;
  // The album it lists (0: all files).
  virtual std::int32_t AlbumId() const = 0;
  // Its order: key 0 date taken, 1 date added, 2 name, 3 size; ascending or
  // descending. A key out of that range changes nothing.
  virtual int SortKey() const = 0;
  virtual bool SortsAscending() const = 0;
  virtual void SortBy(int key) = 0;
  virtual void SetSortAscending(bool ascending) = 0;
  // Shows its filter bar with the keyboard in it.
  virtual void OpenFilterBar() = 0;
};

// The viewer.
class ViewerWindow : public FileWindow {
 public:
  // Loads its file again from the library and disk, then refreshes.
  virtual void ReloadFile() = 0;
};

enum class WindowKind { Other = 0, Browser = 1, Viewer = 2 };

WindowKind WindowKindOf(const QObject* form);

// The form as a browser, a viewer, a browser or viewer, or a window that shows
// a file; none for anything else.
BrowserWindow* AsBrowser(QObject* form);
const BrowserWindow* AsBrowser(const QObject* form);
ViewerWindow* AsViewer(QObject* form);
FileWindow* AsFileWindow(QObject* form);
const FileWindow* AsFileWindow(const QObject* form);
const FileSource* AsFileSource(const QObject* form);

// Whether the form is a browser or viewer that has not begun to close.
bool IsOpenFileWindow(const QObject* form);

// Number of images a browser lists; 0 for anything else.
int TotalImagesOf(const QObject* form);
// Number of images of a browser's album before its filter; 0 for anything else.
int UnfilteredImagesOf(const QObject* form);

// The album a browser lists (0: all files); none for anything else, so that a
// caller never mistakes an unknown window for the all-files browser.
std::optional<std::int32_t> AlbumIdOf(const QObject* form);

// The file a window shows or last selected; none when it has none.
std::shared_ptr<clsRowFile> SelectedFileOf(const QObject* form);

// What the file popup menu of the main window was opened for: the browser
// window and the file under the pointer (none when it was opened off any file).
struct PopupTarget {
  QPointer<QObject> Browser;
  std::shared_ptr<clsRowFile> File;
};

// Folder followed by file name of a library file; empty for none.
QString FullPathOf(const std::shared_ptr<clsRowFile>& file);
