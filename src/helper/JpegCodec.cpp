#include "helper/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>

#include <QFile>

#include "shared/DecodeLimits.h"
#include "shared/ReducedDecode.h"

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the routine that set the jump point. Warnings (a damaged
// stretch of data, say) are left unsaid; the decoder carries on as it can.
struct ErrorJump {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

[[noreturn]] void JumpOnError(j_common_ptr codec) { std::longjmp(reinterpret_cast<ErrorJump*>(codec->err)->Jump, 1); }

void Silently(j_common_ptr) {}

void InstallErrorJump(ErrorJump& error) {
  jpeg_std_error(&error.Manager);
  error.Manager.error_exit = JumpOnError;
  error.Manager.output_message = Silently;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The square to keep, in pixels of the picture decoded at the plan's scale.
struct SquareInFrame {
  int X = 0;
  int Y = 0;
  int Side = 0;
};

SquareInFrame PlanSquare(const ReducedDecode& plan, const QSize& fullSize) {
  if (plan.Scale > 1) {
    return {plan.ClipRect.x() / plan.Scale, plan.ClipRect.y() / plan.Scale, plan.OutputSize.width()};
  }
  const int side = std::min(fullSize.width(), fullSize.height());
  return {(fullSize.width() - side) / 2, (fullSize.height() - side) / 2, side};
}

// The decode proper. A fatal error jumps out of libjpeg back to the jump
// point, so no local set after it is used there: the row buffer belongs to
// libjpeg's own memory pool, released with the codec.
bool RunDecode(std::FILE* file, int minimumSide, JpegSquare& result) {
  jpeg_decompress_struct codec{};
  ErrorJump error{};
  InstallErrorJump(error);
  codec.err = &error.Manager;
  if (setjmp(error.Jump) != 0) {
    jpeg_destroy_decompress(&codec);
    return false;
  }
  jpeg_create_decompress(&codec);
  jpeg_stdio_src(&codec, file);
  jpeg_read_header(&codec, TRUE);
  const QSize fullSize(static_cast<int>(codec.image_width), static_cast<int>(codec.image_height));
  const bool cmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
  if (cmyk || fullSize.isEmpty() || static_cast<qint64>(fullSize.width()) * fullSize.height() > kMaxDecodedPixels) {
    jpeg_destroy_decompress(&codec);
    return false;
  }
  const ReducedDecode plan = PlanReducedDecode(fullSize, minimumSide);
  const SquareInFrame square = PlanSquare(plan, fullSize);
  codec.out_color_space = JCS_EXT_BGRX;
  codec.scale_num = 1;
  codec.scale_denom = static_cast<unsigned int>(plan.Scale);
  if (plan.Scale > 1) {
    codec.dct_method = JDCT_IFAST;
    codec.do_fancy_upsampling = FALSE;
  }
  jpeg_start_decompress(&codec);
  // The whole frame at this scale, before cropping narrows the output.
  result.Frame = QSize(static_cast<int>(codec.output_width), static_cast<int>(codec.output_height));
  JDIMENSION firstColumn = static_cast<JDIMENSION>(square.X);
  JDIMENSION columns = static_cast<JDIMENSION>(square.Side);
  jpeg_crop_scanline(&codec, &firstColumn, &columns);
  if (square.Y > 0) {
    jpeg_skip_scanlines(&codec, static_cast<JDIMENSION>(square.Y));
  }
  result.Square = MakePixelPicture(square.Side, square.Side);
  // One row of the decoded frame, as wide as the cropped scanline.
  JSAMPARRAY row = (*codec.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&codec), JPOOL_IMAGE, columns * 4, 1);
  const std::size_t skipped = static_cast<std::size_t>(square.X) - firstColumn;
  for (int y = 0; y < square.Side; ++y) {
    if (jpeg_read_scanlines(&codec, row, 1) != 1) {
      break;
    }
    std::memcpy(result.Square.Pixels.data() + static_cast<std::size_t>(y) * square.Side, row[0] + skipped * 4,
                static_cast<std::size_t>(square.Side) * 4);
  }
  // The rows below the square are never decoded.
  jpeg_abort_decompress(&codec);
  jpeg_destroy_decompress(&codec);
  return true;
}

}  // namespace

bool DecodeJpegCentreSquare(const QString& path, int minimumSide, JpegSquare& result) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rbe"));
  if (!file) {
    return false;
  }
  JpegSquare decoded;
  if (!RunDecode(file.get(), minimumSide, decoded) || decoded.Square.IsNull()) {
    return false;
  }
  result = std::move(decoded);
  return true;
}

namespace {

// The encode proper; as with the decode, a fatal error jumps back here.
bool RunEncode(const PixelPicture& picture, int quality, unsigned char*& buffer, unsigned long& size) {
  jpeg_compress_struct codec{};
  ErrorJump error{};
  InstallErrorJump(error);
  codec.err = &error.Manager;
  if (setjmp(error.Jump) != 0) {
    jpeg_destroy_compress(&codec);
    return false;
  }
  jpeg_create_compress(&codec);
  jpeg_mem_dest(&codec, &buffer, &size);
  codec.image_width = static_cast<JDIMENSION>(picture.Width);
  codec.image_height = static_cast<JDIMENSION>(picture.Height);
  codec.input_components = 4;
  codec.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&codec);
  jpeg_set_quality(&codec, quality, TRUE);
  jpeg_start_compress(&codec, TRUE);
  while (codec.next_scanline < codec.image_height) {
    // libjpeg reads the rows it is given without writing to them.
    auto* line = reinterpret_cast<JSAMPLE*>(const_cast<std::uint32_t*>(picture.Pixels.data()) +
                                            static_cast<std::size_t>(codec.next_scanline) * picture.Width);
    JSAMPROW rows[] = {line};
    jpeg_write_scanlines(&codec, rows, 1);
  }
  jpeg_finish_compress(&codec);
  jpeg_destroy_compress(&codec);
  return true;
}

}  // namespace

QByteArray EncodeJpeg(const PixelPicture& picture, int quality) {
  if (picture.IsNull()) {
    return QByteArray();
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool encoded = RunEncode(picture, std::clamp(quality, 0, 100), buffer, size);
  QByteArray bytes;
  if (encoded && buffer != nullptr) {
    bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  }
  std::free(buffer);
  return bytes;
}
