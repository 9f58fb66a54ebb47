/*
 * Maps a path to a decoder by its extension alone, without opening the file, so a misnamed file is
 * still sent by its name.
 */
#include "helper/ThumbnailDecoders.h"

#include <QSet>

#include "shared/PathParts.h"

ThumbnailDecoder ChooseThumbnailDecoder(const QString& path) {
  // Built once, on the first call. Entries must be in lower case, as the extension is lowered
  // before the lookup.
  static const QSet<QString> kPreviewFirst = {QStringLiteral("cr2"),  QStringLiteral("cr3"), QStringLiteral("nef"),
                                              QStringLiteral("arw"),  QStringLiteral("dng"), QStringLiteral("orf"),
                                              QStringLiteral("rw2"),  QStringLiteral("pef"), QStringLiteral("srw"),
                                              QStringLiteral("heic"), QStringLiteral("heif")};
  const QString extension = ExtensionPart(path).toLower();
  if (extension == QStringLiteral("jpg") || extension == QStringLiteral("jpeg")) {
    return ThumbnailDecoder::LeanJpeg;
  }
  // None makes LoadImageFile return a null picture without trying the toolkit or an embedded
  // preview.
  if (extension == QStringLiteral("webp")) {
    return ThumbnailDecoder::None;
  }
  if (kPreviewFirst.contains(extension)) {
    return ThumbnailDecoder::EmbeddedPreviewFirst;
  }
  return ThumbnailDecoder::PictureToolkit;
}
