/*
 * Checks the file helpers against real files in fresh folders: temporary files, existence tests,
 * deleting, renaming, creating folders and reading whole files. Hidden files are the recurring
 * special case, since the helpers treat them as absent. Most failures come back as false, while a
 * failed read raises an error.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestEnvironment.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TEST(FileUtilities, MakeTempFileCreatesPrivateEmptyUniqueFiles) {
  const QString first = MakeTempFile();
  const QString second = MakeTempFile();
  ASSERT_FALSE(first.isEmpty());
  EXPECT_NE(first, second);
  EXPECT_EQ(GetTempFolder(), QDir::tempPath() + QLatin1Char('/'));
  EXPECT_TRUE(first.startsWith(GetTempFolder() + QStringLiteral("LS"))) << first.toStdString();
  // "LS" and six further characters make the eight of the name.
  EXPECT_EQ(QFileInfo(first).fileName().size(), 8);
  EXPECT_EQ(QFileInfo(first).size(), 0);
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(FileUtilities, FileExistsCountsOnlyVisibleRegularFiles) {
  const QString folder = testenv::MakeDir();
  WriteFile(folder + QStringLiteral("/photo.jpg"), "x");
  // A leading dot makes a file hidden on Unix, so FileExists has to say no although the file is
  // there.
  WriteFile(folder + QStringLiteral("/.hidden.jpg"), "x");
  QDir(folder).mkdir(QStringLiteral("sub"));
  const struct {
    QString path;
    bool exists;
  } cases[] = {{folder + QStringLiteral("/photo.jpg"), true},
               {folder + QStringLiteral("/.hidden.jpg"), false},
               {folder + QStringLiteral("/sub"), false},
               {folder + QStringLiteral("/missing.jpg"), false},
               {QString(), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.exists) << c.path.toStdString();
  }
  EXPECT_TRUE(FolderExists(folder + QStringLiteral("/sub")));
  // FolderExists accepts a regular file as well: it tells that something has this path, not that
  // it is a folder.
  EXPECT_TRUE(FolderExists(folder + QStringLiteral("/photo.jpg")));
  EXPECT_FALSE(FolderExists(folder + QStringLiteral("/missing")));
}

TEST(FileUtilities, DeleteAndRenameActOnlyOnExistingFiles) {
  const QString folder = testenv::MakeDir();
  const QString photo = folder + QStringLiteral("/photo.jpg");
  const QString hidden = folder + QStringLiteral("/.hidden.jpg");
  WriteFile(photo, "x");
  WriteFile(hidden, "x");
  EXPECT_TRUE(RenameFile(photo, folder + QStringLiteral("/renamed.jpg")));
  EXPECT_FALSE(QFileInfo::exists(photo));
  // The first rename moved the source away, so there is nothing left to rename.
  EXPECT_FALSE(RenameFile(photo, folder + QStringLiteral("/again.jpg")));
  EXPECT_TRUE(DeleteFileIfExists(folder + QStringLiteral("/renamed.jpg")));
  EXPECT_FALSE(DeleteFileIfExists(folder + QStringLiteral("/renamed.jpg")));
  // Follows the same rule as FileExists: a hidden file counts as missing, so it is neither deleted
  // nor reported as deleted.
  EXPECT_FALSE(DeleteFileIfExists(hidden));
  EXPECT_TRUE(QFileInfo::exists(hidden));
}

TEST(FileUtilities, CreateFolderPathCreatesEveryFolderAboveTheFileName) {
  const QString root = testenv::MakeDir();
  // The last component is taken as a file name and is not created: for /A/B/lib.db only A and B
  // are made. Callers that want a folder must therefore add a name after it.
  EXPECT_TRUE(CreateFolderPath(root + QStringLiteral("/A/B/lib.db")));
  EXPECT_TRUE(QFileInfo(root + QStringLiteral("/A/B")).isDir());
  // The parent is checked as well as the last folder, since each newly made level has to be
  // private.
  EXPECT_EQ(testenv::PermissionBits(root + QStringLiteral("/A")), 0700);
  EXPECT_EQ(testenv::PermissionBits(root + QStringLiteral("/A/B")), 0700);
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/A/B/lib.db")));
  // Folders that already exist are no failure.
  EXPECT_TRUE(CreateFolderPath(root + QStringLiteral("/A/B/lib.db")));
  WriteFile(root + QStringLiteral("/plain"), "x");
  // A regular file stands where a folder is needed, so the path cannot be made.
  EXPECT_FALSE(CreateFolderPath(root + QStringLiteral("/plain/C/lib.db")));
}

TEST(FileUtilities, WholeFileReadsReturnContentOrRaise) {
  const QString folder = testenv::MakeDir();
  WriteFile(folder + QStringLiteral("/text.txt"), "width|40\r\nmake|Café");
  WriteFile(folder + QStringLiteral("/empty.txt"), "");
  // The carriage return must survive, so reading may not translate line ends, and the accented
  // letter shows that the bytes are decoded as UTF-8.
  EXPECT_EQ(ReadFileText(folder + QStringLiteral("/text.txt")), QStringLiteral("width|40\r\nmake|Café"));
  // An empty file is a valid result and must not be mistaken for a failed read.
  EXPECT_TRUE(ReadFileBytes(folder + QStringLiteral("/empty.txt")).isEmpty());
  try {
    ReadFileBytes(folder + QStringLiteral("/missing.txt"));
    FAIL() << "reading a missing file did not raise";
  } catch (...) {
    EXPECT_EQ(CurrentError().Number, kRaisedErrorNumber);
  }
}

}  // namespace
