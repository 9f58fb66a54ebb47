/*
 * Builds the browser's child window, fills its list of files and takes it down again. DisplayAlbum
 * sets the album and order, Load creates the widgets and connects them, and RefreshData then reads
 * the entries through ReloadItems. The grid's model draws on this window, so entries, selection
 * and thumbnail slots have to change together with the item count. Unload runs once, from the
 * close event or the destructor, and sets closing_, which the refresh and activation paths test
 * before they touch the grid.
 */
#include "browse/frmFiles.h"

#include <optional>

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/FileEntries.h"
#include "browse/FilterBar.h"
#include "browse/LRUCache.h"
#include "browse/PageArithmetic.h"
#include "browse/PropertiesWindow.h"
#include "browse/SlicedEntryReader.h"
#include "browse/ThumbnailListView.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/clsRowFile.h"
#include "mainwindow/AutoFocus.h"
#include "mainwindow/ShortCaption.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/frmMainMDI.h"

namespace {

constexpr int kFastScrollPeriodMs = 100;
constexpr char kEmptyThumbnail[] = "thumb_empty";

}  // namespace

frmFiles::frmFiles(const OpenLibrary& library, QWidget* parent) : QWidget(parent), library_(library), model_(*this) {
  setObjectName(QStringLiteral("frmFiles"));
  setWindowIcon(Windows().About.AppIcon());
  setWindowTitle(QStringLiteral("Files"));
  setAcceptDrops(true);
}

// Also covers a window destroyed without a close event; after one, closing_ makes this call return
// at once.
frmFiles::~frmFiles() { Unload(); }

// The album and its order have to be set before Load and RefreshData, which read them for the
// caption and the sorting. Load fails only without a main window; the object then deletes itself,
// so the caller must not keep using it.
void frmFiles::DisplayAlbum(std::int32_t albumId) {
  albumId_ = albumId;
  order_ = LoadBrowseOrder(BrowserKindOf(albumId));
  if (!Load()) {
    ShowErrorMessage(TextId::NoThumbnailView);
    deleteLater();
    return;
  }
  // Load has put this widget into an MDI frame, so the parent is that frame and it is the frame
  // that gets maximised.
  parentWidget()->showMaximized();
  const QPointer<frmFiles> self(this);
  RefreshData();
  // The refresh lets events run: the window may have closed meanwhile.
  if (self && !closing_) listView_->setFocus();
}

bool frmFiles::Load() {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return false;
  QMdiSubWindow* frame = main->ClientArea()->addSubWindow(this);
  // Closing the frame deletes it, and this widget with it as its child.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  if (LRUCache* cache = ImageCache()) {
    // A row leaving the image cache gives up its thumbnail slot too, so the image list does not
    // hold on to pictures of evicted files.
    connect(cache, &LRUCache::ObjectEvicted, this,
            [this](const QString& key, const LRUCache::Value&) { ReleaseSlot(key); });
    connect(cache, &LRUCache::Cleared, this, &frmFiles::ResetSlots);
  }
  emptyPicture_ = LoadResourcePicture(QLatin1String(kEmptyThumbnail));
  // One more than the cache size because slot 0 is never handed out: a cache size of 500 gives 501
  // places, of which 1 to 500 take thumbnails. Slot 0 stands for a file without a picture.
  const std::int32_t capacity = Settings.ImageCacheSize + 1;
  slots_.Initialize(capacity);
  FillImageList(images_, emptyPicture_, capacity);
  listView_ = CreateThumbnailListView(this, rect(), kCellHeight, kCellWidth, &model_);
  filterBar_ = new FilterBar(library_, this);
  filterBar_->hide();
  connect(filterBar_, &FilterBar::FilterChanged, this, &frmFiles::SetFilter);
  connect(filterBar_, &FilterBar::CloseRequested, this, &frmFiles::HideFilterBar);
  // Escape in the grid closes the filter bar too while it shows.
  auto* closeBar = new QShortcut(QKeySequence(Qt::Key_Escape), listView_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(closeBar, &QShortcut::activated, this, [this] {
    if (filterBar_->isVisible()) HideFilterBar();
  });
  loadTimer_ = new QTimer(this);
  loadTimer_->setSingleShot(true);
  // With a zero interval the timer fires once the event loop has dealt with waiting events, so
  // input gets its turn between slices.
  loadTimer_->setInterval(0);
  connect(loadTimer_, &QTimer::timeout, this, &frmFiles::LoadNextSlice);
  fastScrollTimer_ = new QTimer(this);
  fastScrollTimer_->setObjectName(QStringLiteral("tmrFastScroll"));
  // BeginFastScroll restarts the timer at each scroll signal, so it fires only after 100 ms
  // without one.
  fastScrollTimer_->setSingleShot(true);
  fastScrollTimer_->setInterval(kFastScrollPeriodMs);
  connect(fastScrollTimer_, &QTimer::timeout, this, &frmFiles::EndFastScroll);
  connect(listView_, &ThumbnailListView::ItemPressed, this, &frmFiles::Pressed);
  connect(listView_, &ThumbnailListView::ItemReleased, this, &frmFiles::Released);
  connect(listView_, &ThumbnailListView::FocusMoved, this, &frmFiles::FocusMoved);
  connect(listView_, &ThumbnailListView::SelectAllRequested, this, &frmFiles::SelectAll);
  connect(listView_, &ThumbnailListView::ItemDoubleClicked, this, &frmFiles::OpenItem);
  connect(listView_, &ThumbnailListView::ItemRightClicked, this, &frmFiles::RightClicked);
  connect(listView_, &ThumbnailListView::Scrolling, this, &frmFiles::BeginFastScroll);
  connect(listView_, &ThumbnailListView::ScrollEnded, this, &frmFiles::EndFastScroll);
  // Keeps the file's id, not its place in the list, which could mean another file by the time the
  // queued StartDrag runs. Queuing also lets the mouse handler return before the drag starts its
  // own event loop.
  connect(listView_, &ThumbnailListView::DragRequested, this, [this](std::int32_t item) {
    if (item < 0 || item >= TotalImages()) return;
    draggedFileId_ = entries_[item].FileId;
    QMetaObject::invokeMethod(this, &frmFiles::StartDrag, Qt::QueuedConnection);
  });
  connect(listView_->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmFiles::UpdatePagePanels);
  connect(main->ClientArea(), &QMdiArea::subWindowActivated, this, [this, frame](QMdiSubWindow* active) {
    if (active == frame && !closing_) Activate();
  });
  RefreshText();
  return true;
}

void frmFiles::Activate() {
  listView_->setFocus();
  RefreshStatus();
  RefreshPropertiesFor(this);
}

bool frmFiles::IsActiveChild() const {
  const frmMainMDI* main = MainWindow();
  return main != nullptr && main->ActiveChildForm() == this;
}

void frmFiles::RefreshText() {
  if (filterBar_ != nullptr) filterBar_->RefreshText();
  if (!closing_ && IsActiveChild()) emit TimelineOutdated();
  if (albumId_ == 0) {
    setWindowTitle(GetText(TextId::AllFiles));
    return;
  }
  // Without an open library, or when the album is not found, the caption stays as it was.
  if (!library_.Database()) return;
  // The main window's title and its Window menu show this caption too.
  if (const std::optional<clsRowAlbum> album = ReadAlbum(*library_.Database(), albumId_)) {
    setWindowTitle(ShortCaption(album->Name));
  }
}

void frmFiles::RefreshData() {
  if (closing_) return;
  const QPointer<frmFiles> self(this);
  refreshing_ = true;
  // Disabled before the events run, so that neither of the two refresh actions can start another
  // reload from inside this one.
  SetRefreshCommandsEnabled(false);
  QCoreApplication::processEvents();
  // While the events ran the window may have closed, or the library with it;
  // ReloadItems asks for the library itself.
  if (self && !closing_) ReloadItems();
  if (self) refreshing_ = false;
  if (self && !closing_ && IsActiveChild()) emit TimelineOutdated();
  RefreshAllInterfaces();
}

// Any sliced read still under way is stopped first, since its entries belong to the list being
// replaced. Without an open library the list ends up empty.
void frmFiles::ReloadItems() {
  StopLoading();
  selectedFile_.reset();
  if (filterBar_ != nullptr) filterBar_->FillLists();
  if (LoadsInSlices()) {
    StartLoading();
    return;
  }
  std::vector<FileEntry> entries;
  if (library_.Database()) {
    entries = LoadFileEntries(*library_.Database(), albumId_);
    // The default order needs no further sort, as the entries are taken as loaded.
    if (!(order_ == BrowseOrder())) ApplyBrowseOrder(*library_.Database(), order_, entries);
  }
  if (filter_.IsEmpty()) {
    unfiltered_.clear();
    entries_ = std::move(entries);
  } else {
    ApplyFilterTo(std::move(entries));
  }
  ShowListedItems();
}

// Selection and item count follow the new list at once, because items are places in entries_ and
// the old places may now mean other files.
void frmFiles::ShowListedItems() {
  selection_.Reset(TotalImages());
  if (listView_ != nullptr) {
    SetListViewItemCount(listView_, TotalImages());
    listView_->viewport()->update();
  }
  UpdatePagePanels();
  RefreshPropertiesFor(this);
}

void frmFiles::SetRefreshCommandsEnabled(bool enabled) {
  const frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  for (const char* name : {"refresh", "mnuDataRefresh"}) {
    if (QAction* action = main->findChild<QAction*>(QLatin1String(name))) action->setEnabled(enabled);
  }
}

// Can run before Load has made the filter bar, hence the null test. The bar gets its geometry
// first, as the grid is then fitted with the bar taken into account.
void frmFiles::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (filterBar_ != nullptr) filterBar_->setGeometry(0, 0, width(), filterBar_->sizeHint().height());
  FitListViewToForm(listView_, this, filterBar_, nullptr);
  UpdatePagePanels();
  UpdateAutoFocusTimer();
}

void frmFiles::closeEvent(QCloseEvent* event) {
  Unload();
  QWidget::closeEvent(event);
}

void frmFiles::Unload() {
  if (closing_) return;
  closing_ = true;
  selectedFile_.reset();
  RefreshPropertiesFor(this);
  // The cache goes on without this window; an eviction arriving later would reach ReleaseSlot
  // after the slots and images are emptied.
  if (LRUCache* cache = ImageCache()) cache->disconnect(this);
  if (fastScrollTimer_ != nullptr) fastScrollTimer_->stop();
  StopLoading();
  // The grid lets go of the model before the entries go, so it cannot ask for items of a list that
  // is being cleared.
  if (listView_ != nullptr) listView_->setModel(nullptr);
  entries_.clear();
  unfiltered_.clear();
  matches_.clear();
  selection_.Reset(0);
  slots_.Clear();
  images_.clear();
  emptyPicture_ = QImage();
  if (parentWidget() != nullptr && parentWidget()->isVisible()) HideChildWindowQuietly(this);
  RefreshAllInterfaces();
}
