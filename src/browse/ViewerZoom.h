#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// Where a zoomed picture sits in the viewer's area. A picture side longer
// than the area's always covers it (no gap opens at either end); a shorter
// side is centred.

// The largest scale the viewer zooms to (1600 %).
inline constexpr double kMostViewerScale = 16.0;
// The change of scale of one zoom step (a wheel notch, Ctrl + or Ctrl -).
inline constexpr double kViewerZoomStep = 1.25;

// The scale at which the picture fits the area (FitPictureRect); 0 when
// either size is empty.
double FitScale(const QSize& picture, const QSize& area);

// The rectangle kept in view: moved so that a longer side covers the area
// and a shorter side is centred.
QRect KeepInView(const QRect& shown, const QSize& area);

// The picture at the scale with the point of the area at the given position
// kept on the same spot of the picture as in the rectangle shown before.
QRect ZoomAround(const QRect& shown, const QSize& picture, double scale, const QPointF& anchor, const QSize& area);

// The scale steps zoom steps from the scale (negative: out), kept between
// 100 % (or the fitting scale, when that is smaller) and kMostViewerScale.
double SteppedScale(double scale, int steps, double fitScale);

// The rectangle moved by the offset, then kept in view.
QRect PannedBy(const QRect& shown, const QPoint& offset, const QSize& area);
