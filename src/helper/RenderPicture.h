#pragma once

#include <QSize>
#include <QString>

// Helper's render mode, which decodes a picture for Lumenstack's viewer, so that
// a decoder of the added formats never runs inside Lumenstack: the image turned
// upright as its metadata's orientation says, at no more than the size it takes
// fitted (aspect kept) in the area, written as a picture file
// (shared/PictureFile.h) readable by its owner only. The added formats go to
// their decoder modules (a file a module cannot read to the picture its
// thumbnail comes from, LoadImageFile); the others decode as the viewer decodes them
// (DecodeUprightPicture). False, and no file left, when nothing decodes or the
// file cannot be written; anything at output is replaced. Never raises.
bool RenderPicture(const QString& imagePath, const QSize& area, const QString& outputPath);

// Reads the area of the command line, "<width>x<height>" with both at least 1;
// invalid for anything else.
QSize ParseRenderArea(const QString& text);
