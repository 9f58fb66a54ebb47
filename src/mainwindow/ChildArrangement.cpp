/*
 * Places the child windows of an MDI area by computing their rectangles itself. Tiling and
 * cascading share one choice of children, visible and not minimised, and one space, the viewport
 * less a band at the bottom for the minimised ones. Lining up the minimised children works on the
 * full viewport instead. Nothing is remembered between calls: each starts from the present state
 * of the windows.
 */
#include "mainwindow/ChildArrangement.h"

#include <algorithm>

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QStyle>

namespace {

QList<QMdiSubWindow*> ChildrenToTile(QMdiArea* area) {
  QList<QMdiSubWindow*> children;
  for (QMdiSubWindow* child : area->subWindowList(QMdiArea::StackingOrder)) {
    if (child->isVisible() && !child->isMinimized()) children.append(child);
  }
  return children;
}

// Space of the client area left above the row of minimised children.
QRect TilingSpace(QMdiArea* area) {
  QRect space = area->viewport()->rect();
  int iconBand = 0;
  for (QMdiSubWindow* child : area->subWindowList()) {
    if (child->isVisible() && child->isMinimized()) iconBand = std::max(iconBand, child->height());
  }
  space.setBottom(space.bottom() - iconBand);
  return space;
}

void Tile(QMdiArea* area, Qt::Orientation bands) {
  const QList<QMdiSubWindow*> children = ChildrenToTile(area);
  if (children.isEmpty()) return;
  const QRect space = TilingSpace(area);
  const int count = static_cast<int>(children.size());
  const int extent = bands == Qt::Horizontal ? space.height() : space.width();
  for (int i = 0; i < count; ++i) {
    // Multiplying before dividing spreads the remainder without gaps: 100 pixels for 3 children
    // give the edges 0, 33, 66 and 100.
    const int from = extent * i / count;
    const int to = extent * (i + 1) / count;
    // Restoring comes first because showNormal brings back the old geometry, which would undo the
    // new one.
    if (children[i]->isMaximized()) children[i]->showNormal();
    if (bands == Qt::Horizontal) {
      children[i]->setGeometry(space.left(), space.top() + from, space.width(), to - from);
    } else {
      children[i]->setGeometry(space.left() + from, space.top(), to - from, space.height());
    }
  }
}

// The height of a child's title bar: the distance from its frame's top to
// the top of the window it holds.
int TitleBarHeight(const QMdiSubWindow* child) {
  const QWidget* inside = child->widget();
  const int height = inside != nullptr ? inside->geometry().top() : 0;
  // Without a held window, or with one at the very top, the style's measure is used.
  return height > 0 ? height : child->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, child);
}

}  // namespace

void CascadeChildren(QMdiArea* area) {
  QList<QMdiSubWindow*> children = ChildrenToTile(area);
  if (children.isEmpty()) return;
  // The active child goes last, so that it ends in front.
  QMdiSubWindow* active = area->activeSubWindow();
  if (children.removeOne(active)) children.append(active);
  const QRect space = TilingSpace(area);
  const int count = static_cast<int>(children.size());
  // At least 1, because it is a divisor below.
  const int step = std::max(TitleBarHeight(children.front()), 1);
  // In a space of 900 by 600 with a step of 30, 4 children get 810 by 510, leaving room for 3
  // steps. With 10 children the height would be 330, so the floor of 400 applies and the size is
  // 630 by 400.
  const int width = std::max(space.width() - (count - 1) * step, space.width() * 2 / 3);
  const int height = std::max(space.height() - (count - 1) * step, space.height() * 2 / 3);
  // For those 10 children min(270, 200) / 30 + 1 gives 7 places, so the eighth starts at the
  // corner again.
  const int places = std::min(space.width() - width, space.height() - height) / step + 1;
  for (int i = 0; i < count; ++i) {
    QMdiSubWindow* child = children[i];
    if (child->isMaximized()) child->showNormal();
    const int offset = (i % places) * step;
    child->setGeometry(space.left() + offset, space.top() + offset, width, height);
    child->raise();
  }
}

void TileChildrenHorizontally(QMdiArea* area) { Tile(area, Qt::Horizontal); }

void TileChildrenVertically(QMdiArea* area) { Tile(area, Qt::Vertical); }

void ArrangeMinimisedChildren(QMdiArea* area) {
  const QRect space = area->viewport()->rect();
  int x = space.left();
  // QRect's bottom is the last pixel inside, so 1 is added to get the edge itself.
  int y = space.bottom() + 1;
  int rowHeight = 0;
  for (QMdiSubWindow* child : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!child->isVisible() || !child->isMinimized()) continue;
    const QSize size = child->size();
    // The first child of a row is placed even when it is wider than the area, so no row is left
    // empty.
    if (x > space.left() && x + size.width() > space.right() + 1) {
      x = space.left();
      y -= rowHeight;
      rowHeight = 0;
    }
    if (rowHeight == 0) rowHeight = size.height();
    child->move(x, y - rowHeight);
    x += size.width();
  }
}
