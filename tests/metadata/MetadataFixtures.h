#pragma once

// Small image files built in memory for the metadata reader's tests and the
// fuzzer's seeds: TIFF/EXIF structures in either byte order and the headers of
// the containers the reader knows.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace metadatafixtures {

using Bytes = std::vector<std::uint8_t>;

inline void Append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
inline void Append(Bytes& bytes, const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

inline void AppendBigEndian(Bytes& bytes, std::uint64_t value, int size) {
  for (int i = size - 1; i >= 0; --i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

inline void AppendLittleEndian(Bytes& bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

inline void PutLittleEndian(Bytes& bytes, std::size_t at, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

enum TiffType : std::uint16_t { kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kSignedRational = 10 };
enum class Ifd { Ifd0, Exif, Gps };

// Builds a TIFF structure with IFD0, an Exif IFD and a GPS IFD; the pointers to
// the last two are added to IFD0 when they have entries.
class TiffBuilder {
 public:
  explicit TiffBuilder(bool bigEndian) : bigEndian_(bigEndian) {}

  TiffBuilder& Short(Ifd ifd, std::uint16_t tag, std::uint16_t value) {
    return Entry(ifd, tag, kShort, 1, Number(value, 2));
  }
  TiffBuilder& Long(Ifd ifd, std::uint16_t tag, std::uint32_t value) {
    return Entry(ifd, tag, kLong, 1, Number(value, 4));
  }
  TiffBuilder& Byte(Ifd ifd, std::uint16_t tag, std::uint8_t value) { return Entry(ifd, tag, kByte, 1, Bytes{value}); }
  TiffBuilder& Ascii(Ifd ifd, std::uint16_t tag, std::string_view text) {
    Bytes data(text.begin(), text.end());
    data.push_back(0);
    return Entry(ifd, tag, kAscii, static_cast<std::uint32_t>(data.size()), data);
  }
  TiffBuilder& Rationals(Ifd ifd, std::uint16_t tag,
                         std::initializer_list<std::pair<std::int64_t, std::int64_t>> values,
                         TiffType type = kRational) {
    Bytes data;
    for (const auto& [numerator, denominator] : values) {
      Append(data, Number(static_cast<std::uint32_t>(numerator), 4));
      Append(data, Number(static_cast<std::uint32_t>(denominator), 4));
    }
    return Entry(ifd, tag, type, static_cast<std::uint32_t>(values.size()), data);
  }
  // An entry with raw value bytes: up to 4 stay in the value field, more go to
  // the data area and the field holds their offset.
  TiffBuilder& Entry(Ifd ifd, std::uint16_t tag, std::uint16_t type, std::uint32_t count, Bytes data) {
    ifds_[static_cast<int>(ifd)].push_back({tag, type, count, std::move(data)});
    return *this;
  }

  // The TIFF structure; pixelBytes bytes of pixel data come between the header
  // and the directories, as in TIFF files written with their directories last.
  Bytes Build(std::uint32_t pixelBytes = 0) const {
    std::vector<RawEntry> ifd0 = ifds_[0];
    const bool hasExif = !ifds_[1].empty();
    const bool hasGps = !ifds_[2].empty();
    const std::uint32_t ifd0Offset = 8 + pixelBytes;
    const std::uint32_t ifd0Size = IfdSize(ifds_[0].size() + (hasExif ? 1 : 0) + (hasGps ? 1 : 0));
    const std::uint32_t exifOffset = ifd0Offset + ifd0Size;
    const std::uint32_t gpsOffset = exifOffset + (hasExif ? IfdSize(ifds_[1].size()) : 0);
    std::uint32_t dataOffset = gpsOffset + (hasGps ? IfdSize(ifds_[2].size()) : 0);
    if (hasExif) ifd0.push_back({0x8769, kLong, 1, Number(exifOffset, 4)});
    if (hasGps) ifd0.push_back({0x8825, kLong, 1, Number(gpsOffset, 4)});

    const std::string_view byteOrder = bigEndian_ ? std::string_view("MM\0*", 4) : std::string_view("II*\0", 4);
    Bytes tiff(byteOrder.begin(), byteOrder.end());
    Append(tiff, Number(ifd0Offset, 4));
    tiff.resize(ifd0Offset, 0x5A);
    Bytes data;
    for (const std::vector<RawEntry>* entries :
         {static_cast<const std::vector<RawEntry>*>(&ifd0), &ifds_[1], &ifds_[2]}) {
      if (entries != &ifd0 && entries->empty()) continue;
      Append(tiff, Number(entries->size(), 2));
      for (const RawEntry& entry : *entries) {
        Append(tiff, Number(entry.Tag, 2));
        Append(tiff, Number(entry.Type, 2));
        Append(tiff, Number(entry.Count, 4));
        if (entry.Data.size() <= 4) {
          Bytes field = entry.Data;
          field.resize(4, 0);
          Append(tiff, field);
        } else {
          Append(tiff, Number(dataOffset + data.size(), 4));
          Append(data, entry.Data);
        }
      }
      Append(tiff, Number(0, 4));  // no next IFD
    }
    Append(tiff, data);
    return tiff;
  }

  Bytes Number(std::uint64_t value, int size) const {
    Bytes bytes;
    if (bigEndian_) {
      AppendBigEndian(bytes, value, size);
    } else {
      AppendLittleEndian(bytes, value, size);
    }
    return bytes;
  }

 private:
  struct RawEntry {
    std::uint16_t Tag;
    std::uint16_t Type;
    std::uint32_t Count;
    Bytes Data;
  };

  static std::uint32_t IfdSize(std::size_t entries) { return static_cast<std::uint32_t>(2 + 12 * entries + 4); }

  bool bigEndian_;
  std::vector<RawEntry> ifds_[3];
};

// A JPEG segment: marker and, unless it stands alone, its length and payload.
inline Bytes JpegSegment(std::uint8_t marker, const Bytes& payload) {
  Bytes bytes{0xFF, marker};
  AppendBigEndian(bytes, payload.size() + 2, 2);
  Append(bytes, payload);
  return bytes;
}

// Start-of-frame payload: precision 8, height, width, one component.
inline Bytes StartOfFrame(std::uint16_t width, std::uint16_t height) {
  Bytes payload{8};
  AppendBigEndian(payload, height, 2);
  AppendBigEndian(payload, width, 2);
  Append(payload, Bytes{1, 1, 0x11, 0});
  return payload;
}

// A JPEG: SOI, an optional APP1 EXIF segment, other segments, SOFn, SOS, EOI.
inline Bytes Jpeg(std::uint16_t width, std::uint16_t height, const Bytes& tiff = {},
                  const std::vector<Bytes>& segments = {}, std::uint8_t sofMarker = 0xC0) {
  Bytes bytes{0xFF, 0xD8};
  if (!tiff.empty()) {
    Bytes payload;
    Append(payload, std::string_view("Exif\0\0", 6));
    Append(payload, tiff);
    Append(bytes, JpegSegment(0xE1, payload));
  }
  for (const Bytes& segment : segments) Append(bytes, segment);
  Append(bytes, JpegSegment(sofMarker, StartOfFrame(width, height)));
  Append(bytes, JpegSegment(0xDA, Bytes{1, 1, 0, 0, 0x3F, 0}));
  Append(bytes, Bytes{0x12, 0x34, 0x56, 0xFF, 0xD9});
  return bytes;
}

// An APP1 XMP segment holding the packet text.
inline Bytes XmpSegment(std::string_view packet) {
  Bytes payload;
  Append(payload, std::string_view("http://ns.adobe.com/xap/1.0/\0", 29));
  Append(payload, packet);
  return JpegSegment(0xE1, payload);
}

inline Bytes Png(std::uint32_t width, std::uint32_t height) {
  Bytes bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
  Append(bytes, "IHDR");
  AppendBigEndian(bytes, width, 4);
  AppendBigEndian(bytes, height, 4);
  Append(bytes, Bytes{8, 2, 0, 0, 0, 0, 0, 0, 0});
  Append(bytes, Bytes{0, 0, 0, 0});
  Append(bytes, "IEND");
  Append(bytes, Bytes{0xAE, 0x42, 0x60, 0x82});
  return bytes;
}

// A PNG chunk: length, type, data and a (not checked) CRC.
inline Bytes PngChunk(std::string_view type, const Bytes& data) {
  Bytes bytes;
  AppendBigEndian(bytes, data.size(), 4);
  Append(bytes, type);
  Append(bytes, data);
  Append(bytes, Bytes{0, 0, 0, 0});
  return bytes;
}

inline Bytes Gif(std::uint16_t width, std::uint16_t height) {
  Bytes bytes;
  Append(bytes, "GIF89a");
  AppendLittleEndian(bytes, width, 2);
  AppendLittleEndian(bytes, height, 2);
  Append(bytes, Bytes(24, 0));
  bytes.push_back(0x3B);
  return bytes;
}

// A BMP with a 40-byte header (height negative for top-down rows).
inline Bytes Bmp(std::int32_t width, std::int32_t height) {
  Bytes bytes;
  Append(bytes, "BM");
  AppendLittleEndian(bytes, 54, 4);
  AppendLittleEndian(bytes, 0, 4);
  AppendLittleEndian(bytes, 54, 4);
  AppendLittleEndian(bytes, 40, 4);
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(width), 4);
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(height), 4);
  Append(bytes, Bytes{1, 0, 24, 0});
  Append(bytes, Bytes(24, 0));
  return bytes;
}

// An OS/2 BMP with the 12-byte core header and 16-bit sides.
inline Bytes BmpCore(std::uint16_t width, std::uint16_t height) {
  Bytes bytes;
  Append(bytes, "BM");
  AppendLittleEndian(bytes, 26, 4);
  AppendLittleEndian(bytes, 0, 4);
  AppendLittleEndian(bytes, 26, 4);
  AppendLittleEndian(bytes, 12, 4);
  AppendLittleEndian(bytes, width, 2);
  AppendLittleEndian(bytes, height, 2);
  Append(bytes, Bytes{1, 0, 8, 0});
  Append(bytes, Bytes(8, 0));
  return bytes;
}

// A RIFF/WEBP file whose chunks are given; the RIFF size is filled in.
inline Bytes Webp(const std::vector<Bytes>& chunks) {
  Bytes bytes;
  Append(bytes, "RIFF");
  AppendLittleEndian(bytes, 0, 4);
  Append(bytes, "WEBP");
  for (const Bytes& chunk : chunks) Append(bytes, chunk);
  PutLittleEndian(bytes, 4, bytes.size() - 8, 4);
  return bytes;
}

inline Bytes RiffChunk(std::string_view type, const Bytes& data) {
  Bytes bytes;
  Append(bytes, type);
  AppendLittleEndian(bytes, data.size(), 4);
  Append(bytes, data);
  if (data.size() % 2 != 0) bytes.push_back(0);
  return bytes;
}

inline Bytes WebpLossy(std::uint16_t width, std::uint16_t height) {
  Bytes frame{0x30, 0x01, 0x00, 0x9D, 0x01, 0x2A};
  AppendLittleEndian(frame, width, 2);
  AppendLittleEndian(frame, height, 2);
  Append(frame, Bytes(8, 0));
  return Webp({RiffChunk("VP8 ", frame)});
}

inline Bytes WebpLossless(std::uint32_t width, std::uint32_t height) {
  const std::uint32_t bits = (width - 1) | (height - 1) << 14;
  Bytes data{0x2F};
  AppendLittleEndian(data, bits, 4);
  Append(data, Bytes(8, 0));
  return Webp({RiffChunk("VP8L", data)});
}

inline Bytes WebpExtended(std::uint32_t width, std::uint32_t height, const Bytes& tiff = {}) {
  Bytes header{tiff.empty() ? std::uint8_t{0x10} : std::uint8_t{0x18}, 0, 0, 0};
  AppendLittleEndian(header, width - 1, 3);
  AppendLittleEndian(header, height - 1, 3);
  std::vector<Bytes> chunks{RiffChunk("VP8X", header), RiffChunk("ALPH", Bytes(4, 0))};
  if (!tiff.empty()) chunks.push_back(RiffChunk("EXIF", tiff));
  return Webp(chunks);
}

// An ISO base media box.
inline Bytes Box(std::string_view type, const Bytes& content) {
  Bytes bytes;
  AppendBigEndian(bytes, content.size() + 8, 4);
  Append(bytes, type);
  Append(bytes, content);
  return bytes;
}

inline Bytes FullBox(std::string_view type, std::uint8_t version, const Bytes& content) {
  Bytes body{version, 0, 0, 0};
  Append(body, content);
  return Box(type, body);
}

inline Bytes Ftyp(std::string_view brand) {
  Bytes content;
  Append(content, brand);
  Append(content, Bytes{0, 0, 0, 0});
  Append(content, "mif1");
  Append(content, brand);
  return Box("ftyp", content);
}

inline Bytes Ispe(std::uint32_t width, std::uint32_t height) {
  Bytes content;
  AppendBigEndian(content, width, 4);
  AppendBigEndian(content, height, 4);
  return FullBox("ispe", 0, content);
}

// A HEIF file whose item properties hold the given "ispe" boxes.
inline Bytes Heif(std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> sizes) {
  Bytes properties;
  for (const auto& [width, height] : sizes) Append(properties, Ispe(width, height));
  Bytes meta;
  Append(meta, Box("iprp", Box("ipco", properties)));
  Bytes file = Ftyp("heic");
  Append(file, FullBox("meta", 0, meta));
  return file;
}

// A HEIF file with one Exif item (id 2) whose data (a zero TIFF header offset
// and the TIFF structure) is placed after filler bytes at the end of the file.
inline Bytes HeifWithExifItem(std::uint32_t width, std::uint32_t height, const Bytes& tiff, std::size_t fillerSize) {
  Bytes infe;
  AppendBigEndian(infe, 2, 2);  // item id
  AppendBigEndian(infe, 0, 2);  // protection index
  Append(infe, "Exif");
  infe.push_back(0);  // item name
  Bytes iinf;
  AppendBigEndian(iinf, 1, 2);
  Append(iinf, FullBox("infe", 2, infe));

  Bytes itemData;
  AppendBigEndian(itemData, 0, 4);
  Append(itemData, tiff);

  const auto buildMeta = [&](std::uint32_t itemOffset) {
    Bytes iloc{0x44, 0x00};  // offset and length 4 bytes, no base offset
    AppendBigEndian(iloc, 1, 2);
    AppendBigEndian(iloc, 2, 2);  // item id
    AppendBigEndian(iloc, 0, 2);  // data reference
    AppendBigEndian(iloc, 1, 2);  // one extent
    AppendBigEndian(iloc, itemOffset, 4);
    AppendBigEndian(iloc, itemData.size(), 4);
    Bytes meta;
    Append(meta, FullBox("iinf", 0, iinf));
    Append(meta, FullBox("iloc", 0, iloc));
    Append(meta, Box("iprp", Box("ipco", Ispe(width, height))));
    return FullBox("meta", 0, meta);
  };
  Bytes file = Ftyp("heic");
  const std::size_t metaSize = buildMeta(0).size();
  const std::size_t mdatHeader = 8;
  const auto itemOffset = static_cast<std::uint32_t>(file.size() + metaSize + mdatHeader + fillerSize);
  Append(file, buildMeta(itemOffset));
  Bytes mdat(fillerSize, 0);
  Append(mdat, itemData);
  Append(file, Box("mdat", mdat));
  return file;
}

// An MP4-style file whose user data holds a 0xA9 "xyz" location item.
inline Bytes Mp4WithLocation(std::string_view location) {
  Bytes item;
  AppendBigEndian(item, location.size(), 2);
  AppendBigEndian(item, 0x15C7, 2);  // language
  Append(item, location);
  Bytes file = Box("ftyp", Bytes{'i', 's', 'o', 'm', 0, 0, 2, 0, 'i', 's', 'o', 'm'});
  Append(file, Box("moov", Box("udta", Box(std::string_view("\xA9xyz", 4), item))));
  return file;
}

// What a HEIF file built by HeifImage holds: a primary item (id 1) of the given
// size, turned and mirrored by "irot" and "imir" when those are 0 or more, a
// second, larger image item (id 2, as a grid's tile or a depth map may be) and,
// when tiff is not empty, an Exif item (id 3) whose data is "Exif", 0, 0 and the
// TIFF structure, stored in the "idat" box or in "mdat" after filler bytes.
struct HeifContent {
  std::uint32_t Width = 640;
  std::uint32_t Height = 480;
  int QuarterTurns = -1;
  int MirrorAxis = -1;
  Bytes Tiff = {};
  bool ExifInIdat = false;
  std::size_t Filler = 0;
};

inline Bytes Infe(std::uint16_t id, std::string_view type) {
  Bytes content;
  AppendBigEndian(content, id, 2);
  AppendBigEndian(content, 0, 2);  // protection index
  Append(content, type);
  content.push_back(0);  // item name
  return FullBox("infe", 2, content);
}

inline Bytes HeifImage(const HeifContent& content) {
  const bool hasExif = !content.Tiff.empty();
  Bytes itemData;
  AppendBigEndian(itemData, 6, 4);  // the TIFF header follows "Exif", 0, 0
  Append(itemData, std::string_view("Exif\0\0", 6));
  Append(itemData, content.Tiff);

  Bytes iinf;
  AppendBigEndian(iinf, hasExif ? 3 : 2, 2);
  Append(iinf, Infe(1, "hvc1"));
  Append(iinf, Infe(2, "hvc1"));
  if (hasExif) Append(iinf, Infe(3, "Exif"));

  Bytes properties = Ispe(content.Width, content.Height);
  Append(properties, Ispe(8000, 6000));
  Bytes primary{1};  // property 1, the primary item's size
  int next = 3;
  if (content.QuarterTurns >= 0) {
    Append(properties, Box("irot", Bytes{static_cast<std::uint8_t>(content.QuarterTurns)}));
    primary.push_back(static_cast<std::uint8_t>(0x80 | next++));
  }
  if (content.MirrorAxis >= 0) {
    Append(properties, Box("imir", Bytes{static_cast<std::uint8_t>(content.MirrorAxis)}));
    primary.push_back(static_cast<std::uint8_t>(0x80 | next++));
  }
  Bytes ipma;
  AppendBigEndian(ipma, 2, 4);
  AppendBigEndian(ipma, 1, 2);
  ipma.push_back(static_cast<std::uint8_t>(primary.size()));
  Append(ipma, primary);
  Append(ipma, Bytes{0, 2, 1, 2});  // item 2: property 2
  Bytes iprp = Box("ipco", properties);
  Append(iprp, FullBox("ipma", 0, ipma));

  const auto buildMeta = [&](std::uint32_t itemOffset) {
    Bytes meta = FullBox("pitm", 0, Bytes{0, 1});
    Append(meta, FullBox("iinf", 0, iinf));
    if (hasExif) {
      Bytes iloc{0x44, 0x00};  // offset and length 4 bytes, no base offset or index
      AppendBigEndian(iloc, 1, 2);
      AppendBigEndian(iloc, 3, 2);                           // item id
      AppendBigEndian(iloc, content.ExifInIdat ? 1 : 0, 2);  // construction method
      AppendBigEndian(iloc, 0, 2);                           // data reference
      AppendBigEndian(iloc, 1, 2);                           // one extent
      AppendBigEndian(iloc, content.ExifInIdat ? 0 : itemOffset, 4);
      AppendBigEndian(iloc, itemData.size(), 4);
      Append(meta, FullBox("iloc", 1, iloc));
      if (content.ExifInIdat) Append(meta, Box("idat", itemData));
    }
    Append(meta, Box("iprp", iprp));
    return FullBox("meta", 0, meta);
  };
  Bytes file = Ftyp("heic");
  const std::size_t metaSize = buildMeta(0).size();
  const auto itemOffset = static_cast<std::uint32_t>(file.size() + metaSize + 8 + content.Filler);
  Append(file, buildMeta(itemOffset));
  Bytes mdat(content.Filler, 0);
  if (hasExif && !content.ExifInIdat) Append(mdat, itemData);
  Append(file, Box("mdat", mdat));
  return file;
}

// One directory of a camera raw TIFF structure built by RawTiff: NewSubfileType
// (none when negative), ImageWidth and ImageLength, the indexes of its SubIFDs
// and of the directory chained after it (-1 for none), in the order given.
struct RawDirectory {
  std::int64_t SubfileType = -1;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<int> SubIfds = {};
  int Next = -1;
};

// A little-endian TIFF structure of the given directories, the first being
// IFD0; gap bytes of pixel data lie between IFD0 and the others. IFD0 also
// points to an Exif IFD with PixelXDimension and PixelYDimension when
// exifWidth is not 0.
inline Bytes RawTiff(const std::vector<RawDirectory>& directories, std::size_t gap = 0, std::uint32_t exifWidth = 0,
                     std::uint32_t exifHeight = 0) {
  const auto entryCount = [&](std::size_t k) {
    const RawDirectory& d = directories[k];
    return (d.SubfileType >= 0 ? 1 : 0) + (d.Width > 0 ? 2 : 0) + (d.SubIfds.empty() ? 0 : 1) +
           (k == 0 && exifWidth > 0 ? 1 : 0);
  };
  std::vector<std::uint32_t> offsets;
  std::uint32_t position = 8;
  for (std::size_t k = 0; k < directories.size(); ++k) {
    offsets.push_back(position);
    position += static_cast<std::uint32_t>(2 + 12 * entryCount(k) + 4);
    if (k == 0) position += static_cast<std::uint32_t>(gap);
  }
  const std::uint32_t exifOffset = position;
  position += exifWidth > 0 ? 2 + 12 * 2 + 4 : 0;
  Bytes data;  // SubIFD lists, after everything else
  Bytes tiff{'I', 'I', 0x2A, 0};
  AppendLittleEndian(tiff, 8, 4);
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
    AppendLittleEndian(tiff, tag, 2);
    AppendLittleEndian(tiff, type, 2);
    AppendLittleEndian(tiff, count, 4);
    AppendLittleEndian(tiff, value, 4);
  };
  for (std::size_t k = 0; k < directories.size(); ++k) {
    const RawDirectory& d = directories[k];
    AppendLittleEndian(tiff, static_cast<std::uint64_t>(entryCount(k)), 2);
    if (d.SubfileType >= 0) entry(0x00FE, kLong, 1, static_cast<std::uint32_t>(d.SubfileType));
    if (d.Width > 0) {
      entry(0x0100, kLong, 1, d.Width);
      entry(0x0101, kLong, 1, d.Height);
    }
    if (d.SubIfds.size() == 1) {
      entry(0x014A, kLong, 1, offsets[static_cast<std::size_t>(d.SubIfds[0])]);
    } else if (!d.SubIfds.empty()) {
      entry(0x014A, kLong, static_cast<std::uint32_t>(d.SubIfds.size()),
            static_cast<std::uint32_t>(position + data.size()));
      for (const int sub : d.SubIfds) AppendLittleEndian(data, offsets[static_cast<std::size_t>(sub)], 4);
    }
    if (k == 0 && exifWidth > 0) entry(0x8769, kLong, 1, exifOffset);
    AppendLittleEndian(tiff, d.Next >= 0 ? offsets[static_cast<std::size_t>(d.Next)] : 0, 4);
    if (k == 0) tiff.resize(tiff.size() + gap, 0x5A);
  }
  if (exifWidth > 0) {
    AppendLittleEndian(tiff, 2, 2);
    entry(0xA002, kLong, 1, exifWidth);
    entry(0xA003, kLong, 1, exifHeight);
    AppendLittleEndian(tiff, 0, 4);
  }
  Append(tiff, data);
  return tiff;
}

// A RAF file: the header, the embedded JPEG, filler bytes and the raw header's
// tag directory with the full size (tag 0x100) and, when cropWidth is not 0,
// the cropped size (tag 0x111), each stored height first.
inline Bytes Raf(const Bytes& jpeg, std::size_t filler, std::uint16_t fullWidth, std::uint16_t fullHeight,
                 std::uint16_t cropWidth = 0, std::uint16_t cropHeight = 0) {
  Bytes file;
  Append(file, "FUJIFILMCCD-RAW 0201FF129502");
  Append(file, "FinePix X100");
  file.resize(84, 0);
  constexpr std::uint32_t kJpegOffset = 148;
  const auto directoryOffset = static_cast<std::uint32_t>(kJpegOffset + jpeg.size() + filler);
  AppendBigEndian(file, kJpegOffset, 4);
  AppendBigEndian(file, jpeg.size(), 4);
  AppendBigEndian(file, directoryOffset, 4);
  AppendBigEndian(file, cropWidth > 0 ? 28 : 20, 4);
  file.resize(kJpegOffset, 0);
  Append(file, jpeg);
  file.resize(directoryOffset, 0);
  AppendBigEndian(file, cropWidth > 0 ? 3 : 2, 4);
  const auto tag = [&file](std::uint16_t id, std::uint16_t first, std::uint16_t second) {
    AppendBigEndian(file, id, 2);
    AppendBigEndian(file, 4, 2);
    AppendBigEndian(file, first, 2);
    AppendBigEndian(file, second, 2);
  };
  tag(0x100, fullHeight, fullWidth);
  tag(0x130, 0x0102, 0x0100);  // a tag the reader passes over
  if (cropWidth > 0) tag(0x111, cropHeight, cropWidth);
  return file;
}

// A CR3 file: the file type box and a "moov" box whose Canon "uuid" box holds
// the given boxes (CMT1, CMT2, CMT4 and the like).
inline Bytes Cr3(const std::vector<std::pair<std::string_view, Bytes>>& boxes) {
  Bytes canon;
  Append(canon, std::string_view("\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48", 16));
  Append(canon, Box("CNCV", Bytes(30, '0')));
  for (const auto& [type, content] : boxes) Append(canon, Box(type, content));
  Bytes file = Box("ftyp", Bytes{'c', 'r', 'x', ' ', 0, 0, 0, 1, 'c', 'r', 'x', ' ', 'i', 's', 'o', 'm'});
  Append(file, Box("moov", Box("uuid", canon)));
  Append(file, Box("mdat", Bytes(64, 0)));
  return file;
}

// A Panasonic RW2 raw header: its own magic number before a TIFF structure
// whose IFD0 holds the sensor's size (3724 x 2754), the borders of the picture
// on it (top 6, left 8, bottom 2742, right 3656) and the make, and whose Exif
// IFD holds the date taken.
inline Bytes PanasonicRw2() {
  Bytes rw2 = TiffBuilder(false)
                  .Short(Ifd::Ifd0, 2, 3724)
                  .Short(Ifd::Ifd0, 3, 2754)
                  .Short(Ifd::Ifd0, 4, 6)
                  .Short(Ifd::Ifd0, 5, 8)
                  .Short(Ifd::Ifd0, 6, 2742)
                  .Short(Ifd::Ifd0, 7, 3656)
                  .Ascii(Ifd::Ifd0, 0x010F, "Panasonic")
                  .Ascii(Ifd::Exif, 0x9003, "2008:08:06 15:21:56")
                  .Build();
  rw2[2] = 0x55;
  return rw2;
}

// The Canon boxes of a camera's CR3: CMT1 holds IFD0 (5472 x 3648, "Canon",
// "Canon EOS R6", orientation 8, changed 2021:05:12 12:30:00), CMT2 the Exif
// IFD (taken 2021:05:12 12:21:21) and CMT4, big-endian, the GPS IFD (48 deg
// 51 min N, 2 deg 30 min W).
struct CanonBoxes {
  Bytes Cmt1;
  Bytes Cmt2;
  Bytes Cmt4;
};

inline CanonBoxes CameraCr3Boxes() {
  return {TiffBuilder(false)
              .Short(Ifd::Ifd0, 0x0100, 5472)
              .Short(Ifd::Ifd0, 0x0101, 3648)
              .Ascii(Ifd::Ifd0, 0x010F, "Canon")
              .Ascii(Ifd::Ifd0, 0x0110, "Canon EOS R6")
              .Short(Ifd::Ifd0, 0x0112, 8)
              .Ascii(Ifd::Ifd0, 0x0132, "2021:05:12 12:30:00")
              .Build(),
          TiffBuilder(false).Ascii(Ifd::Ifd0, 0x9003, "2021:05:12 12:21:21").Build(),
          TiffBuilder(true)
              .Ascii(Ifd::Ifd0, 1, "N")
              .Rationals(Ifd::Ifd0, 2, {{48, 1}, {51, 1}, {0, 1}})
              .Ascii(Ifd::Ifd0, 3, "W")
              .Rationals(Ifd::Ifd0, 4, {{2, 1}, {30, 1}, {0, 1}})
              .Build()};
}

}  // namespace metadatafixtures
