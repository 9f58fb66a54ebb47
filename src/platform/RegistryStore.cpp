#include "platform/RegistryStore.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/RegistryFormat.h"

namespace {

constexpr qint64 kMaxFileSize = 1024 * 1024;

bool IsKept(RegistryHive hive) { return hive == RegistryHive::CurrentUser; }

RegistryContents ReadContents(const QString& filePath) {
  QFile file(filePath);
  if (!QFileInfo(filePath).isFile() || file.size() > kMaxFileSize ||
      !file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return RegistryContents::Parse(file.read(kMaxFileSize));
}

bool MakePrivateFolder(const QString& folder) {
  return QDir().mkpath(folder) &&
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
}

bool WriteContents(const QString& filePath, const RegistryContents& contents) {
  if (!MakePrivateFolder(QFileInfo(filePath).absolutePath())) {
    return false;
  }
  QSaveFile file(filePath);
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    return false;
  }
  const QByteArray text = contents.Serialize();
  return file.write(text) == text.size() && file.commit();
}

std::unique_ptr<RegistryStore>& Installed() {
  static std::unique_ptr<RegistryStore> store =
      std::make_unique<RegistryStore>(RegistryStore::DefaultFilePath());
  return store;
}

}  // namespace

RegistryStore::RegistryStore(QString filePath) : filePath_(std::move(filePath)) {}

QString RegistryStore::DefaultFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Lumenstack/registry");
}

bool RegistryStore::KeyExists(RegistryHive hive, const QString& keyPath) const {
  return IsKept(hive) && ReadContents(filePath_).HasKey(keyPath);
}

bool RegistryStore::CreateKey(RegistryHive hive, const QString& keyPath) {
  if (!IsKept(hive) || !RegistryContents::IsValidKeyPath(keyPath)) {
    return false;
  }
  RegistryContents contents = ReadContents(filePath_);
  if (contents.HasKey(keyPath)) {
    return true;
  }
  contents.AddKey(keyPath);
  return WriteContents(filePath_, contents);
}

std::optional<RegistryValue> RegistryStore::Read(RegistryHive hive, const QString& keyPath,
                                                 const QString& valueName) const {
  if (!IsKept(hive)) {
    return std::nullopt;
  }
  const RegistryContents contents = ReadContents(filePath_);
  const RegistryValue* value = contents.FindValue(keyPath, valueName);
  return value ? std::optional<RegistryValue>(*value) : std::nullopt;
}

bool RegistryStore::Write(RegistryHive hive, const QString& keyPath, const QString& valueName,
                          const RegistryValue& value) {
  if (!IsKept(hive) || valueName.isEmpty()) {
    return false;
  }
  RegistryContents contents = ReadContents(filePath_);
  if (!contents.HasKey(keyPath)) {
    return false;
  }
  contents.SetValue(keyPath, valueName, value);
  return WriteContents(filePath_, contents);
}

RegistryStore& CurrentRegistry() { return *Installed(); }

std::unique_ptr<RegistryStore> InstallRegistry(std::unique_ptr<RegistryStore> store) {
  if (!store) {
    store = std::make_unique<RegistryStore>(RegistryStore::DefaultFilePath());
  }
  return std::exchange(Installed(), std::move(store));
}
