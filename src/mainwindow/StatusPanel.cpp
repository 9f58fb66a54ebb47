/*
 * Implements a status bar panel as a frame with a picture label and a text label side by side. The
 * setters compare the new value with the stored or current one and touch the widgets when it
 * differs.
 */
#include "mainwindow/StatusPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int kPictureExtent = 16;
}

StatusPanel::StatusPanel(const QString& key, QWidget* parent)
    : QFrame(parent), pictureLabel_(new QLabel(this)), textLabel_(new QLabel(this)) {
  setObjectName(key);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(4);
  pictureLabel_->setFixedSize(kPictureExtent, kPictureExtent);
  // The picture takes no room in the layout until SetPicture receives an icon that is not null.
  pictureLabel_->hide();
  layout->addWidget(pictureLabel_);
  layout->addWidget(textLabel_, 1);
}

void StatusPanel::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  textLabel_->setText(text);
}

void StatusPanel::SetPicture(const QIcon& picture) {
  // Copies of one icon share a cache key, so setting the same icon again is skipped. Two icons
  // built separately count as different even if they look alike.
  if (picture.cacheKey() == picture_.cacheKey()) return;
  picture_ = picture;
  pictureLabel_->setPixmap(picture.isNull() ? QPixmap() : picture.pixmap(QSize(kPictureExtent, kPictureExtent)));
  pictureLabel_->setVisible(!picture.isNull());
}

void StatusPanel::SetTip(const QString& tip) {
  if (tip != toolTip()) setToolTip(tip);
}

void StatusPanel::SetShown(bool shown) {
  if (shown != IsShown()) setVisible(shown);
}

void StatusPanel::mousePressEvent(QMouseEvent* event) {
  // Reports the click on the press, not the release, and before the base class handles the event.
  if (event->button() == Qt::LeftButton) emit Clicked(Key());
  QFrame::mousePressEvent(event);
}
