#pragma once

#include <memory>
#include <stdexcept>

#include <QWidget>

#include "database/clsRowFile.h"
#include "mainwindow/ChildWindows.h"

// A child window that the main window knows as no browser or viewer, and that
// keeps what the fakes of those answer: a selected file, an album, a total and
// its reloads.
class FakeChildWindow : public QWidget {
 public:
  explicit FakeChildWindow(int totalImages = 0) : totalImages_(totalImages) {}

  void Select(const QString& folder, const QString& name) {
    selectedFile_ = std::make_shared<clsRowFile>();
    selectedFile_->Path = folder;
    selectedFile_->Name = name;
  }
  void ShowAlbum(int albumId) { albumId_ = albumId; }
  void FailReloads() { failReloads_ = true; }
  void SetRefreshing(bool refreshing) { refreshing_ = refreshing; }
  int Reloads() const { return reloads_; }

 protected:
  void Reload() {
    ++reloads_;
    if (failReloads_) throw std::runtime_error("reload failed");
  }

  int totalImages_ = 0;
  int albumId_ = 0;
  std::shared_ptr<clsRowFile> selectedFile_;
  bool refreshing_ = false;

 private:
  bool failReloads_ = false;
  int reloads_ = 0;
};

// A browser (kind 1) as the main window sees it.
class FakeBrowser : public FakeChildWindow, public BrowserWindow {
 public:
  using FakeChildWindow::FakeChildWindow;

  std::shared_ptr<clsRowFile> SelectedFile() const override { return selectedFile_; }
  bool IsClosing() const override { return false; }
  bool Refreshing() const override { return refreshing_; }
  void RefreshData() override { Reload(); }
  std::int32_t TotalImages() const override { return totalImages_; }
  std::int32_t UnfilteredImages() const override { return totalImages_; }
  std::int32_t AlbumId() const override { return albumId_; }
  int SortKey() const override { return 0; }
  bool SortsAscending() const override { return true; }
  void SortBy(int) override {}
  void SetSortAscending(bool) override {}
  void OpenFilterBar() override {}
};

// A viewer (kind 2) as the main window sees it; a file reload counts as a
// reload too.
class FakeViewer : public FakeChildWindow, public ViewerWindow {
 public:
  std::shared_ptr<clsRowFile> SelectedFile() const override { return selectedFile_; }
  bool IsClosing() const override { return false; }
  bool Refreshing() const override { return refreshing_; }
  void RefreshData() override { Reload(); }
  void ReloadFile() override {
    ++fileReloads_;
    Reload();
  }
  int FileReloads() const { return fileReloads_; }

 private:
  int fileReloads_ = 0;
};
