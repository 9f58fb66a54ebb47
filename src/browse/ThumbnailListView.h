#pragma once

#include <cstdint>

#include <QListView>
#include <QPoint>
#include <QRect>

class QAbstractItemModel;

// The thumbnail grid: items in rows of 155 x 170 pixel cells, left to right and
// wrapping, drawn from its model. It keeps no selection of its own: it reports
// the user's clicks, keys and scrolling, and its owner keeps the selection and
// answers each item's selected state.
class ThumbnailListView : public QListView {
  Q_OBJECT

 public:
  explicit ThumbnailListView(QWidget* parent = nullptr);

  // Index of the item at a point of the viewport; -1 for none.
  std::int32_t ItemAt(const QPoint& point) const;

 signals:
  // Left button pressed on an item (-1: on no item), released, held and moved
  // far enough to drag the item; double-clicked; right-clicked on an item.
  void ItemPressed(std::int32_t item, Qt::KeyboardModifiers modifiers);
  void ItemReleased(std::int32_t item, Qt::KeyboardModifiers modifiers);
  void DragRequested(std::int32_t item);
  void ItemDoubleClicked(std::int32_t item);
  void ItemRightClicked(std::int32_t item);
  // The keyboard moved the focus from one item to another.
  void FocusMoved(std::int32_t item, std::int32_t previous, Qt::KeyboardModifiers modifiers);
  void SelectAllRequested();
  // Scrolling began or went on (thumbTrack: the scroll box is dragged), and
  // ended.
  void Scrolling(bool thumbTrack);
  void ScrollEnded();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ScrollBarAction(int action);

  QPoint pressPoint_;
  std::int32_t pressedItem_ = -1;
  bool dragReported_ = true;
};

// The grid as a child of parent at the given place, drawing the model's items
// with the given cell spacing.
ThumbnailListView* CreateThumbnailListView(QWidget* parent, const QRect& place, int verticalSpacing,
                                           int horizontalSpacing, QAbstractItemModel* model);

// Gives the grid's model a new item count; the view keeps its scroll position
// where it can.
void SetListViewItemCount(ThumbnailListView* view, std::int32_t count);

// Makes the grid fill the form between an optional bar at its top and one at
// its bottom (a hidden bar takes no room); nothing while the form is minimised.
void FitListViewToForm(ThumbnailListView* view, QWidget* form, const QWidget* topBar, const QWidget* bottomBar);
