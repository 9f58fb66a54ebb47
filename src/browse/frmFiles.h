#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "browse/BrowseOrder.h"
#include "browse/FileEntry.h"
#include "browse/PictureHelpers.h"
#include "browse/SelectionRecord.h"
#include "browse/ThumbnailModel.h"
#include "browse/clsIdManager.h"
#include "database/FileFilter.h"
#include "mainwindow/ChildWindows.h"

class FilterBar;
class OpenLibrary;
class SlicedEntryReader;
class QMdiSubWindow;
class QMimeData;
class QTimer;
class ThumbnailListView;
class clsRowFile;

// The thumbnail browser: a maximised child of the main window listing every
// file of the library (album 0) or of one album, oldest first unless another
// order is chosen, as a grid of thumbnails with their names, narrowed by the
// filter bar when a filter is set. It keeps 12 bytes and a selection byte per
// listed file (and 12 more per file while a filter is set); rows come from the
// application's image cache (else the library) and thumbnails from its own
// image list only when the grid draws them. It reads the open library it is
// given, which outlives it.
class frmFiles : public QWidget, public ThumbnailItemSource, public BrowserWindow {
  Q_OBJECT

 public:
  explicit frmFiles(const OpenLibrary& library, QWidget* parent = nullptr);
  ~frmFiles() override;

  // Shows the album's files (0: all) in a new child window of the main window
  // and gives the grid the keyboard focus.
  void DisplayAlbum(std::int32_t albumId);
  // Reloads the list of files from the library.
  void RefreshData() override;
  // Caption: the album's name, or text 300 for all files.
  Q_INVOKABLE void RefreshText();

  // The files shown; with a filter set, fewer than the files of the album.
  std::int32_t TotalImages() const override { return static_cast<std::int32_t>(entries_.size()); }
  std::int32_t UnfilteredImages() const override;
  std::int32_t AlbumId() const override { return albumId_; }
  std::shared_ptr<clsRowFile> SelectedFile() const override { return selectedFile_; }
  bool IsClosing() const override { return closing_; }
  // From the start of RefreshData until the files are read again.
  bool Refreshing() const override { return refreshing_; }

  ThumbnailListView* ListView() const { return listView_; }
  const SelectionRecord& Selection() const { return selection_; }
  // The files shown, in the order the grid shows them: the one record of the
  // browser's order and filter.
  const std::vector<FileEntry>& Entries() const { return entries_; }

  // The all-files browser without a filter shows the first page of its files
  // at once and reads the others in slices while the window
  // keeps answering; the grid takes them all when the last slice is in.
  static constexpr std::int32_t kFirstPageRows = 500;
  static constexpr std::int32_t kSliceRows = 100000;
  bool Loading() const { return loading_; }

  // The order: a change sorts the entries again, stores the order for the
  // browser's kind and shows the first page.
  const BrowseOrder& Order() const { return order_; }
  void SetOrder(const BrowseOrder& order);
  int SortKey() const override { return static_cast<int>(order_.Key); }
  bool SortsAscending() const override { return order_.Ascending; }
  void SortBy(int key) override;
  void SetSortAscending(bool ascending) override;
  // The filter: a change lists the files that meet it (all for an empty one)
  // and shows the first page; the filter bar shows it.
  const FileFilter& Filter() const { return filter_; }
  void SetFilter(const FileFilter& filter);
  // Shows the filter bar, with the keyboard in its text field when asked;
  // hiding it clears the filter and gives the keyboard back to the grid.
  void ShowFilterBar(bool takeKeyboard = true);
  void HideFilterBar();
  void OpenFilterBar() override { ShowFilterBar(); }
  FilterBar* FilterBarWidget() const { return filterBar_; }
  // The first item taken in [from, before), -1 for none; an item is scrolled
  // to the top of the grid, focused and selected alone.
  std::int32_t FirstItemTakenIn(double from, double before) const;
  void GoToItem(std::int32_t item);
  bool FastScrolling() const { return fastScroll_ || thumbTrack_; }

  ItemAnswer RequestItem(std::int32_t item, int parts) override;
  QPixmap SlotPicture(std::int32_t slot) const override;

  // The number by which a drag tells its browser apart from every other.
  std::uint64_t DragSource() const;
  // What a drag of the selected files (else of the file under the pointer
  // when the drag began) carries.
  QMimeData* MakeDragData() const;

 signals:
  // The user opens a file: a double-click on it.
  void OpenRequested(std::int32_t fileId);
  // The files listed or their captions changed while the browser is the main
  // window's active child, so that the timeline shows them.
  void TimelineOutdated();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool Load();
  void Activate();
  bool IsActiveChild() const;
  void Unload();
  void ReloadItems();
  void SetRefreshCommandsEnabled(bool enabled);
  void UpdatePagePanels();
  void ShowListedItems();
  bool LoadsInSlices() const;
  void StartLoading();
  void LoadNextSlice();
  void StopLoading();
  void FinishLoading();
  void ApplyFilterTo(std::vector<FileEntry> ordered);

  // Items and thumbnails.
  std::shared_ptr<clsRowFile> FileAt(std::int32_t item);
  std::shared_ptr<clsRowFile> CachedFileAt(std::int32_t item);
  std::int32_t SlotOf(const std::shared_ptr<clsRowFile>& file);
  void ReleaseSlot(const QString& key);
  void ResetSlots();

  // Input of the grid.
  void Pressed(std::int32_t item, Qt::KeyboardModifiers modifiers);
  void Released(std::int32_t item, Qt::KeyboardModifiers modifiers);
  void FocusMoved(std::int32_t item, std::int32_t previous, Qt::KeyboardModifiers modifiers);
  void SelectAll();
  void ApplySelection(const SelectionRecord::Outcome& outcome);
  void SetSelectedFile(std::int32_t item);
  void SelectOnly(std::int32_t item);
  void OpenItem(std::int32_t item);
  void RightClicked(std::int32_t item);
  void BeginFastScroll(bool thumbTrack);
  void EndFastScroll();

  // The window's own posts.
  void ShowPopupMenu(const std::shared_ptr<clsRowFile>& file);
  void RefreshStatusPosted();
  void RefreshPropertiesPosted();
  void StartDrag();

  // Drops.
  Qt::DropActions DropEffect(const QMimeData* data) const;
  void DropText(const QString& text);

  const OpenLibrary& library_;
  bool closing_ = false;
  bool refreshing_ = false;
  std::vector<FileEntry> entries_;
  BrowseOrder order_;
  FileFilter filter_;
  // While a filter is set: every file of the album in the order, and the ids
  // (ascending) of the library's files that meet the filter.
  std::vector<FileEntry> unfiltered_;
  std::vector<std::int32_t> matches_;
  FilterBar* filterBar_ = nullptr;
  // While the files are read in slices; the grid shows the first page
  // meanwhile.
  std::unique_ptr<SlicedEntryReader> reader_;
  bool loading_ = false;
  QTimer* loadTimer_ = nullptr;
  SelectionRecord selection_;
  ImageList images_;
  clsIdManager slots_;
  ThumbnailModel model_;
  ThumbnailListView* listView_ = nullptr;
  QTimer* fastScrollTimer_ = nullptr;
  std::int32_t draggedFileId_ = 0;
  // A plain press on a selected item selects it alone on release, so that
  // the selection can be dragged first.
  std::int32_t pendingSelectOnly_ = -1;
  std::int32_t albumId_ = 0;
  std::shared_ptr<clsRowFile> selectedFile_;
  // The selected item whose row waits for the end of a fast scroll; -1 for none.
  std::int32_t selectedItemToLoad_ = -1;
  bool statusPostPending_ = false;
  bool propertiesPostPending_ = false;
  QImage emptyPicture_;
  bool thumbTrack_ = false;
  bool fastScroll_ = false;
};
