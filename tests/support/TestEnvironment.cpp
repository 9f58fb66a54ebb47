/*
 * Gives a test program a temporary root of its own and points the home, XDG and temporary folder
 * variables below it. Setup must run before the other folder helpers, because it fills the root
 * path that Root and MakeDir use. Teardown removes the whole tree unless a variable asks to keep
 * it.
 */
#include "TestEnvironment.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>

#include <QDir>
#include <QUuid>

namespace testenv {
namespace {

QString g_root;

void SetEnv(const char* name, const QString& value) { ::setenv(name, value.toLocal8Bit().constData(), 1); }

QString FromEnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return QString::fromLocal8Bit(value && *value ? value : fallback);
}

}  // namespace

QString Root() { return g_root; }

QString MakeDir(const QString& hint) {
  const QString path =
      g_root + QStringLiteral("/") + hint + QStringLiteral("-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  QDir().mkpath(path);
  return path;
}

QString BinDir() { return FromEnvOr("LUMENSTACK_BIN_DIR", LUMENSTACK_DEFAULT_BIN_DIR); }

QString SourceDir() { return FromEnvOr("LUMENSTACK_SOURCE_DIR", LUMENSTACK_DEFAULT_SOURCE_DIR); }

int PermissionBits(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
    return -1;
  }
  // The mask drops the file type but keeps the setuid, setgid and sticky bits.
  return static_cast<int>(status.st_mode & 07777);
}

void Setup() {
  // Read before the loop below points TMPDIR into the new root.
  const QString base = FromEnvOr("TMPDIR", "/tmp");
  std::string pattern = (base + QStringLiteral("/lumenstack-test-XXXXXX")).toStdString();
  // Replaces the X characters in place, so pattern then holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  g_root = QString::fromStdString(pattern);
  // Names and folders pair up by index, and the loop's count of 7 must match both lists.
  const char* names[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                         "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};
  const char* folders[] = {"home", "config", "data", "state", "cache", "runtime", "tmp"};
  for (int i = 0; i < 7; ++i) {
    const QString folder = g_root + QStringLiteral("/") + QString::fromLatin1(folders[i]);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    SetEnv(names[i], folder);
  }
  ::unsetenv("XDG_CONFIG_DIRS");
  ::unsetenv("XDG_DATA_DIRS");
  if (!std::getenv("QT_QPA_PLATFORM")) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
}

void Teardown() {
  // An empty path would mean the current folder to QDir, so nothing is removed when no root was
  // made.
  if (!g_root.isEmpty() && !std::getenv("LUMENSTACK_KEEP_TEST_DIR")) {
    QDir(g_root).removeRecursively();
  }
}

}  // namespace testenv
