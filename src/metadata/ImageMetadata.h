#pragma once

#include <cstdint>
#include <span>

#include <QString>

// What the metadata reader knows about one image file, read from its raw bytes
// without decoding any pixels. Every member starts zero, empty or false.
struct ImageInfo {
  // Something usable was found: dimensions, an EXIF block or a position.
  bool Valid = false;
  // Date and time taken from EXIF, as an OLE automation date in local time
  // (days since 30 December 1899, the fraction being the time of day).
  double DateTaken = 0.0;
  bool DateTakenFound = false;
  // Pixel dimensions as stored, before any orientation swap. For HEIF and AVIF
  // the primary item's, for WebP the canvas's, for camera raw files the raw
  // image's (not the embedded preview's) where the container gives it.
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // EXIF orientation code 1 to 8, 0 when absent. For HEIF and AVIF it is the
  // code of the primary item's turn and mirror properties, which decide there.
  std::int16_t Orientation = 0;
  // Camera make and model, trimmed; the make is removed from the front of the model.
  QString Make;
  QString Model;
  // A position was found; Latitude and Longitude are decimal degrees with south
  // and west negative, Altitude is metres (negative below sea level, 0 when absent).
  bool HasPosition = false;
  double Latitude = 0.0;
  double Longitude = 0.0;
  double Altitude = 0.0;
};

// Largest block the reader takes from a file at one time (1 MiB): it looks at
// the first and the last block, and at one block around each TIFF directory
// (IFD0, Exif, GPS, and up to eight raw SubIFDs) that lies in neither, as in
// TIFF files that keep their directories after the pixel data. Containers that
// point to their EXIF or size elsewhere get one block around that place too:
// the Exif item of a HEIF or AVIF file, the tag directory of a RAF file.
inline constexpr std::int64_t kMetadataBlockSize = 1048576;

// Reads the metadata of the image file at path. Never throws: an error while
// opening or reading ends the reading with the record as it stands and Valid false.
ImageInfo ReadImageMetadata(const QString& path);

// The same reading over bytes already in memory: head holds the first
// min(fileSize, kMetadataBlockSize) bytes of the file and tail its last
// kMetadataBlockSize bytes (tail is used only when fileSize exceeds
// kMetadataBlockSize); directories that lie in neither are not read. Never
// throws; any content is safe to pass.
ImageInfo ReadImageMetadataFromBytes(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail,
                                     std::int64_t fileSize);
