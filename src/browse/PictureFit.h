#pragma once

#include <QRect>
#include <QSize>

// Where a picture goes in a client area so that it fills as much of it as its
// shape allows, centred: scaled up or down, its aspect ratio kept. An empty
// rectangle when either size is empty.
QRect FitPictureRect(const QSize& picture, const QSize& client);
