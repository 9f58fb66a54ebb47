#pragma once

#include <functional>

#include <QSize>
#include <QString>

#include "shared/Pictures.h"

// The viewer's pictures of the added formats (shared/AddedFormats.h) come from
// a Helper run in its render mode, never from a decoder inside Lumenstack: a
// decoder that fails on a damaged file then takes only that Helper down.

// A decode of the file for an area of that size, made on the window thread and
// run on any thread: for an added format a Helper run (given the program's
// time limit for a Helper, its files in the run's private folder and removed
// afterwards), for any other format DecodeUprightPicture. A Helper that is
// missing, fails, runs out of time or writes no sound picture gives no picture.
std::function<UprightPicture()> ViewerDecoderFor(const QString& path, const QSize& area);

// The Helper run itself: renders the image into the picture file at output
// (which it removes afterwards) and reads it back.
UprightPicture RenderThroughHelper(const QString& helper, const QString& image, const QSize& area,
                                   const QString& output, int timeLimitMs);
