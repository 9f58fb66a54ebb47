#pragma once

#include <QImage>
#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

// Small pieces the about and splash windows share.

// A picture in a thin single border, at its own size.
QLabel* MakePictureLabel(const QString& objectName, const QImage& picture, QWidget* parent);

// A frame holding one label, whose text is kept by the caller.
QGroupBox* MakeDetailsFrame(const QString& objectName, QLabel* content, QWidget* parent);
