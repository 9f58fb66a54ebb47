// The first page at once: the all-files browser in date-taken order reads
// its first page through the date's index and shows it, then reads the rest
// in slices on later turns of the event loop; the grid, its selection record
// and the page panels take every file when the last slice is in.
#include <QTimer>

#include "browse/ThumbnailListView.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "database/FileOrder.h"
#include "mainwindow/StatusBarRoutines.h"

namespace {

void Append(std::vector<FileEntry>& entries, const std::vector<DatedFileId>& files) {
  entries.reserve(entries.size() + files.size());
  for (const DatedFileId& file : files) entries.push_back({file.Id, file.DateTaken});
}

}  // namespace

bool frmFiles::LoadsInSlices() const {
  return albumId_ <= 0 && filter_.IsEmpty() && order_.Key == FileSortKey::DateTaken && AppState.Database;
}

void frmFiles::StartLoading() {
  entries_.clear();
  unfiltered_.clear();
  matches_.clear();
  Append(entries_, ReadFilesByDateTaken(*AppState.Database, order_.Ascending, nullptr, kFirstPageRows));
  loading_ = TotalImages() == kFirstPageRows;
  if (loading_) {
    pending_ = entries_;
    loadTimer_->start();
  }
  ShowListedItems();
}

void frmFiles::LoadNextSlice() {
  if (closing_ || !loading_ || !AppState.Database || pending_.empty()) {
    StopLoading();
    return;
  }
  const DatedFileId last{pending_.back().FileId, pending_.back().Date};
  const std::vector<DatedFileId> slice = ReadFilesByDateTaken(*AppState.Database, order_.Ascending, &last, kSliceRows);
  Append(pending_, slice);
  if (static_cast<std::int32_t>(slice.size()) == kSliceRows) {
    loadTimer_->start();
    return;
  }
  // Complete: the first page stays where it is, the others follow it.
  loading_ = false;
  entries_ = std::move(pending_);
  pending_.clear();
  selection_.Grow(TotalImages());
  if (listView_ != nullptr) model_.GrowTo(TotalImages());
  UpdatePagePanels();
  RefreshStatus();
}

void frmFiles::StopLoading() {
  loading_ = false;
  pending_.clear();
  if (loadTimer_ != nullptr) loadTimer_->stop();
}

void frmFiles::FinishLoading() {
  while (loading_) LoadNextSlice();
}
