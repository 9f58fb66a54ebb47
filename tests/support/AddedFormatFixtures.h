#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files of the added formats, made at test time by the encoders Debian carries
// (heif-enc, avifenc, cwebp; scripts/install-deps installs them) from a JPEG,
// whose EXIF block each of them carries over into its container.
namespace fixtures {

// The encoders that are not installed, blank-separated; empty when all are.
QString MissingEncoders();

// Encodes the JPEG file into a file of the kind the extension of output names
// (.heic, .avif or .webp); false when the encoder is missing or fails.
bool EncodeFromJpeg(const QString& jpegPath, const QString& outputPath);

// The first bytes of a file (at most count): a damaged copy of a real file.
QByteArray Truncated(const QString& path, qsizetype count);

}  // namespace fixtures
