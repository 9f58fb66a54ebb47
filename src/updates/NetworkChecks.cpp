/*
 * Answers whether a host, the network and TLS can be used, before a transfer is tried. Doubt about
 * the network counts as connected, while an exception in the TLS probe counts as no support.
 */
#include "updates/NetworkChecks.h"

#include <QHostAddress>
#include <QNetworkInformation>
#include <QSslSocket>
#include <QTcpSocket>

#include "updates/clsOSInfo.h"

QString HostOfAddress(const QString& address) {
  QString host = address;
  // The scheme goes first, because its own colon would otherwise end the host. After that
  // "host:8080/file" gives "host".
  const qsizetype scheme = host.indexOf(QStringLiteral("://"));
  if (scheme >= 0) host = host.mid(scheme + 3);
  host = host.section(QLatin1Char('/'), 0, 0);
  return host.section(QLatin1Char(':'), 0, 0);
}

bool IsHostReachable(const QString& address, std::uint16_t port, int timeoutMs) {
  const QString host = HostOfAddress(address);
  if (host.isEmpty()) return false;
  QTcpSocket socket;
  socket.connectToHost(host, port);
  const bool connected = socket.waitForConnected(timeoutMs);
  socket.abort();
  return connected;
}

bool IsInternetConnected() {
  if (QNetworkInformation::instance() == nullptr) {
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
  }
  const QNetworkInformation* information = QNetworkInformation::instance();
  // Local, site and unknown reachability pass as connected too, as does a missing backend.
  return information == nullptr || information->reachability() != QNetworkInformation::Reachability::Disconnected;
}

bool IsLoopbackHost(const QString& host) {
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  // Text that is no IP address gives a null address, so names other than localhost are not looked
  // up and return false.
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

// Number 0, which ClassifyWindowsVersion gives to versions it cannot place, counts as supported.
bool SystemSupportsSecureTransport(std::int32_t os) { return !((os >= 1 && os <= 9) || (os >= 101 && os <= 103)); }

bool ProbeSecureTransport() {
  try {
    return SystemSupportsSecureTransport(clsOSInfo::Instance().OS()) && QSslSocket::supportsSsl();
  } catch (...) {
    return false;
  }
}
