#pragma once

#include <string_view>

#include "metadata/ByteReader.h"
#include "metadata/ImageMetadata.h"

// Position from the ISO 6709 location string of QuickTime-style files (the
// user-data item 0xA9 "xyz", e.g. "+48.8584+002.2945+035.000/").

// Searches the buffer for location items; sets the position from the first one
// that reads as a location. Returns whether a position was set.
bool ReadIso6709Position(const ByteReader& buffer, ImageInfo& info);

// Reads "+lat+lon" or "+lat+lon+alt" (each part with its sign); sets latitude,
// longitude, altitude and HasPosition when the values lie on the globe and are
// not both 0. Returns whether it did.
bool ParseIso6709(std::string_view text, ImageInfo& info);
