// Writes one small file of each kind the metadata reader knows into a folder,
// to seed the fuzzer.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "MetadataFixtures.h"

namespace mf = metadatafixtures;
using mf::Ifd;

namespace {

// The camera data most seeds share. The first directory says 160 x 120 and the Exif one 4000 x
// 3000, so the two sizes can be told apart. The latitude is 2 degrees, 48 minutes and 3000/100 =
// 30 seconds south, about -2.8083; the altitude is 25/2 = 12.5 with reference 1, below sea level.
// The longitude has -151 as a signed rational beside the reference W.
mf::Bytes CameraTiff(bool bigEndian) {
  return mf::TiffBuilder(bigEndian)
      .Long(Ifd::Ifd0, 0x0100, 160)
      .Short(Ifd::Ifd0, 0x0101, 120)
      .Ascii(Ifd::Ifd0, 0x010F, "ACME")
      .Ascii(Ifd::Ifd0, 0x0110, "ACME X1")
      .Short(Ifd::Ifd0, 0x0112, 6)
      .Ascii(Ifd::Ifd0, 0x0132, "2023:08:01 09:00:00")
      .Ascii(Ifd::Exif, 0x9003, "2023:07:14 18:05:09")
      .Short(Ifd::Exif, 0xA002, 4000)
      .Long(Ifd::Exif, 0xA003, 3000)
      .Ascii(Ifd::Gps, 1, "S")
      .Rationals(Ifd::Gps, 2, {{2, 1}, {48, 1}, {3000, 100}})
      .Ascii(Ifd::Gps, 3, "W")
      .Rationals(Ifd::Gps, 4, {{-151, 1}, {30, 1}, {0, 1}}, mf::kSignedRational)
      .Byte(Ifd::Gps, 5, 1)
      .Rationals(Ifd::Gps, 6, {{25, 2}})
      .Build();
}

mf::Bytes PngWithExifChunk() {
  mf::Bytes png = mf::Png(1, 1);
  // The last 12 bytes are the empty IEND chunk: length, type and checksum of 4 bytes each. It is
  // cut off and added again below, because it must stay the last chunk.
  png.resize(png.size() - 12);
  mf::Append(png, mf::PngChunk("eXIf", CameraTiff(false)));
  mf::Append(png, mf::PngChunk("IEND", {}));
  return png;
}

mf::Bytes HeifExifInIdat() {
  mf::HeifContent content{640, 426, -1, -1, CameraTiff(false)};
  content.ExifInIdat = true;
  return mf::HeifImage(content);
}

mf::Bytes WebpWithPrefixedExif() {
  mf::Bytes exif;
  // The length is given because the prefix ends in two zero bytes; from the literal alone the view
  // would stop at the first zero, with 4 bytes instead of 6.
  mf::Append(exif, std::string_view("Exif\0\0", 6));
  mf::Append(exif, CameraTiff(true));
  mf::Bytes webp = mf::WebpExtended(1200, 800);
  mf::Append(webp, mf::RiffChunk("EXIF", exif));
  // The RIFF size at offset 4 does not count the first 8 bytes of the file, and must be written
  // again once a chunk is appended.
  mf::PutLittleEndian(webp, 4, webp.size() - 8, 4);
  return webp;
}

// The camera structure behind a raw header's own magic number.
mf::Bytes WithMagic(std::uint8_t first, std::uint8_t second) {
  mf::Bytes tiff = CameraTiff(false);
  // Bytes 0 and 1 keep the byte order mark, so 'R' and 'O' give a header that starts with IIRO.
  tiff[2] = first;
  tiff[3] = second;
  return tiff;
}

mf::Bytes Orf() { return WithMagic('R', 'O'); }

mf::Bytes Cr3() {
  const auto [cmt1, cmt2, cmt4] = mf::CameraCr3Boxes();
  return mf::Cr3({{"CMT1", cmt1}, {"CMT2", cmt2}, {"CMT4", cmt4}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: metadata_seeds <folder>\n";
    return 2;
  }
  // The same two properties come once as attributes and once as elements, with different places. A
  // comma parts degrees from decimal minutes: 48,51.502N is 48 + 51.502 / 60, about 48.8584.
  const std::string xmp =
      "<rdf:Description exif:GPSLatitude=\"48,51.502N\" exif:GPSLongitude=\"2,17.67E\"/>"
      "<exif:GPSLatitude>54,59.38N</exif:GPSLatitude><exif:GPSLongitude>1,54.85W</"
      "exif:GPSLongitude>";
  const std::vector<std::pair<std::string, mf::Bytes>> seeds = {
      {"jpeg_exif_ii.jpg", mf::Jpeg(160, 120, CameraTiff(false))},
      {"jpeg_exif_mm.jpg", mf::Jpeg(160, 120, CameraTiff(true))},
      {"jpeg_xmp.jpg", mf::Jpeg(250, 188, {}, {mf::XmpSegment(xmp)}, 0xC2)},
      {"tiff_ii.tif", CameraTiff(false)},
      {"tiff_mm.tif", CameraTiff(true)},
      {"png.png", mf::Png(8, 12)},
      {"png_exif.png", PngWithExifChunk()},
      {"gif.gif", mf::Gif(48, 22)},
      {"bmp_topdown.bmp", mf::Bmp(40, -30)},
      {"bmp_core.bmp", mf::BmpCore(127, 64)},
      {"webp_vp8.webp", mf::WebpLossy(128, 96)},
      {"webp_vp8l.webp", mf::WebpLossless(1000, 307)},
      {"webp_vp8x_exif.webp", mf::WebpExtended(1200, 800, CameraTiff(true))},
      {"heif_ispe.heic", mf::Heif({{512, 512}, {4032, 3024}, {320, 240}})},
      {"heif_exif_item.heic", mf::HeifWithExifItem(640, 426, CameraTiff(false), 16)},
      {"mp4_location.mp4", mf::Mp4WithLocation("+48.8584+002.2945+035.000/")},
      {"heif_primary_irot_imir.heic", mf::HeifImage({3024, 4032, 3, 0, CameraTiff(true)})},
      {"heif_exif_in_idat.heic", HeifExifInIdat()},
      {"webp_exif_prefix.webp", WebpWithPrefixedExif()},
      {"nef_subifds.nef", mf::RawTiff({{1, 160, 120, {1, 2}}, {1, 640, 424}, {0, 3040, 2014, {}, 0}}, 0, 3008, 2000)},
      {"rw2_sensor.rw2", mf::PanasonicRw2()},
      {"orf_header.orf", Orf()},
      {"raf_jpeg.raf", mf::Raf(mf::Jpeg(160, 120, CameraTiff(false)), 16, 4352, 1444, 4256, 1424)},
      {"cr3_cmt.cr3", Cr3()},
  };
  for (const auto& [name, bytes] : seeds) {
    std::ofstream file(std::string(argv[1]) + "/" + name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // This also catches a failed open, as when the folder does not exist, since the stream does
    // not create it. Seeds written earlier stay.
    if (!file) {
      std::cerr << "cannot write " << name << "\n";
      return 1;
    }
  }
  return 0;
}
