/*
 * Turns a raw Windows version record into the program's own system number, and that number into a
 * name. ClassifyWindowsVersion first decides between client and server, then follows the platform
 * to one of the number functions; 0 stands for a version none of them knows. The numbers are a
 * shared contract: a new one needs a branch here and a case in WindowsName, and
 * SystemSupportsSecureTransport compares ranges of them.
 */
#include "updates/OsClassification.h"

#include <array>
#include <utility>

namespace {

constexpr std::int32_t kPlatformWindows9x = 1;
constexpr std::int32_t kPlatformWindowsNt = 2;
constexpr std::int32_t kProductDomainController = 2;
constexpr std::int32_t kProductServer = 3;

std::int32_t Windows9xNumber(std::int32_t minor, const QString& servicePack) {
  switch (minor) {
    case 0:
      return 1;
    case 10:
      // Minor version 10 covers both editions of Windows 98, told apart by a capital "A" anywhere
      // in the service pack text.
      return servicePack.contains(QLatin1Char('A')) ? 3 : 2;
    case 90:
      return 4;
    default:
      return 0;
  }
}

// These systems all report major version 10, so only the build tells them apart: client build
// 19045 gives 13 and 22631 gives 14. Server limits are tested from the newest down and the first
// match wins, so 20348 gives 110 and 14393 falls through to 108.
std::int32_t Windows10FamilyNumber(std::int32_t build, bool server) {
  if (!server) return build < 22000 ? 13 : 14;
  if (build >= 26100) return 111;
  if (build >= 20348) return 110;
  if (build >= 17763) return 109;
  return 108;
}

std::int32_t WindowsNtNumber(std::int32_t major, std::int32_t minor, std::int32_t build, bool server) {
  if (major == 4) return server ? 101 : 5;
  if (major == 10) return Windows10FamilyNumber(build, server);
  if (major == 5 || major == 6) {
    // Client and server numbers of 5.0 to 5.2 and of 6.0 to 6.3, by minor version.
    static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 3> kFive{{{6, 102}, {7, 7}, {8, 103}}};
    static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 4> kSix{
        {{9, 104}, {10, 105}, {11, 106}, {12, 107}}};
    // Each pair holds the client number first: 6.1 gives 10 for a client and 105 for a server.
    const auto pick = [server](const std::pair<std::int32_t, std::int32_t>& numbers) {
      return server ? numbers.second : numbers.first;
    };
    // The range tests keep the minor version inside the table, so 5.3 or 6.4 ends at 0 instead of
    // reading past it.
    if (major == 5 && minor >= 0 && minor < static_cast<std::int32_t>(kFive.size())) return pick(kFive[minor]);
    if (major == 6 && minor >= 0 && minor < static_cast<std::int32_t>(kSix.size())) return pick(kSix[minor]);
  }
  return 0;
}

}  // namespace

WindowsClassification ClassifyWindowsVersion(const WindowsVersionRecord& record) {
  WindowsClassification result;
  result.Build = record.Build;
  // A domain controller counts as a server; otherwise one on 6.3 would get 12 instead of 107.
  result.IsServer = record.ProductType == kProductDomainController || record.ProductType == kProductServer;
  if (record.PlatformId == kPlatformWindows9x) {
    // On this platform the upper 16 bits repeat the version numbers, so only the lower ones are
    // the build: 0x040A08AE leaves 2222.
    result.Build = record.Build & 0xFFFF;
    result.OS = Windows9xNumber(record.MinorVersion, record.ServicePack);
  } else if (record.PlatformId == kPlatformWindowsNt) {
    result.OS = WindowsNtNumber(record.MajorVersion, record.MinorVersion, record.Build, result.IsServer);
  }
  return result;
}

QString WindowsName(std::int32_t os) {
  switch (os) {
    case 1:
      return QStringLiteral("Windows 95");
    case 2:
      return QStringLiteral("Windows 98");
    case 3:
      return QStringLiteral("Windows 98 SE");
    case 4:
      return QStringLiteral("Windows Me");
    case 5:
      return QStringLiteral("Windows NT 4.0");
    case 6:
      return QStringLiteral("Windows 2000");
    case 7:
      return QStringLiteral("Windows XP");
    case 8:
      return QStringLiteral("Windows XP Professional x64");
    case 9:
      return QStringLiteral("Windows Vista");
    case 10:
      return QStringLiteral("Windows 7");
    case 11:
      return QStringLiteral("Windows 8");
    case 12:
      return QStringLiteral("Windows 8.1");
    case 13:
      return QStringLiteral("Windows 10");
    case 14:
      return QStringLiteral("Windows 11");
    case 101:
      return QStringLiteral("Windows NT 4.0 Server");
    case 102:
      return QStringLiteral("Windows 2000 Server");
    case 103:
      return QStringLiteral("Windows Server 2003");
    case 104:
      return QStringLiteral("Windows Server 2008");
    case 105:
      return QStringLiteral("Windows Server 2008 R2");
    case 106:
      return QStringLiteral("Windows Server 2012");
    case 107:
      return QStringLiteral("Windows Server 2012 R2");
    case 108:
      return QStringLiteral("Windows Server 2016");
    case 109:
      return QStringLiteral("Windows Server 2019");
    case 110:
      return QStringLiteral("Windows Server 2022");
    case 111:
      return QStringLiteral("Windows Server 2025");
    default:
      return QStringLiteral("Unknown Windows OS");
  }
}

// A 64-bit program proves a 64-bit system by itself, so the flag matters only to a 32-bit one: 32
// with true gives 64, 32 with false gives 32.
std::int32_t SystemArchitecture(std::int32_t programBits, bool runsOn64BitSystem) {
  return programBits == 64 || runsOn64BitSystem ? 64 : 32;
}
