/*
 * Encodes a picture through the JPEG plugin's own handler and falls back to QImageWriter when the
 * plugin or handler is unavailable.
 */
#include "helper/JpegWriter.h"

#include <memory>

#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageWriter>
#include <QPluginLoader>

namespace {

// Qt's JPEG plugin, loaded once; none when it cannot be found by name.
QImageIOPlugin* JpegPlugin() {
  static QImageIOPlugin* const plugin = [] {
    QPluginLoader loader(QStringLiteral("imageformats/libqjpeg"));
    // Destroying the loader does not unload the library, so the cached pointer outlives it.
    return qobject_cast<QImageIOPlugin*>(loader.instance());
  }();
  return plugin;
}

}  // namespace

bool WriteJpeg(const QImage& picture, QIODevice& device, int quality) {
  if (QImageIOPlugin* plugin = JpegPlugin()) {
    const std::unique_ptr<QImageIOHandler> handler(plugin->create(&device, "jpeg"));
    if (handler) {
      handler->setOption(QImageIOHandler::Quality, quality);
      // A failed write is final, as the device may already hold part of the data.
      return handler->write(picture);
    }
  }
  QImageWriter writer(&device, "jpeg");
  writer.setQuality(quality);
  return writer.write(picture);
}
