#include "helper/ProcessFile.h"

#include <algorithm>
#include <utility>

#include <QFileInfo>
#include <QImage>

#include "helper/DecoderMetadata.h"
#include "helper/FileInfo.h"
#include "helper/HelperState.h"
#include "helper/InfoFile.h"
#include "helper/Placeholder.h"
#include "helper/ThumbnailMaker.h"
#include "metadata/ImageMetadata.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"
#include "shared/Orientation.h"
#include "shared/PathParts.h"

namespace {

// Decodes the image and cuts the thumbnail from its centre square. The decoder
// may hand over only that square at a reduced size; frame then tells the shape
// of the whole picture, which the orientation step compares with the metadata.
QImage MakeThumbnail(const QString& imagePath, std::int32_t reportedWidth, std::int32_t reportedHeight, QSize& frame,
                     bool& decoded) {
  const QImage picture = LoadImageFile(imagePath, kThumbnailSide, &frame);
  decoded = !picture.isNull();
  if (!decoded) {
    return QImage();
  }
  if (!frame.isValid()) {
    frame = picture.size();
  }
  int w = 0;
  int h = 0;
  if (!GetPictureSize(picture, w, h)) {
    w = reportedWidth;
    h = reportedHeight;
  }
  const int side = std::min(w, h);
  const QImage square = CropPicture(picture, (w - side) / 2, (h - side) / 2, side, side);
  return CreateThumbnail(square, kThumbnailSide, kThumbnailSide);
}

}  // namespace

QString PlaceholderLabelFor(const QString& imagePath) {
  const QString extension = ExtensionPart(imagePath);
  return extension.isEmpty() ? QStringLiteral("IMAGE") : extension.toUpper();
}

bool ProcessFile(const QString& imagePath, const QString& thumbPath, const QString& infoPath) {
  try {
    // Any regular file counts here, hidden ones included: the caller chose it.
    if (!QFileInfo(imagePath).isFile()) {
      RaiseException(imagePath + QStringLiteral(" doesn't exist."));
    }
    FileTimes times;
    if (!GetFileInfo(imagePath, times)) {
      RaiseException(QStringLiteral("Unable to get file information: ") + imagePath);
    }
    if (times.Size == 0) {
      RaiseException(QStringLiteral("Empty file: ") + imagePath);
    }
    const ImageInfo info = WithDecoderFields(imagePath, ReadImageMetadata(imagePath));
    if (!info.Valid) {
      RaiseException(QStringLiteral("Unable to read image metadata: ") + imagePath);
    }
    std::int32_t width = info.Width;
    std::int32_t height = info.Height;
    const double taken = info.DateTakenFound ? info.DateTaken : std::min(times.Created, times.LastWrite);

    QSize frame;
    bool decoded = false;
    QImage thumbnail = MakeThumbnail(imagePath, width, height, frame, decoded);
    if (!decoded) {
      thumbnail = MakePlaceholderPicture(kThumbnailSide, kThumbnailSide, PlaceholderLabelFor(imagePath));
      if (thumbnail.isNull()) {
        RaiseException(QStringLiteral("Unable to load image: ") + imagePath);
      }
    } else {
      if (thumbnail.isNull()) {
        RaiseException(QStringLiteral("Unable to create thumbnail: ") + imagePath);
      }
      const int orientation = info.Orientation;
      if (orientation >= 2 && orientation <= 4) {
        thumbnail = ApplyOrientation(thumbnail, info.Orientation);
      } else if (OrientationSwapsSides(info.Orientation)) {
        // A decoder that already turned the picture leaves it turned: only a
        // picture shaped like the stored dimensions still needs the turn.
        const bool pictureWide = frame.width() >= frame.height();
        const bool reportedWide = width >= height;
        if (pictureWide == reportedWide) {
          thumbnail = ApplyOrientation(thumbnail, info.Orientation);
        }
        std::swap(width, height);
      }
    }

    DeleteFileIfExists(thumbPath);
    if (!SaveJPG(thumbnail, thumbPath, kThumbnailQuality)) {
      RaiseException(QStringLiteral("Unable to save file to JPG format: ") + imagePath);
    }
    DeleteFileIfExists(infoPath);
    if (!WriteInfoFile(infoPath, width, height, times.Size, taken, info)) {
      RaiseException(QStringLiteral("Cannot save to text file."));
    }
    return true;
  } catch (...) {
    DebugReportError(QStringLiteral("ProcessFile"));
    return false;
  }
}
