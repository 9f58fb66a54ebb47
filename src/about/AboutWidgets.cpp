/*
 * Builds the labels, frames, font and shortcuts that the windows have in common; the widgets
 * belong to the parent or dialog passed in.
 */
#include "about/AboutWidgets.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QShortcut>
#include <QVBoxLayout>

QLabel* MakePictureLabel(const QString& objectName, const QImage& picture, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setFrameShape(QFrame::Box);
  label->setLineWidth(1);
  label->setPixmap(QPixmap::fromImage(picture));
  // The size hint counts both the frame and the picture, so it is read only after both are set.
  label->setFixedSize(label->sizeHint());
  return label;
}

QGroupBox* MakeDetailsFrame(const QString& objectName, QLabel* content, QWidget* parent) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(objectName);
  auto* layout = new QVBoxLayout(frame);
  // The layout makes the frame the label's parent, whatever parent it had before.
  layout->addWidget(content);
  return frame;
}

QFont ContentFont() {
  QFont font(QStringLiteral("Courier"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(9.75);
  return font;
}

void AddCloseKeys(QDialog* dialog) {
  // Return is the main key, Enter the one on the keypad.
  for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    auto* shortcut = new QShortcut(QKeySequence(key), dialog);
    QObject::connect(shortcut, &QShortcut::activated, dialog, &QDialog::accept);
  }
}
