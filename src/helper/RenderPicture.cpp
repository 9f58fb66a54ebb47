#include "helper/RenderPicture.h"

#include <QImage>

#include "helper/AddedFormatDecoding.h"
#include "helper/DecoderMetadata.h"
#include "helper/OutputFile.h"
#include "helper/ThumbnailMaker.h"
#include "metadata/ImageMetadata.h"
#include "shared/AddedFormats.h"
#include "shared/FileUtilities.h"
#include "shared/Orientation.h"
#include "shared/PictureFile.h"
#include "shared/Pictures.h"

namespace {

// The picture of an added format, upright, with the upright size of the whole.
UprightPicture RenderAddedFormat(const QString& path, AddedFormat format, const QSize& area) {
  const ImageInfo info = WithDecoderFields(path, ReadImageMetadata(path));
  const bool turns = OrientationSwapsSides(info.Orientation);
  const QSize stored(info.Width, info.Height);
  // The size the picture takes in the area, in the stored picture's own directions.
  QSize cover;
  if (stored.isValid() && !stored.isEmpty()) {
    const QSize fitted = (turns ? stored.transposed() : stored).scaled(area, Qt::KeepAspectRatio);
    cover = turns ? fitted.transposed() : fitted;
  }
  QSize storedSize;
  QImage picture = DecodeAddedFormatCovering(path, format, cover, &storedSize);
  if (picture.isNull()) {
    // A file its module cannot read goes the way of its thumbnail: the JPEG
    // preview found in its bytes, or the toolkit's decoders.
    picture = LoadImageFile(path);
    storedSize = stored.isValid() && !stored.isEmpty() ? stored : picture.size();
  }
  UprightPicture upright;
  upright.Picture = ApplyOrientation(picture, info.Orientation);
  if (!upright.Picture.isNull()) upright.UprightSize = turns ? storedSize.transposed() : storedSize;
  return upright;
}

// No more pixels than the picture takes fitted in the area.
QImage FittedIn(const QImage& picture, const QSize& area) {
  if (picture.width() <= area.width() && picture.height() <= area.height()) return picture;
  return picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

bool RenderPicture(const QString& imagePath, const QSize& area, const QString& outputPath) {
  try {
    if (!area.isValid() || area.isEmpty()) return false;
    const AddedFormat format = AddedFormatOf(imagePath);
    const UprightPicture upright = format == AddedFormat::None ? DecodeUprightPicture(imagePath, area)
                                                               : RenderAddedFormat(imagePath, format, area);
    if (upright.Picture.isNull()) return false;
    const QImage picture = FittedIn(upright.Picture, area);
    DeleteFileIfExists(outputPath);
    return WriteNewPrivateFile(outputPath,
                               [&](QIODevice& file) { return WritePictureFile(file, picture, upright.UprightSize); });
  } catch (...) {
    return false;
  }
}

QSize ParseRenderArea(const QString& text) {
  const qsizetype cross = text.indexOf(QLatin1Char('x'));
  bool widthOk = false;
  bool heightOk = false;
  const int width = text.left(cross).toInt(&widthOk);
  const int height = text.mid(cross + 1).toInt(&heightOk);
  const bool inRange = width >= 1 && height >= 1 && width <= kMaxRenderAreaSide && height <= kMaxRenderAreaSide;
  return cross > 0 && widthOk && heightOk && inRange ? QSize(width, height) : QSize();
}
