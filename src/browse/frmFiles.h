#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "browse/FileEntry.h"
#include "browse/PictureHelpers.h"
#include "browse/SelectionRecord.h"
#include "browse/ThumbnailModel.h"
#include "browse/clsIdManager.h"

class QMdiSubWindow;
class QMimeData;
class QTimer;
class ThumbnailListView;
class clsRowFile;

// The thumbnail browser: a maximised child of the main window listing every
// file of the library (album 0) or of one album, oldest first, as a grid of
// thumbnails with their names. It keeps 12 bytes and a selection byte per
// file; rows come from the application's image cache (else the library) and
// thumbnails from its own image list only when the grid draws them.
class frmFiles : public QWidget, public ThumbnailItemSource {
  Q_OBJECT
  Q_PROPERTY(int TotalImages READ TotalImages)
  Q_PROPERTY(int AlbumID READ AlbumID)
  Q_PROPERTY(std::shared_ptr<clsRowFile> SelectedFile READ SelectedFile)

 public:
  explicit frmFiles(QWidget* parent = nullptr);
  ~frmFiles() override;

  // Shows the album's files (0: all) in a new child window of the main window
  // and gives the grid the keyboard focus.
  void DisplayAlbum(std::int32_t albumId);
  // Reloads the list of files from the library.
  Q_INVOKABLE void RefreshData();
  // Caption: the album's name, or text 300 for all files.
  Q_INVOKABLE void RefreshText();

  std::int32_t TotalImages() const { return static_cast<std::int32_t>(entries_.size()); }
  std::int32_t AlbumID() const { return albumId_; }
  std::shared_ptr<clsRowFile> SelectedFile() const { return selectedFile_; }

  ThumbnailListView* ListView() const { return listView_; }
  const SelectionRecord& Selection() const { return selection_; }
  const std::vector<FileEntry>& Entries() const { return entries_; }
  bool FastScrolling() const { return fastScroll_ || thumbTrack_; }

  ItemAnswer RequestItem(std::int32_t item, int parts) override;
  QPixmap SlotPicture(std::int32_t slot) const override;

  // The number by which a drag tells its browser apart from every other.
  std::uint64_t DragSource() const;
  // What a drag of the selected files (else of the file under the pointer
  // when the drag began) carries.
  QMimeData* MakeDragData() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool Load();
  void Activate();
  void Unload();
  void ReloadItems();
  void SetRefreshCommandsEnabled(bool enabled);
  void UpdatePagePanels();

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
  void ShowPopupMenu();
  void RefreshStatusPosted();
  void RefreshPropertiesPosted();
  void StartDrag();

  // Drops.
  Qt::DropActions DropEffect(const QMimeData* data) const;
  void DropText(const QString& text);

  bool closing_ = false;
  std::vector<FileEntry> entries_;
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
