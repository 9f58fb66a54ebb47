/*
 * Reads icons, pictures and texts built into the program through Qt resource paths. The resources
 * are registered before each read, and a failed read yields empty bytes, which become a null
 * picture or an empty text.
 */
#include "about/AboutResources.h"

#include <QFile>

#include "core/TextTables.h"

// Kept outside the namespace below, because Q_INIT_RESOURCE declares a function that has to be
// global.
static void InitAboutResources() { Q_INIT_RESOURCE(AboutResources); }

namespace {

QByteArray ReadResource(const QString& path) {
  InitAboutResources();
  QFile resource(path);
  if (!resource.open(QIODevice::ReadOnly)) return {};
  return resource.readAll();
}

}  // namespace

QIcon LoadAppIcon() {
  InitAboutResources();
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 256}) {
    icon.addFile(QStringLiteral(":/icon/APP/%1").arg(size), QSize(size, size));
  }
  return icon;
}

QImage LoadAboutPicture(const QString& name) {
  const QByteArray bytes = ReadResource(QStringLiteral(":/image/") + name.toUpper());
  return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

QString LoadAboutText(int language) {
  return QString::fromUtf8(ReadResource(QStringLiteral(":/about/") + LanguageCode(language).toUpper()));
}
