#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// The version record a Windows system reports about itself. ProductType is
// present only in the extended record (1 workstation, 2 domain controller,
// 3 server).
struct WindowsVersionRecord {
  std::int32_t MajorVersion = 0;
  std::int32_t MinorVersion = 0;
  std::int32_t Build = 0;
  std::int32_t PlatformId = 0;
  std::optional<std::int32_t> ProductType;
  QString ServicePack;
};

// What the record says about the system: its number (client systems from 1,
// server systems from 101, 0 when unknown), the build as the system means it
// (only its low 16 bits in the Windows 95 family) and whether it is a server
// edition.
struct WindowsClassification {
  std::int32_t OS = 0;
  std::int32_t Build = 0;
  bool IsServer = false;
};

WindowsClassification ClassifyWindowsVersion(const WindowsVersionRecord& record);

// The display name of a system number; "Unknown Windows OS" for any number
// the table does not hold.
QString WindowsName(std::int32_t os);

// The bit width of the system: 64 when the program itself is 64-bit or when a
// 32-bit program runs on a 64-bit system, else 32.
std::int32_t SystemArchitecture(std::int32_t programBits, bool runsOn64BitSystem);
