#pragma once

#include <QFuture>
#include <QSize>
#include <QString>

#include "shared/Pictures.h"

// The viewer decodes its pictures away from the window thread, one at a time,
// so that the window keeps answering while a large picture decodes and no more
// than one decode's working memory is taken at once. Every picture the viewer
// shows comes through here: the one asked for, the next one decoded ahead, and
// the picture at full size once it is zoomed beyond the size decoded.

// Starts decoding the file for an area of that size (ViewerDecoderFor: a Helper
// run for the added formats, DecodeUprightPicture for the others). The
// future gives the one result once the decode ends; cancel it when the picture
// is no longer wanted: a decode that has not begun is then skipped.
QFuture<UprightPicture> DecodeUprightPictureLater(const QString& path, const QSize& area);

// Blocks until every decode started has ended.
void WaitForPictureDecodes();
