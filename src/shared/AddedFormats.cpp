#include "shared/AddedFormats.h"

#include <array>

#include "shared/PathParts.h"

namespace {

struct RawKind {
  const char* Extension;
  const char* Name;
};

constexpr std::array<RawKind, 11> kRawKinds{{
    {"dng", "DNG"},
    {"cr2", "Canon CR2"},
    {"cr3", "Canon CR3"},
    {"nef", "Nikon NEF"},
    {"nrw", "Nikon NRW"},
    {"arw", "Sony ARW"},
    {"orf", "Olympus ORF"},
    {"rw2", "Panasonic RW2"},
    {"raf", "Fujifilm RAF"},
    {"pef", "Pentax PEF"},
    {"srw", "Samsung SRW"},
}};

QString LowerExtension(const QString& path) { return ExtensionPart(path).toLower(); }

}  // namespace

AddedFormat AddedFormatOf(const QString& path) {
  const QString extension = LowerExtension(path);
  if (extension == QLatin1String("heic") || extension == QLatin1String("heif") || extension == QLatin1String("hif")) {
    return AddedFormat::Heif;
  }
  if (extension == QLatin1String("avif")) return AddedFormat::Avif;
  if (extension == QLatin1String("webp")) return AddedFormat::Webp;
  return RawKindOf(path).isEmpty() ? AddedFormat::None : AddedFormat::Raw;
}

QString RawKindOf(const QString& path) {
  const QString extension = LowerExtension(path);
  for (const RawKind& kind : kRawKinds) {
    if (extension == QLatin1String(kind.Extension)) return QString::fromLatin1(kind.Name);
  }
  return QString();
}
