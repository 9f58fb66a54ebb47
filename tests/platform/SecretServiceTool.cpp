// Runs the desktop secret store through its whole life on the session bus it
// is started on, and prints one line per step for SecretServiceTest:
//   secret_service_tool probe      whether a secret service answers
//   secret_service_tool session    starts gnome-keyring-daemon on the bus with a
//                                  new login keyring unlocked, then stores, looks
//                                  up and forgets passwords
// The keyring's own password comes on standard input, never on a command line.

#include <cstdio>

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include "platform/LibsecretStore.h"

namespace {

QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}

QString Shown(const std::optional<QString>& password) { return password ? *password : QStringLiteral("(none)"); }

// Starts the keyring daemon with its login keyring unlocked by the password
// it reads from standard input; it forks into the background once ready.
bool StartUnlockedKeyring() {
  const QByteArray keyringPassword = QTextStream(stdin).readAll().toUtf8();
  QProcess daemon;
  daemon.start(QStringLiteral("gnome-keyring-daemon"),
               {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
  if (!daemon.waitForStarted()) {
    return false;
  }
  daemon.write(keyringPassword);
  daemon.closeWriteChannel();
  return daemon.waitForFinished(20000) && daemon.exitCode() == 0;
}

int Session() {
  LibsecretStore store;
  const QString first = QStringLiteral("/photos/First.mdb");
  const QString second = QStringLiteral("/photos/Second.mdb");
  if (!StartUnlockedKeyring()) {
    Out() << "keyring not started\n";
    return 1;
  }
  Out() << "available " << store.Available() << '\n';
  Out() << "lookup before " << Shown(store.Lookup(first)) << '\n';
  Out() << "store " << store.Store(first, QStringLiteral("pass one")) << '\n';
  Out() << "store other " << store.Store(second, QStringLiteral("pass two")) << '\n';
  Out() << "lookup " << Shown(store.Lookup(first)) << '\n';
  Out() << "replace " << store.Store(first, QStringLiteral("pass three")) << '\n';
  Out() << "lookup replaced " << Shown(store.Lookup(first)) << '\n';
  Out() << "forget " << store.Forget(first) << '\n';
  Out() << "lookup forgotten " << Shown(store.Lookup(first)) << '\n';
  Out() << "lookup other " << Shown(store.Lookup(second)) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.value(1) == QLatin1String("probe")) {
    LibsecretStore store;
    Out() << "available " << store.Available() << '\n';
    return 0;
  }
  if (arguments.value(1) == QLatin1String("session")) {
    return Session();
  }
  return 2;
}
