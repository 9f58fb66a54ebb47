#include "updates/clsOSInfo.h"

#include <QSysInfo>

namespace {

// This system has no Windows version record to read.
std::optional<WindowsVersionRecord> ReadVersionRecord() { return std::nullopt; }

// A 32-bit build runs on a 64-bit system when the kernel reports another
// architecture than the one the program was built for (x86_64 under i386).
bool RunsOn64BitSystem() {
  return QSysInfo::WordSize == 32 && QSysInfo::currentCpuArchitecture() != QSysInfo::buildCpuArchitecture();
}

}  // namespace

const clsOSInfo& clsOSInfo::Instance() {
  static const clsOSInfo info(ReadVersionRecord(), SystemArchitecture(QSysInfo::WordSize, RunsOn64BitSystem()));
  return info;
}

clsOSInfo::clsOSInfo(const std::optional<WindowsVersionRecord>& record, std::int32_t architecture)
    : architecture_(architecture) {
  if (!record) return;
  const WindowsClassification classification = ClassifyWindowsVersion(*record);
  os_ = classification.OS;
  majorVersion_ = record->MajorVersion;
  minorVersion_ = record->MinorVersion;
  build_ = classification.Build;
  isServer_ = classification.IsServer;
}
