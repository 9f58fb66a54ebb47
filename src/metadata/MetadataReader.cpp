#include <algorithm>
#include <functional>
#include <list>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QFile>

#include "metadata/ByteReader.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataCr3.h"
#include "metadata/MetadataDimensions.h"
#include "metadata/MetadataExif.h"
#include "metadata/MetadataIso6709.h"
#include "metadata/MetadataIsoBmff.h"
#include "metadata/MetadataRaw.h"
#include "metadata/MetadataWebp.h"
#include "metadata/MetadataXmp.h"

namespace {

constexpr std::int64_t kMinFileSize = 16;

using Bytes = std::span<const std::uint8_t>;
// Supplies the last block of the file; called only when it is needed.
using TailSource = std::function<Bytes()>;

// Bytes of the file and the file position of the first of them.
struct FileBlock {
  Bytes Data;
  std::int64_t Start = 0;
};
// Supplies a block of the file around a file position that the head and the
// tail may not hold (an empty block when there is none); called only for TIFF
// directories lying outside the block their structure starts in.
using BlockSource = std::function<FileBlock(std::int64_t position)>;

// Position from XMP, else from an ISO 6709 location item.
bool ReadTextPosition(const ByteReader& buffer, ImageInfo& info) {
  return ReadXmpPosition(buffer, info) || ReadIso6709Position(buffer, info);
}

// "ACME" and "ACME X1" become "ACME" and "X1".
void RemoveMakeFromModel(ImageInfo& info) {
  if (!info.Make.isEmpty() && !info.Model.isEmpty() && info.Model.startsWith(info.Make, Qt::CaseInsensitive)) {
    info.Model = info.Model.mid(info.Make.size()).trimmed();
  }
}

// The kinds of file whose metadata lies in a structure of their own; the
// others are searched by the rules every format shares.
enum class Container { Other, Tiff, Rw2, Raf, Cr3, Heif, Webp };

Container DetectContainer(ByteReader head) {
  if (IsTiffHeader(head, 0) || IsOrfHeader(head)) {
    return Container::Tiff;
  }
  if (head.Matches(0, std::string_view("IIU\0", 4))) {
    return Container::Rw2;
  }
  if (IsRaf(head)) {
    return Container::Raf;
  }
  if (IsCr3(head)) {
    return Container::Cr3;
  }
  if (IsHeifImage(head)) {
    return Container::Heif;
  }
  return IsWebp(head) ? Container::Webp : Container::Other;
}

// Where the EXIF block was found: the bytes holding it, the file position of
// the first of them and the buffer position of its TIFF header.
struct ExifLocation {
  ByteReader Buffer;
  std::int64_t Start = 0;
  std::int64_t TiffBase = -1;
  // The buffer is the head or a part of it.
  bool InHead = true;
};

// Reads one file from its first block (head) and, when the file is larger than
// a block and the head does not hold the EXIF block, from its last block (tail)
// or a block around the EXIF item or directory that lies in neither.
class MetadataReader {
 public:
  MetadataReader(Bytes head, TailSource tailSource, BlockSource blockSource, std::int64_t fileSize)
      : head_(head.first(std::min(head.size(), static_cast<std::size_t>(kMetadataBlockSize)))),
        tailSource_(std::move(tailSource)),
        blockSource_(std::move(blockSource)),
        fileSize_(fileSize) {}
  MetadataReader(const MetadataReader&) = delete;
  MetadataReader& operator=(const MetadataReader&) = delete;

  void Read(ImageInfo& info) {
    if (fileSize_ < kMinFileSize) {
      return;
    }
    const Container container = DetectContainer(head_);
    bool exifFound = false;
    std::optional<ExifLocation> exif;
    if (container == Container::Cr3) {
      exifFound = ReadCr3Exif(head_, info);
    } else {
      exif = FindExif(container, info);
      if (exif) {
        ReadExifBlock(exif->Buffer, exif->TiffBase, info, DirectoriesElsewhere(*exif));
        exifFound = true;
      }
    }
    if (exifFound) {
      RemoveMakeFromModel(info);
    }
    if (!info.HasPosition) {
      const bool elsewhere = exif && !exif->InHead;
      if (!(elsewhere && ReadTextPosition(exif->Buffer, info))) {
        ReadTextPosition(head_, info);
      }
    }
    ReadContainerSize(container, exif, info);
    // File headers are at the start of the file, wherever the EXIF block was.
    if (info.Width == 0 || info.Height == 0) {
      ReadImageDimensions(head_, head_.Matches(4, "ftyp"), info);
    }
    info.Valid = (info.Width > 0 && info.Height > 0) || exifFound || info.HasPosition;
  }

 private:
  bool HasTail() const { return fileSize_ > kMetadataBlockSize; }

  ByteReader& Tail() {
    if (!tailLoaded_) {
      const Bytes bytes = tailSource_();
      tail_ = ByteReader(bytes.last(std::min(bytes.size(), static_cast<std::size_t>(kMetadataBlockSize))));
      tailLoaded_ = true;
    }
    return tail_;
  }

  std::int64_t TailStart() { return fileSize_ - Tail().Length(); }

  // The EXIF block where the container keeps it, else by the shared rules.
  std::optional<ExifLocation> FindExif(Container container, ImageInfo& info) {
    std::optional<ExifLocation> exif;
    switch (container) {
      case Container::Heif:
        exif = FindExifItem();
        break;
      case Container::Webp:
        exif = InHead(FindWebpExifChunk(head_));
        break;
      case Container::Raf:
        exif = FindRafExif();
        break;
      default:
        break;
    }
    return exif ? exif : FindExifByRules(container != Container::Heif && head_.Matches(4, "ftyp"), info);
  }

  // The shared rules: a JPEG segment, a TIFF header, an "Exif" marker or chunk
  // in the head; the Exif item of an ISO base media file; the same in the
  // tail, whose XMP or location item is read when it holds no EXIF block.
  std::optional<ExifLocation> FindExifByRules(bool tryExifItem, ImageInfo& info) {
    if (auto exif = InHead(FindExifBlock(head_))) {
      return exif;
    }
    if (tryExifItem) {
      if (auto exif = FindExifItem()) {
        return exif;
      }
    }
    if (!HasTail()) {
      return std::nullopt;
    }
    ByteReader& tail = Tail();
    if (const std::int64_t tiffBase = FindExifBlock(tail); tiffBase >= 0) {
      return ExifLocation{tail, TailStart(), tiffBase, false};
    }
    ReadTextPosition(tail, info);
    return std::nullopt;
  }

  std::optional<ExifLocation> InHead(std::int64_t tiffBase) const {
    return tiffBase >= 0 ? std::optional<ExifLocation>(ExifLocation{head_, 0, tiffBase, true}) : std::nullopt;
  }

  // The bytes at hand that hold size bytes at file position: the head, the
  // tail, else the block the block source reads around it (a block of
  // kMetadataBlockSize, as for TIFF directories). TiffBase is left at -1.
  ExifLocation BlockHolding(std::int64_t position, std::int64_t size) {
    if (head_.Fits(position, size)) {
      return ExifLocation{head_, 0, -1, true};
    }
    if (HasTail() && Tail().Fits(position - TailStart(), size)) {
      return ExifLocation{tail_, TailStart(), -1, false};
    }
    const FileBlock block = blockSource_(position);
    return ExifLocation{ByteReader(block.Data), block.Start, -1, false};
  }

  // More of the file for the directories of the TIFF structure at the EXIF
  // location.
  DirectorySource DirectoriesElsewhere(const ExifLocation& exif) const {
    const std::int64_t tiffStart = exif.Start + exif.TiffBase;
    return [this, tiffStart](std::int64_t offset) {
      const FileBlock block = blockSource_(tiffStart + offset);
      return TiffBlock{ByteReader(block.Data), tiffStart - block.Start};
    };
  }

  // The Exif item of a HEIF or AVIF file, wherever in the file it lies.
  std::optional<ExifLocation> FindExifItem() {
    const std::int64_t offset = FindExifItemOffset(head_);
    if (offset < 0) {
      return std::nullopt;
    }
    ExifLocation exif = BlockHolding(offset, 4);
    const std::int64_t position = offset - exif.Start;
    if (!exif.Buffer.Fits(position, 4)) {
      return std::nullopt;
    }
    const std::int64_t tiffBase = position + 4 + exif.Buffer.ReadBigEndianInt32(position);
    if (!IsTiffHeader(exif.Buffer, tiffBase)) {
      return std::nullopt;
    }
    exif.TiffBase = tiffBase;
    return exif;
  }

  // The EXIF segment of the JPEG a RAF file embeds; the JPEG follows the
  // header, so the head holds its start.
  std::optional<ExifLocation> FindRafExif() {
    const RafLayout layout = ReadRafLayout(head_);
    if (layout.JpegOffset <= 0 || layout.JpegOffset >= head_.Length()) {
      return std::nullopt;
    }
    const auto start = static_cast<std::size_t>(layout.JpegOffset);
    const auto length = std::min(static_cast<std::size_t>(layout.JpegLength), head_.Bytes().size() - start);
    ByteReader jpeg(head_.Bytes().subspan(start, length));
    if (!jpeg.Matches(0, "\xFF\xD8")) {
      return std::nullopt;
    }
    const std::int64_t tiffBase = FindExifBlock(jpeg);
    if (tiffBase < 0) {
      return std::nullopt;
    }
    return ExifLocation{jpeg, layout.JpegOffset, tiffBase, true};
  }

  // The picture size (and for HEIF the orientation) from the container, which
  // wins over the EXIF block's: the EXIF block of these files often describes
  // the camera's JPEG or the picture before a conversion.
  void ReadContainerSize(Container container, const std::optional<ExifLocation>& exif, ImageInfo& info) {
    PixelSize size;
    bool found = false;
    const bool tiffAtStart = exif && exif->Start == 0 && exif->TiffBase == 0;
    switch (container) {
      case Container::Tiff:
        found = tiffAtStart && ReadFullResolutionSize(exif->Buffer, 0, DirectoriesElsewhere(*exif), size);
        break;
      case Container::Rw2:
        found = tiffAtStart && ReadPanasonicSensorSize(exif->Buffer, 0, size);
        break;
      case Container::Raf:
        found = ReadRafDirectorySize(size);
        break;
      case Container::Heif:
        found = ReadHeifGeometry(size, info);
        break;
      case Container::Webp:
        found = ReadHeaderSize(size);
        break;
      default:
        break;
    }
    if (found) {
      info.Width = size.Width;
      info.Height = size.Height;
    }
  }

  // The primary item's size and orientation; the largest "ispe" without one.
  bool ReadHeifGeometry(PixelSize& size, ImageInfo& info) const {
    const auto geometry = ReadPrimaryItemGeometry(head_);
    if (!geometry) {
      return ReadHeaderSize(size);
    }
    size = {geometry->Width, geometry->Height};
    // The item's rotation and mirror properties decide how it is shown. A file
    // without either keeps the EXIF block's orientation: encoders that carry a
    // camera JPEG's EXIF over without writing the properties rely on it.
    if (geometry->HasTransform) {
      info.Orientation = geometry->Orientation;
    }
    return true;
  }

  bool ReadHeaderSize(PixelSize& size) const {
    ImageInfo header;
    ReadImageDimensions(head_, head_.Matches(4, "ftyp"), header);
    size = {header.Width, header.Height};
    return header.Width > 0 && header.Height > 0;
  }

  // The RAF tag directory follows the embedded JPEG, so it may lie outside the head.
  bool ReadRafDirectorySize(PixelSize& size) {
    const RafLayout layout = ReadRafLayout(head_);
    if (layout.DirectoryOffset <= 0) {
      return false;
    }
    const ExifLocation block = BlockHolding(layout.DirectoryOffset, 4);
    return ReadRafSize(block.Buffer, layout.DirectoryOffset - block.Start, size);
  }

  ByteReader head_;
  ByteReader tail_;
  bool tailLoaded_ = false;
  TailSource tailSource_;
  BlockSource blockSource_;
  std::int64_t fileSize_;
};

// Reads count bytes at offset; a failed or short read ends the reading.
std::vector<std::uint8_t> ReadBlock(QFile& file, std::int64_t offset, std::int64_t count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  if (!file.seek(offset) || file.read(reinterpret_cast<char*>(bytes.data()), count) != count) {
    throw std::runtime_error("Problem accessing file.");
  }
  return bytes;
}

// The block of at most kMetadataBlockSize bytes around position; nothing past
// the end of the file.
FileBlock ReadBlockAround(QFile& file, std::int64_t fileSize, std::int64_t position,
                          std::list<std::vector<std::uint8_t>>& blocks) {
  if (position < 0 || position >= fileSize) {
    return {};
  }
  const std::int64_t count = std::min(fileSize, kMetadataBlockSize);
  const std::int64_t start = std::clamp(position - count / 2, std::int64_t{0}, fileSize - count);
  blocks.push_back(ReadBlock(file, start, count));
  return {blocks.back(), start};
}

// The tail when it holds position: the only other bytes of the file at hand.
FileBlock TailAround(Bytes tail, std::int64_t fileSize, std::int64_t position) {
  const Bytes last = tail.last(std::min(tail.size(), static_cast<std::size_t>(kMetadataBlockSize)));
  const std::int64_t start = fileSize - static_cast<std::int64_t>(last.size());
  if (fileSize <= kMetadataBlockSize || position < start || position >= fileSize) {
    return {};
  }
  return {last, start};
}

}  // namespace

ImageInfo ReadImageMetadataFromBytes(Bytes head, Bytes tail, std::int64_t fileSize) {
  ImageInfo info;
  try {
    MetadataReader(
        head, [tail] { return tail; },
        [tail, fileSize](std::int64_t position) { return TailAround(tail, fileSize, position); }, fileSize)
        .Read(info);
  } catch (...) {
    info.Valid = false;
  }
  return info;
}

ImageInfo ReadImageMetadata(const QString& path) {
  ImageInfo info;
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      return info;
    }
    const std::int64_t fileSize = file.size();
    if (fileSize < kMinFileSize) {
      return info;
    }
    const std::vector<std::uint8_t> head = ReadBlock(file, 0, std::min(fileSize, kMetadataBlockSize));
    std::vector<std::uint8_t> tail;
    const TailSource readTail = [&] {
      tail = ReadBlock(file, fileSize - kMetadataBlockSize, kMetadataBlockSize);
      return Bytes(tail);
    };
    std::list<std::vector<std::uint8_t>> blocks;
    const BlockSource readBlock = [&](std::int64_t position) {
      return ReadBlockAround(file, fileSize, position, blocks);
    };
    MetadataReader(head, readTail, readBlock, fileSize).Read(info);
  } catch (...) {
    info.Valid = false;
  }
  return info;
}
