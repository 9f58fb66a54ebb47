/*
 * Turns store text into keys and values in memory, and back into text. Parse splits the text into
 * lines, ParseLine checks and decodes them, and the result goes through AddKey or SetValue, the
 * same calls that change the contents later. Serialize walks the keys in order and escapes their
 * fields so that DecodeField can read them back. Lookups scan the key list and compare through
 * SameName, so names differing only in letter case share one entry.
 */
#include "platform/RegistryFormat.h"

#include <optional>

#include <QList>
#include <QStringDecoder>

namespace {

constexpr char kFieldSeparator = '|';
const QByteArray kKeyTag = QByteArrayLiteral("key");
const QByteArray kStringTag = QByteArrayLiteral("string");
const QByteArray kNumberTag = QByteArrayLiteral("number");

bool SameName(const QString& a, const QString& b) { return a.toCaseFolded() == b.toCaseFolded(); }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

// Bytes of 0x80 and above pass through, so multi-byte UTF-8 characters stay as they are; as a
// negative signed char they would count as below 0x20. The percent sign is escaped too, or the
// text "%41" would come back as "A".
bool MustEscape(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '%' || byte == kFieldSeparator; }

QByteArray EncodeField(const QString& field) {
  static const char kHex[] = "0123456789ABCDEF";
  QByteArray encoded;
  for (const char c : field.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (MustEscape(byte)) {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::optional<QString> DecodeField(const QByteArray& field) {
  QByteArray bytes;
  for (qsizetype i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte != '%') {
      if (byte < 0x20) {
        return std::nullopt;
      }
      bytes += field[i];
      continue;
    }
    // Both digits must lie inside the field, and the second is looked at only when the first is
    // valid. For "%7C" high is 7 and low is 12, giving 7 * 16 + 12 = 124, the separator itself.
    const int high = i + 2 < field.size() ? HexDigitValue(field[i + 1]) : -1;
    const int low = high >= 0 ? HexDigitValue(field[i + 2]) : -1;
    if (low < 0) {
      return std::nullopt;
    }
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Decoding waits until all bytes are gathered, since one character may be spread over several
  // escapes. Stateless makes a sequence cut off at the end an error instead of input held for a
  // next call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    return std::nullopt;
  }
  return text;
}

std::optional<std::int32_t> ParseNumber(const QString& text) {
  bool ok = false;
  const int number = text.toInt(&ok, 10);
  // toInt skips surrounding white space and fails outside the int range; the trimmed comparison
  // turns " 5" away as well.
  if (!ok || text.trimmed() != text) {
    return std::nullopt;
  }
  return number;
}

// One parsed line: the key path, and the value when it is a value line.
struct ParsedLine {
  QString KeyPath;
  std::optional<RegistryContents::Value> Value;
};

std::optional<ParsedLine> ParseLine(const QByteArray& line) {
  const QList<QByteArray> raw = line.split(kFieldSeparator);
  std::vector<QString> fields;
  for (qsizetype i = 1; i < raw.size(); ++i) {
    std::optional<QString> field = DecodeField(raw[i]);
    if (!field) {
      return std::nullopt;
    }
    fields.push_back(*field);
  }
  const QByteArray& tag = raw.front();
  if (fields.empty() || !RegistryContents::IsValidKeyPath(fields[0])) {
    return std::nullopt;
  }
  if (tag == kKeyTag && fields.size() == 1) {
    return ParsedLine{fields[0], std::nullopt};
  }
  // The tag is not in fields, so a value line has its path, name and data at 0, 1 and 2. The data
  // of a string may be empty, the name may not.
  if (fields.size() != 3 || fields[1].isEmpty()) {
    return std::nullopt;
  }
  if (tag == kStringTag) {
    return ParsedLine{fields[0], RegistryContents::Value{fields[1], RegistryValue::FromText(fields[2])}};
  }
  if (tag == kNumberTag) {
    const std::optional<std::int32_t> number = ParseNumber(fields[2]);
    if (!number) {
      return std::nullopt;
    }
    return ParsedLine{fields[0], RegistryContents::Value{fields[1], RegistryValue::FromNumber(*number)}};
  }
  return std::nullopt;
}

QByteArray ValueLine(const QString& keyPath, const RegistryContents::Value& value) {
  const bool isNumber = value.Data.Type == RegValueType::Number;
  const QString data = isNumber ? QString::number(value.Data.Number) : value.Data.Text;
  return (isNumber ? kNumberTag : kStringTag) + kFieldSeparator + EncodeField(keyPath) + kFieldSeparator +
         EncodeField(value.Name) + kFieldSeparator + EncodeField(data) + '\n';
}

}  // namespace

RegistryContents RegistryContents::Parse(const QByteArray& text) {
  RegistryContents contents;
  QList<QByteArray> lines = text.split('\n');
  lines.removeLast();  // empty after a final line feed, or a cut-off last line
  for (QByteArray& line : lines) {
    // Accepts CRLF line ends. A carriage return belonging to a field is written as %0D, so no data
    // is lost here.
    if (line.endsWith('\r')) {
      line.chop(1);
    }
    if (line.isEmpty() || line.startsWith('#')) {
      continue;
    }
    const std::optional<ParsedLine> parsed = ParseLine(line);
    if (!parsed) {
      continue;
    }
    if (parsed->Value) {
      contents.SetValue(parsed->KeyPath, parsed->Value->Name, parsed->Value->Data);
    } else {
      contents.AddKey(parsed->KeyPath);
    }
  }
  return contents;
}

// Lines that Parse skipped, comments included, are not in keys_ and so do not come back.
QByteArray RegistryContents::Serialize() const {
  QByteArray text = QByteArrayLiteral("# Lumenstack settings store (format described in RegistryStore.h)\n");
  for (const Key& key : keys_) {
    text += kKeyTag + kFieldSeparator + EncodeField(key.Path) + '\n';
    for (const Value& value : key.Values) {
      text += ValueLine(key.Path, value);
    }
  }
  return text;
}

bool RegistryContents::IsValidKeyPath(const QString& keyPath) {
  if (keyPath.isEmpty()) {
    return false;
  }
  const QStringList parts = keyPath.split(QLatin1Char('\\'));
  for (const QString& part : parts) {
    if (part.isEmpty()) {
      return false;
    }
  }
  return true;
}

bool RegistryContents::HasKey(const QString& keyPath) const { return FindKey(keyPath) != nullptr; }

void RegistryContents::AddKey(const QString& keyPath) {
  const QStringList parts = keyPath.split(QLatin1Char('\\'));
  // For A\B\C this tries A, then A\B, then A\B\C, so a parent comes before its children in keys_.
  for (qsizetype count = 1; count <= parts.size(); ++count) {
    const QString path = parts.first(count).join(QLatin1Char('\\'));
    if (!HasKey(path)) {
      keys_.push_back(Key{path, {}});
    }
  }
}

// The pointer leads into keys_ and holds only until the contents change or go away.
const RegistryValue* RegistryContents::FindValue(const QString& keyPath, const QString& valueName) const {
  const Key* key = FindKey(keyPath);
  if (key == nullptr) {
    return nullptr;
  }
  for (const Value& value : key->Values) {
    if (SameName(value.Name, valueName)) {
      return &value.Data;
    }
  }
  return nullptr;
}

void RegistryContents::SetValue(const QString& keyPath, const QString& valueName, const RegistryValue& data) {
  AddKey(keyPath);
  // Looked up only after AddKey, whose push_back may move the keys; not null, as AddKey has made
  // the full path exist.
  Key* key = FindKey(keyPath);
  for (Value& value : key->Values) {
    if (SameName(value.Name, valueName)) {
      value.Data = data;
      return;
    }
  }
  key->Values.push_back(Value{valueName, data});
}

RegistryContents::Key* RegistryContents::FindKey(const QString& keyPath) {
  return const_cast<Key*>(std::as_const(*this).FindKey(keyPath));
}

const RegistryContents::Key* RegistryContents::FindKey(const QString& keyPath) const {
  for (const Key& key : keys_) {
    if (SameName(key.Path, keyPath)) {
      return &key;
    }
  }
  return nullptr;
}
