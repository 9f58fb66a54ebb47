#include <algorithm>
#include <functional>
#include <list>
#include <stdexcept>
#include <vector>

#include <QFile>

#include "metadata/ByteReader.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataDimensions.h"
#include "metadata/MetadataExif.h"
#include "metadata/MetadataIso6709.h"
#include "metadata/MetadataIsoBmff.h"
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

// Reads one file from its first block (head) and, when the file is larger than
// a block and the head does not hold the EXIF block, from its last block (tail).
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
    const bool heifHint = head_.Matches(4, "ftyp");
    std::int64_t tiffBase = FindExifBlock(head_);
    if (tiffBase < 0 && heifHint) {
      tiffBase = FindExifItem();
    }
    if (tiffBase < 0 && HasTail()) {
      tiffBase = FindExifBlock(Tail());
      if (tiffBase >= 0) {
        exifBuffer_ = &tail_;
      } else {
        ReadTextPosition(tail_, info);
      }
    }

    if (tiffBase >= 0) {
      ReadExifBlock(*exifBuffer_, tiffBase, info, DirectoriesElsewhere(tiffBase));
      RemoveMakeFromModel(info);
    }
    if (!info.HasPosition && !ReadTextPosition(*exifBuffer_, info) && exifBuffer_ != &head_) {
      ReadTextPosition(head_, info);
    }
    // File headers are at the start of the file, wherever the EXIF block was.
    if (info.Width == 0 || info.Height == 0) {
      ReadImageDimensions(head_, heifHint, info);
    }
    info.Valid = (info.Width > 0 && info.Height > 0) || tiffBase >= 0 || info.HasPosition;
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

  // File position of the first byte of the EXIF buffer.
  std::int64_t ExifBufferStart() const { return exifBuffer_ == &head_ ? 0 : fileSize_ - exifBuffer_->Length(); }

  // More of the file for the directories of the TIFF structure at tiffBase in
  // the EXIF buffer.
  DirectorySource DirectoriesElsewhere(std::int64_t tiffBase) const {
    const std::int64_t tiffStart = ExifBufferStart() + tiffBase;
    return [this, tiffStart](std::int64_t offset) {
      const FileBlock block = blockSource_(tiffStart + offset);
      return TiffBlock{ByteReader(block.Data), tiffStart - block.Start};
    };
  }

  // TIFF base of the Exif item of a HEIF or AVIF file, in the block that holds
  // it (the EXIF buffer is set to that block); -1 when none.
  std::int64_t FindExifItem() {
    const std::int64_t offset = FindExifItemOffset(head_);
    if (offset < 0) {
      return -1;
    }
    ByteReader* block = &head_;
    std::int64_t position = offset;
    if (!head_.Fits(offset, 4) && HasTail()) {
      block = &Tail();
      position = offset - (fileSize_ - tail_.Length());
    }
    if (!block->Fits(position, 4)) {
      return -1;
    }
    const std::int64_t tiffBase = position + 4 + block->ReadBigEndianInt32(position);
    if (!IsTiffHeader(*block, tiffBase)) {
      return -1;
    }
    exifBuffer_ = block;
    return tiffBase;
  }

  ByteReader head_;
  ByteReader tail_;
  bool tailLoaded_ = false;
  ByteReader* exifBuffer_ = &head_;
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
