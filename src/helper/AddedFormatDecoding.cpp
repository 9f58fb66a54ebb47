#include "helper/AddedFormatDecoding.h"

#include <QBuffer>
#include <QImageReader>

#include "helper/DecoderModules.h"
#include "shared/ImageDecoding.h"
#include "shared/Pictures.h"

namespace {

bool Covers(const QSize& size, const QSize& cover) {
  return !cover.isValid() || (size.width() >= cover.width() && size.height() >= cover.height());
}

// The size of the module's picture before it is decoded here: the JPEG
// preview's header, or the picture itself.
QSize ResultSize(const DecodeResult& result) {
  if (result.Jpeg.isEmpty()) return result.Picture.size();
  QBuffer buffer;
  buffer.setData(result.Jpeg);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer, "jpeg").size();
}

// The module's decode, for a picture that must cover the size: a camera's
// preview too small for it is passed over for the picture itself, unless that
// cannot be decoded.
bool RunModule(const QString& path, AddedFormat format, const QSize& cover, DecodeResult& result) {
  const DecoderModuleApi* module = DecoderModuleFor(format);
  if (module == nullptr) return false;
  const QByteArray name = path.toUtf8();
  DecodeRequest request;
  request.Path = name.constData();
  request.Cover = cover;
  request.MaxPixels = kMaxDecodedPixels;
  if (!module->Decode(request, result)) return false;
  // Only a camera file brings a preview of the camera's choosing.
  const QSize size = ResultSize(result);
  if (format != AddedFormat::Raw || (size.isValid() && Covers(size, cover))) return true;
  // The small preview still serves when the picture itself cannot be decoded.
  request.SkipPreview = true;
  DecodeResult decoded;
  if (!module->Decode(request, decoded)) return true;
  result = decoded;
  return true;
}

// The picture reduced, aspect kept, to the smallest size that still covers.
QImage ShrinkToCover(const QImage& picture, const QSize& cover) {
  if (!cover.isValid() || cover.isEmpty() || picture.width() <= cover.width() || picture.height() <= cover.height()) {
    return PictureFromBitmap(picture);
  }
  const QSize scaled = picture.size().scaled(cover, Qt::KeepAspectRatioByExpanding);
  return PictureFromBitmap(picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void OpenJpeg(const DecodeResult& result, QBuffer& buffer, QImageReader& reader) {
  buffer.setData(result.Jpeg);
  buffer.open(QIODevice::ReadOnly);
  reader.setDevice(&buffer);
  reader.setFormat("jpeg");
}

}  // namespace

QImage DecodeAddedFormat(const QString& path, AddedFormat format, int minimumSide, QSize* frameSize) {
  try {
    const QSize cover(minimumSide, minimumSide);
    DecodeResult result;
    if (!RunModule(path, format, cover, result)) return QImage();
    if (!result.Jpeg.isEmpty()) {
      QBuffer buffer;
      QImageReader reader;
      OpenJpeg(result, buffer, reader);
      return DecodeImage(reader, minimumSide, frameSize);
    }
    QImage picture = ShrinkToCover(result.Picture, cover);
    if (frameSize != nullptr) *frameSize = picture.size();
    return picture;
  } catch (...) {
    return QImage();
  }
}

QImage DecodeAddedFormatCovering(const QString& path, AddedFormat format, const QSize& cover, QSize* storedSize) {
  try {
    DecodeResult result;
    if (!RunModule(path, format, cover, result)) return QImage();
    QImage picture;
    QSize decodedFull;
    if (!result.Jpeg.isEmpty()) {
      QBuffer buffer;
      QImageReader reader;
      OpenJpeg(result, buffer, reader);
      picture = DecodeImageCovering(reader, cover, &decodedFull);
    } else {
      decodedFull = result.Picture.size();
      picture = ShrinkToCover(result.Picture, cover);
    }
    if (storedSize != nullptr) *storedSize = result.StoredSize.isValid() ? result.StoredSize : decodedFull;
    return picture;
  } catch (...) {
    return QImage();
  }
}
