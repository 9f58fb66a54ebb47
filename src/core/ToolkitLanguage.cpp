/*
 * Swaps the Qt translator for the program's language. The static pointer owns the installed one,
 * because installTranslator does not take ownership, and it is removed from the application before
 * it is destroyed.
 */
#include "core/ToolkitLanguage.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

std::unique_ptr<QTranslator>& InstalledCatalogue() {
  static std::unique_ptr<QTranslator> catalogue;
  return catalogue;
}

}  // namespace

bool UseToolkitLanguage(int language) {
  if (QCoreApplication::instance() == nullptr) return false;
  std::unique_ptr<QTranslator>& installed = InstalledCatalogue();
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  if (language != 2) return true;
  auto catalogue = std::make_unique<QTranslator>();
  if (!catalogue->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(catalogue.get())) {
    return false;
  }
  // Reached only after loading and installing succeed; on failure the local pointer frees the
  // translator and the holder stays empty.
  installed = std::move(catalogue);
  return true;
}
