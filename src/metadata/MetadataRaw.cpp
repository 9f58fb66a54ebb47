/*
 * Finds the picture size of raw files by three separate routes. For TIFF-based files it starts at
 * IFD0, queues the offsets of further directories, reduces each one read to a summary and keeps
 * the largest full-resolution image. For Panasonic files it takes the size from border or sensor
 * tags in IFD0. For Fujifilm files the header layout is read first, and its directory offset then
 * tells the caller where to read the size records. A size argument is written only when a size was
 * found.
 */
#include "metadata/MetadataRaw.h"

#include <set>
#include <vector>

#include "metadata/MetadataIfd.h"

namespace {

constexpr int kMaxSubIfds = 8;
constexpr int kTypeLong = 4;
constexpr int kTypeIfd = 13;
constexpr std::int64_t kRafDirectoryField = 92;
constexpr std::int64_t kRafJpegField = 84;
constexpr std::uint32_t kMaxRafEntries = 1000;

// The tags of one directory that say which image it holds and where the next ones are.
struct DirectorySummary {
  bool HasSubfileType = false;
  std::int32_t SubfileType = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::int32_t> SubIfds;
  std::int32_t Next = 0;
};

void ReadSubIfdOffsets(const ByteReader& buffer, std::int64_t tiffBase, const IfdEntry& entry,
                       std::vector<std::int32_t>& offsets) {
  if ((entry.Type != kTypeLong && entry.Type != kTypeIfd) || entry.Count < 1) {
    return;
  }
  // A single offset fits in the value field itself; with more, the field holds the offset of a
  // list. With tiffBase 12 and a field value of 512, the list starts at 524 and its second offset
  // is at 528.
  if (entry.Count == 1) {
    offsets.push_back(buffer.ReadInt32(entry.ValuePosition));
    return;
  }
  const std::int64_t list = tiffBase + buffer.ReadInt32(entry.ValuePosition);
  for (int k = 0; k < entry.Count && k < kMaxSubIfds; ++k) {
    offsets.push_back(buffer.ReadInt32(list + 4LL * k));
  }
}

DirectorySummary Summarize(const TiffBlock& block, std::int64_t offset) {
  DirectorySummary summary;
  const ByteReader& buffer = block.Buffer;
  // TiffBase is negative when the block starts after the TIFF header. For a base of -1000000,
  // offset 1000100 gives position 100.
  const std::int64_t position = block.TiffBase + offset;
  ForEachIfdEntry(buffer, position, kMaxIfdEntries, [&](const IfdEntry& entry) {
    switch (entry.Tag) {
      case 0x00FE:  // NewSubfileType
        summary.HasSubfileType = true;
        summary.SubfileType = buffer.ReadTagValue(entry.ValuePosition, entry.Type);
        break;
      case 0x0100:  // ImageWidth
        summary.Width = buffer.ReadTagValue(entry.ValuePosition, entry.Type);
        break;
      case 0x0101:  // ImageLength
        summary.Height = buffer.ReadTagValue(entry.ValuePosition, entry.Type);
        break;
      case 0x014A:  // SubIFDs
        ReadSubIfdOffsets(buffer, block.TiffBase, entry, summary.SubIfds);
        break;
      default:
        break;
    }
  });
  summary.Next = NextIfdOffset(buffer, position);
  return summary;
}

bool IsFullResolution(const DirectorySummary& summary) {
  // The tag must be present: a directory without it also has SubfileType 0, but says nothing about
  // its resolution.
  return summary.HasSubfileType && summary.SubfileType == 0 && summary.Width > 0 && summary.Height > 0;
}

// Widened before multiplying, since 65536 * 65536 does not fit in 32 bits.
std::int64_t Area(std::int32_t width, std::int32_t height) { return std::int64_t{width} * height; }

}  // namespace

bool ReadFullResolutionSize(const ByteReader& buffer, std::int64_t tiffBase, const DirectorySource& moreBlocks,
                            PixelSize& size) {
  const std::int32_t ifd0 = buffer.ReadInt32(tiffBase + 4);
  if (ifd0 <= 0) {
    return false;
  }
  DirectoryBlocks blocks(buffer, tiffBase, moreBlocks);
  const DirectorySummary first = Summarize(blocks.Holding(ifd0), ifd0);
  // Without the reduced-resolution mark on IFD0 there is no search, and the caller keeps the size
  // it has from elsewhere.
  if (!first.HasSubfileType || (first.SubfileType & 1) == 0) {
    return false;
  }
  std::vector<std::int32_t> pending = first.SubIfds;
  // Queued behind the SubIFDs, so these are read first while the limit on directories lasts.
  pending.push_back(first.Next);
  std::set<std::int32_t> seen{ifd0};
  bool found = false;
  int read = 0;
  // The list grows inside the loop, so it is walked by index; push_back could invalidate
  // iterators.
  for (std::size_t k = 0; k < pending.size() && read < kMaxRawDirectories; ++k) {
    const std::int32_t offset = pending[k];
    // A zero offset ends a chain, and a repeated one was already queued and read. Neither counts
    // towards the limit.
    if (offset <= 0 || !seen.insert(offset).second) {
      continue;
    }
    ++read;
    const DirectorySummary summary = Summarize(blocks.Holding(offset), offset);
    // The size passed in is the one to beat, so callers start from 0 by 0. Among equal areas the
    // first found stays.
    if (IsFullResolution(summary) && Area(summary.Width, summary.Height) > Area(size.Width, size.Height)) {
      size = {summary.Width, summary.Height};
      found = true;
    }
    pending.push_back(summary.Next);  // the chain after IFD0; SubIFDs hold no deeper ones
  }
  return found;
}

bool ReadPanasonicSensorSize(const ByteReader& buffer, std::int64_t tiffBase, PixelSize& size) {
  std::int32_t tags[8] = {};
  ForEachIfdEntry(buffer, tiffBase + buffer.ReadInt32(tiffBase + 4), kMaxIfdEntries, [&](const IfdEntry& entry) {
    // The tag number is the index into tags, so this range test also keeps the write inside the
    // array.
    if (entry.Tag >= 2 && entry.Tag <= 7) {
      tags[entry.Tag] = buffer.ReadTagValue(entry.ValuePosition, entry.Type);
    }
  });
  const std::int32_t top = tags[4], left = tags[5], bottom = tags[6], right = tags[7];
  // Absent borders stay 0 and fail this test. A left border of 8 and a right one of 5480 give a
  // width of 5472.
  if (right > left && bottom > top) {
    size = {right - left, bottom - top};
    return true;
  }
  if (tags[2] > 0 && tags[3] > 0) {
    size = {tags[2], tags[3]};
    return true;
  }
  return false;
}

bool IsRaf(const ByteReader& head) { return head.Matches(0, "FUJIFILMCCD-RAW "); }

RafLayout ReadRafLayout(const ByteReader& head) {
  RafLayout layout;
  // The directory offset is the last of the three fields, so if its bytes 92 to 95 are there, the
  // JPEG offset and length at 84 and 88 are too.
  if (!IsRaf(head) || !head.Fits(kRafDirectoryField, 4)) {
    return layout;
  }
  layout.JpegOffset = head.ReadBigEndianInt32(kRafJpegField);
  layout.JpegLength = head.ReadBigEndianInt32(kRafJpegField + 4);
  layout.DirectoryOffset = head.ReadBigEndianInt32(kRafDirectoryField);
  return layout;
}

bool ReadRafSize(const ByteReader& buffer, std::int64_t position, PixelSize& size) {
  // Taken as unsigned so that a count with the top bit set does not turn negative; the loop caps
  // it at kMaxRafEntries.
  const std::uint32_t count = static_cast<std::uint32_t>(buffer.ReadBigEndianInt32(position));
  PixelSize full;
  PixelSize cropped;
  std::int64_t entry = position + 4;
  for (std::uint32_t k = 0; k < count && k < kMaxRafEntries && buffer.Fits(entry, 4); ++k) {
    const std::uint16_t tag = buffer.ReadBigEndianUInt16(entry);
    const std::uint16_t length = buffer.ReadBigEndianUInt16(entry + 2);
    if ((tag == 0x100 || tag == 0x111) && length == 4 && buffer.Fits(entry + 4, 4)) {
      PixelSize& target = tag == 0x100 ? full : cropped;
      // Height is stored first: the bytes 0F A0 17 70 mean 4000 high and 6000 wide.
      target = {buffer.ReadBigEndianUInt16(entry + 6), buffer.ReadBigEndianUInt16(entry + 4)};
    }
    // The length excludes the 4 bytes of tag and length, so a record with 4 bytes of data moves on
    // by 8.
    entry += 4 + length;
  }
  // The cropped size is preferred wherever it stands in the directory, but only when both its
  // sides are set.
  const PixelSize& best = cropped.Width > 0 && cropped.Height > 0 ? cropped : full;
  if (best.Width > 0 && best.Height > 0) {
    size = best;
    return true;
  }
  return false;
}
