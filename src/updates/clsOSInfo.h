#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "updates/OsClassification.h"

// The system the program runs on, detected once: its number and display name
// (see OsClassification.h), version, build, server flag and bit width.
class clsOSInfo {
 public:
  // The one instance, created and detected on first use.
  static const clsOSInfo& Instance();

  // Detection from a version record; none when the system reports no record.
  clsOSInfo(const std::optional<WindowsVersionRecord>& record, std::int32_t architecture);

  std::int32_t OS() const { return os_; }
  QString OSName() const { return WindowsName(os_); }
  std::int32_t MajorVersion() const { return majorVersion_; }
  std::int32_t MinorVersion() const { return minorVersion_; }
  std::int32_t Build() const { return build_; }
  bool IsServer() const { return isServer_; }
  std::int32_t Architecture() const { return architecture_; }

 private:
  std::int32_t os_ = 0;
  std::int32_t majorVersion_ = 0;
  std::int32_t minorVersion_ = 0;
  std::int32_t build_ = 0;
  bool isServer_ = false;
  std::int32_t architecture_ = 0;
};
