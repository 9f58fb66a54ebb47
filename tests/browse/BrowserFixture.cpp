/*
 * Builds a real main window over a fresh library for the browser tests and drives it with
 * synthetic mouse and drag events. The suite step installs the routines once; the per-test step
 * then sets globals, window and database in that order, and teardown takes them apart from the
 * browsers outwards. Tests add records straight to the database, so a browser shows them only
 * after a refresh, which Browser() does before it hands the window out.
 */
#include "BrowserFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QTest>

#include "TestEnvironment.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/LRUCache.h"
#include "browse/ThumbnailListView.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/FileRecords.h"
#include "mainwindow/MainWindowWiring.h"

namespace {

// JPEG is lossy, so a decoded pixel may differ slightly from the colour given here; compare with a
// tolerance.
QByteArray ThumbnailBytes(QRgb colour) {
  QImage image(150, 150, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.write(image);
  return bytes;
}

}  // namespace

bool Drop(QWidget* target, QMimeData* data) {
  const QPoint where(20, 20);
  QDragEnterEvent enter(where, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (enter.isAccepted()) {
    QDropEvent drop(where, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
  }
  // The events don't own the data, so it is freed here, after both handlers have returned. A
  // caller needs a new object for each drop.
  delete data;
  return enter.isAccepted();
}

// Index 3 gives (120, 14, 197): 3 * 90 = 270 wraps to 14.
QRgb ThumbnailColour(int index) { return qRgb((index * 40) % 256, (index * 90) % 256, 200 - index % 100); }

void BrowserTest::SetUpTestSuite() {
  WireMainWindow(Library());
  WireBrowse(Library());
  ASSERT_TRUE(InitApplication());
}

void BrowserTest::SetUp() {
  dialogs_ = &ScriptedDialogs::Install();
  InitGlobals();
  Library().OpenWorkspace();
  ASSERT_TRUE(LoadTextTable(Settings.Language));
  Settings.DatabaseFile = testenv::MakeDir(QStringLiteral("library")) + QStringLiteral("/Lumenstack.mdb");
  Settings.ImageCacheSize = 20;
  Windows().ImageCache.Create(Settings.ImageCacheSize);
  // The window has to exist before ConnectDatabase, because connecting opens a browser in it.
  window_ = std::make_unique<frmMainMDI>(Library());
  window_->resize(1000, 800);
  window_->show();
  CreateDatabaseAt(Settings.DatabaseFile);
  ASSERT_TRUE(ConnectDatabase());
  dialogs_->Clear();
}

void BrowserTest::TearDown() {
  CloseAllBrowsers();
  // A test may already have disconnected the library itself.
  if (Library().IsConnected()) DisconnectDatabase();
  window_.reset();
  DropImageCache();
}

std::vector<std::int32_t> BrowserTest::AddFiles(const std::vector<int>& days) {
  std::vector<std::int32_t> ids;
  for (std::size_t i = 0; i < days.size(); ++i) {
    FileRecord record;
    record.Name = QStringLiteral("image%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
    record.Folder = QStringLiteral("/photos/");
    record.Thumbnail = ThumbnailBytes(ThumbnailColour(static_cast<int>(i)));
    // Day 3 is stored as 44003; day 0 stays 0, which stands for no date.
    record.DateTaken = days[i] == 0 ? 0 : 44000 + days[i];
    ids.push_back(AddFileRecord(*Library().Database(), record));
    EXPECT_GT(ids.back(), 0);
  }
  return ids;
}

std::vector<std::int32_t> BrowserTest::AddFiles(int count) {
  std::vector<int> days;
  // Days start at 1, so every file has a date and date order equals the order of adding: item i is
  // ids[i].
  for (int i = 1; i <= count; ++i) days.push_back(i);
  return AddFiles(days);
}

std::int32_t BrowserTest::AddAlbum(const QString& name) {
  const std::optional<clsRowAlbum> album = ::AddAlbum(*Library().Database(), name);
  EXPECT_TRUE(album.has_value());
  return album ? album->ID : 0;
}

frmFiles* BrowserTest::Browser(std::int32_t albumId) {
  ShowAlbumBrowser(Library(), albumId);
  frmFiles* browser = FindAlbumBrowser(albumId);
  EXPECT_NE(browser, nullptr);
  if (browser == nullptr) return nullptr;
  browser->RefreshData();
  QCoreApplication::processEvents();
  return browser;
}

QPoint BrowserTest::ItemCentre(frmFiles* browser, std::int32_t item) const {
  ThumbnailListView* view = browser->ListView();
  // The point is in viewport coordinates, so a click lands only on an item scrolled into view.
  return view->visualRect(view->model()->index(item, 0)).center();
}

void BrowserTest::Click(frmFiles* browser, std::int32_t item, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(browser->ListView()->viewport(), Qt::LeftButton, modifiers, ItemCentre(browser, item));
  // The browser announces a selection through the event loop; without this the status and
  // properties would lag behind.
  QCoreApplication::processEvents();
}

std::int32_t AddJpegFile(const QString& folder, const QString& name, const QByteArray& bytes, double dateTaken) {
  // Folder and name are simply joined, so the folder must end with a separator.
  QFile file(folder + name);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  FileRecord record;
  record.Name = name;
  record.Folder = folder;
  record.Format = kFormatJpeg;
  record.Size = static_cast<std::int32_t>(bytes.size());
  record.DateTaken = dateTaken;
  const std::int32_t id = AddFileRecord(*Library().Database(), record);
  EXPECT_GT(id, 0);
  return id;
}
