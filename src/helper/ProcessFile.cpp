/*
 * Makes an image's thumbnail and info file, with Helper's own decoder first and the picture
 * toolkit as second choice. The toolkit path reads the facts, decodes, crops and scales, puts a
 * placeholder in for an undecodable image, plans and applies the turn, and writes both outputs
 * last. Its failures are raised as exceptions and caught in one place, which reports them and
 * returns false.
 */
#include "helper/ProcessFile.h"

#include <algorithm>

#include <QImage>

#include "helper/DecoderMetadata.h"
#include "helper/HelperState.h"
#include "helper/ImageFacts.h"
#include "helper/Placeholder.h"
#include "helper/ThumbnailMaker.h"
#include "shared/Exceptions.h"
#include "shared/Orientation.h"
#include "shared/PathParts.h"

QImage MakeToolkitThumbnail(const QString& imagePath, const ImageInfo& info, QSize& frame, bool& decoded) {
  // The decoder may hand over only the centre square at a reduced size; frame
  // then tells the shape of the whole picture, which the orientation step
  // compares with the metadata.
  const QImage picture = LoadImageFile(imagePath, kThumbnailSide, &frame);
  decoded = !picture.isNull();
  // decoded is kept apart from the returned picture because the caller treats the cases
  // differently: an undecodable image gets a placeholder, while a decoded one without a thumbnail
  // is an error.
  if (!decoded) {
    return QImage();
  }
  // A QSize starts out invalid, so this holds when the loader left frame unset; the decoded
  // picture's own size then serves as the whole.
  if (!frame.isValid()) {
    frame = picture.size();
  }
  int w = 0;
  int h = 0;
  if (!GetPictureSize(picture, w, h)) {
    w = info.Width;
    h = info.Height;
  }
  const int side = std::min(w, h);
  // The spare length is split evenly on both sides: 400 x 300 gives a side of 300 cut at x = 50, y
  // = 0.
  const QImage square = CropPicture(picture, (w - side) / 2, (h - side) / 2, side, side);
  return CreateThumbnail(square, kThumbnailSide, kThumbnailSide);
}

QString PlaceholderLabelFor(const QString& imagePath) {
  const QString extension = ExtensionPart(imagePath);
  return extension.isEmpty() ? QStringLiteral("IMAGE") : extension.toUpper();
}

bool ProcessFile(const QString& imagePath, const QString& thumbPath, const QString& infoPath) {
  switch (ProcessFileLean(imagePath, thumbPath, infoPath)) {
    case LeanOutcome::Done:
      return true;
    // A failure is final; only NeedsPictureToolkit goes on to the toolkit.
    case LeanOutcome::Failed:
      return false;
    case LeanOutcome::NeedsPictureToolkit:
      break;
  }
  return ProcessFileWithPictureToolkit(imagePath, thumbPath, infoPath);
}

bool ProcessFileWithPictureToolkit(const QString& imagePath, const QString& thumbPath, const QString& infoPath) {
  try {
    const ImageFacts facts = ReadImageFacts(imagePath, WithDecoderFields);
    QSize frame;
    bool decoded = false;
    QImage thumbnail = MakeToolkitThumbnail(imagePath, facts.Info, frame, decoded);
    if (!decoded) {
      thumbnail = MakePlaceholderPicture(kThumbnailSide, kThumbnailSide, PlaceholderLabelFor(imagePath));
      if (thumbnail.isNull()) {
        RaiseException(QStringLiteral("Unable to load image: ") + imagePath);
      }
    } else if (thumbnail.isNull()) {
      RaiseException(QStringLiteral("Unable to create thumbnail: ") + imagePath);
    }
    // For a placeholder frame describes no real picture, so decoded goes along to tell the plan
    // so.
    const OrientationPlan plan = PlanOrientation(facts.Info, frame, decoded);
    thumbnail = ApplyOrientation(thumbnail, plan.Turn);
    WriteHelperOutputs(
        imagePath, thumbPath, infoPath,
        [&](const QString& path) { return SaveJPG(thumbnail, path, kThumbnailQuality); }, facts, plan);
    return true;
  } catch (...) {
    DebugReportError(QStringLiteral("ProcessFile"));
    return false;
  }
}
