#pragma once

#include <QString>

#include "helper/ImageFacts.h"
#include "helper/PixelPicture.h"

// Side of the square thumbnail Helper writes, in pixels, and its JPEG quality.
inline constexpr int kThumbnailSide = 150;
inline constexpr int kThumbnailQuality = 40;

// Helper's pipeline without the picture toolkit: the thumbnail of a file whose
// decoder (ThumbnailDecoders.h) Helper holds itself, made from the centre
// square of the picture scaled to 150 x 150 and turned upright. False when
// that decoder cannot read the file, or the file needs another decoder.
bool MakeLeanThumbnail(const QString& imagePath, const ImageFacts& facts, PixelPicture& thumbnail,
                       OrientationPlan& plan);

enum class LeanOutcome {
  Done,                 // both files written
  Failed,               // a step failed (reported in debug mode); the caller's files as they were
  NeedsPictureToolkit,  // nothing written: the picture toolkit must make this thumbnail
};

// Handles one image as ProcessFile does (ProcessFile.h) as far as Helper's own
// decoders reach.
LeanOutcome ProcessFileLean(const QString& imagePath, const QString& thumbPath, const QString& infoPath);
