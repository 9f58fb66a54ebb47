#pragma once

#include <QImage>

class QPainter;
class QRectF;

// The application icon: a stack of three photographs on a deep blue tile, the
// top one a sunset landscape. Small sizes drop the back photograph and the
// fine lines so that the shape still reads at 16 pixels.
QImage DrawAppIcon(int size);

// The same picture into any square of a painter, for the logos.
void PaintAppIcon(QPainter& p, const QRectF& square, bool smallSize);
