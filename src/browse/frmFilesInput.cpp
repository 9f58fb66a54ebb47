// The user's clicks, keys and scrolling in the grid: the window's own
// selection record, opening files, the popup menu, fast scrolling and the page
// panels of the main window.
#include "browse/frmFiles.h"

#include <QScrollBar>
#include <QTimer>

#include "app/WindowHooks.h"
#include "browse/PageArithmetic.h"
#include "browse/PropertiesWindow.h"
#include "browse/ThumbnailListView.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/clsRowFile.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmMainMDI.h"
#include "shared/OleDate.h"

namespace {

using Outcome = SelectionRecord::Outcome;
constexpr int kFocused = SelectionRecord::kFocused;
constexpr int kSelected = SelectionRecord::kSelected;

}  // namespace

// Turns a press into a selection change. On empty space (item -1) a plain press clears the
// selection, while Shift or Ctrl leaves it alone.
void frmFiles::Pressed(std::int32_t item, Qt::KeyboardModifiers modifiers) {
  const bool shift = modifiers.testFlag(Qt::ShiftModifier);
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  pendingSelectOnly_ = -1;
  if (item == -1) {
    if (!shift && !ctrl) ApplySelection(selection_.ItemChanged(SelectionRecord::kAllItems, 0, kSelected, false, false));
    return;
  }
  const int oldState = selection_.IsSelected(item) ? kSelected : 0;
  if (shift) {
    ApplySelection(selection_.ItemChanged(item, kFocused | kSelected, oldState, true, ctrl));
  } else if (ctrl) {
    // The exclusive or toggles the item: a selected one ends up with focus only, an unselected one
    // with focus and selection.
    ApplySelection(selection_.ItemChanged(item, kFocused | (oldState ^ kSelected), oldState | kFocused, false, true));
  } else if (oldState != 0) {
    // Keeps the selection for a drag; the release selects the item alone.
    pendingSelectOnly_ = item;
  } else {
    SelectOnly(item);
  }
}

// With items 5 to 9 selected, pressing and releasing on 7 leaves only 7 selected; a release on 8
// changes nothing. The pending item is forgotten either way.
void frmFiles::Released(std::int32_t item, Qt::KeyboardModifiers) {
  if (pendingSelectOnly_ != -1 && pendingSelectOnly_ == item) SelectOnly(item);
  pendingSelectOnly_ = -1;
}

// Shift extends the selection to the newly focused item and a plain move selects it alone. Ctrl
// without Shift moves the focus and leaves the selection as it is.
void frmFiles::FocusMoved(std::int32_t item, std::int32_t, Qt::KeyboardModifiers modifiers) {
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    const int oldState = selection_.IsSelected(item) ? kSelected : 0;
    ApplySelection(
        selection_.ItemChanged(item, kFocused | kSelected, oldState, true, modifiers.testFlag(Qt::ControlModifier)));
  } else if (!modifiers.testFlag(Qt::ControlModifier)) {
    SelectOnly(item);
  }
}

void frmFiles::SelectAll() { ApplySelection(selection_.RangeChanged(0, TotalImages() - 1, true, false, false)); }

// Clears everything first, which is why the second change can give 0 as the item's old state. The
// refreshes both steps may ask for are merged by ApplySelection.
void frmFiles::SelectOnly(std::int32_t item) {
  ApplySelection(selection_.ItemChanged(SelectionRecord::kAllItems, 0, kSelected, false, false));
  ApplySelection(selection_.ItemChanged(item, kFocused | kSelected, 0, false, false));
}

// The old file is dropped before the new one is set, since one outcome can ask for both; the other
// way round would lose the new file. The grid is repainted even when the outcome asks for no
// notification.
void frmFiles::ApplySelection(const Outcome& outcome) {
  if (outcome.ClearSelectedFile) {
    selectedFile_.reset();
    selectedItemToLoad_ = -1;
  }
  if (outcome.SelectedItem) SetSelectedFile(*outcome.SelectedItem);
  if (listView_ != nullptr) listView_->viewport()->update();
  if (!outcome.Notify) return;
  // One status and one properties refresh per burst of changes.
  if (!statusPostPending_) {
    statusPostPending_ = true;
    QMetaObject::invokeMethod(this, &frmFiles::RefreshStatusPosted, Qt::QueuedConnection);
  }
  if (!propertiesPostPending_) {
    propertiesPostPending_ = true;
    QMetaObject::invokeMethod(this, &frmFiles::RefreshPropertiesPosted, Qt::QueuedConnection);
  }
}

// The flag is cleared before the refresh, so a selection change made during it can post another.
void frmFiles::RefreshStatusPosted() {
  statusPostPending_ = false;
  RefreshStatus();
}

void frmFiles::RefreshPropertiesPosted() {
  propertiesPostPending_ = false;
  RefreshPropertiesFor(this);
}

// The signal goes out only when the row could be read.
void frmFiles::OpenItem(std::int32_t item) {
  if (item < 0 || item >= TotalImages()) return;
  selectedFile_ = FileAt(item);
  if (selectedFile_) emit OpenRequested(selectedFile_->ID);
}

// The row is fetched now and carried along, because the item number could mean another file when
// the queued call runs. A click outside the items passes a null file.
void frmFiles::RightClicked(std::int32_t item) {
  QMetaObject::invokeMethod(
      this, [this, file = FileAt(item)] { ShowPopupMenu(file); }, Qt::QueuedConnection);
}

void frmFiles::ShowPopupMenu(const std::shared_ptr<clsRowFile>& file) {
  if (frmMainMDI* main = MainWindow()) main->ShowFilePopup({this, file});
}

// Calling start on a running timer begins its wait again, so continued scrolling keeps the fast
// mode on.
void frmFiles::BeginFastScroll(bool thumbTrack) {
  thumbTrack_ = thumbTrack;
  fastScroll_ = true;
  fastScrollTimer_->start();
}

// Reached from both the timer and the grid's end of scrolling; whichever comes second finds the
// flags down and returns. The repaint fetches the names and thumbnails that were held back during
// the movement.
void frmFiles::EndFastScroll() {
  fastScrollTimer_->stop();
  if (!fastScroll_ && !thumbTrack_) return;
  fastScroll_ = thumbTrack_ = false;
  listView_->viewport()->update();
  if (selectedItemToLoad_ != -1) {
    selectedFile_ = FileAt(selectedItemToLoad_);
    selectedItemToLoad_ = -1;
    RefreshPropertiesFor(this);
  }
}

void frmFiles::SetSelectedFile(std::int32_t item) {
  // While the grid moves fast the library is not read: a row not in the cache
  // is read once the movement has stopped.
  selectedFile_ = FastScrolling() ? CachedFileAt(item) : FileAt(item);
  // If item 42 is selected during a fast scroll and its row is not cached, selectedFile_ is null
  // and 42 is kept for EndFastScroll. In all other cases nothing is left waiting.
  selectedItemToLoad_ = selectedFile_ || !FastScrolling() ? -1 : item;
}

void frmFiles::UpdatePagePanels() {
  const frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  StatusPanel* pages = main->Panel(QStringLiteral("panPages"));
  StatusPanel* date = main->Panel(QStringLiteral("panDate"));
  if (pages == nullptr || date == nullptr) return;
  // The return also protects the lookup in entries_ below, which needs at least one entry.
  if (TotalImages() == 0 || listView_ == nullptr) {
    pages->SetShown(false);
    date->SetShown(false);
    return;
  }
  pages->SetShown(true);
  date->SetShown(true);
  const QScrollBar* bar = listView_->verticalScrollBar();
  // Stays empty when everything fits and the bar cannot move. With a maximum of 3000 and a page
  // step of 600, the last pixel is 3599.
  std::optional<ScrollRange> scroll;
  // The last pixel of the scrolled range, as the page arithmetic counts it.
  if (bar->maximum() > 0) scroll = ScrollRange{bar->value(), bar->pageStep(), bar->maximum() + bar->pageStep() - 1};
  const QSize client = listView_->viewport()->size();
  const PagePosition position = ComputePagePosition(TotalImages(), client.width(), client.height(), scroll);
  pages->SetText(QStringLiteral("%1 / %2 %3")
                     .arg(position.CurrentPage)
                     .arg(position.Pages)
                     .arg(GetText(position.Pages < 2 ? TextId::PageUnit : TextId::PagesUnit)));
  // A date of 0 or less counts as no date and leaves the panel blank.
  const double when = entries_[position.Index].Date;
  date->SetText(when > 0 ? FromOleDate(when).toString(QStringLiteral("yyyy-MM-dd")) : QString());
}
