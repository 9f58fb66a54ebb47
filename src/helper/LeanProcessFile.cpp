/*
 * Makes a JPEG's thumbnail and info file in one pass: facts, centre square, scaling, turning,
 * encoding, then both outputs through WriteHelperOutputs. Every way to NeedsPictureToolkit lies
 * before that write, so the picture program can start over from untouched files. An exception from
 * any step ends as Failed.
 */
#include "helper/LeanProcessFile.h"

#include "helper/HelperState.h"
#include "helper/JpegCodec.h"
#include "helper/OutputFile.h"
#include "helper/ThumbnailDecoders.h"

namespace {

// EncodeJpeg reports failure by an empty array, so that is refused before a file is created. A
// short write counts as failure too, and WriteNewPrivateFile then removes the file.
bool SaveJpegBytes(const QByteArray& jpeg, const QString& path) {
  return !jpeg.isEmpty() && WriteNewPrivateFile(path, [&](QIODevice& file) { return file.write(jpeg) == jpeg.size(); });
}

}  // namespace

bool MakeLeanThumbnail(const QString& imagePath, const ImageFacts& facts, PixelPicture& thumbnail,
                       OrientationPlan& plan) {
  if (ChooseThumbnailDecoder(imagePath) != ThumbnailDecoder::LeanJpeg) {
    return false;
  }
  JpegSquare decoded;
  if (!DecodeJpegCentreSquare(imagePath, kThumbnailSide, decoded)) {
    return false;
  }
  // The plan gets the frame of the whole picture, since the square's equal sides cannot show
  // whether the picture is wide or tall.
  plan = PlanOrientation(facts.Info, decoded.Frame, true);
  thumbnail = OrientPicture(ScalePixels(decoded.Square, kThumbnailSide, kThumbnailSide), plan.Turn);
  return !thumbnail.IsNull();
}

LeanOutcome ProcessFileLean(const QString& imagePath, const QString& thumbPath, const QString& infoPath) {
  // A file for another decoder goes before anything is read of it: the picture
  // program reads it all again.
  if (ChooseThumbnailDecoder(imagePath) != ThumbnailDecoder::LeanJpeg) {
    return LeanOutcome::NeedsPictureToolkit;
  }
  try {
    const ImageFacts facts = ReadImageFacts(imagePath);
    PixelPicture thumbnail;
    OrientationPlan plan;
    if (!MakeLeanThumbnail(imagePath, facts, thumbnail, plan)) {
      return LeanOutcome::NeedsPictureToolkit;
    }
    const QByteArray jpeg = EncodeJpeg(thumbnail, kThumbnailQuality);
    WriteHelperOutputs(
        imagePath, thumbPath, infoPath, [&](const QString& path) { return SaveJpegBytes(jpeg, path); }, facts, plan);
    return LeanOutcome::Done;
  } catch (...) {
    DebugReportError(QStringLiteral("ProcessFile"));
    return LeanOutcome::Failed;
  }
}
