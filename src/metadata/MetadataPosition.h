#pragma once

#include "metadata/ImageMetadata.h"

// Stores a position in info and sets HasPosition, unless the values are not
// finite or lie off the globe (latitude beyond +-90, longitude beyond +-180);
// returns whether it was stored.
bool SetPosition(ImageInfo& info, double latitude, double longitude);
