/*
 * Runs a helper tool as a separate process and compares the lines it prints with the expected
 * ones. One test runs it inside a private D-Bus session with a real keyring service, the other
 * with a bus address that leads nowhere. Both start from SessionEnvironment, which cuts the tool
 * off from the session bus of whoever runs the tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "TestEnvironment.h"

namespace {

QString Tool() { return testenv::BinDir() + QStringLiteral("/../tests/secret_service_tool"); }

// The tool's output, run with the environment given.
QString RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                const QByteArray& input = {}) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
  process.write(input);
  // Closing the channel after the write gives the program its end of input; one that reads to the
  // end would otherwise wait until the timeout.
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A session of its own: a private bus, keyring files in the test's home.
QProcessEnvironment SessionEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString runtime = testenv::MakeDir(QStringLiteral("runtime"));
  // The XDG rules ask for a runtime folder that its owner alone can access.
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  environment.remove(QStringLiteral("DISPLAY"));
  // An inherited address would lead to the user's own session and keyring.
  environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  return environment;
}

TEST(SecretServiceTest, PasswordsAreKeptReplacedAndForgottenByARealSecretService) {
  for (const char* tool : {"dbus-run-session", "gnome-keyring-daemon"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
    }
  }
  const QString transcript =
      RunTool(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), Tool(), QStringLiteral("session")},
              SessionEnvironment(), QByteArrayLiteral("keyring password of the test"));
  // The order matters: the last lookup comes after the forget and still finds "pass two", so
  // forgetting one entry leaves the other.
  EXPECT_EQ(
      transcript.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
      QStringList({QStringLiteral("available 1"), QStringLiteral("lookup before (none)"), QStringLiteral("store 1"),
                   QStringLiteral("store other 1"), QStringLiteral("lookup pass one"), QStringLiteral("replace 1"),
                   QStringLiteral("lookup replaced pass three"), QStringLiteral("forget 1"),
                   QStringLiteral("lookup forgotten (none)"), QStringLiteral("lookup other pass two")}));
  // The passwords went to the service's keyring, not to a file of the program.
  const QDir keyrings(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/keyrings"));
  EXPECT_TRUE(keyrings.exists(QStringLiteral("login.keyring"))) << keyrings.path().toStdString();
}

TEST(SecretServiceTest, NoServiceWithoutASessionBus) {
  QProcessEnvironment environment = SessionEnvironment();
  // Set to a dead path instead of left out, since D-Bus libraries may look for a default bus when
  // there is no address.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + testenv::MakeDir(QStringLiteral("nobus")) + QStringLiteral("/bus"));
  EXPECT_EQ(RunTool(Tool(), {QStringLiteral("probe")}, environment), QStringLiteral("available 0\n"));
}

}  // namespace
