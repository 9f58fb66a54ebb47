#pragma once

#include <cstdint>

#include <QString>

#include "metadata/ImageMetadata.h"

// The info file Helper hands back to Lumenstack: nine lines of a lower-case key,
// "|" and a value, each ended by CR LF, in UTF-8:
//   width|, height|   displayed size in pixels
//   size|             file size in bytes
//   taken|            date taken as regional date-time text (shared/LocaleDates.h)
//   make|, model|     camera make and model, kept inside their line and field
//   lat|, lon|, alt|  position with six, six and one decimals and "." as the
//                     decimal separator whatever the regional settings; all three
//                     empty without a position

// make| and model| values: every "|" becomes a blank, CR and LF are removed.
QString CleanInfoValue(const QString& value);

// A number with exactly that many decimals, "." as separator, leading "-" when negative.
QString FormatInfoNumber(double value, int decimals);

// The nine lines for those values and the metadata's make, model and position.
QString BuildInfoText(std::int32_t width, std::int32_t height, std::int64_t size, double dateTaken,
                      const ImageInfo& info);

// Writes the info file; false (after a debug report) when it cannot be written.
bool WriteInfoFile(const QString& path, std::int32_t width, std::int32_t height, std::int64_t size, double dateTaken,
                   const ImageInfo& info);

// Writes the text as UTF-8 into a new file readable by its owner only (see
// OutputFile.h); false, and no file left, on failure.
bool WriteTextFile(const QString& path, const QString& text);
