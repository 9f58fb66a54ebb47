#pragma once

#include <cstdint>

#include <QImage>
#include <QSize>
#include <QString>

// Picture operations that turn one image file into Helper's square thumbnail.
// Pictures are QImage values in the picture format (shared/Pictures.h); a null
// image means none. None of these routines raises.

// Decodes an image file with the picture program's decoders: HEIF, AVIF, WebP
// and camera RAW files go to their decoder module first
// (helper/AddedFormatDecoding.h); when it gives nothing, or for any other
// format, in the order the decoder choice (ThumbnailDecoders.h) gives: none for
// ".webp" (the caller draws a placeholder); the embedded JPEG preview first for
// camera raw and HEIF files; for everything else the picture toolkit first and
// the embedded preview after.
// minimumSide and frameSize ask for a reduced decode (LoadPicturePlus).
QImage LoadImageFile(const QString& path, int minimumSide = 0, QSize* frameSize = nullptr);

// The first JPEG embedded after the start of the file (within its first 512 KiB)
// that spans more than 4096 bytes, or the last one found; none when the file is
// shorter than 512 bytes or holds no complete embedded JPEG.
QImage LoadEmbeddedJpeg(const QString& path);

// The picture's width and height; false for no picture.
bool GetPictureSize(const QImage& picture, int& width, int& height);

// A new picture of the width x height block whose top-left corner is (x, y);
// none when the size is not positive.
QImage CropPicture(const QImage& picture, int x, int y, int width, int height);

// The whole picture scaled to exactly width x height with a smooth filter.
QImage CreateThumbnail(const QImage& picture, int width, int height);

// Writes the picture as a new JPEG file at the quality (0 to 100), readable by
// its owner only (see OutputFile.h); false, and no file left, when it cannot be
// written whole (a missing folder, a full disk, an encoder failure, or anything
// already at path).
bool SaveJPG(const QImage& picture, const QString& path, std::uint8_t quality);
