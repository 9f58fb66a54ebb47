/*
 * Drives the viewer inside the main window, from the request for a library file to the fitted
 * picture or the error label. A test writes an image with its library row, asks for it by id, lets
 * the decode end and then reads the viewer's title, labels and selected row. Decodes run beside
 * the window thread and hand over their results through its event loop, so a finished picture is
 * looked for only after AfterDecodes. Tests of the loading state call the open routine directly,
 * as OpenInViewer would wait that state out. Dialogs and file manager requests are recorded, so
 * that tests can compare them.
 */
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "BrowserFixture.h"
#include "JpegFixtures.h"
#include "JpegFrame.h"
#include "TestEnvironment.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/DragText.h"
#include "browse/PropertiesWindow.h"
#include "browse/ViewerDecode.h"
#include "browse/ViewerWindow.h"
#include "browse/frmProperties.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "database/clsRowFile.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/MainCommands.h"
#include "platform/DesktopServices.h"

namespace {

// The two colours lie 190 apart in red and in blue, so with Near's tolerance of less than 24 no
// pixel can pass for both.
const QColor kTop(220, 30, 30);
const QColor kBottom(30, 30, 220);

// Compares channel by channel with some slack, because JPEG is lossy and a decoded band does not
// keep its exact colour.
bool Near(QRgb a, const QColor& b) {
  return std::abs(qRed(a) - b.red()) < 24 && std::abs(qGreen(a) - b.green()) < 24 && std::abs(qBlue(a) - b.blue()) < 24;
}

// The main window with a library, the viewer and properties routines in
// place, and image files of the test's own on disk.
class ViewerTest : public BrowserTest {
 protected:
  // The base class goes first, since WireBrowse needs the library it provides. The folder ends
  // with a slash, so that folder_ + name is a full path throughout the tests.
  void SetUp() override {
    BrowserTest::SetUp();
    WireBrowse(Library());
    desktop_ = &RecordedDesktopServices::Install();
    folder_ = testenv::MakeDir(QStringLiteral("photos")) + QLatin1Char('/');
  }

  void TearDown() override {
    InstallDesktopServices(nullptr);
    BrowserTest::TearDown();
  }

  // A library file of that name whose image on disk holds the bytes.
  std::int32_t AddImage(const QString& name, const QByteArray& bytes) {
    // The images share one date, so nothing here may rely on their order by date.
    return AddJpegFile(folder_, name, bytes, 45000);
  }

  // A 40 x 20 JPEG, top half red and bottom half blue, with an orientation tag
  // when orientation is not 0.
  std::int32_t AddBands(const QString& name, int orientation = 0) {
    // The size put into the Exif block is that of the stored picture, 40 x 20, also for an
    // orientation that makes the upright picture 20 x 40.
    const QByteArray jpeg = fixtures::Encode(fixtures::TwoBands(40, 20, kTop, kBottom));
    return AddImage(name, orientation == 0 ? jpeg
                                           : fixtures::WithApp1(jpeg, fixtures::ExifBlock(orientation, 40, 20, nullptr,
                                                                                          nullptr, nullptr)));
  }

  // A noise picture of that size as a PNG: decoded whole, and slowly.
  std::int32_t AddLargePng(const QString& name, int width, int height) {
    return AddImage(name, fixtures::Encode(fixtures::Noise(width, height, 7), "png"));
  }

  // The turn of the event loop before the wait lets queued work run first, so that a decode
  // started by it is among those waited for.
  frmViewer* OpenInViewer(std::int32_t fileId) {
    Windows().Viewer.OpenFile(fileId);
    QCoreApplication::processEvents();
    return AfterDecodes();
  }

  // The viewer once the decodes under way have ended and their results have
  // reached the window.
  static frmViewer* AfterDecodes() {
    // The order matters: the wait ends the decodes, and the turn of the event loop then delivers
    // their results. The other way round the viewer could still be in its loading state. The
    // result is null when no viewer is open.
    WaitForPictureDecodes();
    QCoreApplication::processEvents();
    return FindViewer();
  }

  // Whether the picture fills the viewer as far as its ratio allows, centred.
  static void ExpectFitted(frmViewer* viewer, double ratio) {
    // The ratio is width over height. A centred picture has equal gaps on both sides, so twice the
    // left plus the width gives the client width. One pixel of slack covers an odd remainder: 400
    // wide in 801 starts at 200, which adds up to 800.
    const QRect shown = Display(viewer)->geometry();
    const QSize client = viewer->size();
    EXPECT_NEAR(shown.width(), ratio * shown.height(), 1);
    EXPECT_TRUE(shown.width() == client.width() || shown.height() == client.height());
    EXPECT_NEAR(2 * shown.left() + shown.width(), client.width(), 1);
    EXPECT_NEAR(2 * shown.top() + shown.height(), client.height(), 1);
  }

  // The labels are found by object name, so renaming one in the form makes these lookups return
  // null.
  static QLabel* Display(frmViewer* viewer) { return viewer->findChild<QLabel*>(QStringLiteral("imgDisplay")); }
  static QLabel* ErrorLabel(frmViewer* viewer) { return viewer->findChild<QLabel*>(QStringLiteral("lblViewerError")); }

  // Set by SetUp from the reference that Install returns; the fixture does not delete it.
  RecordedDesktopServices* desktop_ = nullptr;
  QString folder_;
};

TEST_F(ViewerTest, OpeningAFileShowsItFittedAndCentredInAMaximisedChild) {
  const std::int32_t id = AddBands(QStringLiteral("wide.jpg"));
  frmViewer* viewer = OpenInViewer(id);
  ASSERT_NE(viewer, nullptr);
  // The viewer's parent is its subwindow in the main window's client area, and that is what gets
  // maximised.
  EXPECT_TRUE(viewer->parentWidget()->isMaximized());
  EXPECT_EQ(window_->ActiveChildForm(), viewer);
  EXPECT_FALSE(viewer->IsClosing());
  EXPECT_FALSE(viewer->Refreshing());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("wide.jpg"));
  // Nothing waits to be loaded: a refresh keeps the picture.
  viewer->RefreshData();
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("wide.jpg"));
  ASSERT_NE(viewer->SelectedFile(), nullptr);
  EXPECT_EQ(viewer->SelectedFile()->ID, id);
  EXPECT_EQ(SelectedFileOf(viewer), viewer->SelectedFile());
  EXPECT_FALSE(ErrorLabel(viewer)->isVisible());

  QLabel* display = Display(viewer);
  ASSERT_TRUE(display->isVisible());
  // The pixmap keeps the picture's own 40 x 20; the enlargement to the window shows in the label's
  // geometry alone.
  EXPECT_EQ(display->pixmap().size(), QSize(40, 20));
  // Twice as wide as high, as large as the window allows, centred.
  ExpectFitted(viewer, 2);

  // The fit follows the window.
  window_->resize(700, 900);
  QCoreApplication::processEvents();
  // At 700 x 900 the width is the limit for a picture twice as wide as high: it takes the full
  // width and leaves equal gaps above and below.
  EXPECT_EQ(display->geometry().width(), viewer->width());
  EXPECT_NEAR(2 * display->geometry().top() + display->geometry().height(), viewer->height(), 1);
}

TEST_F(ViewerTest, APhotoTaggedToBeTurnedIsShownUpright) {
  frmViewer* viewer = OpenInViewer(AddBands(QStringLiteral("turned.jpg"), 6));
  ASSERT_NE(viewer, nullptr);
  const QImage shown = Display(viewer)->pixmap().toImage();
  ASSERT_EQ(shown.size(), QSize(20, 40));
  // Turned a quarter clockwise: the stored top band is now on the right.
  EXPECT_TRUE(Near(shown.pixel(16, 20), kTop));
  // The bands now meet at x 10 of 20, so x 16 and x 3 lie well inside one band each.
  EXPECT_TRUE(Near(shown.pixel(3, 20), kBottom));
  const QRect fitted = Display(viewer)->geometry();
  EXPECT_NEAR(fitted.height(), 2 * fitted.width(), 1);
  // Upright, the picture is twice as high as wide, so here the height of the window is the limit.
  EXPECT_EQ(fitted.height(), viewer->height());
}

TEST_F(ViewerTest, APictureThatCannotBeShownLeavesTheWindowWithTheCentredLabel) {
  // The image has to exist while its row is made; it is removed afterwards, which leaves a row
  // that points at nothing.
  const std::int32_t missing = AddBands(QStringLiteral("missing.jpg"));
  ASSERT_TRUE(QFile::remove(folder_ + QStringLiteral("missing.jpg")));
  const std::int32_t damaged = AddImage(QStringLiteral("damaged.jpg"), QByteArray("not a picture at all"));
  const std::int32_t deleted = AddBands(QStringLiteral("deleted.jpg"));
  // The reverse case: the row goes and the image stays on disk, so the failure can come from the
  // library alone.
  ASSERT_TRUE(DeleteFileRecord(*Library().Database(), deleted));
  const std::int32_t good = AddBands(QStringLiteral("good.jpg"));

  // rowKept tells whether the viewer still has a row to go by. With one, the title is the file's
  // name and SelectedFile is set, even though the picture failed. Without one, the title falls
  // back to the general caption and SelectedFile is null.
  const struct {
    const char* what;
    std::int32_t fileId;
    bool rowKept;
    const char* name;
  } cases[] = {
      {"file missing on disk", missing, true, "missing.jpg"},
      {"picture not decodable", damaged, true, "damaged.jpg"},
      {"row deleted", deleted, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A good picture first, so that the failure has something to replace.
    ASSERT_NE(OpenInViewer(good), nullptr);
    frmViewer* viewer = OpenInViewer(c.fileId);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->IsClosing());
    EXPECT_EQ(viewer->windowTitle(), c.rowKept ? QString::fromLatin1(c.name) : GetText(TextId::ViewerCaption));
    EXPECT_TRUE(Display(viewer)->pixmap().isNull());
    // Both are checked, as a hidden label could still hold the good picture shown before.
    EXPECT_FALSE(Display(viewer)->isVisible());
    QLabel* label = ErrorLabel(viewer);
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), GetText(TextId::CannotDisplayImage));
    EXPECT_NEAR(label->geometry().center().x(), viewer->rect().center().x(), 1);
    EXPECT_NEAR(label->geometry().center().y(), viewer->rect().center().y(), 1);
    EXPECT_EQ(viewer->SelectedFile() != nullptr, c.rowKept);
    // Reported only in debug mode.
    EXPECT_TRUE(dialogs_->Shown().empty());
  }

  // The label stays centred when the window changes size.
  window_->resize(640, 900);
  QCoreApplication::processEvents();
  frmViewer* viewer = FindViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_NEAR(ErrorLabel(viewer)->geometry().center().x(), viewer->rect().center().x(), 1);
  EXPECT_NEAR(ErrorLabel(viewer)->geometry().center().y(), viewer->rect().center().y(), 1);

  // A picture that loads hides the label again.
  OpenInViewer(good);
  // The pointer from before the call is still good, because the open viewer is reused for the next
  // file.
  EXPECT_FALSE(ErrorLabel(viewer)->isVisible());
  EXPECT_FALSE(Display(viewer)->pixmap().isNull());
}

TEST_F(ViewerTest, InDebugModeTheFailureIsReportedWithWhatWentWrong) {
  const std::int32_t id = AddBands(QStringLiteral("gone.jpg"));
  ASSERT_TRUE(QFile::remove(folder_ + QStringLiteral("gone.jpg")));
  Settings.DebugMode = 1;
  ASSERT_NE(OpenInViewer(id), nullptr);
  // Exactly one report is expected, so a failure that was noticed at two places but reported twice
  // would fail here.
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Icon, MessageIcon::Critical);
  EXPECT_TRUE(dialogs_->Shown()[0].Title.startsWith(GetConst(ConstId::ReportViewerRefreshData)));
  // The row outlives its image, so the report can still name the full path that was looked for.
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetConst(ConstId::ViewerImageFileMissing) + folder_ + "gone.jpg");
}

TEST_F(ViewerTest, TheWindowAnswersWhileALargePictureDecodes) {
  const std::int32_t id = AddLargePng(QStringLiteral("large.png"), 3000, 2000);
  // Queued before the request: it runs at the window thread's first turn of
  // the event loop after the request has returned.
  bool answeredWhileLoading = false;
  // The lambda writes to a local variable by reference. That holds because processEvents below
  // runs it before the test leaves this scope.
  QMetaObject::invokeMethod(
      window_.get(),
      [&answeredWhileLoading] {
        frmViewer* viewer = FindViewer();
        // The loading state has three signs that must be there together: no picture yet, the
        // loading caption and the wait cursor. No viewer at all counts as no answer.
        answeredWhileLoading = viewer != nullptr && Display(viewer)->pixmap().isNull() &&
                               viewer->windowTitle() == GetText(TextId::ViewerLoadingCaption) &&
                               viewer->cursor().shape() == Qt::WaitCursor;
      },
      Qt::QueuedConnection);
  // OpenInViewer would not do here, since it returns only after the decode has ended.
  Windows().Viewer.OpenFile(id);
  QCoreApplication::processEvents();
  EXPECT_TRUE(answeredWhileLoading);

  frmViewer* viewer = AfterDecodes();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("large.png"));
  EXPECT_NE(viewer->cursor().shape(), Qt::WaitCursor);
  EXPECT_FALSE(ErrorLabel(viewer)->isVisible());
  // Decoded whole, then kept at the size the window or the screen needs.
  const QSize kept = Display(viewer)->pixmap().size();
  // Without this check a null pixmap would pass the next two: 0 is less than 3000, and 0 equals
  // 1.5 times 0.
  ASSERT_FALSE(kept.isEmpty());
  EXPECT_LT(kept.width(), 3000);
  EXPECT_NEAR(kept.width(), 1.5 * kept.height(), 1);
  ExpectFitted(viewer, 1.5);
}

TEST_F(ViewerTest, ResizingDuringOrAfterTheDecodeFitsThePictureToTheWindow) {
  const std::int32_t id = AddLargePng(QStringLiteral("large.png"), 3000, 2000);
  // The resize follows the request before anything waits for the decode, so the fit must use the
  // window's size when the picture arrives, not the size at the request.
  Windows().Viewer.OpenFile(id);
  window_->resize(500, 900);
  QCoreApplication::processEvents();
  frmViewer* viewer = AfterDecodes();
  ASSERT_NE(viewer, nullptr);
  ASSERT_FALSE(Display(viewer)->pixmap().isNull());
  ExpectFitted(viewer, 1.5);
  // A 3:2 picture 500 wide is about 333 high, well under 900, so the width is the limit.
  EXPECT_EQ(Display(viewer)->width(), viewer->width());

  window_->resize(1200, 400);
  QCoreApplication::processEvents();
  ExpectFitted(viewer, 1.5);
  // Now the height is the limit: 400 high needs 600 of the 1200 in width.
  EXPECT_EQ(Display(viewer)->height(), viewer->height());
}

TEST_F(ViewerTest, ClosingOrMovingOnDuringADecodeDropsItsPicture) {
  const std::int32_t large = AddLargePng(QStringLiteral("large.png"), 3000, 2000);
  const std::int32_t small = AddBands(QStringLiteral("small.jpg"), 6);

  // Closed, and the window deleted, while its decode runs: the result finds
  // no window to go to.
  Windows().Viewer.OpenFile(large);
  // A QPointer turns null when its window is deleted; a plain pointer could not show that and
  // would dangle.
  QPointer<frmViewer> closed = FindViewer();
  ASSERT_FALSE(closed.isNull());
  EXPECT_EQ(closed->windowTitle(), GetText(TextId::ViewerLoadingCaption));
  CloseViewerWindow();
  QCoreApplication::processEvents();
  // processEvents does not carry out a deleteLater asked for outside a running event loop, so the
  // deferred deletion is sent by hand. Without it the window would still exist when the decode
  // ends.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closed.isNull());
  // The late result must neither reach the deleted window nor open a new one.
  EXPECT_EQ(AfterDecodes(), nullptr);
  EXPECT_EQ(FindViewer(), nullptr);

  // Another file asked for while the first decodes: only the later one shows.
  Windows().Viewer.OpenFile(large);
  // The small file may well be decoded before the large one, so the large picture's result can
  // come last and still must not replace it.
  Windows().Viewer.OpenFile(small);
  frmViewer* viewer = AfterDecodes();
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(viewer->SelectedFile(), nullptr);
  EXPECT_EQ(viewer->SelectedFile()->ID, small);
  // The size tells the two apart: the small picture is upright at 20 x 40, while the large one is
  // wider than high.
  EXPECT_EQ(Display(viewer)->pixmap().size(), QSize(20, 40));
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("small.jpg"));
}

TEST_F(ViewerTest, APictureWithTooManyPixelsIsRefusedFromItsHeader) {
  // A small JPEG whose header promises 10001 x 10000 pixels: one row more
  // than a decode may hold.
  QImage grey(64, 64, QImage::Format_RGB32);
  // The pixels stay those of a 64 x 64 picture and only the size in the frame header is changed.
  // The header asks for 10001 x 10000 = 100,010,000 pixels.
  grey.fill(Qt::gray);
  const std::int32_t id =
      AddImage(QStringLiteral("huge.jpg"), testenv::WithJpegFrameSize(fixtures::Encode(grey), 10001, 10000));
  Settings.DebugMode = 1;
  frmViewer* viewer = OpenInViewer(id);
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(ErrorLabel(viewer)->isVisible());
  EXPECT_EQ(ErrorLabel(viewer)->text(), GetText(TextId::CannotDisplayImage));
  EXPECT_TRUE(Display(viewer)->pixmap().isNull());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("huge.jpg"));
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  // The label reads the same for other failures, so the debug report is what shows that the size
  // was the reason.
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetConst(ConstId::ViewerImageTooLarge) + folder_ + "huge.jpg");
}

TEST_F(ViewerTest, OpeningAnotherFileWhileTheViewerIsActiveLoadsItAtOnce) {
  const std::int32_t first = AddBands(QStringLiteral("first.jpg"));
  const std::int32_t second = AddBands(QStringLiteral("second.jpg"), 6);
  frmViewer* viewer = OpenInViewer(first);
  ASSERT_NE(viewer, nullptr);
  // This is the precondition of the test: the reload inside the call is expected of a viewer that
  // is already the active child.
  ASSERT_TRUE(IsActiveChildWindow(static_cast<int>(WindowKind::Viewer), -1));
  // No turn of the event loop: the reload starts inside the call.
  Windows().Viewer.OpenFile(second);
  EXPECT_EQ(FindViewer(), viewer);
  // The row changes at once and the picture follows later. Until the decode's result arrives, the
  // viewer names the second file as selected under the loading caption.
  ASSERT_NE(viewer->SelectedFile(), nullptr);
  EXPECT_EQ(viewer->SelectedFile()->ID, second);
  EXPECT_EQ(viewer->windowTitle(), GetText(TextId::ViewerLoadingCaption));
  EXPECT_EQ(AfterDecodes(), viewer);
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("second.jpg"));
  EXPECT_EQ(Display(viewer)->pixmap().size(), QSize(20, 40));
  EXPECT_EQ(window_->ClientArea()->subWindowList().size(), 2);  // the all-files browser and the one viewer
}

TEST_F(ViewerTest, ADropOfOneFileFromABrowserOfThisLibraryLoadsItAndAnyOtherIsRefused) {
  const std::int32_t first = AddBands(QStringLiteral("first.jpg"));
  const std::int32_t second = AddBands(QStringLiteral("second.jpg"), 6);
  frmViewer* viewer = OpenInViewer(first);
  ASSERT_NE(viewer, nullptr);

  // A drag names its library; a bare text or another library's drag holds
  // numbers that stand for other files here.
  const QString thisLibrary = Library().Database()->Path();
  // Sends the enter event and then the drop, as a real drag does, with the same data, which must
  // outlive both events. An empty library stands for a bare text drag. True means that the drop
  // was accepted as a copy, although a move was offered too.
  const auto drop = [viewer](const QString& text, const QString& library) {
    QMimeData data;
    if (library.isEmpty()) {
      data.setText(text);
    } else {
      SetLibraryDragData(data, text, library);
    }
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewer, &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewer, &dropped);
    // The enter event decides the cursor the user sees, so it has to give the same answer as the
    // drop.
    EXPECT_EQ(enter.isAccepted(), dropped.isAccepted());
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
  };

  // The refused drops are two files at once, a text without a bar, an empty, zero or non-numeric
  // id, and a well-formed text that names no library or another one.
  const std::pair<QString, QString> refusedDrops[] = {
      {MakeDragText(7, {first, second}), thisLibrary},
      {QStringLiteral("no bar"), thisLibrary},
      {QStringLiteral("7|"), thisLibrary},
      {QStringLiteral("7|0"), thisLibrary},
      {QStringLiteral("7|x"), thisLibrary},
      {MakeDragText(7, {second}), QString()},
      {MakeDragText(7, {second}), thisLibrary + QStringLiteral(".other")},
  };
  for (const auto& [refused, library] : refusedDrops) {
    SCOPED_TRACE(refused.toStdString() + " from " + library.toStdString());
    EXPECT_FALSE(drop(refused, library));
    // A refusal must leave both the id asked for and the loaded row as they were.
    EXPECT_EQ(viewer->FileId(), first);
    ASSERT_NE(viewer->SelectedFile(), nullptr);
    EXPECT_EQ(viewer->SelectedFile()->ID, first);
  }

  // The same text was refused above without a library and with another one's path, so the library
  // named in the drag makes the difference.
  EXPECT_TRUE(drop(MakeDragText(7, {second}), thisLibrary));
  EXPECT_EQ(AfterDecodes(), viewer);
  EXPECT_EQ(viewer->FileId(), second);
  ASSERT_NE(viewer->SelectedFile(), nullptr);
  EXPECT_EQ(viewer->SelectedFile()->ID, second);
  EXPECT_EQ(Display(viewer)->pixmap().size(), QSize(20, 40));
}

TEST_F(ViewerTest, EscapeClosesTheViewerAndEmptiesThePropertiesWindowShowingIt) {
  const std::int32_t id = AddBands(QStringLiteral("shown.jpg"));
  frmViewer* viewer = OpenInViewer(id);
  ASSERT_NE(viewer, nullptr);
  window_->findChild<QAction*>(QStringLiteral("mnuFileProperties"))->trigger();
  frmProperties* properties = FindPropertiesWindow();
  ASSERT_NE(properties, nullptr);
  // The properties window belongs to the main window but is a window of its own, not a child in
  // the client area. That is why it can outlive the viewer below.
  EXPECT_EQ(properties->parentWidget(), window_.get());
  EXPECT_TRUE(properties->isWindow());
  ASSERT_NE(properties->File(), nullptr);
  EXPECT_EQ(properties->File()->ID, id);
  EXPECT_EQ(properties->findChild<QTableWidget*>(QStringLiteral("lvwDetails"))->rowCount(), 11);

  QTest::keyClick(viewer, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(FindViewer(), nullptr);
  // Closing the viewer keeps the same properties window open and takes the file and its detail
  // rows out of it.
  ASSERT_EQ(FindPropertiesWindow(), properties);
  EXPECT_EQ(properties->File(), nullptr);
  EXPECT_EQ(properties->findChild<QTableWidget*>(QStringLiteral("lvwDetails"))->rowCount(), 0);
}

TEST_F(ViewerTest, TheRefreshCommandReloadsTheActiveViewer) {
  const std::int32_t id = AddBands(QStringLiteral("refreshed.jpg"));
  frmViewer* viewer = OpenInViewer(id);
  ASSERT_NE(viewer, nullptr);
  QAction* refresh = window_->findChild<QAction*>(QStringLiteral("mnuDataRefresh"));
  EXPECT_TRUE(refresh->isEnabled());
  // With the image gone, the picture on show can only give way to the label if the command really
  // reads the file again.
  ASSERT_TRUE(QFile::remove(folder_ + QStringLiteral("refreshed.jpg")));
  refresh->trigger();
  // Nothing waits for a decode here: a missing file has to be noticed within the command itself.
  EXPECT_TRUE(ErrorLabel(viewer)->isVisible());
  EXPECT_TRUE(Display(viewer)->pixmap().isNull());
  EXPECT_TRUE(refresh->isEnabled());
}

TEST_F(ViewerTest, ThePopupCommandsOpenTheFileAndShowItInTheFileManager) {
  const std::int32_t id = AddBands(QStringLiteral("popup.jpg"));
  PopupOpenFile({nullptr, GetFileRow(*Library().Database(), id)});
  // One turn of the event loop is enough, as the checks concern the selected row and not the
  // picture.
  QCoreApplication::processEvents();
  frmViewer* viewer = FindViewer();
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(viewer->SelectedFile(), nullptr);
  EXPECT_EQ(viewer->SelectedFile()->ID, id);

  PopupShowInExplorer({nullptr, GetFileRow(*Library().Database(), id)});
  // The whole list is compared, so opening the file in the viewer must not have made a request of
  // its own.
  EXPECT_EQ(desktop_->Requests, QStringList{QStringLiteral("show ") + folder_ + QStringLiteral("popup.jpg")});
}

TEST_F(ViewerTest, ANameOrFolderClickInThePropertiesShowsTheFileInTheFileManager) {
  const std::int32_t id = AddBands(QStringLiteral("clicked.jpg"));
  ASSERT_NE(OpenInViewer(id), nullptr);
  ShowPropertiesWindow(FindViewer());
  frmProperties* properties = FindPropertiesWindow();
  ASSERT_NE(properties, nullptr);
  auto* list = properties->findChild<QTableWidget*>(QStringLiteral("lvwDetails"));
  // The click goes to the viewport, which receives a table's mouse events and whose coordinates
  // visualItemRect uses. Column 1 is the one clicked in each row.
  const auto click = [list](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
  };
  // The rows that must do nothing are clicked first, while an empty list of requests can still
  // prove it.
  click(2);  // format
  click(3);  // size
  EXPECT_TRUE(desktop_->Requests.isEmpty());
  click(0);  // name
  click(1);  // folder
  const QString request = QStringLiteral("show ") + folder_ + QStringLiteral("clicked.jpg");
  // The folder row makes the same request as the name row: the file itself is shown, not just its
  // folder.
  EXPECT_EQ(desktop_->Requests, (QStringList{request, request}));
}

TEST_F(ViewerTest, ClosingTheLibraryClosesBothWindows) {
  ASSERT_NE(OpenInViewer(AddBands(QStringLiteral("closing.jpg"))), nullptr);
  ShowPropertiesWindow(FindViewer());
  ASSERT_NE(FindPropertiesWindow(), nullptr);
  // The viewer is a child in the client area and the properties window is not, so closing the
  // library has to reach both kinds.
  DisconnectDatabase();
  QCoreApplication::processEvents();
  EXPECT_EQ(FindViewer(), nullptr);
  EXPECT_EQ(FindPropertiesWindow(), nullptr);
}

}  // namespace
