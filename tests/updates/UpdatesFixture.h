#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "AppTestSupport.h"
#include "TestWebServer.h"

class RecordedDesktopServices;
class ScriptedProcesses;

// Paths the servers answer.
inline const QString kAnswerPath = QStringLiteral("/update/latest");
inline const QString kInstallerPath = QStringLiteral("/download/installer");

// A plain and a secure server on loopback, and every request of the web client
// pointed at them: the update check and installer addresses on 127.0.0.1, the
// servers' ports as the plain and secure ports, the test certificate trusted,
// secure requests available. Processes and the desktop are scripted, and each
// test has a temporary folder of its own.
class UpdatesTest : public AppTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Serves the same answer for the path on both servers.
  void ServeEverywhere(const QString& path, const ServedAnswer& answer);
  // An update answer of a channel line, a version line and, when the digest is not empty, a
  // sha256 line.
  static QByteArray UpdateAnswerText(const QString& version, const QByteArray& digest);
  // The file name of the installer of a version.
  static QString InstallerNameFor(const QString& version);
  // The installer folders in the temporary folder.
  static QStringList InstallerFolders();

  QByteArray savedTempFolder_;
  std::unique_ptr<TestWebServer> plain_;
  std::unique_ptr<TestWebServer> secure_;
  ScriptedProcesses* processes_ = nullptr;
  RecordedDesktopServices* desktop_ = nullptr;
};
