#pragma once

#include <memory>
#include <stdexcept>

#include <QWidget>

#include "database/clsRowFile.h"

// A child window that answers the main window's questions by name, as the
// browser (kind 1) and the viewer (kind 2) do, and counts its reloads.
class FakeChildWindow : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int WindowKind MEMBER kind_)
  Q_PROPERTY(int TotalImages MEMBER totalImages_)
  Q_PROPERTY(int AlbumID MEMBER albumId_)
  Q_PROPERTY(std::shared_ptr<clsRowFile> SelectedFile MEMBER selectedFile_)

 public:
  FakeChildWindow(int kind, int totalImages) : kind_(kind), totalImages_(totalImages) {}

  void Select(const QString& folder, const QString& name) {
    selectedFile_ = std::make_shared<clsRowFile>();
    selectedFile_->Path = folder;
    selectedFile_->Name = name;
  }
  void ShowAlbum(int albumId) { albumId_ = albumId; }
  void FailReloads() { failReloads_ = true; }
  int Reloads() const { return reloads_; }

  Q_INVOKABLE void RefreshData() {
    ++reloads_;
    if (failReloads_) throw std::runtime_error("reload failed");
  }

 private:
  int kind_ = 0;
  int totalImages_ = 0;
  int albumId_ = 0;
  std::shared_ptr<clsRowFile> selectedFile_;
  bool failReloads_ = false;
  int reloads_ = 0;
};
