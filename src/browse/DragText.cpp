/*
 * Writes and reads the text that carries dragged library files, a source number and file ids as in
 * "7|12,15", and marks the drag data with the identity of its library. The readers accept damaged
 * text and drop what they cannot use, while IsDragOfLibrary tells whether a drag belongs to the
 * given library.
 */
#include "browse/DragText.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMimeData>
#include <QStringList>

namespace {

constexpr QChar kSourceSeparator = QLatin1Char('|');
constexpr QChar kIdSeparator = QLatin1Char(',');

// The leading decimal digits of a text as a number; 0 when there are none or
// they do not fit.
std::uint64_t LeadingNumber(QStringView text) {
  // Only ASCII digits count: "12ab" gives 12, "ab" gives 0, and so does a number too large for 64
  // bits.
  qsizetype digits = 0;
  while (digits < text.size() && text[digits].isDigit() && text[digits].unicode() < 128) ++digits;
  bool numeric = false;
  const std::uint64_t value = text.left(digits).toULongLong(&numeric);
  return numeric ? value : 0;
}

}  // namespace

QString MakeDragText(std::uint64_t source, const std::vector<std::int32_t>& fileIds) {
  QStringList ids;
  ids.reserve(static_cast<qsizetype>(fileIds.size()));
  for (const std::int32_t id : fileIds) ids << QString::number(id);
  // An empty list leaves the separator at the end, as in "7|", which both id readers take as no
  // file.
  return QString::number(source) + kSourceSeparator + ids.join(kIdSeparator);
}

// True means only that a separator was found; an unreadable number still gives source 0. Without a
// separator, source is left untouched.
bool ReadDragSource(const QString& text, std::uint64_t& source) {
  const qsizetype separator = text.indexOf(kSourceSeparator);
  if (separator < 0) return false;
  source = LeadingNumber(QStringView(text).left(separator).trimmed());
  return true;
}

std::vector<std::int32_t> ReadDragFileIds(const QString& text) {
  std::vector<std::int32_t> ids;
  const qsizetype separator = text.indexOf(kSourceSeparator);
  if (separator < 0) return ids;
  for (const QStringView part : QStringView(text).mid(separator + 1).split(kIdSeparator)) {
    bool numeric = false;
    const std::int32_t id = part.trimmed().toInt(&numeric);
    // Unusable parts are skipped one by one: "7|12,x,-3,15" gives 12 and 15. Order and duplicates
    // are kept.
    if (numeric && id > 0) ids.push_back(id);
  }
  return ids;
}

std::int32_t ReadSingleDragFileId(const QString& text) {
  const qsizetype separator = text.indexOf(kSourceSeparator);
  if (separator < 0) return 0;
  const QStringView ids = QStringView(text).mid(separator + 1);
  // Any comma means no single file, so "7|12," gives 0 here although ReadDragFileIds finds 12 in
  // it.
  if (ids.isEmpty() || ids.contains(kIdSeparator)) return 0;
  bool numeric = false;
  const std::int32_t id = ids.trimmed().toInt(&numeric);
  return numeric && id > 0 ? id : 0;
}

QByteArray LibraryDragIdentity(const QString& libraryPath) {
  const QFileInfo file(libraryPath);
  // Resolves symbolic links, so two routes to one file give the same identity. It is empty for a
  // file that does not exist, and the absolute path then stands in.
  const QString canonical = file.canonicalFilePath();
  const QString path = canonical.isEmpty() ? file.absoluteFilePath() : canonical;
  return QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
}

void SetLibraryDragData(QMimeData& data, const QString& text, const QString& libraryPath) {
  data.setText(text);
  data.setData(QLatin1String(kLibraryDragFormat), LibraryDragIdentity(libraryPath));
}

// Needs both the text and the identity, so plain text dragged from elsewhere is refused even when
// it looks like "7|12".
bool IsDragOfLibrary(const QMimeData& data, const QString& libraryPath) {
  return data.hasText() && data.hasFormat(QLatin1String(kLibraryDragFormat)) &&
         data.data(QLatin1String(kLibraryDragFormat)) == LibraryDragIdentity(libraryPath);
}
