/*
 * Gathers an image's facts before decoding, plans its orientation once the decoded shape is known,
 * and writes the thumbnail and info file at the end. Failures are raised with a message, so a
 * caller that gets past a step can rely on its result.
 */
#include "helper/ImageFacts.h"

#include <algorithm>

#include <QFileInfo>

#include "helper/InfoFile.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"
#include "shared/OrientationCodes.h"

ImageFacts ReadImageFacts(const QString& imagePath, MetadataCompletion complete) {
  // Any regular file counts here, hidden ones included: the caller chose it.
  if (!QFileInfo(imagePath).isFile()) {
    RaiseException(imagePath + QStringLiteral(" doesn't exist."));
  }
  ImageFacts facts;
  if (!GetFileInfo(imagePath, facts.Times)) {
    RaiseException(QStringLiteral("Unable to get file information: ") + imagePath);
  }
  if (facts.Times.Size == 0) {
    RaiseException(QStringLiteral("Empty file: ") + imagePath);
  }
  facts.Info = ReadImageMetadata(imagePath);
  if (complete != nullptr) {
    facts.Info = complete(imagePath, facts.Info);
  }
  // Judged after the completion, which may have made the metadata valid.
  if (!facts.Info.Valid) {
    RaiseException(QStringLiteral("Unable to read image metadata: ") + imagePath);
  }
  facts.Taken = facts.Info.DateTakenFound ? facts.Info.DateTaken : std::min(facts.Times.Created, facts.Times.LastWrite);
  return facts;
}

OrientationPlan PlanOrientation(const ImageInfo& info, const QSize& frame, bool decoded) {
  OrientationPlan plan;
  plan.Width = info.Width;
  plan.Height = info.Height;
  if (!decoded) {
    return plan;
  }
  const std::int16_t orientation = info.Orientation;
  // Codes 2 to 4 mirror or turn by 180 degrees, so the sides keep their lengths.
  if (orientation >= 2 && orientation <= 4) {
    plan.Turn = orientation;
  } else if (OrientationSwapsSides(orientation)) {
    // A decoder that already turned the picture leaves it turned: only a
    // picture shaped like the stored dimensions still needs the turn.
    const bool pictureWide = frame.width() >= frame.height();
    const bool reportedWide = info.Width >= info.Height;
    // Stored 6000x4000 with code 6: a 750x500 frame is wide too and gets the turn, while a 500x750
    // frame was already turned and keeps Turn 1. Both report 4000x6000. A square counts as wide.
    if (pictureWide == reportedWide) {
      plan.Turn = orientation;
    }
    std::swap(plan.Width, plan.Height);
  }
  return plan;
}

void WriteHelperOutputs(const QString& imagePath, const QString& thumbPath, const QString& infoPath,
                        const std::function<bool(const QString& thumbPath)>& saveThumbnail, const ImageFacts& facts,
                        const OrientationPlan& plan) {
  DeleteFileIfExists(thumbPath);
  // The info file is written only after the thumbnail succeeded, so new info never describes a
  // thumbnail that failed to save.
  if (!saveThumbnail(thumbPath)) {
    RaiseException(QStringLiteral("Unable to save file to JPG format: ") + imagePath);
  }
  DeleteFileIfExists(infoPath);
  if (!WriteInfoFile(infoPath, plan.Width, plan.Height, facts.Times.Size, facts.Taken, facts.Info)) {
    RaiseException(QStringLiteral("Cannot save to text file."));
  }
}
