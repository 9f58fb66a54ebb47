// Decoder module for camera RAW files, over LibRaw: the embedded preview the
// camera wrote (its JPEG bytes, or its bitmap), else a half-size decode of the
// sensor data; and LibRaw's parsed sizes, camera, date and position.

#include <libraw/libraw.h>

#include <cstring>
#include <memory>

#include "helper/decoders/DecoderModuleApi.h"

namespace {

// LibRaw allocates this block itself, so it has to go back through LibRaw and not through delete.
struct ProcessedDeleter {
  void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};

// LibRaw is large (its buffers are members): one per decode, on the heap.
std::unique_ptr<LibRaw> OpenRaw(const char* path) {
  // Opening reads the file's headers only; preview and sensor data are unpacked later by whoever
  // needs them.
  auto raw = std::make_unique<LibRaw>(0);
  if (raw->open_file(path) != LIBRAW_SUCCESS) return nullptr;
  return raw;
}

// The picture of an 8-bit RGB image LibRaw made (a bitmap preview or a decode).
QImage PictureOfRgb(const unsigned char* data, int width, int height) {
  // The source rows follow each other without padding, while QImage lines are padded to 4 bytes,
  // so the copy goes row by row. The picture owns its pixels and outlives the LibRaw buffer.
  QImage picture(width, height, QImage::Format_RGB888);
  if (picture.isNull()) return QImage();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) std::memcpy(picture.scanLine(y), data + rowBytes * y, rowBytes);
  return picture;
}

bool TakePreview(LibRaw& raw, const DecodeRequest& request, DecodeResult& result) {
  if (raw.unpack_thumb() != LIBRAW_SUCCESS) return false;
  const libraw_thumbnail_t& preview = raw.imgdata.thumbnail;
  if (preview.thumb == nullptr || preview.tlength == 0) return false;
  const qint64 pixels = static_cast<qint64>(preview.twidth) * preview.theight;
  // Tests the size the file states for the preview. A JPEG whose size is given as 0 x 0 passes
  // here, whereas a bitmap with no pixels is refused further down.
  if (pixels > request.MaxPixels) return false;
  if (preview.tformat == LIBRAW_THUMBNAIL_JPEG) {
    // This constructor copies the bytes, which is needed because the preview buffer goes away with
    // the LibRaw object when Decode returns.
    result.Jpeg = QByteArray(preview.thumb, static_cast<qsizetype>(preview.tlength));
    return true;
  }
  const bool rgb = preview.tformat == LIBRAW_THUMBNAIL_BITMAP && preview.tcolors == 3;
  if (!rgb || preview.tlength < static_cast<unsigned>(pixels * 3) || pixels == 0) return false;
  result.Picture = PictureOfRgb(reinterpret_cast<const unsigned char*>(preview.thumb), preview.twidth, preview.theight);
  return !result.Picture.isNull();
}

// Half the sensor's size in each direction, in the stored directions (no flip).
bool DecodeHalfSize(LibRaw& raw, const DecodeRequest& request, DecodeResult& result) {
  // Each side is halved, rounding down, before multiplying: 6001 x 4001 gives 3000 x 2000, or
  // 6,000,000 pixels. The limit applies to this reduced size, so a sensor above it can still be
  // decoded.
  const qint64 halfPixels = (static_cast<qint64>(raw.imgdata.sizes.width) / 2) * (raw.imgdata.sizes.height / 2);
  if (halfPixels <= 0 || halfPixels > request.MaxPixels) return false;
  // These settings must be in place before the processing below reads them. The 8-bit output is
  // what PictureOfRgb expects, and a flip of 0 keeps the stored directions.
  raw.imgdata.params.half_size = 1;
  raw.imgdata.params.user_flip = 0;
  raw.imgdata.params.use_camera_wb = 1;
  raw.imgdata.params.output_bps = 8;
  if (raw.unpack() != LIBRAW_SUCCESS || raw.dcraw_process() != LIBRAW_SUCCESS) return false;
  int error = 0;
  const std::unique_ptr<libraw_processed_image_t, ProcessedDeleter> image(raw.dcraw_make_mem_image(&error));
  // PictureOfRgb takes three bytes a pixel on trust, so anything but an 8-bit, three-colour bitmap
  // is turned away here, such as a one-colour image.
  if (!image || error != LIBRAW_SUCCESS || image->type != LIBRAW_IMAGE_BITMAP || image->colors != 3 ||
      image->bits != 8) {
    return false;
  }
  result.Picture = PictureOfRgb(image->data, image->width, image->height);
  return !result.Picture.isNull();
}

bool Decode(const DecodeRequest& request, DecodeResult& result) {
  try {
    std::unique_ptr<LibRaw> raw = OpenRaw(request.Path);
    if (!raw) return false;
    result.StoredSize = QSize(raw->imgdata.sizes.width, raw->imgdata.sizes.height);
    if (!request.SkipPreview && TakePreview(*raw, request, result)) return true;
    // Drops whatever a failed preview attempt left behind, so the half-size decode starts from an
    // empty result.
    result.Jpeg.clear();
    result.Picture = QImage();
    return DecodeHalfSize(*raw, request, result);
  } catch (...) {
    return false;
  }
}

// Degrees, minutes and seconds to decimal degrees: {48, 51, 30} gives 48 + 0.85 + 0.00833 =
// 48.85833.
double Degrees(const float (&parts)[3]) { return parts[0] + parts[1] / 60.0 + parts[2] / 3600.0; }

bool ReadFields(const char* path, DecoderFields& fields) {
  try {
    const std::unique_ptr<LibRaw> raw = OpenRaw(path);
    if (!raw) return false;
    const libraw_data_t& data = raw->imgdata;
    fields.Width = data.sizes.width;
    fields.Height = data.sizes.height;
    fields.Make = QString::fromLatin1(data.idata.make).trimmed();
    fields.Model = QString::fromLatin1(data.idata.model).trimmed();
    fields.Taken = static_cast<std::int64_t>(data.other.timestamp);
    const libraw_gps_info_t& gps = data.other.parsed_gps;
    // The stored parts carry no sign; the reference letters supply it. Without valid letters the
    // position counts as unknown and the coordinates stay untouched. With 'S', 33 degrees 52
    // minutes becomes -33.8667.
    fields.HasPosition =
        gps.gpsparsed != 0 && (gps.latref == 'N' || gps.latref == 'S') && (gps.longref == 'E' || gps.longref == 'W');
    if (fields.HasPosition) {
      fields.Latitude = (gps.latref == 'S' ? -1.0 : 1.0) * Degrees(gps.latitude);
      fields.Longitude = (gps.longref == 'W' ? -1.0 : 1.0) * Degrees(gps.longitude);
      fields.Altitude = (gps.altref == 1 ? -1.0 : 1.0) * gps.altitude;
    }
    return true;
  } catch (...) {
    return false;
  }
}

const DecoderModuleApi kApi{kDecoderModuleVersion, Decode, ReadFields};

}  // namespace

// Each module is a shared library of its own, so all can export this same name.
extern "C" __attribute__((visibility("default"))) const DecoderModuleApi* LumenstackDecoderModule() { return &kApi; }
