/*
 * Finds GPS coordinates in XMP by plain text search, without an XML parser, so other data may
 * surround the properties. ReadXmpPosition looks up both values, converts each to signed degrees
 * and hands the pair to SetPosition, which makes the range check. The values passed between these
 * steps are views, usable only as long as the buffer's text.
 */
#include "metadata/MetadataXmp.h"

#include <cmath>
#include <string>

#include "metadata/MetadataPosition.h"
#include "metadata/MetadataText.h"

namespace {

// The piece of text between the index-th and the next ","; empty when there is none.
std::string_view CommaPiece(std::string_view text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      return {};
    }
    start = comma + 1;
  }
  const std::size_t end = text.find(',', start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::string_view GetXmpValue(std::string_view text, std::string_view name) {
  // Built by appending: GCC 12 warns falsely about "<" + std::string at -O3.
  const std::string open = std::string("<").append(name).append(">");
  // An opening tag without its closing tag is not an error here; the search goes on to the
  // attribute form.
  if (const std::size_t at = FindIgnoringCase(text, open); at != std::string_view::npos) {
    const std::size_t start = at + open.size();
    const std::string close = std::string("</").append(name).append(">");
    if (const std::size_t end = FindIgnoringCase(text, close, start); end != std::string_view::npos) {
      return TrimBlanks(text.substr(start, end - start));
    }
  }
  const std::string attribute = std::string(name).append("=\"");
  const std::size_t at = FindIgnoringCase(text, attribute);
  if (at == std::string_view::npos) {
    return {};
  }
  const std::size_t start = at + attribute.size();
  const std::size_t end = text.find('"', start);
  if (end == std::string_view::npos) {
    return {};
  }
  return TrimBlanks(text.substr(start, end - start));
}

bool ParseXmpCoordinate(std::string_view text, double& value) {
  if (text.empty()) {
    return false;
  }
  // Needs trimmed text, as GetXmpValue returns it: a blank at the end would hide the hemisphere
  // letter.
  const char letter = UpperAscii(text.back());
  if (letter == 'N' || letter == 'S' || letter == 'E' || letter == 'W') {
    text.remove_suffix(1);
  }
  bool found = false;
  const double degrees = LeadingNumber(CommaPiece(text, 0), found);
  if (!found) {
    return false;
  }
  double result = degrees;
  if (text.find(',') != std::string_view::npos) {
    // Works on the magnitude, so "-48,30" becomes -48.5 and not -47.5. "48,51,30.1N" gives 48 +
    // 0.85 + 0.00836, about 48.85836; a missing piece adds 0.
    result =
        std::abs(degrees) + LeadingNumber(CommaPiece(text, 1)) / 60.0 + LeadingNumber(CommaPiece(text, 2)) / 3600.0;
    if (degrees < 0) {
      result = -result;
    }
  }
  if (letter == 'W' || letter == 'S') {
    // Taking the magnitude first keeps "-70.5W" at -70.5 instead of turning it positive.
    result = -std::abs(result);
  }
  value = result;
  return true;
}

bool ReadXmpPosition(const ByteReader& buffer, ImageInfo& info) {
  const std::string_view text = buffer.Text();
  const std::string_view latitudeText = GetXmpValue(text, "exif:GPSLatitude");
  const std::string_view longitudeText = GetXmpValue(text, "exif:GPSLongitude");
  double latitude = 0.0;
  double longitude = 0.0;
  if (latitudeText.empty() || longitudeText.empty() || !ParseXmpCoordinate(latitudeText, latitude) ||
      !ParseXmpCoordinate(longitudeText, longitude)) {
    return false;
  }
  return SetPosition(info, latitude, longitude);
}
