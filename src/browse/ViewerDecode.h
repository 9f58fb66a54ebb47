#pragma once

#include <QFuture>
#include <QSize>
#include <QString>

#include "shared/Pictures.h"

// The viewer decodes its pictures away from the window thread, one at a time,
// so that the window keeps answering while a large picture decodes and no more
// than one decode's memory is held at once.

// Starts decoding the file for an area of that size (ViewerDecoderFor: a Helper
// run for the added formats, DecodeUprightPicture for the others). The
// future gives the one result once the decode ends; cancel it when the picture
// is no longer wanted: a decode that has not begun is then skipped.
QFuture<UprightPicture> DecodeUprightPictureLater(const QString& path, const QSize& area);

// Blocks until every decode started has ended.
void WaitForPictureDecodes();
