/*
 * Builds the label and value texts of one file row from its fields, the text tables and the user's
 * locale.
 */
#include "browse/PropertyRows.h"

#include <optional>

#include <QLocale>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"
#include "shared/AddedFormats.h"
#include "shared/LocaleDates.h"

namespace {

// A number in the user's default form; empty text for none.
QString NumberText(const std::optional<double>& value) {
  // Only a missing value is blank; a longitude of 0 is a real place and shows as "0".
  if (!value) return QString();
  // Without group separators 1234.5 reads "1234.5" in US English and "1234,5" in German. The
  // shortest form uses just the digits needed to read back the same double.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(*value, 'g', QLocale::FloatingPointShortest);
}

// The format's name; a camera RAW file adds its kind, told by its extension.
QString FormatText(const clsRowFile& file) {
  // With format name "RAW" and kind "NEF" the text is "RAW (NEF)"; an empty kind leaves the name
  // alone.
  const QString rawKind = file.Format == kFormatRaw ? RawKindOf(file.Name) : QString();
  return rawKind.isEmpty() ? FormatName(file.Format) : FormatName(file.Format) + QStringLiteral(" (") + rawKind + u')';
}

}  // namespace

// Labels are fetched on each call, so rows built after a language change carry the new captions.
std::vector<PropertyRow> PropertyRowsOf(const clsRowFile& file) {
  return {
      {GetText(TextId::NameProperty), file.Name},
      {GetText(TextId::FolderProperty), file.Path},
      {GetText(TextId::FormatProperty), FormatText(file)},
      {GetText(TextId::SizeProperty), FormatByteSize(file.Size)},
      {GetText(TextId::DimensionsProperty), QStringLiteral("%1x%2").arg(file.Width).arg(file.Height)},
      {GetText(TextId::DateTakenProperty), DateToLocaleText(file.DateTaken)},
      {GetText(TextId::CameraMakeProperty), file.Make},
      {GetText(TextId::CameraModelProperty), file.Model},
      {GetText(TextId::LongitudeProperty), NumberText(file.Longitude)},
      {GetText(TextId::LatitudeProperty), NumberText(file.Latitude)},
      {GetText(TextId::AltitudeProperty), NumberText(file.Altitude)},
  };
}
