/*
 * Makes a short-lived elliptic-curve certificate and its key by running openssl, then reads both
 * PEM files back into Qt objects. The first call of LoopbackCertificate does the work, and later
 * calls share its result, even when that result is null.
 */
#include "TestCertificate.h"

#include <QFile>
#include <QProcess>

#include "TestEnvironment.h"

namespace {

TestCertificate MakeCertificate() {
  const QString folder = testenv::MakeDir(QStringLiteral("tls"));
  const QString certificatePath = folder + QStringLiteral("/cert.pem");
  const QString keyPath = folder + QStringLiteral("/key.pem");
  QProcess openssl;
  // -nodes leaves the key without a passphrase, so it can be read back as it is. The
  // subjectAltName entry is needed because clients match the IP address of the host against it.
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath, QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
  // waitForFinished is also false when the command could not be started, so a missing openssl ends
  // here too.
  if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) return TestCertificate();
  QFile certificateFile(certificatePath);
  QFile keyFile(keyPath);
  if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return TestCertificate();
  return {QSslCertificate(certificateFile.readAll(), QSsl::Pem), QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem)};
}

}  // namespace

const TestCertificate& LoopbackCertificate() {
  static const TestCertificate certificate = MakeCertificate();
  return certificate;
}
