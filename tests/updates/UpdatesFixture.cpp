#include "UpdatesFixture.h"

#include <QDir>

#include "TestCertificate.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/DesktopServices.h"
#include "platform/ProcessStarter.h"
#include "shared/FileUtilities.h"
#include "updates/WebClientSettings.h"

void UpdatesTest::SetUp() {
  AppTest::SetUp();
  AppState = AppStateData{};
  savedTempFolder_ = qgetenv("TMPDIR");
  qputenv("TMPDIR", testenv::MakeDir(QStringLiteral("tmp")).toLocal8Bit());
  processes_ = &ScriptedProcesses::Install();
  desktop_ = &RecordedDesktopServices::Install();
  const TestCertificate& certificate = LoopbackCertificate();
  ASSERT_FALSE(certificate.Certificate.isNull()) << "the openssl command could not make a certificate";
  plain_ = std::make_unique<TestWebServer>();
  secure_ = std::make_unique<TestWebServer>(&certificate);
  ASSERT_TRUE(plain_->Start());
  ASSERT_TRUE(secure_->Start());
  WebClientSettings& settings = CurrentWebClientSettings();
  settings.SecureTransportAvailable = true;
  settings.UpdateCheckAddress = QStringLiteral("127.0.0.1") + kAnswerPath;
  settings.InstallerAddress = QStringLiteral("127.0.0.1") + kInstallerPath;
  settings.PlainPort = plain_->Port();
  settings.SecurePort = secure_->Port();
  settings.ExtraTrustedCertificates = {certificate.Certificate};
}

void UpdatesTest::TearDown() {
  CurrentWebClientSettings() = WebClientSettings{};
  secure_.reset();
  plain_.reset();
  InstallDesktopServices(nullptr);
  InstallProcessStarter(nullptr);
  AppState = AppStateData{};
  qputenv("TMPDIR", savedTempFolder_);
  AppTest::TearDown();
}

void UpdatesTest::ServeEverywhere(const QString& path, const ServedAnswer& answer) {
  plain_->Serve(path, answer);
  secure_->Serve(path, answer);
}

QByteArray UpdatesTest::UpdateAnswerText(const QString& version, const QByteArray& digest) {
  QByteArray text = "// latest release\r\nchannel=stable\r\nversion=" + version.toUtf8() + "\r\n";
  // The raw digest is written as hexadecimal text, so the 32 bytes of a SHA-256 become 64
  // characters.
  if (!digest.isEmpty()) text += "sha256=" + digest.toHex() + "\r\n";
  return text;
}

QString UpdatesTest::InstallerNameFor(const QString& version) {
  return ExpandText(GetConst(ConstId::InstallerFileName), {version});
}

QStringList UpdatesTest::InstallerFolders() {
  // Files and hidden entries are listed too, so leftovers of either kind show up. The pattern must
  // match the names the installer code gives its folders, or the checks for an empty list would
  // prove nothing.
  return QDir(GetTempFolder()).entryList({QStringLiteral("LSUpdate-*")}, QDir::AllEntries | QDir::Hidden);
}
