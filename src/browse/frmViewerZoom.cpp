// The viewer's zoom, panning and full screen, and the mouse on its picture.
#include <cmath>

#include <QCursor>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>

#include "browse/ViewerDecode.h"
#include "browse/ViewerPicture.h"
#include "browse/ViewerZoom.h"
#include "browse/frmViewer.h"

namespace {

// Scales this close count as the same.
constexpr double kSameScale = 1e-6;
// One pan step with Ctrl and an arrow key: this share of the window.
constexpr int kPanSteps = 8;
// The wheel's angle of one notch, in eighths of a degree.
constexpr int kWheelNotch = 120;

}  // namespace

bool frmViewer::IsFullScreen() const { return stage_->isWindow(); }

QSize frmViewer::StageSize() const { return IsFullScreen() ? stage_->size() : size(); }

double frmViewer::ShownScale() const {
  if (pictureSize_.isEmpty() || imgDisplay_->pixmap().isNull()) return 0;
  return static_cast<double>(imgDisplay_->width()) / pictureSize_.width();
}

QPointF frmViewer::ZoomAnchor() const {
  const QPoint pointer = stage_->mapFromGlobal(QCursor::pos());
  return stage_->rect().contains(pointer) ? QPointF(pointer) : QRectF(QPointF(), StageSize()).center();
}

void frmViewer::ToggleActualSize() { ToggleActualSizeAt(ZoomAnchor()); }

bool frmViewer::IsActualSize() const { return zoomed_ && std::abs(ShownScale() - 1.0) < kSameScale; }

// From 100 % to the fitted picture; from any other scale to 100 %.
void frmViewer::ToggleActualSizeAt(const QPointF& anchor) {
  if (imgDisplay_->pixmap().isNull()) return;
  if (IsActualSize()) {
    zoomed_ = false;
    FitPicture();
    return;
  }
  ZoomTo(1.0, anchor);
}

void frmViewer::ZoomBy(int steps) { ZoomByAt(steps, ZoomAnchor()); }

// Zooming out past the fitting scale ends at the fitted picture.
void frmViewer::ZoomByAt(int steps, const QPointF& anchor) {
  if (imgDisplay_->pixmap().isNull() || steps == 0) return;
  const double scale = ShownScale();
  const double fit = FitScale(pictureSize_, StageSize());
  const double next = SteppedScale(scale, steps, fit);
  const bool reachesFit = std::abs(next - fit) < kSameScale || (steps < 0 && scale > fit && next < fit);
  if (reachesFit) {
    zoomed_ = false;
    FitPicture();
    return;
  }
  ZoomTo(next, anchor);
}

void frmViewer::ZoomTo(double scale, const QPointF& anchor) {
  zoomed_ = true;
  ShowAt(ZoomAround(imgDisplay_->geometry(), pictureSize_, scale, anchor, StageSize()));
  // Beyond the decoded picture's own scale, its pixels would be enlarged.
  const double decodedScale = static_cast<double>(imgDisplay_->pixmap().width()) / pictureSize_.width();
  if (scale > decodedScale + kSameScale) RequestFullSize();
}

void frmViewer::ShowAt(const QRect& shown) {
  if (zoomed_) shown_ = shown;
  imgDisplay_->setGeometry(shown);
  UpdatePanCursor();
}

void frmViewer::PanBy(const QPoint& offset) {
  if (zoomed_) ShowAt(PannedBy(shown_, offset, StageSize()));
}

void frmViewer::PanStep(int dx, int dy) {
  const QSize area = StageSize();
  // The picture moves the other way: Ctrl+Right shows more of its right.
  PanBy(QPoint(-dx * std::max(1, area.width() / kPanSteps), -dy * std::max(1, area.height() / kPanSteps)));
}

bool frmViewer::CanPan() const {
  const QSize area = StageSize();
  return zoomed_ && !imgDisplay_->pixmap().isNull() &&
         (shown_.width() > area.width() || shown_.height() > area.height());
}

void frmViewer::UpdatePanCursor() {
  if (CanPan()) {
    stage_->setCursor(dragging_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
  } else {
    stage_->unsetCursor();
  }
}

// The shown picture's file at its own size, decoded in the background; the
// smaller picture stays until it arrives. Once per picture shown.
void frmViewer::RequestFullSize() {
  if (fullSize_ || fullSizeAsked_ || decode_ != nullptr || decodePath_.isEmpty()) return;
  fullSizeAsked_ = true;
  decodeFullSize_ = true;
  WatchDecode(DecodeUprightPictureLater(decodePath_, QSize()));
}

// The full-screen window carries the viewer's caption.
void frmViewer::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange && stage_ != nullptr && IsFullScreen()) {
    stage_->setWindowTitle(windowTitle());
  }
}

void frmViewer::ToggleFullScreen() {
  if (IsFullScreen()) {
    LeaveFullScreen();
    return;
  }
  stage_->setParent(this, Qt::Window);
  stage_->setWindowTitle(windowTitle());
  stage_->setWindowIcon(windowIcon());
  stage_->setFocusPolicy(Qt::StrongFocus);
  QPalette dark = stage_->palette();
  dark.setColor(QPalette::Window, Qt::black);
  dark.setColor(QPalette::WindowText, Qt::white);
  stage_->setPalette(dark);
  stage_->setAutoFillBackground(true);
  stage_->showFullScreen();
  stage_->activateWindow();
  stage_->setFocus();
  FitPicture();
  CentreErrorLabel();
}

void frmViewer::LeaveFullScreen() {
  if (!IsFullScreen()) return;
  stage_->setParent(this, Qt::Widget);
  stage_->setAutoFillBackground(false);
  stage_->setPalette(QPalette());
  stage_->setFocusPolicy(Qt::NoFocus);
  stage_->setGeometry(rect());
  stage_->show();
  FitPicture();
  CentreErrorLabel();
  if (!closing_) {
    activateWindow();
    setFocus();
  }
}

bool frmViewer::StageMouseEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0) return false;
      const int delta = wheel->angleDelta().y();
      const int notches = delta > 0 ? std::max(1, delta / kWheelNotch) : std::min(-1, delta / kWheelNotch);
      ZoomByAt(notches, stage_->mapFromGlobal(wheel->globalPosition()));
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      dragging_ = false;
      ToggleActualSizeAt(stage_->mapFromGlobal(mouse->globalPosition()));
      return true;
    }
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !CanPan()) return false;
      dragging_ = true;
      dragFrom_ = mouse->globalPosition().toPoint();
      UpdatePanCursor();
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragging_) return false;
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      PanBy(at - dragFrom_);
      dragFrom_ = at;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragging_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      dragging_ = false;
      UpdatePanCursor();
      return true;
    }
    default:
      return false;
  }
}
