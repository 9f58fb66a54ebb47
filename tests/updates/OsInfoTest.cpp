/*
 * Checks how a Windows version record turns into a system number, a name, a build and a server
 * flag. A table of handmade records goes through clsOSInfo, so the classification can be tested on
 * a system that is not Windows, while WindowsName and SystemArchitecture are called directly. The
 * last test reads the shared instance, which must report an unknown system because no version
 * record is available there.
 */
#include <cstdint>
#include <optional>

#include <QSysInfo>

#include <gtest/gtest.h>

#include "updates/OsClassification.h"
#include "updates/clsOSInfo.h"

namespace {

// The platform values fill the fourth field of a version record, and the product type values below
// fill the fifth.
constexpr std::int32_t k9x = 1;
constexpr std::int32_t kNt = 2;
constexpr std::int32_t kWorkstation = 1;
constexpr std::int32_t kDomainController = 2;
constexpr std::int32_t kServer = 3;

struct VersionCase {
  const char* label;
  WindowsVersionRecord record;
  std::int32_t os;
  const char* name;
  std::int32_t build;
  bool server;
};

// Neighbouring builds pin the thresholds: 21999 is still Windows 10 and 22000 is Windows 11, 17762
// is Server 2016 and 17763 is Server 2019. An unknown version gets number 0 but keeps its build,
// and a missing product type counts as no server. For Windows 95 the build 0x040003B6 is cut to
// 0x03B6, which is 950. Only a capital A in the last field makes Windows 98 the SE edition.
const VersionCase kVersionCases[] = {
    {"Windows 10 below build 22000", {10, 0, 21999, kNt, kWorkstation, {}}, 13, "Windows 10", 21999, false},
    {"Windows 11 from build 22000", {10, 0, 22000, kNt, kWorkstation, {}}, 14, "Windows 11", 22000, false},
    {"server 10.0 build 17762", {10, 0, 17762, kNt, kServer, {}}, 108, "Windows Server 2016", 17762, true},
    {"server 10.0 build 17763", {10, 0, 17763, kNt, kServer, {}}, 109, "Windows Server 2019", 17763, true},
    {"server 10.0 build 20348", {10, 0, 20348, kNt, kServer, {}}, 110, "Windows Server 2022", 20348, true},
    {"server 10.0 build 26100", {10, 0, 26100, kNt, kDomainController, {}}, 111, "Windows Server 2025", 26100, true},
    {"5.2 workstation", {5, 2, 3790, kNt, kWorkstation, {}}, 8, "Windows XP Professional x64", 3790, false},
    {"5.2 server", {5, 2, 3790, kNt, kServer, {}}, 103, "Windows Server 2003", 3790, true},
    {"5.1 server counts as XP", {5, 1, 2600, kNt, kServer, {}}, 7, "Windows XP", 2600, true},
    {"NT 4.0 without product type", {4, 0, 1381, kNt, std::nullopt, {}}, 5, "Windows NT 4.0", 1381, false},
    {"6.3 server", {6, 3, 9600, kNt, kServer, {}}, 107, "Windows Server 2012 R2", 9600, true},
    {"unknown major version 11", {11, 0, 30000, kNt, kWorkstation, {}}, 0, "Unknown Windows OS", 30000, false},
    {"unknown minor version 6.4", {6, 4, 9800, kNt, kWorkstation, {}}, 0, "Unknown Windows OS", 9800, false},
    {"Windows 95 keeps the low 16 bits of its build",
     {4, 0, 0x040003B6, k9x, std::nullopt, {}},
     1,
     "Windows 95",
     0x03B6,
     false},
    {"Windows 98", {4, 10, 1998, k9x, std::nullopt, QStringLiteral(" ")}, 2, "Windows 98", 1998, false},
    {"Windows 98 SE", {4, 10, 2222, k9x, std::nullopt, QStringLiteral(" A ")}, 3, "Windows 98 SE", 2222, false},
    {"Windows 98 with a lower-case a",
     {4, 10, 2222, k9x, std::nullopt, QStringLiteral(" a ")},
     2,
     "Windows 98",
     2222,
     false},
    {"Windows Me", {4, 90, 3000, k9x, std::nullopt, {}}, 4, "Windows Me", 3000, false},
    {"unknown platform", {10, 0, 22000, 3, kWorkstation, {}}, 0, "Unknown Windows OS", 22000, false},
};

TEST(OsInfoTest, ClassifiesVersionRecordsByTable) {
  for (const VersionCase& c : kVersionCases) {
    // Names the record in each failure below, since the expectations themselves show little more
    // than numbers.
    SCOPED_TRACE(c.label);
    const clsOSInfo info(c.record, 64);
    EXPECT_EQ(info.OS(), c.os);
    EXPECT_EQ(info.OSName(), QString::fromLatin1(c.name));
    EXPECT_EQ(info.Build(), c.build);
    EXPECT_EQ(info.IsServer(), c.server);
    EXPECT_EQ(info.MajorVersion(), c.record.MajorVersion);
    EXPECT_EQ(info.MinorVersion(), c.record.MinorVersion);
  }
}

TEST(OsInfoTest, EveryNumberOfTheTableHasItsOwnName) {
  for (std::int32_t os :
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}) {
    EXPECT_NE(WindowsName(os), QStringLiteral("Unknown Windows OS")) << os;
  }
  // These values lie just outside the two ranges in use, 1 to 14 and 101 to 111, plus a negative
  // one.
  for (std::int32_t os : {0, 15, 100, 112, -1}) EXPECT_EQ(WindowsName(os), QStringLiteral("Unknown Windows OS")) << os;
}

TEST(OsInfoTest, ArchitectureIs64OnA64BitSystemWhateverTheProgram) {
  EXPECT_EQ(SystemArchitecture(64, false), 64);
  // A 32-bit program on a 64-bit system must report the width of the system and not its own.
  EXPECT_EQ(SystemArchitecture(32, true), 64);
  EXPECT_EQ(SystemArchitecture(32, false), 32);
}

TEST(OsInfoTest, ThisSystemHasNoVersionRecord) {
  const clsOSInfo& info = clsOSInfo::Instance();
  EXPECT_EQ(info.OS(), 0);
  EXPECT_EQ(info.OSName(), QStringLiteral("Unknown Windows OS"));
  EXPECT_EQ(info.Build(), 0);
  EXPECT_FALSE(info.IsServer());
  // Only a 64-bit program proves the width of the system; a 32-bit one could be running on either
  // kind.
  if (QSysInfo::WordSize == 64) {
    EXPECT_EQ(info.Architecture(), 64);
  }
}

}  // namespace
