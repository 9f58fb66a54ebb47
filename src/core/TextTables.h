#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The text tables: captions and messages per language (text N, GetText) and
// fixed values (constant N, GetConst). Both are built into the program as the
// resources ":/text/EN", ":/text/FR" and ":/text/CONST": one entry per line,
// "<decimal id>|<scrambled value>" ended by CR LF, the value as two hexadecimal
// digits per UTF-8 byte combined with kTextScrambleKey (app/TextScrambleKey.h).
// A value may hold the placeholders "[0]", "[1]" and the two characters
// backslash and "n" for a line break; ExpandText fills them in.

// Loads the constant table; false when the resource is missing or does not parse.
bool LoadConstTable();
// Clears the text table, then loads "FR" for language 2 and "EN" otherwise.
// The toolkit's own texts follow the language (UseToolkitLanguage); the result
// is the text table's alone.
bool LoadTextTable(int language);

// Entry N of the text table or constant table; empty when absent or not loaded.
QString GetText(int id);
QString GetConst(int id);

// The resource ":/text/<name>" as UTF-8 text; empty when it cannot be read.
QString LoadTableResource(const QString& name);

// Turns a scrambled value back into its text: each pair of hexadecimal digits
// (a last single digit alone) is one byte, combined with the key by exclusive-or;
// the bytes are UTF-8. A value that holds anything but hexadecimal digits gives
// the empty string.
QString UnscrambleEntry(const QString& scrambled);

// "fr" for language 2, "en" for any other.
QString LanguageCode(int language);
// Constant 3 with every "[0]" replaced by the active language's code.
QString LocalizedFileName();

// A byte count for display with the unit texts 9 to 12 and the user's decimal
// separator; "N/A" for a value that is null or not numeric.
QString FormatByteSize(const QVariant& value);
// "JPEG", "PNG", "GIF", "BMP", "TIFF", "HEIF", "AVIF", "WebP", "RAW" for the
// format codes 1 to 9, "Unknown" otherwise.
QString FormatName(int formatCode);

// Fills in a text for display: "[i]" becomes values[i] (a placeholder without a
// value stays as it is) and the two characters backslash and "n" become a line
// break. Inserted values are not expanded again.
QString ExpandText(const QString& text, const QStringList& values = {});
