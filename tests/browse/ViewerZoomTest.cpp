#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "BrowserFixture.h"
#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/BrowserWindows.h"
#include "browse/ViewerCommands.h"
#include "browse/ViewerDecode.h"
#include "browse/ViewerWindow.h"
#include "browse/ViewerZoom.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"

namespace {

constexpr int kWidth = 2400;
constexpr int kHeight = 1800;

// The main window with the viewer on a noise JPEG far larger than the window,
// opened from the all-files browser that lists it and a second, small photo.
class ViewerZoomTest : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    WireBrowse(Library());
    const QString folder = testenv::MakeDir(QStringLiteral("photos")) + QLatin1Char('/');
    path_ = folder + QStringLiteral("large.jpg");
    large_ = AddPhoto(path_, kWidth, kHeight, 1);
    small_ = AddPhoto(folder + QStringLiteral("small.jpg"), 120, 90, 2);
    Browser(0);
    Windows().Viewer.OpenFile(large_);
    viewer_ = AfterDecodes();
    ASSERT_NE(viewer_, nullptr);
    ASSERT_FALSE(Display()->pixmap().isNull());
  }

  void TearDown() override {
    WaitForPictureDecodes();
    BrowserTest::TearDown();
  }

  static std::int32_t AddPhoto(const QString& path, int width, int height, int day) {
    const QByteArray bytes = fixtures::Encode(fixtures::Noise(width, height, static_cast<quint32>(day)));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    FileRecord record;
    record.Name = path.section(QLatin1Char('/'), -1);
    record.Folder = path.left(path.size() - record.Name.size());
    record.Format = kFormatJpeg;
    record.Size = static_cast<std::int32_t>(bytes.size());
    record.DateTaken = 45000 + day;
    return AddFileRecord(*Library().Database(), record);
  }

  static frmViewer* AfterDecodes() {
    QCoreApplication::processEvents();
    WaitForPictureDecodes();
    QCoreApplication::processEvents();
    return FindViewer();
  }

  QLabel* Display() const { return viewer_->findChild<QLabel*>(QStringLiteral("imgDisplay")); }
  QWidget* Stage() const { return viewer_->findChild<QWidget*>(QStringLiteral("viewerStage")); }
  QRect Shown() const { return Display()->geometry(); }
  double FitScaleNow() const { return FitScale(QSize(kWidth, kHeight), Stage()->size()); }

  // The place of a point of the stage in the picture, as a share of each side.
  QPointF PlaceOf(const QPointF& point) const {
    const QRect shown = Shown();
    return QPointF((point.x() - shown.left()) / shown.width(), (point.y() - shown.top()) / shown.height());
  }

  void ExpectPlaceKept(const QPointF& point, const QPointF& before) const {
    const QPointF after = PlaceOf(point);
    // Within a pixel of the picture as shown.
    EXPECT_NEAR(after.x(), before.x(), 1.5 / Shown().width());
    EXPECT_NEAR(after.y(), before.y(), 1.5 / Shown().height());
  }

  void ExpectFitted() const {
    const QRect shown = Shown();
    const QSize area = Stage()->size();
    EXPECT_FALSE(viewer_->IsZoomed());
    EXPECT_TRUE(shown.width() == area.width() || shown.height() == area.height());
    EXPECT_NEAR(2 * shown.left() + shown.width(), area.width(), 1);
    EXPECT_NEAR(2 * shown.top() + shown.height(), area.height(), 1);
  }

  // Puts the pointer over the point of the stage; false when the platform
  // does not move it.
  bool PointAt(const QPoint& point) const {
    QCursor::setPos(Stage()->mapToGlobal(point));
    return Stage()->mapFromGlobal(QCursor::pos()) == point;
  }

  // A wheel turned over the point of the stage (only a wheel event of the
  // window system passes from the picture on to the stage).
  void Wheel(const QPoint& point, int delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(QPointF(point), Stage()->mapToGlobal(QPointF(point)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Stage(), &wheel);
  }

  QString path_;
  std::int32_t large_ = 0;
  std::int32_t small_ = 0;
  frmViewer* viewer_ = nullptr;
};

TEST_F(ViewerZoomTest, ZAndADoubleClickSwitchBetweenFitAnd100PercentOfTheFilesOwnPixels) {
  ExpectFitted();
  EXPECT_FALSE(viewer_->HasFullSizePicture());
  EXPECT_LT(Display()->pixmap().width(), kWidth);

  const QPoint pointer(Stage()->width() / 3, Stage()->height() / 4);
  if (!PointAt(pointer)) GTEST_SKIP() << "the platform does not move the pointer";
  QPointF before = PlaceOf(pointer);
  QTest::keyClick(viewer_, Qt::Key_Z);
  EXPECT_TRUE(viewer_->IsZoomed());
  EXPECT_DOUBLE_EQ(viewer_->ShownScale(), 1.0);
  EXPECT_EQ(Shown().size(), QSize(kWidth, kHeight));
  ExpectPlaceKept(pointer, before);

  // The pixels at 100 % are the file's own, decoded at full size.
  AfterDecodes();
  EXPECT_TRUE(viewer_->HasFullSizePicture());
  const QImage shown = Display()->pixmap().toImage();
  const QImage original(path_);
  ASSERT_EQ(shown.size(), original.size());
  for (const QPoint at : {QPoint(0, 0), QPoint(1234, 567), QPoint(kWidth - 1, kHeight - 1)}) {
    EXPECT_EQ(shown.pixel(at), original.pixel(at));
  }

  QTest::keyClick(viewer_, Qt::Key_Z);
  ExpectFitted();

  // The double-click keeps the point clicked in place.
  const QPoint clicked(Stage()->width() * 2 / 3, Stage()->height() / 2);
  before = PlaceOf(clicked);
  QTest::mouseDClick(Stage(), Qt::LeftButton, {}, clicked);
  EXPECT_TRUE(viewer_->IsZoomed());
  EXPECT_DOUBLE_EQ(viewer_->ShownScale(), 1.0);
  ExpectPlaceKept(clicked, before);
  QTest::mouseDClick(Stage(), Qt::LeftButton, {}, clicked);
  ExpectFitted();

  // The next picture starts fitted again.
  QTest::keyClick(viewer_, Qt::Key_Z);
  QTest::keyClick(viewer_, Qt::Key_Right);
  AfterDecodes();
  ASSERT_NE(viewer_->SelectedFile(), nullptr);
  EXPECT_EQ(viewer_->SelectedFile()->ID, small_);
  EXPECT_FALSE(viewer_->IsZoomed());
}

TEST_F(ViewerZoomTest, CtrlAndTheWheelOrPlusAndMinusZoomAroundThePointer) {
  const QPoint pointer(Stage()->width() / 4, Stage()->height() * 2 / 3);
  if (!PointAt(pointer)) GTEST_SKIP() << "the platform does not move the pointer";
  const double fit = FitScaleNow();
  const struct {
    const char* what;
    std::function<void()> input;
    double factor;
  } cases[] = {
      {"wheel up", [&] { Wheel(pointer, 120, Qt::ControlModifier); }, kViewerZoomStep},
      {"wheel up two notches", [&] { Wheel(pointer, 240, Qt::ControlModifier); }, kViewerZoomStep * kViewerZoomStep},
      {"Ctrl =", [&] { QTest::keyClick(viewer_, Qt::Key_Equal, Qt::ControlModifier); }, kViewerZoomStep},
      {"Ctrl Shift +", [&] { QTest::keyClick(viewer_, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); },
       kViewerZoomStep},
      {"Ctrl + of the keypad",
       [&] { QTest::keyClick(viewer_, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier); }, kViewerZoomStep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFitted();
    const QPointF before = PlaceOf(pointer);
    c.input();
    EXPECT_TRUE(viewer_->IsZoomed());
    EXPECT_NEAR(viewer_->ShownScale(), fit * c.factor, 0.002);
    ExpectPlaceKept(pointer, before);
    // Zoomed out again past the fitting scale: fitted.
    Wheel(pointer, -120 * 3, Qt::ControlModifier);
    ExpectFitted();
  }

  // Ctrl - from 100 %, and the wheel without Ctrl leaves the zoom alone.
  QTest::keyClick(viewer_, Qt::Key_Z);
  QPointF before = PlaceOf(pointer);
  QTest::keyClick(viewer_, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(viewer_->ShownScale(), 1 / kViewerZoomStep, 0.002);
  ExpectPlaceKept(pointer, before);
  Wheel(pointer, 120, Qt::NoModifier);
  EXPECT_NEAR(viewer_->ShownScale(), 1 / kViewerZoomStep, 0.002);
  // Z from a scale other than 100 % goes to 100 %, and from there to fitting.
  EXPECT_FALSE(viewer_->IsActualSize());
  QTest::keyClick(viewer_, Qt::Key_Z);
  EXPECT_TRUE(viewer_->IsActualSize());
  QTest::keyClick(viewer_, Qt::Key_Z);
  ExpectFitted();

  // Never beyond the largest scale.
  for (int i = 0; i < 30; ++i) QTest::keyClick(viewer_, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(viewer_->ShownScale(), kMostViewerScale, 0.002);
  // Zoomed beyond the decoded picture: decoded again at full size.
  AfterDecodes();
  EXPECT_TRUE(viewer_->HasFullSizePicture());
}

TEST_F(ViewerZoomTest, ALargerPicturePansByDraggingAndCtrlArrowsAndNeverLeavesAGap) {
  QTest::keyClick(viewer_, Qt::Key_Z);
  const QSize area = Stage()->size();
  const int stepX = area.width() / 8;
  const int stepY = area.height() / 8;
  // From the middle of the picture, one key after the other: where the
  // picture is then against the middle.
  const QRect middle = Shown();
  const struct {
    Qt::Key key;
    QPoint moved;
  } cases[] = {
      {Qt::Key_Right, QPoint(-stepX, 0)},    {Qt::Key_Left, QPoint(0, 0)},   {Qt::Key_Left, QPoint(stepX, 0)},
      {Qt::Key_Down, QPoint(stepX, -stepY)}, {Qt::Key_Up, QPoint(stepX, 0)}, {Qt::Key_Up, QPoint(stepX, stepY)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    QTest::keyClick(viewer_, c.key, Qt::ControlModifier);
    EXPECT_EQ(Shown().topLeft(), middle.topLeft() + c.moved);
    EXPECT_TRUE(viewer_->IsZoomed());
  }
  // Ctrl and an arrow pans; it does not step to another picture.
  ASSERT_NE(viewer_->SelectedFile(), nullptr);
  EXPECT_EQ(viewer_->SelectedFile()->ID, large_);

  // Dragged: the picture follows the pointer.
  const QRect before = Shown();
  const QPoint from(area.width() / 2, area.height() / 2);
  QTest::mousePress(Stage(), Qt::LeftButton, {}, from);
  QTest::mouseMove(Stage(), from + QPoint(-100, -60));
  QTest::mouseRelease(Stage(), Qt::LeftButton, {}, from + QPoint(-100, -60));
  EXPECT_EQ(Shown().topLeft(), before.topLeft() + QPoint(-100, -60));

  // At the picture's edges it stops, no gap between the picture and the window.
  for (int i = 0; i < 30; ++i) QTest::keyClick(viewer_, Qt::Key_Left, Qt::ControlModifier);
  for (int i = 0; i < 30; ++i) QTest::keyClick(viewer_, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Shown().topLeft(), QPoint(0, 0));
  for (int i = 0; i < 30; ++i) QTest::keyClick(viewer_, Qt::Key_Right, Qt::ControlModifier);
  for (int i = 0; i < 30; ++i) QTest::keyClick(viewer_, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Shown().bottomRight(), QPoint(area.width() - 1, area.height() - 1));

  // A picture smaller than the window stays centred at 100 %.
  QTest::keyClick(viewer_, Qt::Key_Right);
  AfterDecodes();
  QTest::keyClick(viewer_, Qt::Key_Z);
  const QRect small = Shown();
  EXPECT_EQ(small.size(), QSize(120, 90));
  EXPECT_NEAR(2 * small.left() + small.width(), area.width(), 1);
  QTest::keyClick(viewer_, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Shown(), small);
}

// Fine stripes shown from the full-size pixels at well under half their size
// are averaged to grey, not picked out as stripes of black or white.
TEST_F(ViewerZoomTest, AFullSizePictureShownSmallIsAveragedDown) {
  QImage stripes(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(stripes.scanLine(y));
    for (int x = 0; x < kWidth; ++x) line[x] = x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  const QString path = QFileInfo(path_).absolutePath() + QStringLiteral("/stripes.png");
  ASSERT_TRUE(stripes.save(path));
  FileRecord record;
  record.Name = QStringLiteral("stripes.png");
  record.Folder = QFileInfo(path_).absolutePath() + QLatin1Char('/');
  record.Format = kFormatPng;
  const std::int32_t id = AddFileRecord(*Library().Database(), record);
  Windows().Viewer.OpenFile(id);
  AfterDecodes();
  QTest::keyClick(viewer_, Qt::Key_Z);
  AfterDecodes();
  ASSERT_TRUE(viewer_->HasFullSizePicture());
  // Out to a little above the fitting scale, about 0.4.
  while (viewer_->ShownScale() / kViewerZoomStep > FitScaleNow()) {
    QTest::keyClick(viewer_, Qt::Key_Minus, Qt::ControlModifier);
  }
  ASSERT_TRUE(viewer_->IsZoomed());
  ASSERT_LT(viewer_->ShownScale(), 0.5);
  const QImage painted = Stage()->grab().toImage();
  const QRect shown = Shown() & Stage()->rect();
  int sampled = 0;
  for (int x = shown.left() + 2; x < shown.right() - 2; x += 7) {
    const int grey = qGray(painted.pixel(x, shown.center().y()));
    EXPECT_NEAR(grey, 128, 40) << "at x " << x;
    ++sampled;
  }
  EXPECT_GT(sampled, 50);
}

TEST_F(ViewerZoomTest, F11ShowsThePictureFullScreenAndEscapeLeavesItThenCloses) {
  QTest::keyClick(viewer_, Qt::Key_F11);
  EXPECT_TRUE(viewer_->IsFullScreen());
  EXPECT_TRUE(Stage()->isWindow());
  EXPECT_TRUE(Stage()->isFullScreen());
  QCoreApplication::processEvents();
  ExpectFitted();
  // Keys reach the viewer from the full-screen window as well.
  QTest::keyClick(Stage(), Qt::Key_Z);
  EXPECT_TRUE(viewer_->IsZoomed());
  QTest::keyClick(Stage(), Qt::Key_Z);

  QTest::keyClick(Stage(), Qt::Key_Escape);
  EXPECT_FALSE(viewer_->IsFullScreen());
  EXPECT_FALSE(Stage()->isWindow());
  EXPECT_EQ(FindViewer(), viewer_);
  EXPECT_EQ(Stage()->geometry(), viewer_->rect());
  ExpectFitted();

  QTest::keyClick(viewer_, Qt::Key_F11);
  EXPECT_TRUE(viewer_->IsFullScreen());
  QTest::keyClick(Stage(), Qt::Key_F11);
  EXPECT_FALSE(viewer_->IsFullScreen());

  QTest::keyClick(viewer_, Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_EQ(FindViewer(), nullptr);
}

// The popup menu the Menu key opens: every command with its key, and the
// accelerator of Next picture chosen, in English and in French.
TEST_F(ViewerZoomTest, ThePopupMenuHoldsEveryCommandWithItsKeyAndAccelerator) {
  const std::vector<std::pair<int, ViewerCommand>> commands = {
      {TextId::ViewerNextPicture, ViewerCommand::Next},
      {TextId::ViewerPreviousPicture, ViewerCommand::Previous},
      {TextId::ViewerFirstPicture, ViewerCommand::First},
      {TextId::ViewerLastPicture, ViewerCommand::Last},
      {TextId::ViewerActualSize, ViewerCommand::ToggleActualSize},
      {TextId::ViewerZoomIn, ViewerCommand::ZoomIn},
      {TextId::ViewerZoomOut, ViewerCommand::ZoomOut},
      {TextId::ViewerFullScreen, ViewerCommand::FullScreen},
      {TextId::ViewerClose, ViewerCommand::Close},
  };
  for (const int language : {1, 2}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(LoadTextTable(language));
    Windows().Viewer.OpenFile(large_);
    AfterDecodes();
    viewer_->RefreshText();
    QStringList texts;
    QChar accelerator;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << action->text();
      }
      const QString next = GetText(TextId::ViewerNextPicture);
      accelerator = next[next.indexOf(QLatin1Char('&')) + 1];
      QTest::keyClick(menu, accelerator.toLatin1());
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10), viewer_->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(viewer_, &menuKey);
    QStringList expected;
    QSet<QChar> letters;
    for (const auto& [text, command] : commands) {
      expected << GetText(text) + QLatin1Char('\t') + ViewerCommandKey(command).toString(QKeySequence::NativeText);
      const QString entry = GetText(text);
      ASSERT_GE(entry.indexOf(QLatin1Char('&')), 0) << entry.toStdString();
      letters.insert(entry[entry.indexOf(QLatin1Char('&')) + 1].toLower());
    }
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(letters.size(), static_cast<qsizetype>(commands.size())) << "accelerators are unique";
    // Chosen with its accelerator: the next picture.
    AfterDecodes();
    ASSERT_NE(viewer_->SelectedFile(), nullptr);
    EXPECT_EQ(viewer_->SelectedFile()->ID, small_);
    EXPECT_EQ(viewer_->windowTitle(),
              ExpandText(GetText(TextId::ViewerFileCaption), {QStringLiteral("small.jpg"), "2", "2"}));
  }
  LoadTextTable(1);
}

}  // namespace
