#include "platform/RegistryStore.h"

#include <functional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/FileLock.h"
#include "platform/RegistryFormat.h"

namespace {

constexpr qint64 kMaxFileSize = 1024 * 1024;

bool IsKept(RegistryHive hive) { return hive == RegistryHive::CurrentUser; }

// The store's contents: empty when there is no file yet; nothing when something
// is there that cannot be read whole (not a regular file, not readable, or
// larger than 1 MiB).
std::optional<RegistryContents> ReadContents(const QString& filePath) {
  const QFileInfo info(filePath);
  if (!info.exists() && !info.isSymLink()) {
    return RegistryContents();
  }
  QFile file(filePath);
  if (!info.isFile() || info.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray text = file.read(kMaxFileSize + 1);
  if (file.error() != QFileDevice::NoError || text.size() > kMaxFileSize) {
    return std::nullopt;
  }
  return RegistryContents::Parse(text);
}

// What a reader sees: a file that cannot be read holds no keys and values.
RegistryContents ContentsForReading(const QString& filePath) {
  return ReadContents(filePath).value_or(RegistryContents());
}

bool MakePrivateFolder(const QString& folder) {
  return QDir().mkpath(folder) &&
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Replaces the file atomically: a new file, renamed over the old one.
bool WriteContents(const QString& filePath, const RegistryContents& contents) {
  QSaveFile file(filePath);
  if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    return false;
  }
  const QByteArray text = contents.Serialize();
  return file.write(text) == text.size() && file.commit();
}

// What a change made of the contents it was given.
enum class Change { Refused, NoneNeeded, Made };

// Reads the file, applies change and writes the result, all under the store's
// lock, so that programs saving at the same time each keep their values. A file
// that cannot be read is reported and left as it is. True when the change was
// made and written, or was not needed.
bool ChangeContents(const QString& filePath, const std::function<Change(RegistryContents&)>& change) {
  if (!MakePrivateFolder(QFileInfo(filePath).absolutePath())) {
    return false;
  }
  const FileLock lock(filePath + QStringLiteral(".lock"));
  if (!lock.IsHeld()) {
    return false;
  }
  std::optional<RegistryContents> contents = ReadContents(filePath);
  if (!contents) {
    qWarning("Lumenstack: the settings store %s cannot be read; it is left as it is and not written.",
             qUtf8Printable(filePath));
    return false;
  }
  switch (change(*contents)) {
    case Change::Refused:
      return false;
    case Change::NoneNeeded:
      return true;
    case Change::Made:
      break;
  }
  return WriteContents(filePath, *contents);
}

std::unique_ptr<RegistryStore>& Installed() {
  static std::unique_ptr<RegistryStore> store = std::make_unique<RegistryStore>(RegistryStore::DefaultFilePath());
  return store;
}

}  // namespace

RegistryStore::RegistryStore(QString filePath) : filePath_(std::move(filePath)) {}

QString RegistryStore::DefaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Lumenstack/registry");
}

bool RegistryStore::KeyExists(RegistryHive hive, const QString& keyPath) const {
  return IsKept(hive) && ContentsForReading(filePath_).HasKey(keyPath);
}

bool RegistryStore::CreateKey(RegistryHive hive, const QString& keyPath) {
  if (!IsKept(hive) || !RegistryContents::IsValidKeyPath(keyPath)) {
    return false;
  }
  return ChangeContents(filePath_, [&](RegistryContents& contents) {
    if (contents.HasKey(keyPath)) {
      return Change::NoneNeeded;
    }
    contents.AddKey(keyPath);
    return Change::Made;
  });
}

std::optional<RegistryValue> RegistryStore::Read(RegistryHive hive, const QString& keyPath,
                                                 const QString& valueName) const {
  if (!IsKept(hive)) {
    return std::nullopt;
  }
  const RegistryContents contents = ContentsForReading(filePath_);
  const RegistryValue* value = contents.FindValue(keyPath, valueName);
  return value ? std::optional<RegistryValue>(*value) : std::nullopt;
}

bool RegistryStore::Write(RegistryHive hive, const QString& keyPath, const QString& valueName,
                          const RegistryValue& value) {
  if (!IsKept(hive) || valueName.isEmpty()) {
    return false;
  }
  return ChangeContents(filePath_, [&](RegistryContents& contents) {
    if (!contents.HasKey(keyPath)) {
      return Change::Refused;
    }
    contents.SetValue(keyPath, valueName, value);
    return Change::Made;
  });
}

RegistryStore& CurrentRegistry() { return *Installed(); }

std::unique_ptr<RegistryStore> InstallRegistry(std::unique_ptr<RegistryStore> store) {
  if (!store) {
    store = std::make_unique<RegistryStore>(RegistryStore::DefaultFilePath());
  }
  return std::exchange(Installed(), std::move(store));
}
