/*
 * Checks by plain numbers, with no window or library open, the functions that the viewer's steps,
 * zoom and keys rest on. Positions count from 0 and -1 stands for no position. Rectangles are the
 * picture's place in the coordinates of the area that shows it, and a scale of 1.0 is one screen
 * pixel per picture pixel. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QKeySequence>

#include "browse/ViewerCommands.h"
#include "browse/ViewerSteps.h"
#include "browse/ViewerZoom.h"

namespace {

// Steps do not wrap round: Next at 4 of 5 stays at 4. A position outside the order, such as -1 or
// 7 of 5, enters at 0 for Next and at 4 for Previous. An empty order gives -1 whatever the step.
TEST(ViewerStepsTest, StepsStopAtTheEndsAndAPictureOutsideTheOrderStartsFromAnEnd) {
  const struct {
    std::int32_t position;
    std::int32_t count;
    ViewerStep step;
    std::int32_t expected;
  } cases[] = {
      {2, 5, ViewerStep::Next, 3},     {4, 5, ViewerStep::Next, 4},      {0, 5, ViewerStep::Previous, 0},
      {3, 5, ViewerStep::Previous, 2}, {3, 5, ViewerStep::First, 0},     {1, 5, ViewerStep::Last, 4},
      {-1, 5, ViewerStep::Next, 0},    {-1, 5, ViewerStep::Previous, 4}, {7, 5, ViewerStep::Next, 0},
      {0, 1, ViewerStep::Next, 0},     {0, 0, ViewerStep::Next, -1},     {-1, 0, ViewerStep::Last, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SteppedPosition(c.position, c.count, c.step), c.expected)
        << c.position << " of " << c.count << " step " << static_cast<int>(c.step);
  }
}

// Each axis is settled by itself. For a 2000 x 1500 picture in 800 x 600 the left may go down to
// 800 - 2000 = -1200 and the top to 600 - 1500 = -900. A 400 x 300 picture is centred at (800 -
// 400) / 2 = 200 and (600 - 300) / 2 = 150.
TEST(ViewerZoomArithmeticTest, APictureKeptInViewCoversTheAreaOrIsCentred) {
  const QSize area(800, 600);
  const struct {
    QRect shown;
    QPoint expected;
  } cases[] = {
      {QRect(-100, -50, 2000, 1500), QPoint(-100, -50)},  // inside the bounds
      {QRect(50, 20, 2000, 1500), QPoint(0, 0)},          // a gap at the left and top
      {QRect(-1500, -1000, 2000, 1500), QPoint(-1200, -900)},
      {QRect(-300, -300, 400, 300), QPoint(200, 150)},  // smaller: centred
      {QRect(-300, 10, 2000, 300), QPoint(-300, 150)},  // wider, not as high
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeepInView(c.shown, area).topLeft(), c.expected);
    EXPECT_EQ(KeepInView(c.shown, area).size(), c.shown.size());
  }
}

TEST(ViewerZoomArithmeticTest, ZoomKeepsTheAnchorAndStaysWithinItsScales) {
  const QSize picture(4000, 3000);
  const QSize area(800, 600);
  const QRect fitted(0, 0, 800, 600);
  // The anchor (200, 150) lies on picture point (1000, 750) at the fitted scale 0.2. At scale 1.0
  // that point stays under the anchor if the left is 200 - 1000 = -800 and the top 150 - 750 =
  // -600.
  const QRect zoomed = ZoomAround(fitted, picture, 1.0, QPointF(200, 150), area);
  EXPECT_EQ(zoomed, QRect(-800, -600, 4000, 3000));
  // Near an edge the anchor would open a gap: kept in view instead.
  EXPECT_EQ(ZoomAround(fitted, picture, 1.0, QPointF(0, 0), area).topLeft(), QPoint(0, 0));
  EXPECT_DOUBLE_EQ(SteppedScale(1.0, 1, 0.2), kViewerZoomStep);
  EXPECT_DOUBLE_EQ(SteppedScale(0.2, -1, 0.2), 0.2);  // not below fitting
  EXPECT_DOUBLE_EQ(SteppedScale(1.0, -5, 3.0), 1.0);  // a small picture: not below 100 %
  EXPECT_DOUBLE_EQ(SteppedScale(15.0, 2, 0.2), kMostViewerScale);
  EXPECT_DOUBLE_EQ(FitScale(picture, area), 0.2);
}

// The keypad modifier makes no difference, while Shift spoils an arrow key but not Ctrl and Plus,
// since many keyboards need Shift to type a plus.
TEST(ViewerCommandsTest, EachKeyHasItsCommandAndOthersNone) {
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<ViewerCommand> expected;
  } cases[] = {
      {Qt::Key_Right, Qt::NoModifier, ViewerCommand::Next},
      {Qt::Key_Right, Qt::KeypadModifier, ViewerCommand::Next},
      {Qt::Key_Right, Qt::ControlModifier, ViewerCommand::PanRight},
      {Qt::Key_Right, Qt::ShiftModifier, std::nullopt},
      {Qt::Key_Space, Qt::NoModifier, ViewerCommand::Next},
      {Qt::Key_Backspace, Qt::NoModifier, ViewerCommand::Previous},
      {Qt::Key_Z, Qt::ControlModifier, std::nullopt},
      {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, ViewerCommand::ZoomIn},
      {Qt::Key_Plus, Qt::NoModifier, std::nullopt},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, ViewerCommand::ZoomOut},
      {Qt::Key_Escape, Qt::NoModifier, ViewerCommand::Close},
      {Qt::Key_F5, Qt::NoModifier, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ViewerCommandForKey(c.key, c.modifiers), c.expected) << QKeySequence(c.key).toString().toStdString();
  }
  EXPECT_EQ(ViewerCommandKey(ViewerCommand::ZoomIn), QKeySequence(Qt::ControlModifier | Qt::Key_Plus));
}

}  // namespace
