/*
 * Finds location items in a block of bytes and turns their text into a position.
 * ReadIso6709Position locates a candidate by its type and checks its size, ItemLocationText
 * reduces it to signs, digits and points, and ParseIso6709 splits that at the signs. A candidate
 * that fails is passed over and the search goes on.
 */
#include "metadata/MetadataIso6709.h"

#include <string>

#include "metadata/MetadataPosition.h"
#include "metadata/MetadataText.h"

namespace {

constexpr std::size_t kMinIso6709Length = 10;
constexpr std::int32_t kMinItemSize = 16;
constexpr std::int32_t kMaxItemSize = 128;

bool IsIso6709Character(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// The location text of the item whose type starts at typePosition: its bytes
// after the 4-byte size, type, text length and language, keeping only the
// characters of a location and stopping at "/".
std::string ItemLocationText(const ByteReader& buffer, std::int64_t typePosition, std::int32_t size) {
  std::string text;
  // The item starts 4 bytes before its type, so its last byte is at typePosition + size - 5.
  for (std::int64_t p = typePosition + 8; p <= typePosition + size - 5; ++p) {
    const char c = static_cast<char>(buffer.Byte(p));
    if (c == '/') {
      break;
    }
    if (IsIso6709Character(c)) {
      text.push_back(c);
    }
  }
  return text;
}

}  // namespace

bool ParseIso6709(std::string_view text, ImageInfo& info) {
  if (text.size() < kMinIso6709Length) {
    return false;
  }
  // Starting at 1 skips the latitude's own sign. In "+48.8584+002.2945+035.000" the longitude sign
  // is at 8 and the altitude sign at 17.
  const std::size_t longitudeSign = text.find_first_of("+-", 1);
  if (longitudeSign == std::string_view::npos || longitudeSign < 2) {
    return false;
  }
  const std::size_t altitudeSign = text.find_first_of("+-", longitudeSign + 1);
  const double latitude = LeadingNumber(text.substr(0, longitudeSign));
  const double longitude = LeadingNumber(text.substr(
      longitudeSign, altitudeSign == std::string_view::npos ? std::string_view::npos : altitudeSign - longitudeSign));
  if (latitude == 0.0 && longitude == 0.0) {
    return false;
  }
  if (!SetPosition(info, latitude, longitude)) {
    return false;
  }
  // Altitude is written only once the position has been accepted, so a rejected text leaves it
  // alone.
  if (altitudeSign != std::string_view::npos) {
    info.Altitude = LeadingNumber(text.substr(altitudeSign));
  }
  return true;
}

bool ReadIso6709Position(const ByteReader& buffer, ImageInfo& info) {
  const std::string_view bytes = buffer.Text();
  constexpr std::string_view kItemType("\xA9xyz", 4);
  // Starting at 4 leaves room for the size field in front of the type.
  for (std::size_t i = bytes.find(kItemType, 4); i != std::string_view::npos && i + 16 <= bytes.size();
       i = bytes.find(kItemType, i + 1)) {
    const auto at = static_cast<std::int64_t>(i);
    const std::int32_t size = buffer.ReadBigEndianInt32(at - 4);
    if (size < kMinItemSize || size > kMaxItemSize || !buffer.Fits(at - 4, size)) {
      continue;
    }
    if (ParseIso6709(ItemLocationText(buffer, at, size), info)) {
      return true;
    }
  }
  return false;
}
