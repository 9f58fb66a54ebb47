/*
 * Splits "/"-separated paths as plain text, without touching the file system. InnerLastIndex
 * serves the name, folder and extension functions, and StripExtension builds on ExtensionPart.
 */
#include "shared/PathParts.h"

namespace {

// Position of the last occurrence of mark when it exists and is not the last
// character, else -1.
qsizetype InnerLastIndex(const QString& path, QChar mark) {
  const qsizetype position = path.lastIndexOf(mark);
  // A mark at the very end has nothing after it and counts as absent, so "a/b/" has neither a name
  // part nor a folder part.
  return position >= 0 && position < path.size() - 1 ? position : -1;
}

}  // namespace

QString FileNamePart(const QString& path) {
  const qsizetype slash = InnerLastIndex(path, QLatin1Char('/'));
  return slash < 0 ? QString() : path.mid(slash + 1);
}

QString FolderPart(const QString& path, bool addSeparator) {
  const qsizetype slash = InnerLastIndex(path, QLatin1Char('/'));
  QString folder = slash < 0 ? QString() : path.left(slash);
  if (addSeparator) {
    AddTrailingBackslash(folder);
  }
  return folder;
}

QString ExtensionPart(const QString& path) {
  // A "." in a folder name is no extension: it must lie in the file name.
  const qsizetype dot = InnerLastIndex(path, QLatin1Char('.'));
  return dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')) ? QString() : path.mid(dot + 1);
}

QString StripExtension(const QString& path) {
  const QString extension = ExtensionPart(path);
  // The extra 1 removes the dot: "a/b.tar.gz" gives "a/b.tar".
  return extension.isEmpty() ? path : path.left(path.size() - extension.size() - 1);
}

void AddTrailingBackslash(QString& text) {
  if (!text.endsWith(QLatin1Char('/'))) {
    text += QLatin1Char('/');
  }
}

QString TrimTrailingNulls(const QString& text) {
  qsizetype length = text.size();
  // Stops at one character, so a text of nothing but nulls keeps one of them.
  while (length > 1 && text.at(length - 1) == QChar(0)) {
    --length;
  }
  return text.left(length);
}

QString PathRoot(const QString& path) {
  // A drive prefix: "c:/x" gives "C:".
  if (path.size() >= 3 && path.mid(1, 2) == QLatin1String(":/")) {
    return path.left(2).toUpper();
  }
  if (path.startsWith(QLatin1String("//")) && path.size() > 2 && path.at(2) != QLatin1Char('/')) {
    // The search starts after the two leading slashes, so "//srv/share" gives "//SRV"; without a
    // further slash the whole path is the root.
    const qsizetype end = path.indexOf(QLatin1Char('/'), 2);
    return (end < 0 ? path : path.left(end)).toUpper();
  }
  return QString();
}
