/*
 * Makes a decode that can run later: inside the program for ordinary formats, through a Helper
 * process for the added ones. ViewerDecoderFor copies what the run needs into the returned
 * function, which makes a temporary file and hands it to RenderThroughHelper. That function
 * deletes the file when done, and an UprightPicture left as constructed means there is no picture.
 */
#include "browse/HelperRender.h"

#include <QFile>
#include <QProcess>

#include "core/ApplicationState.h"
#include "platform/RunFolder.h"
#include "shared/AddedFormats.h"
#include "shared/FileUtilities.h"
#include "shared/PictureFile.h"

namespace {

// Escapes nothing, so the path must hold no double quote itself.
QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// Helper reads its paths between double quotes: an image whose path holds one
// reaches it through a link of a plain name beside the output file.
QString ImageForCommand(const QString& image, const QString& output) {
  // For output "/run/a1" the link is "/run/a1.image". A link that cannot be made gives an empty
  // path, which skips the run.
  if (!image.contains(QLatin1Char('"'))) return image;
  const QString link = output + QStringLiteral(".image");
  return QFile::link(image, link) ? link : QString();
}

}  // namespace

std::function<UprightPicture()> ViewerDecoderFor(const QString& path, const QSize& area) {
  if (AddedFormatOf(path) == AddedFormat::None) {
    return [path, area] { return DecodeUprightPicture(path, area); };
  }
  // The shared settings are read here, on the calling thread; the returned function works on
  // copies because it may run on another.
  const QString helper = AppState.HelperPath;
  const RunFolder* run = CurrentRunFolder();
  const QString folder = run != nullptr ? run->Path() : QString();
  const int timeLimitMs = Settings.HelperTimeLimit * 1000;
  // No area asks for the whole picture: the largest area Helper fits it in,
  // which it never enlarges a picture to.
  const QSize asked = area.isValid() ? area : QSize(kMaxRenderAreaSide, kMaxRenderAreaSide);
  return [helper, path, asked, folder, timeLimitMs] {
    const QString output = folder.isEmpty() ? QString() : MakeTempFile(folder);
    return RenderThroughHelper(helper, path, asked, output, timeLimitMs);
  };
}

UprightPicture RenderThroughHelper(const QString& helper, const QString& image, const QSize& area,
                                   const QString& output, int timeLimitMs) {
  UprightPicture upright;
  if (output.isEmpty()) return upright;
  // One empty path stands for each reason not to run: no Helper, no usable size or a failed link.
  const QString commandImage =
      helper.isEmpty() || !area.isValid() || area.isEmpty() ? QString() : ImageForCommand(image, output);
  if (!commandImage.isEmpty()) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString command = QStringLiteral("-render %1 -size %2x%3 -output %4")
                                .arg(Quoted(commandImage))
                                .arg(area.width())
                                .arg(area.height())
                                .arg(Quoted(output));
    process.start(helper, {command});
    if (!process.waitForFinished(timeLimitMs)) {
      // Also reached when Helper did not start. The wait after the kill lets the process end
      // before its files are deleted below.
      process.kill();
      process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
      ReadPictureFile(output, upright.Picture, upright.UprightSize);
    }
  }
  // Only a link differs from image; without this test the user's own file would be deleted.
  if (!commandImage.isEmpty() && commandImage != image) DeleteFileIfExists(commandImage);
  DeleteFileIfExists(output);
  return upright;
}
