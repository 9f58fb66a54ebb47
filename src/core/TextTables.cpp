/*
 * Holds two tables, the constants and the texts of one language, and serves their entries by
 * number. Loading reads a resource and parses it with ParseKeyedLines; the values stay scrambled
 * in memory, and each lookup unscrambles the one it returns. A failed load leaves a null table
 * whose lookups give empty strings, so check the result of a load before relying on GetText or
 * GetConst.
 */
#include "core/TextTables.h"

#include <memory>

#include <QFile>
#include <QStringDecoder>

#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextScrambleKey.h"
#include "core/ToolkitLanguage.h"
#include "core/colDynArray.h"

// The tables are compiled into this static library; their resource must be
// registered by hand, since nothing else refers to it.
static void RegisterTextTableResources() { Q_INIT_RESOURCE(texttables); }

namespace {

const QString kSeparator = QStringLiteral("|");

// A static inside the function is created on first use, so a lookup made during another file's
// static initialisation still finds a valid holder, empty until loaded.
std::unique_ptr<colDynArray>& ConstTable() {
  static std::unique_ptr<colDynArray> table;
  return table;
}

std::unique_ptr<colDynArray>& TextTable() {
  static std::unique_ptr<colDynArray> table;
  return table;
}

std::unique_ptr<colDynArray> ParseTable(const QString& resourceName) {
  const QString text = LoadTableResource(resourceName);
  return text.isEmpty() ? nullptr : ParseKeyedLines(text, kSeparator);
}

QString Lookup(const std::unique_ptr<colDynArray>& table, int id) {
  // Ids match by their decimal text, so 7 finds the key "7" but not "007". An unknown id yields an
  // empty entry, which unscrambles to an empty string.
  return table ? UnscrambleEntry(table->Item(QString::number(id))) : QString();
}

int HexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') {
    return u - u'0';
  }
  if (u >= u'A' && u <= u'F') {
    return u - u'A' + 10;
  }
  if (u >= u'a' && u <= u'f') {
    return u - u'a' + 10;
  }
  return -1;
}

}  // namespace

bool LoadConstTable() {
  ConstTable() = ParseTable(QStringLiteral("CONST"));
  return ConstTable() != nullptr;
}

bool LoadTextTable(int language) {
  UseToolkitLanguage(language);
  TextTable().reset();
  TextTable() = ParseTable(language == 2 ? QStringLiteral("FR") : QStringLiteral("EN"));
  return TextTable() != nullptr;
}

QString GetText(int id) { return Lookup(TextTable(), id); }

QString GetConst(int id) { return Lookup(ConstTable(), id); }

QString LoadTableResource(const QString& name) {
  // The comma expression registers the resources on the first call and yields true for the static,
  // so later calls skip it.
  static const bool registered = (RegisterTextTableResources(), true);
  Q_UNUSED(registered);
  QFile resource(QStringLiteral(":/text/") + name);
  if (!resource.open(QIODevice::ReadOnly)) {
    return {};
  }
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(resource.readAll());
  // The error state is known only after decoding. Broken UTF-8 gives no text at all, which makes
  // the table load fail instead of filling it with replacement characters.
  return decoder.hasError() ? QString() : text;
}

QString UnscrambleEntry(const QString& scrambled) {
  QByteArray bytes;
  bytes.reserve(scrambled.size() / 2 + 1);
  for (qsizetype i = 0; i < scrambled.size(); i += 2) {
    int byte = 0;
    for (qsizetype j = i; j < i + 2 && j < scrambled.size(); ++j) {
      const int digit = HexDigitValue(scrambled[j]);
      if (digit < 0) {
        return {};
      }
      byte = byte * 16 + digit;
    }
    // The digits "E6" make 230, and 230 combined with 0xA7 is 65, the letter A.
    bytes += static_cast<char>((byte ^ kTextScrambleKey) & 0xFF);
  }
  return QString::fromUtf8(bytes);
}

QString LanguageCode(int language) { return language == 2 ? QStringLiteral("fr") : QStringLiteral("en"); }

QString LocalizedFileName() {
  return GetConst(ConstId::ReadmeFileName).replace(QLatin1String("[0]"), LanguageCode(Settings.Language));
}
