/*
 * Shows thumbnails in wrapped rows and reports mouse, key and scroll input as signals, leaving the
 * selection to whoever receives them. The delegate paints the selected state from the model's
 * kSelectedRole. A left press starts a gesture held in pressPoint_, pressedItem_ and
 * dragReported_, which leads to DragRequested or ItemReleased but not both. The free functions at
 * the end create the view, set its item count and fit it between two bars.
 */
#include "browse/ThumbnailListView.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "browse/PageArithmetic.h"
#include "browse/ThumbnailModel.h"

namespace {

constexpr int kThumbnailSide = 150;

// Draws an item as its thumbnail with the name centred under it, selected as
// the model says rather than as the view's own selection would.
class ThumbnailDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(kCellWidth - 2, kCellHeight - 2);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // Must come first: it fills the option from the model, and the lines below override parts of
    // it.
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignHCenter | Qt::AlignTop;
    option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    option->decorationSize = QSize(kThumbnailSide, kThumbnailSide);
    option->textElideMode = Qt::ElideMiddle;
    // Sets or clears the flag, so the model's answer wins either way.
    option->state.setFlag(QStyle::State_Selected, index.data(ThumbnailModel::kSelectedRole).toBool());
  }
};

bool IsFastScrollKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

}  // namespace

ThumbnailListView::ThumbnailListView(QWidget* parent) : QListView(parent) {
  setViewMode(QListView::ListMode);
  // Left to right with wrapping makes rows of cells; Adjust lays them out again on a resize, so
  // the number of columns follows the width.
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setLayoutMode(QListView::SinglePass);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The scroll bar then counts pixels, the unit PageArithmetic expects for a position.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setIconSize(QSize(kThumbnailSide, kThumbnailSide));
  setItemDelegate(new ThumbnailDelegate(this));
  setFrameShape(QFrame::StyledPanel);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &ThumbnailListView::ScrollBarAction);
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, &ThumbnailListView::ScrollEnded);
}

std::int32_t ThumbnailListView::ItemAt(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  return index.isValid() ? index.row() : -1;
}

void ThumbnailListView::mousePressEvent(QMouseEvent* event) {
  // The base handler is not called, so the view does no selecting or dragging of its own; focus
  // and current item are set here.
  setFocus(Qt::MouseFocusReason);
  const std::int32_t item = ItemAt(event->position().toPoint());
  if (event->button() == Qt::RightButton) {
    if (item != -1) emit ItemRightClicked(item);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  pressPoint_ = event->position().toPoint();
  pressedItem_ = item;
  dragReported_ = false;
  // NoUpdate moves the current index without touching a selection. Keyboard movement then starts
  // from the clicked item.
  if (item != -1) selectionModel()->setCurrentIndex(model()->index(item, 0), QItemSelectionModel::NoUpdate);
  // Sent with -1 for a press on empty space as well.
  emit ItemPressed(item, event->modifiers());
}

void ThumbnailListView::mouseMoveEvent(QMouseEvent* event) {
  if (dragReported_ || pressedItem_ == -1 || !(event->buttons() & Qt::LeftButton)) return;
  // With a drag distance of 10, a move of (4, 5) adds up to 9 and is still a click; (6, 4) starts
  // a drag.
  if ((event->position().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return;
  // Set before the signal, because a drag run from a slot has its own event loop and may bring
  // more mouse events here.
  dragReported_ = true;
  emit DragRequested(pressedItem_);
}

void ThumbnailListView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool dragged = dragReported_;
  // Stays true until the next press. The release after a double click therefore reports nothing,
  // as the double click does not reset it.
  dragReported_ = true;
  if (!dragged) emit ItemReleased(ItemAt(event->position().toPoint()), event->modifiers());
}

void ThumbnailListView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  emit ItemDoubleClicked(ItemAt(event->position().toPoint()));
}

void ThumbnailListView::keyPressEvent(QKeyEvent* event) {
  // Caught before the base class, which would otherwise apply its own select-all.
  if (event->matches(QKeySequence::SelectAll)) {
    emit SelectAllRequested();
    return;
  }
  if (IsFastScrollKey(event->key())) emit Scrolling(false);
  // Read before the base class moves the current index, so both ends of the move are known; -1
  // means there was none.
  const std::int32_t previous = currentIndex().isValid() ? currentIndex().row() : -1;
  QListView::keyPressEvent(event);
  const std::int32_t now = currentIndex().isValid() ? currentIndex().row() : -1;
  // A key that leaves the current item in place, such as Up in the top row, reports no move.
  if (now != previous && now != -1) emit FocusMoved(now, previous, event->modifiers());
}

void ThumbnailListView::wheelEvent(QWheelEvent* event) {
  emit Scrolling(false);
  QListView::wheelEvent(event);
}

void ThumbnailListView::ScrollBarAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub:
      emit Scrolling(false);
      break;
    case QAbstractSlider::SliderMove:
      emit Scrolling(true);
      break;
    // Other actions, jumps to either end included, raise no signal from here.
    default:
      break;
  }
}

ThumbnailListView* CreateThumbnailListView(QWidget* parent, const QRect& place, int verticalSpacing,
                                           int horizontalSpacing, QAbstractItemModel* model) {
  auto* view = new ThumbnailListView(parent);
  view->setObjectName(QStringLiteral("lvwFiles"));
  // QSize takes the width first, so the spacings go in the reverse of their parameter order.
  view->setGridSize(QSize(horizontalSpacing, verticalSpacing));
  // The view does not take ownership of the model, which must be kept alive elsewhere.
  view->setModel(model);
  view->setGeometry(place);
  view->show();
  return view;
}

void SetListViewItemCount(ThumbnailListView* view, std::int32_t count) {
  // A view with another kind of model is left unchanged.
  if (auto* model = qobject_cast<ThumbnailModel*>(view->model())) model->SetItemCount(count);
}

void FitListViewToForm(ThumbnailListView* view, QWidget* form, const QWidget* topBar, const QWidget* bottomBar) {
  // The view may be null, but the form must not be.
  const QWidget* frame = form->parentWidget();
  if (view == nullptr || form->isMinimized() || (frame != nullptr && frame->isMinimized())) return;
  view->setUpdatesEnabled(false);
  const int top = topBar != nullptr && topBar->isVisible() ? topBar->height() : 0;
  const int bottom = bottomBar != nullptr && bottomBar->isVisible() ? bottomBar->height() : 0;
  // A form 600 high with bars of 40 and 20 gives a view at 40 with height 540; bars taller than
  // the form give height 0, not a negative one.
  view->setGeometry(0, top, form->width(), std::max(form->height() - top - bottom, 0));
  view->setUpdatesEnabled(true);
  view->viewport()->update();
}
