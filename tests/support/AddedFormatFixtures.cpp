/*
 * Makes HEIC, AVIF and WebP files from a JPEG by running command-line encoders, chosen by the
 * extension of the output path. MissingEncoders reports which tools the PATH lacks, and
 * EncodeFromJpeg turns every kind of failure into false.
 */
#include "AddedFormatFixtures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace fixtures {

namespace {

constexpr int kEncoderTimeLimitMs = 60000;

// The program comes first, its arguments after it. The extension is compared case-sensitively, so
// "a.HEIC" gets the empty list that stands for an unknown kind.
QStringList EncoderCommand(const QString& jpegPath, const QString& outputPath) {
  if (outputPath.endsWith(QLatin1String(".heic"))) {
    return {QStringLiteral("heif-enc"), QStringLiteral("-q"),
            QStringLiteral("90"),       jpegPath,
            QStringLiteral("-o"),       outputPath};
  }
  if (outputPath.endsWith(QLatin1String(".avif"))) {
    return {QStringLiteral("avifenc"), jpegPath, outputPath};
  }
  if (outputPath.endsWith(QLatin1String(".webp"))) {
    return {QStringLiteral("cwebp"),
            QStringLiteral("-quiet"),
            QStringLiteral("-metadata"),
            QStringLiteral("exif"),
            jpegPath,
            QStringLiteral("-o"),
            outputPath};
  }
  return {};
}

}  // namespace

QString MissingEncoders() {
  QStringList missing;
  for (const char* tool : {"heif-enc", "avifenc", "cwebp"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing << QString::fromLatin1(tool);
  }
  return missing.join(QLatin1Char(' '));
}

bool EncodeFromJpeg(const QString& jpegPath, const QString& outputPath) {
  QStringList command = EncoderCommand(jpegPath, outputPath);
  if (command.isEmpty()) return false;
  // takeFirst also removes the program name, leaving just the arguments in command.
  const QString program = QStandardPaths::findExecutable(command.takeFirst());
  if (program.isEmpty()) return false;
  QProcess encoder;
  encoder.setProcessChannelMode(QProcess::MergedChannels);
  encoder.start(program, command);
  // The wait also fails when the encoder did not start. A missing output file has size 0, so an
  // exit code of 0 alone is not enough.
  return encoder.waitForFinished(kEncoderTimeLimitMs) && encoder.exitStatus() == QProcess::NormalExit &&
         encoder.exitCode() == 0 && QFile(outputPath).size() > 0;
}

QByteArray Truncated(const QString& path, qsizetype count) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(count) : QByteArray();
}

}  // namespace fixtures
