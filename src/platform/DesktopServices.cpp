/*
 * Passes requests to the desktop through D-Bus and QDesktopServices, behind one replaceable object
 * for the whole process. Showing a file tries the file manager's own interface first and falls
 * back to opening the folder. Installing swaps the owning pointer and hands the old object to the
 * caller, so references from CurrentDesktop last only as long as their owner.
 */
#include "platform/DesktopServices.h"

#include <utility>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace {

bool AskFileManagerToShow(const QString& path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage request = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  // ShowItems takes a list of URIs, not plain paths, and a startup id, left empty here.
  request << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  // Blocks the calling thread for up to 3 seconds; a timeout or an error comes back as a message
  // that is not a reply, which leads to the fallback.
  const QDBusMessage answer = bus.call(request, QDBus::Block, 3000);
  return answer.type() == QDBusMessage::ReplyMessage;
}

class RealDesktopServices : public DesktopServices {
 public:
  void ShowInFileManager(const QString& path) override {
    if (path.trimmed().isEmpty()) return;
    try {
      if (AskFileManagerToShow(path)) return;
      QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    } catch (...) {
      // A file manager that cannot be reached is not worth a message.
    }
  }

  bool OpenWebAddress(const QString& address) override { return QDesktopServices::openUrl(QUrl(address)); }
};

std::unique_ptr<DesktopServices>& Installed() {
  static std::unique_ptr<DesktopServices> services = std::make_unique<RealDesktopServices>();
  return services;
}

}  // namespace

RecordedDesktopServices& RecordedDesktopServices::Install() {
  auto services = std::make_unique<RecordedDesktopServices>();
  RecordedDesktopServices& installed = *services;
  InstallDesktopServices(std::move(services));
  return installed;
}

DesktopServices& CurrentDesktop() { return *Installed(); }

std::unique_ptr<DesktopServices> InstallDesktopServices(std::unique_ptr<DesktopServices> services) {
  if (!services) {
    services = std::make_unique<RealDesktopServices>();
  }
  return std::exchange(Installed(), std::move(services));
}
