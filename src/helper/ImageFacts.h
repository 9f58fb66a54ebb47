#pragma once

#include <cstdint>
#include <functional>

#include <QSize>
#include <QString>

#include "helper/FileInfo.h"
#include "metadata/ImageMetadata.h"

// The steps of Helper's pipeline that come before and after the picture, the
// same whichever decoder makes it.

// What Helper knows of an image file before decoding it.
struct ImageFacts {
  FileTimes Times;
  ImageInfo Info;
  // The date taken from the metadata, else the earlier of the file's times.
  double Taken = 0.0;
};

// Completes what the metadata reader found with what a decoder knows of the
// file (DecoderMetadata.h), before the metadata is judged.
using MetadataCompletion = ImageInfo (*)(const QString& path, ImageInfo info);

// Checks the file (a regular, readable, non-empty file) and reads its metadata,
// completed by complete when given; raises "... doesn't exist.", "Unable to get
// file information: ", "Empty file: " or "Unable to read image metadata: "
// followed by the path.
ImageFacts ReadImageFacts(const QString& imagePath, MetadataCompletion complete = nullptr);

// How a thumbnail is turned upright and which size the info file reports.
struct OrientationPlan {
  // The orientation code still to apply to the thumbnail; 1 for none.
  std::int16_t Turn = 1;
  // The displayed size for the info file.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// For a decoded picture (frame: the shape of the whole picture as decoded) the
// EXIF orientation is applied, except that a picture a decoder already turned
// (shaped unlike the stored dimensions) is not turned again; a quarter turn
// swaps the reported sides. A placeholder (decoded false) is not turned and
// keeps the stored sides.
OrientationPlan PlanOrientation(const ImageInfo& info, const QSize& frame, bool decoded);

// Replaces the thumbnail file by what saveThumbnail writes there (false: it
// failed and left no file) and then the info file by the nine info lines;
// raises "Unable to save file to JPG format: " + image or "Cannot save to text
// file." when a write fails.
void WriteHelperOutputs(const QString& imagePath, const QString& thumbPath, const QString& infoPath,
                        const std::function<bool(const QString& thumbPath)>& saveThumbnail, const ImageFacts& facts,
                        const OrientationPlan& plan);
