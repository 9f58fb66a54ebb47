#include "mainwindow/ChildWindows.h"

#include <QObject>
#include <QVariant>

#include "database/clsRowFile.h"

WindowKind WindowKindOf(const QObject* form) {
  if (form == nullptr) return WindowKind::Other;
  const QVariant declared = form->property("WindowKind");
  if (declared.isValid()) {
    const int kind = declared.toInt();
    return kind >= 1 && kind <= 3 ? static_cast<WindowKind>(kind) : WindowKind::Other;
  }
  if (form->inherits("frmFiles")) return WindowKind::Browser;
  if (form->inherits("frmViewer")) return WindowKind::Viewer;
  if (form->inherits("frmProperties")) return WindowKind::Properties;
  return WindowKind::Other;
}

int TotalImagesOf(const QObject* form) {
  if (WindowKindOf(form) != WindowKind::Browser) return 0;
  return form->property("TotalImages").toInt();
}

int UnfilteredImagesOf(const QObject* form) {
  if (WindowKindOf(form) != WindowKind::Browser) return 0;
  const QVariant unfiltered = form->property("UnfilteredImages");
  return unfiltered.isValid() ? unfiltered.toInt() : TotalImagesOf(form);
}

std::optional<std::int32_t> AlbumIdOf(const QObject* form) {
  if (WindowKindOf(form) != WindowKind::Browser) return std::nullopt;
  const QVariant albumId = form->property("AlbumID");
  if (!albumId.isValid()) return std::nullopt;
  return albumId.toInt();
}

std::shared_ptr<clsRowFile> SelectedFileOf(const QObject* form) {
  if (form == nullptr) return nullptr;
  return form->property("SelectedFile").value<std::shared_ptr<clsRowFile>>();
}

QString FullPathOf(const std::shared_ptr<clsRowFile>& file) { return file ? file->Path + file->Name : QString(); }
