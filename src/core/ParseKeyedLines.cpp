/*
 * Parses key and value tokens into a list, treating each CR LF as one more separator so that a
 * flat token list can be walked in pairs. A repeated key or a key without a value discards the
 * whole result and gives null.
 */
#include "core/colDynArray.h"

namespace {

bool IsBlankOrComment(const QString& trimmedToken) {
  return trimmedToken.isEmpty() || trimmedToken.startsWith(QLatin1String("//"));
}

}  // namespace

std::unique_ptr<colDynArray> ParseKeyedLines(const QString& text, const QString& separator) {
  if (separator.isEmpty()) {
    return nullptr;
  }
  QString joined = text;
  joined.replace(QLatin1String("\r\n"), separator);
  const QStringList tokens = joined.split(separator);
  const qsizetype last = tokens.size() - 1;
  if (last < 2) {
    return nullptr;
  }
  auto list = std::make_unique<colDynArray>();
  qsizetype index = 0;
  while (index <= last) {
    const QString token = tokens[index].trimmed();
    if (IsBlankOrComment(token)) {
      ++index;
      continue;
    }
    const QString key = token.toLower();
    if (index + 1 > last || list->Exists(key)) {
      return nullptr;
    }
    list->Add(key, tokens[index + 1]);
    // For "1|A2" plus CR LF the tokens are "1", "A2" and "": after the pair only the empty token
    // is left, so the walk ends.
    if (last - (index + 1) < 2) {
      break;
    }
    index += 2;
  }
  return list;
}
