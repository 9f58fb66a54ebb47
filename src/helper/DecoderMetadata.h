#pragma once

#include <QString>

#include "metadata/ImageMetadata.h"

// Fills what the metadata reader found no value for in a camera RAW file from
// the fields the RAW decoder module parsed itself (the sensor's output size,
// make, model, date taken, position): containers whose EXIF the reader does not
// reach still show their camera and date. Every other file, and a file the
// module cannot read, keeps the metadata as it is. Never raises.
ImageInfo WithDecoderFields(const QString& path, ImageInfo info);
