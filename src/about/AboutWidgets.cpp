/*
 * Builds small labelled pieces for the windows, owned through Qt's parent tree; adding a widget to
 * a layout moves it under that layout's widget.
 */
#include "about/AboutWidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

QLabel* MakePictureLabel(const QString& objectName, const QImage& picture, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->setPixmap(QPixmap::fromImage(picture));
  // The size hint counts both border and pixmap, so the size is fixed only after they are set.
  label->setFixedSize(label->sizeHint());
  return label;
}

QGroupBox* MakeDetailsFrame(const QString& objectName, QLabel* content, QWidget* parent) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(objectName);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(content);
  return frame;
}
