#pragma once

#include <string_view>

#include "metadata/ByteReader.h"
#include "metadata/ImageMetadata.h"

// GPS position from XMP text (exif:GPSLatitude and exif:GPSLongitude).

// Looks for both properties anywhere in the buffer; sets the position when both
// read as coordinates. Returns whether a position was set.
bool ReadXmpPosition(const ByteReader& buffer, ImageInfo& info);

// The trimmed value of an XMP property, compared without regard to case: the
// element form <name>value</name> first, then the attribute form name="value".
// Empty when absent.
std::string_view GetXmpValue(std::string_view text, std::string_view name);

// Reads an XMP coordinate: "48.8584", "48,51.502N" or "48,51,30.1N" (degrees,
// minutes, seconds), south and west negative. False when the text is empty or
// does not start with a number.
bool ParseXmpCoordinate(std::string_view text, double& value);
