/*
 * Checks how the version text is put together and that the program reports the project's version.
 */
#include <gtest/gtest.h>

#include "shared/ProgramVersion.h"

TEST(ProgramVersion, ShowsTheBuildOrElseTheRevision) {
  EXPECT_EQ(FormatProgramVersion(1, 0, 2, 0), QStringLiteral("1.0.2"));
  EXPECT_EQ(FormatProgramVersion(0, 4, 2, 0), QStringLiteral("0.4.2"));
  // The fourth number is not zero, so it takes the third place.
  EXPECT_EQ(FormatProgramVersion(1, 0, 0, 7), QStringLiteral("1.0.7"));
  EXPECT_EQ(FormatProgramVersion(2, 10, 0, 0), QStringLiteral("2.10.0"));
}

TEST(ProgramVersion, ReportsTheProjectVersion) {
  EXPECT_EQ(GetProgramVersion(), QStringLiteral(LUMENSTACK_PROJECT_VERSION));
}
