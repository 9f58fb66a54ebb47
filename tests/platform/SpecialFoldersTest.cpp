/*
 * Checks the mapping from folder numbers to the session's standard folders, and how the temporary
 * folder follows TMPDIR.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include <QStandardPaths>

#include "platform/SpecialFolders.h"

namespace {

TEST(SpecialFolders, KindsMapToTheSessionFolders) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(SpecialFolderPath(1), documents);
  // Kinds 1 and 4 both mean the documents folder.
  EXPECT_EQ(SpecialFolderPath(4), documents);
  EXPECT_EQ(SpecialFolderPath(2), qEnvironmentVariable("XDG_DATA_HOME"));
  EXPECT_EQ(SpecialFolderPath(3), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  EXPECT_TRUE(SpecialFolderPath(3).startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/"));
  EXPECT_EQ(SpecialFolderPath(5), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  // The values next to the valid range of 1 to 5, and a negative one, give an empty path.
  for (const int kind : {0, 6, -1}) {
    EXPECT_TRUE(SpecialFolderPath(kind).isEmpty()) << kind;
  }
}

TEST(SpecialFolders, TemporaryFolderFollowsTmpdir) {
  // The environment belongs to the whole process, so the value is put back at the end.
  const QByteArray saved = qgetenv("TMPDIR");
  ::setenv("TMPDIR", "/var/tmp/", 1);
  // The trailing slash is dropped.
  EXPECT_EQ(TemporaryFolder(), "/var/tmp");
  ::setenv("TMPDIR", "", 1);
  // An empty variable counts as unset.
  EXPECT_EQ(TemporaryFolder(), "/tmp");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(TemporaryFolder(), "/tmp");
  ::setenv("TMPDIR", saved.constData(), 1);
}

}  // namespace
