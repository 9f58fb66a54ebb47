#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "helper/LeanProcessFile.h"

// Handles one image: checks the file, reads its metadata, makes the thumbnail
// (the centre square scaled to 150 x 150 and turned by the EXIF orientation, or
// a labelled placeholder when the image cannot be decoded), then replaces the
// thumbnail file with the JPEG and the info file with the nine info lines.
// Helper's own decoders come first (ProcessFileLean); the picture toolkit's
// make what they cannot. The caller's files are left as they are when a step
// before the save fails. False on any failure, after a debug report.
bool ProcessFile(const QString& imagePath, const QString& thumbPath, const QString& infoPath);

// The same with the picture toolkit's decoders only, as the picture program
// runs it for the files the lean Helper hands over.
bool ProcessFileWithPictureToolkit(const QString& imagePath, const QString& thumbPath, const QString& infoPath);

// The thumbnail the picture toolkit makes of an image: the centre square of the
// picture scaled to 150 x 150, not yet turned; frame receives the shape of the
// whole picture as decoded and decoded whether any picture came.
QImage MakeToolkitThumbnail(const QString& imagePath, const ImageInfo& info, QSize& frame, bool& decoded);

// The placeholder's label for a file: the text after the last "." of the path,
// upper-cased, when that "." lies after the last "/" and is not the last
// character; else "IMAGE".
QString PlaceholderLabelFor(const QString& imagePath);
