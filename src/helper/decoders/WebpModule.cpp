// Decoder module for WebP files, over libwebp: the first frame of an animation,
// decoded by the library straight to the reduced size asked for.

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>

#include <QFile>

#include "helper/decoders/DecoderModuleApi.h"

namespace {

// Files larger than this are no picture Helper takes (the whole file is read).
constexpr qint64 kMaxWebpFileBytes = qint64{256} << 20;

struct DemuxDeleter {
  void operator()(WebPDemuxer* demuxer) const { WebPDemuxDelete(demuxer); }
};

// The decoded size: the stored size reduced, aspect kept, to the smallest that
// still covers the size asked for.
QSize ScaledSize(const QSize& stored, const QSize& cover) {
  if (!cover.isValid() || cover.isEmpty() || stored.width() <= cover.width() || stored.height() <= cover.height()) {
    return stored;
  }
  const QSize scaled = stored.scaled(cover, Qt::KeepAspectRatioByExpanding);
  return scaled.boundedTo(stored);
}

bool DecodeFrame(const WebPData& frame, const QSize& stored, const QSize& size, QImage& picture) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  picture = QImage(size, QImage::Format_ARGB32);
  if (picture.isNull()) return false;
  config.output.colorspace = MODE_BGRA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = picture.bits();
  config.output.u.RGBA.stride = static_cast<int>(picture.bytesPerLine());
  config.output.u.RGBA.size = static_cast<std::size_t>(picture.sizeInBytes());
  config.options.use_threads = 1;
  if (size != stored) {
    config.options.use_scaling = 1;
    config.options.scaled_width = size.width();
    config.options.scaled_height = size.height();
  }
  const bool ok = WebPDecode(frame.bytes, frame.size, &config) == VP8_STATUS_OK;
  WebPFreeDecBuffer(&config.output);
  if (!ok) picture = QImage();
  return ok;
}

bool Decode(const DecodeRequest& request, DecodeResult& result) {
  try {
    QFile file(QString::fromUtf8(request.Path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWebpFileBytes) return false;
    const QByteArray bytes = file.readAll();
    const WebPData data{reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
    const std::unique_ptr<WebPDemuxer, DemuxDeleter> demuxer(WebPDemux(&data));
    if (!demuxer) return false;
    WebPIterator frame;
    if (!WebPDemuxGetFrame(demuxer.get(), 1, &frame)) return false;
    const QSize stored(frame.width, frame.height);
    result.StoredSize = QSize(static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH)),
                              static_cast<int>(WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT)));
    // Refused by what the header promises, before any pixel memory is taken.
    const bool tooLarge = static_cast<qint64>(stored.width()) * stored.height() > request.MaxPixels;
    const bool ok = !stored.isEmpty() && !tooLarge &&
                    DecodeFrame(frame.fragment, stored, ScaledSize(stored, request.Cover), result.Picture);
    WebPDemuxReleaseIterator(&frame);
    return ok;
  } catch (...) {
    return false;
  }
}

const DecoderModuleApi kApi{kDecoderModuleVersion, Decode, nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const DecoderModuleApi* LumenstackDecoderModule() { return &kApi; }
