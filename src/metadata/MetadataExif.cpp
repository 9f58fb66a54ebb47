/*
 * Finds the TIFF structure in a block of file bytes and reads date, camera, size, orientation and
 * position from its directories into an ImageInfo. FindExifBlock returns where the structure
 * starts and sets the buffer's byte order, so it has to run before ReadExifBlock. That one reads
 * IFD0 first, because the links to the Exif and GPS directories come from there. Offsets inside a
 * structure count from its own start, which is why tiffBase is passed along with the buffer.
 */
#include "metadata/MetadataExif.h"

#include <cmath>
#include <cstdlib>

#include "metadata/MetadataDate.h"
#include "metadata/MetadataIfd.h"
#include "metadata/MetadataPosition.h"

namespace {

constexpr int kMaxGpsEntries = 100;
constexpr int kTypeSignedRational = 10;

// A text that does not parse leaves info untouched, so a broken DateTimeOriginal does not wipe out
// a date already taken from DateTime.
void ReadDateTag(const ByteReader& buffer, std::int64_t tiffBase, const IfdEntry& entry, ImageInfo& info) {
  double date = 0.0;
  if (ParseExifDate(buffer.ReadAsciiValue(entry.ValuePosition, entry.Count, tiffBase), date)) {
    info.DateTaken = date;
    info.DateTakenFound = true;
  }
}

void ReadIfdEntry(const ByteReader& buffer, std::int64_t tiffBase, const IfdEntry& entry, ImageInfo& info,
                  IfdLinks& links) {
  switch (entry.Tag) {
    case 0x0100:  // ImageWidth
      // Only fills a gap, whereas PixelXDimension below replaces any width when it is above 0.
      // With 160 here and 6000 there, the result is 6000 in either order.
      if (info.Width == 0) {
        info.Width = buffer.ReadTagValue(entry.ValuePosition, entry.Type);
      }
      break;
    case 0x0101:  // ImageLength
      if (info.Height == 0) {
        info.Height = buffer.ReadTagValue(entry.ValuePosition, entry.Type);
      }
      break;
    case 0x010F:  // Make
      info.Make = buffer.ReadAsciiValue(entry.ValuePosition, entry.Count, tiffBase);
      break;
    case 0x0110:  // Model
      info.Model = buffer.ReadAsciiValue(entry.ValuePosition, entry.Count, tiffBase);
      break;
    case 0x0112:  // Orientation
      info.Orientation = static_cast<std::int16_t>(buffer.ReadTagValue(entry.ValuePosition, entry.Type));
      break;
    case 0x0132:  // DateTime, the fallback for DateTimeOriginal
      // DateTimeOriginal is read without this check, so it wins whether it comes before or after
      // DateTime.
      if (!info.DateTakenFound) {
        ReadDateTag(buffer, tiffBase, entry, info);
      }
      break;
    case 0x8769:  // Exif IFD pointer
      // An offset with the top bit set reads as 0, which the callers treat as no link.
      links.ExifIfd = buffer.ReadInt32(entry.ValuePosition);
      break;
    case 0x8825:  // GPS IFD pointer
      links.GpsIfd = buffer.ReadInt32(entry.ValuePosition);
      break;
    case 0x9003:  // DateTimeOriginal
      ReadDateTag(buffer, tiffBase, entry, info);
      break;
    case 0xA002:  // PixelXDimension
      if (const std::int32_t v = buffer.ReadTagValue(entry.ValuePosition, entry.Type); v > 0) {
        info.Width = v;
      }
      break;
    case 0xA003:  // PixelYDimension
      if (const std::int32_t v = buffer.ReadTagValue(entry.ValuePosition, entry.Type); v > 0) {
        info.Height = v;
      }
      break;
    default:
      break;
  }
}

// Degrees, minutes and seconds of one GPS coordinate.
struct GpsCoordinate {
  bool Found = false;
  double Parts[3] = {0.0, 0.0, 0.0};
  QString Reference;

  // Decimal degrees; negative for the given reference letter, or whenever a
  // part is itself negative (signed rationals).
  double Degrees(const QString& negativeReference) const {
    // The sign is left out of the sum and applied once at the end. 33, 51, 36 with "S" gives 33 +
    // 0.85 + 0.01 = 33.86, returned as -33.86; degrees of -33 with "S" give the same and are not
    // turned back to positive.
    const double value = std::abs(Parts[0]) + std::abs(Parts[1]) / 60.0 + std::abs(Parts[2]) / 3600.0;
    const bool negativeParts = Parts[0] < 0 || Parts[1] < 0 || Parts[2] < 0;
    return negativeParts || Reference == negativeReference ? -value : value;
  }
};

// A rational takes 8 bytes and cannot sit in the 4-byte value field, so the field holds an offset
// from tiffBase.
std::int64_t GpsValueOffset(const ByteReader& buffer, std::int64_t tiffBase, const IfdEntry& entry) {
  return tiffBase + buffer.ReadInt32(entry.ValuePosition);
}

double ReadGpsRational(const ByteReader& buffer, std::int64_t position, int type) {
  return type == kTypeSignedRational ? buffer.ReadSignedRational(position) : buffer.ReadRational(position);
}

// Up to three rationals (degrees, minutes, seconds). An empty value, or degrees
// of 0/0 (what receivers without a fix write), is not a coordinate.
void ReadGpsCoordinate(const ByteReader& buffer, std::int64_t tiffBase, const IfdEntry& entry,
                       GpsCoordinate& coordinate) {
  const std::int64_t r = GpsValueOffset(buffer, tiffBase, entry);
  // The range check covers all Count rationals, not just the three used. The denominator is read
  // as unsigned, since ReadInt32 would turn a negative one into 0 and so drop a valid signed
  // value.
  if (entry.Count < 1 || r <= 0 || !buffer.Fits(r, 8LL * entry.Count) || buffer.ReadUInt32AsDouble(r + 4) == 0.0) {
    return;
  }
  // Missing parts stay 0: a count of 2 gives degrees and minutes only.
  for (int part = 0; part < 3 && part < entry.Count; ++part) {
    coordinate.Parts[part] = ReadGpsRational(buffer, r + 8LL * part, entry.Type);
  }
  coordinate.Found = true;
}

}  // namespace

// Sets the buffer's byte order on success and leaves it alone otherwise, so a failed try does no
// harm to a later one. At least one byte must follow the 8-byte header.
bool IsTiffHeader(ByteReader& buffer, std::int64_t position) {
  if (position < 0 || position + 8 >= buffer.Length()) {
    return false;
  }
  // The length is given because the pattern contains a zero byte, at which a plain literal would
  // end.
  if (buffer.Matches(position, std::string_view("II*\0", 4))) {
    buffer.SetBigEndian(false);
    return true;
  }
  if (buffer.Matches(position, std::string_view("MM\0*", 4))) {
    buffer.SetBigEndian(true);
    return true;
  }
  return false;
}

namespace {

// Walks the segments from just after the two-byte start marker. With the Exif segment at 2, its
// length is at 4, "Exif" and two more bytes at 6 to 11, and the TIFF header at 12, that is
// position + 10.
std::int64_t FindJpegExifSegment(ByteReader& buffer) {
  std::int64_t position = 2;
  while (position + 10 < buffer.Length()) {
    if (buffer.Byte(position) != 0xFF) {
      return -1;
    }
    const std::uint8_t marker = buffer.Byte(position + 1);
    if (marker == 0xFF) {  // fill byte
      ++position;
      continue;
    }
    if (marker == 0xE1 && buffer.Matches(position + 4, std::string_view("Exif\0", 5)) &&
        IsTiffHeader(buffer, position + 10)) {
      return position + 10;
    }
    // After the end marker or the start of scan come no more segments with a length to step over.
    if (marker == 0xD9 || marker == 0xDA) {
      return -1;
    }
    const std::int64_t length = buffer.ReadBigEndianUInt16(position + 2);
    if (length < 2) {
      return -1;
    }
    // The length counts its own two bytes but not the marker's two: a segment at 2 with length 16
    // puts the next marker at 20.
    position += length + 2;
  }
  return -1;
}

// Searches the whole block for the word, whatever the container. A hit counts only when a TIFF
// header follows, so the word inside other text is passed over.
std::int64_t FindExifMarker(ByteReader& buffer) {
  const std::string_view text = buffer.Text();
  for (std::size_t i = text.find("Exif"); i != std::string_view::npos && i + 14 <= text.size();
       i = text.find("Exif", i + 1)) {
    const auto at = static_cast<std::int64_t>(i);
    // "Exif" then the TIFF header, or "Exif", 0, 0 as in JPEG and HEIF.
    const bool padded = buffer.Byte(at + 4) == 0 && buffer.Byte(at + 5) == 0;
    const std::int64_t candidate = padded ? at + 6 : at + 4;
    if (IsTiffHeader(buffer, candidate)) {
      return candidate;
    }
  }
  return -1;
}

// Chunks that hold a TIFF structure without an "Exif" marker: PNG "eXIf" (the
// structure follows the chunk type) and WebP "EXIF" (it follows type and size).
std::int64_t FindExifChunk(ByteReader& buffer) {
  struct ChunkKind {
    std::string_view Type;
    std::int64_t HeaderSize;
  };
  // The search is case-sensitive, so FindExifMarker finds neither name. A hit at 100 puts the
  // structure at 104 for "eXIf" and at 108 for "EXIF".
  constexpr ChunkKind kKinds[] = {{"eXIf", 4}, {"EXIF", 8}};
  const std::string_view text = buffer.Text();
  for (const ChunkKind& kind : kKinds) {
    for (std::size_t i = text.find(kind.Type); i != std::string_view::npos; i = text.find(kind.Type, i + 1)) {
      if (const auto candidate = static_cast<std::int64_t>(i) + kind.HeaderSize; IsTiffHeader(buffer, candidate)) {
        return candidate;
      }
    }
  }
  return -1;
}

}  // namespace

bool IsOrfHeader(const ByteReader& buffer) {
  return buffer.Matches(0, "IIRO") || buffer.Matches(0, "IIRS") || buffer.Matches(0, "MMOR");
}

// Goes from the exact checks to the plain search, so that a chance match deep in the data cannot
// beat a proper header. A JPEG without an Exif segment still reaches the search. Returns -1 when
// nothing is found.
std::int64_t FindExifBlock(ByteReader& buffer) {
  if (buffer.Matches(0, "\xFF\xD8")) {
    if (const std::int64_t base = FindJpegExifSegment(buffer); base >= 0) {
      return base;
    }
  }
  if (IsTiffHeader(buffer, 0)) {
    return 0;
  }
  // Raw formats whose TIFF header carries another magic number: Panasonic RW2
  // (0x55) and Olympus ORF ("RO" or "RS").
  if (buffer.Matches(0, std::string_view("IIU\0", 4)) || IsOrfHeader(buffer)) {
    // IsTiffHeader has refused these files, so the byte order must be set here.
    buffer.SetBigEndian(buffer.Matches(0, "MM"));
    return 0;
  }
  if (const std::int64_t base = FindExifMarker(buffer); base >= 0) {
    return base;
  }
  return FindExifChunk(buffer);
}

// position is a place in the buffer with tiffBase already added, unlike the links returned, which
// are offsets from tiffBase. Repeated calls add to the same info.
IfdLinks ReadIfd(const ByteReader& buffer, std::int64_t tiffBase, std::int64_t position, ImageInfo& info) {
  IfdLinks links;
  ForEachIfdEntry(buffer, position, kMaxIfdEntries,
                  [&](const IfdEntry& entry) { ReadIfdEntry(buffer, tiffBase, entry, info, links); });
  return links;
}

// Reference letters and numbers are gathered first and joined after the last entry, so their order
// does not matter. A position needs both coordinates.
void ReadGpsIfd(const ByteReader& buffer, std::int64_t tiffBase, std::int64_t position, ImageInfo& info) {
  GpsCoordinate latitude;
  GpsCoordinate longitude;
  std::uint8_t altitudeReference = 0;
  ForEachIfdEntry(buffer, position, kMaxGpsEntries, [&](const IfdEntry& entry) {
    switch (entry.Tag) {
      case 1:
        latitude.Reference = buffer.ReadAsciiValue(entry.ValuePosition, entry.Count, tiffBase).toUpper();
        break;
      case 2:
        ReadGpsCoordinate(buffer, tiffBase, entry, latitude);
        break;
      case 3:
        longitude.Reference = buffer.ReadAsciiValue(entry.ValuePosition, entry.Count, tiffBase).toUpper();
        break;
      case 4:
        ReadGpsCoordinate(buffer, tiffBase, entry, longitude);
        break;
      case 5:
        altitudeReference = buffer.Byte(entry.ValuePosition);
        break;
      case 6:
        if (const std::int64_t r = GpsValueOffset(buffer, tiffBase, entry); r > 0 && buffer.Fits(r, 8)) {
          const double altitude = ReadGpsRational(buffer, r, entry.Type);
          // The reference must already have been read, which holds for entries in the ascending
          // tag order TIFF prescribes; 1 means below sea level.
          info.Altitude = altitudeReference == 1 ? -altitude : altitude;
        }
        break;
      default:
        break;
    }
  });
  if (latitude.Found && longitude.Found) {
    SetPosition(info, latitude.Degrees(QStringLiteral("S")), longitude.Degrees(QStringLiteral("W")));
  }
}

void ReadExifBlock(const ByteReader& buffer, std::int64_t tiffBase, ImageInfo& info,
                   const DirectorySource& moreBlocks) {
  DirectoryBlocks blocks(buffer, tiffBase, moreBlocks);
  IfdLinks links;
  if (const std::int32_t ifd0 = buffer.ReadInt32(tiffBase + 4); ifd0 > 0) {
    // The block may be another part of the file with its own TiffBase, so its buffer and base must
    // be used together and not mixed with the function's arguments.
    const TiffBlock& block = blocks.Holding(ifd0);
    links = ReadIfd(block.Buffer, block.TiffBase, block.TiffBase + ifd0, info);
  }
  if (links.ExifIfd >= 1) {
    const TiffBlock& block = blocks.Holding(links.ExifIfd);
    const IfdLinks exifLinks = ReadIfd(block.Buffer, block.TiffBase, block.TiffBase + links.ExifIfd, info);
    // Some files link the GPS directory from the Exif IFD; that link counts only when IFD0 has
    // none.
    if (links.GpsIfd == 0 && exifLinks.GpsIfd > 0) {
      links.GpsIfd = exifLinks.GpsIfd;
    }
  }
  if (links.GpsIfd > 0) {
    const TiffBlock& block = blocks.Holding(links.GpsIfd);
    ReadGpsIfd(block.Buffer, block.TiffBase, block.TiffBase + links.GpsIfd, info);
  }
}
