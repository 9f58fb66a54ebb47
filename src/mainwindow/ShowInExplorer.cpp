/*
 * Asks the desktop's file manager over D-Bus to select a file, and opens the file's folder when
 * that request gets no proper reply.
 */
#include "mainwindow/ShowInExplorer.h"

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
  request << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  // Blocks the caller for up to 3000 ms. A timeout or an error comes back as a message of another
  // type than ReplyMessage, which sends ShowInExplorer on to the folder.
  const QDBusMessage answer = bus.call(request, QDBus::Block, 3000);
  return answer.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

void ShowInExplorer(const QString& path) {
  if (path.trimmed().isEmpty()) return;
  try {
    if (AskFileManagerToShow(path)) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
  } catch (...) {
    // A file manager that cannot be reached is not worth a message.
  }
}
