/*
 * Builds the file patterns of the image formats enabled in the settings, and the open dialog's
 * type list from them. One table pairs each format's text with its patterns, and its positions
 * match those of Settings.ImportFormats. Lists are passed on separated by semicolons;
 * DialogFilterText rewrites them into the blank-separated form the dialog reads, using
 * SplitPatterns to clean them.
 */
#include "import/ImportPatterns.h"

#include <array>

#include <QStringList>

#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

struct FormatPatterns {
  int Text;
  const char* Patterns;
};

// Format 1 to 9, in this order.
const std::array<FormatPatterns, kImportFormatCount> kFormats{{
    {TextId::JpegImages, "*.jpg;*.jpeg"},
    {TextId::PngImages, "*.png"},
    {TextId::GifImages, "*.gif"},
    {TextId::BmpImages, "*.bmp"},
    {TextId::TiffImages, "*.tif;*.tiff"},
    {TextId::HeifImages, "*.heic;*.heif;*.hif"},
    {TextId::AvifImages, "*.avif"},
    {TextId::WebpImages, "*.webp"},
    {TextId::RawImages, "*.dng;*.cr2;*.cr3;*.nef;*.nrw;*.arw;*.orf;*.rw2;*.raf;*.pef;*.srw"},
}};

// The index counts from 0, so format 1 (JPEG) is entry 0; reordering the table would switch the
// wrong formats on and off.
bool FormatEnabled(std::size_t index) { return Settings.ImportFormats[index]; }

}  // namespace

QString BuildImportPatterns() {
  QString patterns;
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (FormatEnabled(i)) {
      // The closing semicolon lets the groups run together; SplitPatterns later drops the empty
      // item it leaves at the end.
      patterns += QLatin1String(kFormats[i].Patterns) + QLatin1Char(';');
    }
  }
  return patterns;
}

std::vector<FilterPair> BuildOpenDialogFilter() {
  // This entry is present even with no format enabled, and its pattern is then empty.
  std::vector<FilterPair> filter{{GetText(TextId::AllSupportedImages), BuildImportPatterns()}};
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (FormatEnabled(i)) {
      const QString pattern = QLatin1String(kFormats[i].Patterns);
      filter.push_back({GetText(kFormats[i].Text) + QStringLiteral(" (") + pattern + QLatin1Char(')'), pattern});
    }
  }
  return filter;
}

QString DialogFilterText(const std::vector<FilterPair>& filter) {
  QStringList entries;
  for (const FilterPair& pair : filter) {
    const QString patterns = SplitPatterns(pair.Pattern).join(QLatin1Char(' '));
    QString description = pair.Description;
    // "JPEG images (*.jpg;*.jpeg)" names its patterns already; the dialog reads them blank-separated.
    const qsizetype open = description.lastIndexOf(QStringLiteral(" ("));
    // Cutting at the last " (" keeps earlier brackets in a description. "JPEG images
    // (*.jpg;*.jpeg)" is cut to "JPEG images" and ends up as "JPEG images (*.jpg *.jpeg)".
    if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
      description.truncate(open);
    }
    entries << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

QStringList SplitPatterns(const QString& patterns) {
  QStringList items;
  for (const QString& item : patterns.split(QLatin1Char(';'))) {
    const QString pattern = item.trimmed();
    if (!pattern.isEmpty()) {
      items << pattern;
    }
  }
  return items;
}
