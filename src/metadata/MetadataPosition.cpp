/*
 * Checks both coordinates before writing to info, so a refused pair leaves any position already
 * stored there unchanged.
 */
#include "metadata/MetadataPosition.h"

#include <cmath>

bool SetPosition(ImageInfo& info, double latitude, double longitude) {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90.0 ||
      std::abs(longitude) > 180.0) {
    return false;
  }
  info.Latitude = latitude;
  info.Longitude = longitude;
  info.HasPosition = true;
  return true;
}
