// The first page at once: the all-files browser without a filter reads the
// first page of its order through the library's indexes and shows it, then
// reads the rest in slices on later turns of the event loop; the grid, its
// selection record and the page panels take every file when the last slice
// is in.
#include <QTimer>

#include "app/OpenLibrary.h"
#include "browse/SlicedEntryReader.h"
#include "browse/ThumbnailListView.h"
#include "browse/frmFiles.h"
#include "mainwindow/StatusBar.h"

bool frmFiles::LoadsInSlices() const { return albumId_ <= 0 && filter_.IsEmpty() && library_.Database(); }

void frmFiles::StartLoading() {
  unfiltered_.clear();
  matches_.clear();
  reader_ = std::make_unique<SlicedEntryReader>(order_);
  entries_ = reader_->FirstPage(*library_.Database(), kFirstPageRows);
  loading_ = TotalImages() == kFirstPageRows;
  if (loading_) {
    loadTimer_->start();
  } else {
    reader_.reset();
  }
  ShowListedItems();
}

void frmFiles::LoadNextSlice() {
  if (closing_ || !loading_ || !library_.Database() || !reader_) {
    StopLoading();
    return;
  }
  if (!reader_->ReadSlice(*library_.Database(), kSliceRows)) {
    loadTimer_->start();
    return;
  }
  // Complete: the first page stays where it is, the others follow it.
  std::vector<FileEntry> all = reader_->TakeAll();
  StopLoading();
  if (all.size() < entries_.size()) return;
  entries_ = std::move(all);
  selection_.Grow(TotalImages());
  if (listView_ != nullptr) model_.GrowTo(TotalImages());
  UpdatePagePanels();
  RefreshStatus();
}

void frmFiles::StopLoading() {
  loading_ = false;
  reader_.reset();
  if (loadTimer_ != nullptr) loadTimer_->stop();
}

void frmFiles::FinishLoading() {
  while (loading_) LoadNextSlice();
}
