#pragma once

#include <QString>

// The one place where Helper chooses, by a file's format, what makes its
// thumbnail. The lean Helper program decodes what it can itself and hands any
// other file to the picture program (CompanionPrograms.h), which holds the decoders
// that need the picture toolkit; neither loads anything for a format before a
// file of that format comes. In the picture program the decoder modules of the
// added formats (shared/AddedFormats.h, helper/AddedFormatDecoding.h) come
// first, and these choices stand where they give nothing. A new decoder adds
// its choice here.
enum class ThumbnailDecoder {
  // ".jpg", ".jpeg": libjpeg-turbo in Helper itself (JpegCodec.h), the picture
  // toolkit when that cannot read the file.
  LeanJpeg,
  // Camera raw and HEIF files: the JPEG preview embedded in the file first,
  // then the picture toolkit.
  EmbeddedPreviewFirst,
  // ".webp": nothing decodes it; the labelled placeholder stands in.
  None,
  // Any other file, or one without an extension: the picture toolkit, which
  // also probes the content, then the embedded preview.
  PictureToolkit,
};

// The decoder for the file, from its extension in any case.
ThumbnailDecoder ChooseThumbnailDecoder(const QString& path);
