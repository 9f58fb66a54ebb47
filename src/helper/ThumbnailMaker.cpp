/*
 * Loads an image by the decoder chosen for its format, and crops, scales and saves pictures for
 * the toolkit path. LoadImageFile tries the added format's module first, then the toolkit and the
 * embedded JPEG preview in the order ChooseThumbnailDecoder sets. Failure shows as a null picture
 * or false; the crop, scale and save steps also catch exceptions and report them.
 */
#include "helper/ThumbnailMaker.h"

#include <algorithm>
#include <utility>

#include <QFile>

#include "helper/AddedFormatDecoding.h"
#include "helper/HelperState.h"
#include "helper/JpegWriter.h"
#include "helper/OutputFile.h"
#include "helper/ThumbnailDecoders.h"
#include "shared/Pictures.h"

namespace {

constexpr qint64 kMinimumPreviewFileSize = 512;
// Only the first 512 KiB of a file are read and searched, which bounds the cost for large camera
// files.
constexpr qint64 kPreviewSearchLength = 524288;
constexpr qsizetype kSmallestPreview = 4096;

// Start and end (inclusive) of the embedded JPEG in bytes, or {-1, -1}.
std::pair<qsizetype, qsizetype> FindEmbeddedJpeg(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype start = -1;
  // Starting at 2 passes over a signature at the very start, so a file that is itself a JPEG is
  // not taken whole as its own preview.
  for (qsizetype i = 2; i + 2 < n; ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xD8 && data[i + 2] == 0xFF) {
      start = i;
      break;
    }
  }
  if (start < 0) {
    return {-1, -1};
  }
  qsizetype end = -1;
  // An end marker close to the start may belong to a smaller picture nested in the preview, so the
  // search goes on until the stretch exceeds kSmallestPreview. With start 100, a marker ending at
  // 3000 is passed over and one ending at 9000 stops the loop; if none lies far enough, the last
  // one found counts.
  for (qsizetype j = start + 2; j + 1 < n; ++j) {
    if (data[j] == 0xFF && data[j + 1] == 0xD9) {
      end = j + 1;
      if (end - start > kSmallestPreview) {
        break;
      }
    }
  }
  // A missing end also turns start into -1, so callers need to test start only.
  return {end < 0 ? -1 : start, end};
}

}  // namespace

QImage LoadImageFile(const QString& path, int minimumSide, QSize* frameSize) {
  // A module that gives no picture is no failure yet: the choice by extension below still gets its
  // turn.
  if (const AddedFormat added = AddedFormatOf(path); added != AddedFormat::None) {
    QImage picture = DecodeAddedFormat(path, added, minimumSide, frameSize);
    if (!picture.isNull()) return picture;
  }
  const ThumbnailDecoder decoder = ChooseThumbnailDecoder(path);
  if (decoder == ThumbnailDecoder::None) {
    return QImage();
  }
  const auto decode = [&] { return LoadPicturePlus(path, minimumSide, frameSize); };
  // The frame is set to the preview's own size, replacing whatever an earlier failed decode left
  // there.
  const auto preview = [&] {
    QImage picture = LoadEmbeddedJpeg(path);
    if (frameSize != nullptr) {
      *frameSize = picture.size();
    }
    return picture;
  };
  if (decoder == ThumbnailDecoder::EmbeddedPreviewFirst) {
    QImage picture = preview();
    return picture.isNull() ? decode() : picture;
  }
  QImage picture = decode();
  return picture.isNull() ? preview() : picture;
}

QImage LoadEmbeddedJpeg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() < kMinimumPreviewFileSize) {
    return QImage();
  }
  const QByteArray head = file.read(std::min(file.size(), kPreviewSearchLength));
  const auto [start, end] = FindEmbeddedJpeg(head);
  if (start < 0) {
    return QImage();
  }
  // end is inclusive, hence the + 1: bytes 100 to 8999 are 8900 bytes.
  return PictureFromBytes(head.mid(start, end - start + 1));
}

// For a null picture width and height keep the values the caller gave them.
bool GetPictureSize(const QImage& picture, int& width, int& height) {
  if (picture.isNull()) {
    return false;
  }
  width = picture.width();
  height = picture.height();
  return width > 0 && height > 0;
}

QImage CropPicture(const QImage& picture, int x, int y, int width, int height) {
  try {
    if (picture.isNull() || width <= 0 || height <= 0) {
      return QImage();
    }
    return PictureFromBitmap(picture.copy(x, y, width, height));
  } catch (...) {
    DebugReportError(QStringLiteral("CropPicture"));
    return QImage();
  }
}

QImage CreateThumbnail(const QImage& picture, int width, int height) {
  try {
    if (picture.isNull() || width <= 0 || height <= 0) {
      return QImage();
    }
    // The result has exactly the size asked for; proportions hold only when the caller passes a
    // picture of the same shape, as MakeToolkitThumbnail does with its square.
    return PictureFromBitmap(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  } catch (...) {
    DebugReportError(QStringLiteral("CreateThumbnail"));
    return QImage();
  }
}

bool SaveJPG(const QImage& picture, const QString& path, std::uint8_t quality) {
  try {
    if (picture.isNull()) {
      return false;
    }
    // quality can hold up to 255, so it is capped to the encoder's range: 200 becomes 100, 40
    // stays 40.
    return WriteNewPrivateFile(path,
                               [&](QIODevice& file) { return WriteJpeg(picture, file, std::min<int>(quality, 100)); });
  } catch (...) {
    DebugReportError(QStringLiteral("SaveJPG"));
    return false;
  }
}
