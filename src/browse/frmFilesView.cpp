// What the browser lists and how: its order, its filter and its filter bar,
// and going to an item.
#include <QResizeEvent>

#include "app/OpenLibrary.h"
#include "browse/FileEntries.h"
#include "browse/FilterBar.h"
#include "browse/ThumbnailListView.h"
#include "browse/frmFiles.h"
#include "mainwindow/StatusBar.h"

// While a filter is set, entries_ holds the matches alone and unfiltered_ holds the whole list;
// without one, unfiltered_ is empty and entries_ is the list itself. With 500 files and 20 matches
// this gives 500, not 20.
std::int32_t frmFiles::UnfilteredImages() const {
  return filter_.IsEmpty() ? TotalImages() : static_cast<std::int32_t>(unfiltered_.size());
}

void frmFiles::SetOrder(const BrowseOrder& order) {
  if (closing_) return;
  // Saved before the comparison, so the choice is stored for this kind of browser even when this
  // window already uses it.
  SaveBrowseOrder(BrowserKindOf(albumId_), order);
  if (order == order_) return;
  order_ = order;
  selectedFile_.reset();
  if (loading_ && library_.Database()) {
    // The files read so far are in the old order: the reading starts again in
    // the new one.
    StartLoading();
  } else if (library_.Database()) {
    if (filter_.IsEmpty()) {
      ApplyBrowseOrder(*library_.Database(), order_, entries_);
    } else {
      ApplyBrowseOrder(*library_.Database(), order_, unfiltered_);
      // A new order does not change which files match, so the ids kept in matches_ serve again and
      // the filter is not run a second time.
      entries_ = KeepMatchingEntries(unfiltered_, matches_);
    }
  }
  ShowListedItems();
  if (listView_ != nullptr) listView_->scrollToTop();
  RefreshStatus();
}

// Expects the whole list in the present order, and filter_ already set. Without a database there
// are no matches, so the browser lists nothing, but unfiltered_ still keeps the files.
void frmFiles::ApplyFilterTo(std::vector<FileEntry> ordered) {
  std::optional<std::vector<std::int32_t>> matches;
  if (library_.Database()) matches = ReadMatchingFileIds(*library_.Database(), filter_);
  matches_ = matches ? std::move(*matches) : std::vector<std::int32_t>();
  unfiltered_ = std::move(ordered);
  entries_ = KeepMatchingEntries(unfiltered_, matches_);
}

void frmFiles::SetFilter(const FileFilter& filter) {
  if (closing_ || filter == filter_) return;
  // The filter needs the whole list, not the first page, and a slice arriving later would
  // overwrite the filtered entries_.
  FinishLoading();
  const bool wasEmpty = filter_.IsEmpty();
  filter_ = filter;
  selectedFile_.reset();
  if (filterBar_ != nullptr && !(filterBar_->Filter() == filter_)) filterBar_->ShowFilter(filter_);
  if (filter_.IsEmpty()) {
    // The whole list comes back without reading the library: SetOrder sorts unfiltered_ while a
    // filter is set, so it is already in the present order.
    entries_ = std::move(unfiltered_);
    unfiltered_.clear();
    matches_.clear();
  } else {
    ApplyFilterTo(wasEmpty ? std::move(entries_) : std::move(unfiltered_));
  }
  ShowListedItems();
  if (listView_ != nullptr) listView_->scrollToTop();
  RefreshStatus();
}

void frmFiles::SortBy(int key) {
  if (key < 0 || key >= kFileSortKeyCount) return;
  SetOrder({static_cast<FileSortKey>(key), order_.Ascending});
}

void frmFiles::SetSortAscending(bool ascending) { SetOrder({order_.Key, ascending}); }

void frmFiles::ShowFilterBar(bool takeKeyboard) {
  if (closing_ || filterBar_ == nullptr) return;
  if (!filterBar_->isVisible()) {
    filterBar_->FillLists();
    filterBar_->show();
    // Showing the bar does not change the window's own size, so Qt sends no resize event; the
    // handler is called directly with equal old and new sizes.
    QResizeEvent resize(size(), size());
    resizeEvent(&resize);
  }
  if (takeKeyboard) filterBar_->FocusText();
}

void frmFiles::HideFilterBar() {
  if (closing_ || filterBar_ == nullptr) return;
  filterBar_->hide();
  SetFilter(FileFilter());
  QResizeEvent resize(size(), size());
  resizeEvent(&resize);
  listView_->setFocus();
}

// Gives the first match in listed order, which need not be the earliest date. The range includes
// from and excludes before: with 10 and 20, a date of 10 matches and 20 does not. GoToItem ignores
// the -1 given for no match.
std::int32_t frmFiles::FirstItemTakenIn(double from, double before) const {
  for (std::int32_t item = 0; item < TotalImages(); ++item) {
    const double when = entries_[item].Date;
    if (when >= from && when < before) return item;
  }
  return -1;
}

void frmFiles::GoToItem(std::int32_t item) {
  if (closing_ || listView_ == nullptr || item < 0 || item >= TotalImages()) return;
  const QModelIndex index = listView_->model()->index(item, 0);
  listView_->scrollTo(index, QAbstractItemView::PositionAtTop);
  listView_->setCurrentIndex(index);
  SelectOnly(item);
  UpdatePagePanels();
}
