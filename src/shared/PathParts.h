#pragma once

#include <QString>

// Path rules shared by both programs. The separator is "/"; each rule looks at
// the last separator (or the last ".") and gives up with an empty text when that
// character is missing or ends the path.

// The text after the last "/", or empty when there is none or it is the last character.
QString FileNamePart(const QString& path);

// The text before the last "/" under the same conditions as FileNamePart (else
// empty), with AddTrailingBackslash applied when addSeparator is true.
QString FolderPart(const QString& path, bool addSeparator = false);

// The text after the last ".", or empty when there is none, it is the last
// character or it lies in a folder name (before the last "/").
QString ExtensionPart(const QString& path);

// The path without "." and its ExtensionPart, or the path itself when that is empty.
QString StripExtension(const QString& path);

// Appends "/" unless the text already ends in one; an empty text becomes "/".
void AddTrailingBackslash(QString& text);

// Removes NUL characters from the end while the text is longer than one character.
QString TrimTrailingNulls(const QString& text);

// The root a path lies on: "X:" (upper-cased) for a path beginning with a
// drive letter, a colon and "/"; for a network path "//server/share/..." the
// text before the separator after the server's name, upper-cased ("//SERVER");
// empty for any other path.
QString PathRoot(const QString& path);
