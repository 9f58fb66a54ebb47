// Decoder module for HEIF and AVIF files, over libheif (HEVC through libde265,
// AV1 through dav1d or aom, as Debian's libheif carries them).

#include <libheif/heif.h>

#include <cstring>
#include <memory>
#include <vector>

#include "helper/decoders/DecoderModuleApi.h"

namespace {

// libheif hands out plain C pointers. These deleters let unique_ptr release them on every return
// path and when an exception unwinds.
struct ContextDeleter {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
  void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
  void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using Image = std::unique_ptr<heif_image, ImageDeleter>;

// The size as stored, before the container's rotation and mirroring: the
// metadata's orientation is applied later, as for a JPEG.
QSize StoredSizeOf(const heif_image_handle* handle) {
  // The ispe size is the one before transformations. The plain width and height have them applied,
  // so they serve only when ispe has a side of zero or less.
  const QSize ispe(heif_image_handle_get_ispe_width(handle), heif_image_handle_get_ispe_height(handle));
  return ispe.isValid() && !ispe.isEmpty()
             ? ispe
             : QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
}

// Both directions count: 320 x 240 covers 256 x 192 but not 192 x 256. An invalid cover means the
// full size is wanted, so nothing covers it.
bool Covers(const QSize& size, const QSize& cover) {
  return cover.isValid() && size.width() >= cover.width() && size.height() >= cover.height();
}

// The smallest thumbnail item of the image that still covers the size asked
// for; null when none does (phones store one of about 320 x 240).
Handle CoveringThumbnail(heif_image_handle* image, const QSize& cover) {
  const int count = heif_image_handle_get_number_of_thumbnails(image);
  if (count <= 0 || !cover.isValid()) return nullptr;
  std::vector<heif_item_id> ids(static_cast<std::size_t>(count));
  heif_image_handle_get_list_of_thumbnail_IDs(image, ids.data(), count);
  Handle best;
  for (const heif_item_id id : ids) {
    heif_image_handle* thumbnail = nullptr;
    if (heif_image_handle_get_thumbnail(image, id, &thumbnail).code != heif_error_Ok) continue;
    // Owns the handle from here on, so a thumbnail that loses the comparison is released at the
    // end of its pass.
    Handle candidate(thumbnail);
    const QSize size = StoredSizeOf(thumbnail);
    const qint64 pixels = static_cast<qint64>(size.width()) * size.height();
    // For a cover of 256 x 192, a 320 x 240 item (76,800 pixels) beats one of 640 x 480 (307,200);
    // for 400 x 300 only the larger one qualifies. Equal counts keep the earlier item.
    const bool smaller =
        !best || pixels < static_cast<qint64>(StoredSizeOf(best.get()).width()) * StoredSizeOf(best.get()).height();
    if (Covers(size, cover) && smaller) best = std::move(candidate);
  }
  return best;
}

// The decoded picture, copied into a QImage of its own.
QImage DecodeHandle(heif_image_handle* handle) {
  const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;
  std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
  // Leaves rotation and mirroring undone, so the pixels agree with StoredSizeOf and the
  // orientation applied later does not turn the picture twice.
  options->ignore_transformations = 1;
  heif_image* decoded = nullptr;
  const heif_error error =
      heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
  if (error.code != heif_error_Ok || decoded == nullptr) return QImage();
  const Image image(decoded);
  const int width = heif_image_get_width(decoded, heif_channel_interleaved);
  const int height = heif_image_get_height(decoded, heif_channel_interleaved);
  int stride = 0;
  const uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  if (pixels == nullptr || width <= 0 || height <= 0) return QImage();
  QImage picture(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  if (picture.isNull()) return QImage();
  // Only the pixel bytes of a row are copied, because the two sides pad rows differently: QImage
  // aligns to 4 bytes, so 5 RGB pixels take 15 bytes in a 16-byte line, while libheif reports its
  // own stride.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
  for (int y = 0; y < height; ++y) {
    std::memcpy(picture.scanLine(y), pixels + static_cast<std::ptrdiff_t>(y) * stride, rowBytes);
  }
  return picture;
}

bool Decode(const DecodeRequest& request, DecodeResult& result) {
  try {
    Context context(heif_context_alloc());
    if (!context || heif_context_read_from_file(context.get(), request.Path, nullptr).code != heif_error_Ok) {
      return false;
    }
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok) return false;
    const Handle image(primary);
    // Stays the primary image's size even when a thumbnail supplies the pixels. The limit below is
    // tested against it too, so a small thumbnail does not let an oversized picture through.
    result.StoredSize = StoredSizeOf(primary);
    // Refused by what the container promises, before any pixel memory is taken.
    if (!result.StoredSize.isValid() ||
        static_cast<qint64>(result.StoredSize.width()) * result.StoredSize.height() > request.MaxPixels) {
      return false;
    }
    const Handle thumbnail = CoveringThumbnail(primary, request.Cover);
    result.Picture = DecodeHandle(thumbnail ? thumbnail.get() : primary);
    return !result.Picture.isNull();
  } catch (...) {
    // Decode is called through a plain function pointer that promises not to throw, so a failed
    // allocation, for one, ends as false.
    return false;
  }
}

const DecoderModuleApi kApi{kDecoderModuleVersion, Decode, nullptr};

}  // namespace

// The name must equal kDecoderModuleEntry and stay unmangled, since it is looked up as text. The
// pointer refers to a constant inside the library and is valid only while that stays loaded.
extern "C" __attribute__((visibility("default"))) const DecoderModuleApi* LumenstackDecoderModule() { return &kApi; }
