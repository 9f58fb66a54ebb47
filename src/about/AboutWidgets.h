#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QDialog;
class QGroupBox;
class QLabel;
class QWidget;

// Small pieces the about, readme and splash windows share.

// A picture in a thin single border, at its own size.
QLabel* MakePictureLabel(const QString& objectName, const QImage& picture, QWidget* parent);

// A frame holding one label, whose text is kept by the caller.
QGroupBox* MakeDetailsFrame(const QString& objectName, QLabel* content, QWidget* parent);

// The fixed-width font of the about and readme texts: Courier, 9.75 points.
QFont ContentFont();

// Enter, Return and Escape close the dialog wherever the focus is.
void AddCloseKeys(QDialog* dialog);
