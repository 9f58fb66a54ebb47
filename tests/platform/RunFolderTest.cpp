#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestEnvironment.h"
#include "platform/RunFolder.h"

namespace {

QString TempFolder() { return testenv::MakeDir(QStringLiteral("tmp")) + QLatin1Char('/'); }

QString ParentIn(const QString& temp) { return temp + QStringLiteral("lumenstack-") + QString::number(::geteuid()); }

// What a run that was killed leaves: its folder and lock file, unlocked, with
// a file and a link to a photo still in it.
QString LeaveKilledRun(const QString& temp, const QString& photo) {
  const QString folder = ParentIn(temp) + QStringLiteral("/run-killed");
  EXPECT_TRUE(QDir().mkpath(folder));
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QFile lock(folder + QStringLiteral("/run.lock"));
  EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
  QFile thumb(folder + QStringLiteral("/LSabcdef"));
  EXPECT_TRUE(thumb.open(QIODevice::WriteOnly));
  EXPECT_TRUE(QFile::link(photo, folder + QStringLiteral("/LSabcdef.jpg")));
  return folder;
}

TEST(RunFolder, IsPrivateLockedForTheRunsLifeAndGoneAfterIt) {
  const QString temp = TempFolder();
  std::unique_ptr<RunFolder> run = RunFolder::Create(temp);
  ASSERT_NE(run, nullptr);
  const QString id = run->Id();
  EXPECT_TRUE(id.startsWith(ParentIn(temp) + QStringLiteral("/run-"))) << id.toStdString();
  EXPECT_EQ(run->Path(), id + QLatin1Char('/'));
  EXPECT_EQ(testenv::PermissionBits(ParentIn(temp)), 0700);
  EXPECT_EQ(testenv::PermissionBits(id), 0700);
  EXPECT_FALSE(RunHasEnded(id));
  // A second run beside it has a folder of its own.
  std::unique_ptr<RunFolder> other = RunFolder::Create(temp);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other->Id(), id);
  EXPECT_FALSE(RunHasEnded(other->Id()));

  // A start-up sweep leaves both alone.
  EXPECT_EQ(RemoveEndedRunFolders(temp), 0);
  EXPECT_TRUE(QFileInfo(id).isDir());
  run.reset();
  EXPECT_FALSE(QFileInfo::exists(id));
  EXPECT_TRUE(RunHasEnded(id));
  EXPECT_FALSE(RunHasEnded(other->Id()));
}

TEST(RunFolder, TheSweepRemovesEndedRunsOnlyAndNeverFollowsTheirLinks) {
  const QString temp = TempFolder();
  const std::unique_ptr<RunFolder> alive = RunFolder::Create(temp);
  ASSERT_NE(alive, nullptr);
  const QString photo = testenv::MakeDir(QStringLiteral("photos")) + QStringLiteral("/photo.jpg");
  QFile(photo).open(QIODevice::WriteOnly);
  const QString killed = LeaveKilledRun(temp, photo);
  EXPECT_TRUE(RunHasEnded(killed));
  EXPECT_EQ(RemoveEndedRunFolders(temp), 1);
  EXPECT_FALSE(QFileInfo::exists(killed));
  EXPECT_TRUE(QFileInfo(photo).isFile());
  EXPECT_TRUE(QFileInfo(alive->Id()).isDir());
}

TEST(RunFolder, AParentThatIsNotThisUsersPrivateFolderIsRefused) {
  const QString temp = TempFolder();
  // Open to others, as someone else could have made it.
  ASSERT_TRUE(QDir().mkpath(ParentIn(temp)));
  ASSERT_EQ(::chmod(QFile::encodeName(ParentIn(temp)).constData(), 0777), 0);
  EXPECT_EQ(RunFolder::Create(temp), nullptr);
  EXPECT_EQ(RemoveEndedRunFolders(temp), 0);

  // A link in its place, to a folder elsewhere.
  const QString other = TempFolder();
  const QString elsewhere = testenv::MakeDir(QStringLiteral("elsewhere"));
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
  ASSERT_TRUE(QFile::link(elsewhere, ParentIn(other)));
  EXPECT_EQ(RunFolder::Create(other), nullptr);
  EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

}  // namespace
