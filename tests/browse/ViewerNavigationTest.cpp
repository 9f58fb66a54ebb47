#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "BrowserFixture.h"
#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/DragText.h"
#include "browse/PropertiesWindow.h"
#include "browse/ThumbnailListView.h"
#include "browse/ViewerDecode.h"
#include "browse/ViewerWindow.h"
#include "browse/frmFiles.h"
#include "browse/frmProperties.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "database/clsRowFile.h"

namespace {

// The main window with a library of photos on disk, dated one day apart in
// the order they are added, the viewer and properties routines in place.
class ViewerNavigationTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    WireBrowse(Library());
    folder_ = testenv::MakeDir(QStringLiteral("photos")) + QLatin1Char('/');
  }

  void TearDown() override {
    WaitForPictureDecodes();
    BrowserTest::TearDown();
  }

  // A noise JPEG of that size on disk and its library file, taken on the day.
  std::int32_t AddPhoto(const QString& name, int day, int width = 64, int height = 48) {
    return AddJpegFile(folder_, name, fixtures::Encode(fixtures::Noise(width, height, static_cast<quint32>(day + 1))),
                       45000 + day);
  }

  // count photos "p0.jpg" ..., oldest first; the all-files browser lists them.
  std::vector<std::int32_t> AddPhotos(int count) {
    std::vector<std::int32_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(AddPhoto(QStringLiteral("p%1.jpg").arg(i), i + 1));
    Browser(0);
    return ids;
  }

  // The viewer once the decodes under way have ended and reached the window.
  static frmViewer* AfterDecodes() {
    QCoreApplication::processEvents();
    WaitForPictureDecodes();
    QCoreApplication::processEvents();
    return FindViewer();
  }

  // Opens the file from the browser, as its double-click does.
  static frmViewer* OpenFrom(const frmFiles* browser, std::int32_t fileId) {
    ShowAlbumBrowser(Library(), browser->AlbumId());
    Windows().Viewer.OpenFile(fileId);
    return AfterDecodes();
  }

  static QLabel* Display(frmViewer* viewer) { return viewer->findChild<QLabel*>(QStringLiteral("imgDisplay")); }
  static QWidget* Stage(frmViewer* viewer) { return viewer->findChild<QWidget*>(QStringLiteral("viewerStage")); }

  static QString Caption(const QString& name, int n, int count) {
    return ExpandText(GetText(TextId::ViewerFileCaption), {name, QString::number(n), QString::number(count)});
  }

  static std::int32_t Shown(frmViewer* viewer) {
    return viewer != nullptr && viewer->SelectedFile() ? viewer->SelectedFile()->ID : 0;
  }

  // The place of the point of the area in the picture shown, as a share of
  // each of its sides.
  static QPointF PlaceInPicture(frmViewer* viewer, const QPointF& point) {
    const QRect shown = Display(viewer)->geometry();
    return QPointF((point.x() - shown.left()) / shown.width(), (point.y() - shown.top()) / shown.height());
  }

  static void ExpectFitted(frmViewer* viewer) {
    const QRect shown = Display(viewer)->geometry();
    const QSize area = Stage(viewer)->size();
    EXPECT_FALSE(viewer->IsZoomed());
    EXPECT_TRUE(shown.width() == area.width() || shown.height() == area.height());
    EXPECT_NEAR(2 * shown.left() + shown.width(), area.width(), 1);
    EXPECT_NEAR(2 * shown.top() + shown.height(), area.height(), 1);
  }

  QString folder_;
};

TEST_F(ViewerNavigationTest, EachStepKeyMovesThroughTheBrowsersOrderAndThePropertiesFollow) {
  const std::vector<std::int32_t> ids = AddPhotos(5);
  frmViewer* viewer = OpenFrom(FindAlbumBrowser(0), ids[2]);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p2.jpg"), 3, 5));
  ShowPropertiesWindow(viewer);
  frmProperties* properties = FindPropertiesWindow();
  ASSERT_NE(properties, nullptr);
  viewer->activateWindow();

  const struct {
    Qt::Key key;
    int from;
    int to;
  } cases[] = {
      {Qt::Key_Right, 2, 3},  {Qt::Key_PageDown, 2, 3},  {Qt::Key_Space, 2, 3}, {Qt::Key_Left, 2, 1},
      {Qt::Key_PageUp, 2, 1}, {Qt::Key_Backspace, 2, 1}, {Qt::Key_Home, 2, 0},  {Qt::Key_End, 2, 4},
      {Qt::Key_Right, 4, 4},  {Qt::Key_Space, 4, 4},     {Qt::Key_Left, 0, 0},  {Qt::Key_Backspace, 0, 0},
      {Qt::Key_Home, 0, 0},   {Qt::Key_End, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    viewer->SetFile(ids[c.from]);
    viewer->Reload();
    ASSERT_EQ(AfterDecodes(), viewer);
    QTest::keyClick(viewer, c.key);
    ASSERT_EQ(AfterDecodes(), viewer);
    EXPECT_EQ(Shown(viewer), ids[c.to]);
    EXPECT_EQ(viewer->FileId(), ids[c.to]);
    EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p%1.jpg").arg(c.to), c.to + 1, 5));
    EXPECT_FALSE(Display(viewer)->pixmap().isNull());
    ASSERT_NE(properties->File(), nullptr);
    EXPECT_EQ(properties->File()->ID, ids[c.to]);
  }
}

TEST_F(ViewerNavigationTest, TheOrderIsThatOfTheBrowserOpenedFromAndOtherwiseOfAllFiles) {
  const std::vector<std::int32_t> ids = AddPhotos(5);
  const std::int32_t album = AddAlbum(QStringLiteral("Picked"));
  // In the album: the fourth and second photos, shown by date.
  ASSERT_TRUE(AddFilesToAlbum(*Library().Database(), album, {ids[3], ids[1]}));
  frmFiles* albumBrowser = Browser(album);
  ASSERT_NE(albumBrowser, nullptr);
  ASSERT_EQ(albumBrowser->TotalImages(), 2);

  frmViewer* viewer = OpenFrom(albumBrowser, ids[1]);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p1.jpg"), 1, 2));
  QTest::keyClick(viewer, Qt::Key_Right);
  AfterDecodes();
  EXPECT_EQ(Shown(viewer), ids[3]);
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p3.jpg"), 2, 2));
  QTest::keyClick(viewer, Qt::Key_Right);
  AfterDecodes();
  EXPECT_EQ(Shown(viewer), ids[3]);

  // The browser's order as its grid shows it at each step: a file added to
  // the album and the browser refreshed joins the order at once.
  ASSERT_TRUE(AddFileToAlbum(*Library().Database(), album, ids[4]));
  albumBrowser->RefreshData();
  QTest::keyClick(viewer, Qt::Key_Right);
  AfterDecodes();
  EXPECT_EQ(Shown(viewer), ids[4]);
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p4.jpg"), 3, 3));

  // Opened while the viewer itself is active: the all-files order.
  Windows().Viewer.OpenFile(ids[0]);
  AfterDecodes();
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p0.jpg"), 1, 5));
  QTest::keyClick(viewer, Qt::Key_End);
  AfterDecodes();
  EXPECT_EQ(Shown(viewer), ids[4]);

  // A file dropped from the album's browser steps on in the album's order.
  auto* data = new QMimeData;
  SetLibraryDragData(*data, MakeDragText(albumBrowser->DragSource(), {ids[3]}), Library().Database()->Path());
  ASSERT_TRUE(Drop(viewer, data));
  AfterDecodes();
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p3.jpg"), 2, 3));

  // With its browser closed, the viewer steps in the all-files order.
  albumBrowser->parentWidget()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QTest::keyClick(viewer, Qt::Key_Left);
  AfterDecodes();
  EXPECT_EQ(Shown(viewer), ids[2]);
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p2.jpg"), 3, 5));

  // And with no browser open at all, in the library's own all-files order.
  CloseAllBrowsers();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Windows().Viewer.OpenFile(ids[1]);
  viewer = AfterDecodes();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p1.jpg"), 2, 5));
  QTest::keyClick(viewer, Qt::Key_PageUp);
  AfterDecodes();
  EXPECT_EQ(Shown(viewer), ids[0]);
}

TEST_F(ViewerNavigationTest, TheNextPictureInTheStepsDirectionIsDecodedAhead) {
  const std::vector<std::int32_t> ids = AddPhotos(4);
  frmViewer* viewer = OpenFrom(FindAlbumBrowser(0), ids[1]);
  ASSERT_NE(viewer, nullptr);
  // Decoded while the picture before it was shown (given the time a user takes
  // before the next step): on screen within the key press, with no turn of the
  // event loop.
  AfterDecodes();
  QTest::keyClick(viewer, Qt::Key_Right);
  EXPECT_EQ(Shown(viewer), ids[2]);
  EXPECT_FALSE(Display(viewer)->pixmap().isNull());
  EXPECT_EQ(viewer->windowTitle(), Caption(QStringLiteral("p2.jpg"), 3, 4));
  AfterDecodes();
  // Stepping back turns the decode ahead round.
  QTest::keyClick(viewer, Qt::Key_Left);
  EXPECT_EQ(viewer->windowTitle(), GetText(TextId::ViewerLoadingCaption));
  AfterDecodes();
  AfterDecodes();
  QTest::keyClick(viewer, Qt::Key_Left);
  EXPECT_EQ(Shown(viewer), ids[0]);
  EXPECT_FALSE(Display(viewer)->pixmap().isNull());

  // A file removed from disk after its picture was decoded ahead shows the
  // error label, not the picture.
  AfterDecodes();
  ASSERT_TRUE(QFile::remove(folder_ + QStringLiteral("p1.jpg")));
  QTest::keyClick(viewer, Qt::Key_Right);
  AfterDecodes();
  EXPECT_EQ(Shown(viewer), ids[1]);
  EXPECT_TRUE(Display(viewer)->pixmap().isNull());
  EXPECT_TRUE(viewer->findChild<QLabel*>(QStringLiteral("lblViewerError"))->isVisible());
}

}  // namespace
