/*
 * Answers questions about a form that is known only as a QObject. The As functions cast it to one
 * of the window interfaces and give null for a null form or another kind of object. The other
 * functions build on those casts and turn a null into a neutral answer, such as 0, false or an
 * empty pointer.
 */
#include "mainwindow/ChildWindows.h"

#include <QObject>

#include "database/clsRowFile.h"

WindowKind WindowKindOf(const QObject* form) {
  if (AsBrowser(form) != nullptr) return WindowKind::Browser;
  if (dynamic_cast<const ViewerWindow*>(form) != nullptr) return WindowKind::Viewer;
  return WindowKind::Other;
}

// BrowserWindow does not derive from QObject, so only a run-time cast through the form's complete
// type can get from one to the other.
BrowserWindow* AsBrowser(QObject* form) { return dynamic_cast<BrowserWindow*>(form); }

const BrowserWindow* AsBrowser(const QObject* form) { return dynamic_cast<const BrowserWindow*>(form); }

ViewerWindow* AsViewer(QObject* form) { return dynamic_cast<ViewerWindow*>(form); }

FileWindow* AsFileWindow(QObject* form) { return dynamic_cast<FileWindow*>(form); }

const FileWindow* AsFileWindow(const QObject* form) { return dynamic_cast<const FileWindow*>(form); }

const FileSource* AsFileSource(const QObject* form) { return dynamic_cast<const FileSource*>(form); }

bool IsOpenFileWindow(const QObject* form) {
  const FileWindow* window = AsFileWindow(form);
  return window != nullptr && !window->IsClosing();
}

int TotalImagesOf(const QObject* form) {
  const BrowserWindow* browser = AsBrowser(form);
  return browser != nullptr ? browser->TotalImages() : 0;
}

int UnfilteredImagesOf(const QObject* form) {
  const BrowserWindow* browser = AsBrowser(form);
  return browser != nullptr ? browser->UnfilteredImages() : 0;
}

std::optional<std::int32_t> AlbumIdOf(const QObject* form) {
  const BrowserWindow* browser = AsBrowser(form);
  if (browser == nullptr) return std::nullopt;
  return browser->AlbumId();
}

std::shared_ptr<clsRowFile> SelectedFileOf(const QObject* form) {
  const FileSource* source = AsFileSource(form);
  return source != nullptr ? source->SelectedFile() : nullptr;
}

// Nothing is put between the parts, so Path must end in a separator: "/pics/" and "a.jpg" give
// "/pics/a.jpg".
QString FullPathOf(const std::shared_ptr<clsRowFile>& file) { return file ? file->Path + file->Name : QString(); }
