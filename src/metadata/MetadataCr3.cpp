#include "metadata/MetadataCr3.h"

#include <string_view>

#include "metadata/MetadataBoxes.h"
#include "metadata/MetadataExif.h"

namespace {

constexpr std::string_view kCanonUuid("\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48", 16);
constexpr std::int64_t kUuidSize = 16;

std::optional<Box> FindCanonBox(const ByteReader& head) {
  const auto moov = FindChild(head, 0, head.Length(), "moov");
  if (!moov) {
    return std::nullopt;
  }
  for (auto box = ReadBox(head, moov->ContentStart, moov->End); box; box = ReadBox(head, box->End, moov->End)) {
    if (box->Type == "uuid" && head.Matches(box->ContentStart - kUuidSize, kCanonUuid)) {
      return box;
    }
  }
  return std::nullopt;
}

// The bytes of a box's content as a buffer of their own, in which the TIFF
// structure starts at 0.
ByteReader BoxContent(const ByteReader& head, const Box& box) {
  return ByteReader(head.Bytes().subspan(static_cast<std::size_t>(box.ContentStart),
                                         static_cast<std::size_t>(box.End - box.ContentStart)));
}

enum class Directory { Main, Gps };

// Reads the first directory of the TIFF structure in the box; false without a TIFF header.
bool ReadCmtBox(const ByteReader& head, const Box& canon, std::string_view type, Directory directory, ImageInfo& info) {
  const auto box = FindChild(head, canon.ContentStart, canon.End, type);
  if (!box) {
    return false;
  }
  ByteReader tiff = BoxContent(head, *box);
  if (!IsTiffHeader(tiff, 0)) {
    return false;
  }
  const std::int32_t first = tiff.ReadInt32(4);
  if (directory == Directory::Gps) {
    ReadGpsIfd(tiff, 0, first, info);
  } else {
    ReadIfd(tiff, 0, first, info);
  }
  return true;
}

}  // namespace

bool IsCr3(const ByteReader& head) { return head.Matches(4, "ftypcrx "); }

bool ReadCr3Exif(const ByteReader& head, ImageInfo& info) {
  const auto canon = FindCanonBox(head);
  if (!canon) {
    return false;
  }
  // IFD0 first, so that the Exif IFD's DateTimeOriginal and pixel dimensions win.
  bool found = ReadCmtBox(head, *canon, "CMT1", Directory::Main, info);
  found = ReadCmtBox(head, *canon, "CMT2", Directory::Main, info) || found;
  found = ReadCmtBox(head, *canon, "CMT4", Directory::Gps, info) || found;
  return found;
}
