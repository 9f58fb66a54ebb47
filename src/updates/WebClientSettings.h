#pragma once

#include <cstdint>

#include <QList>
#include <QSslCertificate>
#include <QString>

// Where the web client sends its requests. The addresses are kept without their
// scheme; an empty one stands for its constant (200 for the installer, 201 for
// the update check). Requests go to the secure or the plain port of the
// address's host. Extra trusted certificates join the system's certificate
// authorities for secure requests; only tests set them, for servers of their own.
// The limits keep a slow or hostile server from holding the program: a request
// that moves no data for StallTimeoutMs fails, and a text request (the update
// answer, a few lines) must end within TextDeadlineMs and stay within
// TextSizeLimit bytes.
struct WebClientSettings {
  // Whether secure requests are tried first: the answer of ProbeSecureTransport
  // (NetworkChecks.h), asked for by start-up each time it sets its globals.
  bool SecureTransportAvailable = false;
  QString UpdateCheckAddress;
  QString InstallerAddress;
  std::uint16_t SecurePort = 443;
  std::uint16_t PlainPort = 80;
  QList<QSslCertificate> ExtraTrustedCertificates;
  int StallTimeoutMs = 5000;
  int TextDeadlineMs = 5000;
  qint64 TextSizeLimit = 16 * 1024;
};

// The settings in use; the defaults until changed.
WebClientSettings& CurrentWebClientSettings();

// The address of the update check and of the installer download, each without
// its scheme.
QString UpdateCheckAddress();
QString InstallerAddress();
