/*
 * Exercises a registry-like store that keeps keys and typed values as lines of text in one file.
 * The fixture gives each test its own path, and the tests drive the store through its calls while
 * also writing, appending to or replacing the file directly, so that both sides of the format are
 * pinned down. Further instances and forked processes open the same path to show that the file,
 * not the object, holds the state. Later tests cover files that are damaged, unreadable or not
 * files, where reads come back empty and writes are refused.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TestEnvironment.h"
#include "platform/RegistryStore.h"

namespace {

const QString kKey = QStringLiteral("Software\\Lumenstack");
constexpr RegistryHive kUser = RegistryHive::CurrentUser;

class RegistryStoreTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of declaration: path_ is built from folder_ and store_
  // from path_, so these three must keep their order.
  QString folder_ = testenv::MakeDir(QStringLiteral("registry")) + QStringLiteral("/Lumenstack");
  QString path_ = folder_ + QStringLiteral("/registry");
  RegistryStore store_{path_};

  // QFile does not create folders, so the folder is made first for tests that write before the
  // store has done so. The bytes reach the disk when the local QFile is destroyed on return. A
  // failed ASSERT leaves only this helper, not the calling test.
  void WriteFile(const QByteArray& bytes) {
    QDir().mkpath(folder_);
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  void AppendFile(const QByteArray& bytes) {
    QFile file(path_);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
  }

  // A file that cannot be opened gives an empty array, the same as an empty file, so callers that
  // compare contents must make it readable first.
  QByteArray FileBytes() {
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  std::optional<RegistryValue> Read(const QString& name) { return store_.Read(kUser, kKey, name); }
};

int ModeOf(const QString& path) {
  struct stat info {};
  // The mask drops the file type bits, so a regular file with st_mode 0100600 gives 0600. A path
  // that cannot be examined gives -1, which equals no real mode.
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : -1;
}

TEST_F(RegistryStoreTest, ValuesSurviveTheFileWithTheirTypes) {
  // Holds the characters a line format with | between fields has to escape: the separator itself,
  // the percent sign that starts an escape, and line breaks. A tab and non-ASCII letters go with
  // them.
  const QString awkward = QStringLiteral("a|b%c\nline two\r\t\u00e9\u4e2d /home/x");
  ASSERT_TRUE(store_.CreateKey(kUser, kKey));
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("Path"), RegistryValue::FromText(awkward)));
  // The smallest 32-bit number is written as a subtraction because 2147483648 does not fit an int,
  // so negating that literal would give a wider type.
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("Count"), RegistryValue::FromNumber(-2147483647 - 1)));
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("Empty"), RegistryValue::FromText(QString())));

  // A second instance on the same path can only know what was saved to the file.
  RegistryStore reopened(path_);
  EXPECT_EQ(reopened.Read(kUser, kKey, QStringLiteral("Path")), RegistryValue::FromText(awkward));
  EXPECT_EQ(reopened.Read(kUser, kKey, QStringLiteral("Count")), RegistryValue::FromNumber(-2147483647 - 1));
  // An empty text is still a stored value, unlike the missing name below, which yields no value at
  // all.
  EXPECT_EQ(reopened.Read(kUser, kKey, QStringLiteral("Empty")), RegistryValue::FromText(QString()));
  EXPECT_FALSE(reopened.Read(kUser, kKey, QStringLiteral("Missing")).has_value());
}

TEST_F(RegistryStoreTest, KeysAndNamesCompareWithoutCaseAndRewritesReplaceInPlace) {
  ASSERT_TRUE(store_.CreateKey(kUser, kKey));
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("Language"), RegistryValue::FromText("1")));
  ASSERT_TRUE(store_.Write(kUser, QStringLiteral("SOFTWARE\\lumenstack"), QStringLiteral("LANGUAGE"),
                           RegistryValue::FromNumber(2)));
  EXPECT_EQ(Read(QStringLiteral("language")), RegistryValue::FromNumber(2));
  // QByteArray::count is case-sensitive, so one hit means more than one entry: the line keeps its
  // first spelling, "Language", although the second write said "LANGUAGE". A duplicate in the
  // first spelling would give 2, a renamed entry 0.
  EXPECT_EQ(FileBytes().count("Language"), 1);
}

TEST_F(RegistryStoreTest, WritingNeedsAnExistingKeyAndCreatingMakesTheParents) {
  EXPECT_FALSE(store_.KeyExists(kUser, kKey));
  EXPECT_FALSE(store_.Write(kUser, kKey, QStringLiteral("Language"), RegistryValue::FromText("1")));
  // A refused write must not leave an empty store behind.
  EXPECT_FALSE(QFile::exists(path_));

  ASSERT_TRUE(store_.CreateKey(kUser, kKey));
  EXPECT_TRUE(store_.KeyExists(kUser, QStringLiteral("Software")));
  EXPECT_TRUE(store_.KeyExists(kUser, kKey));
  EXPECT_FALSE(store_.KeyExists(kUser, kKey + QStringLiteral("\\Sub")));
  // Creating a key that exists counts as success, so callers need not check first.
  EXPECT_TRUE(store_.CreateKey(kUser, kKey));

  // Each of these has an empty component: the whole path, before a leading backslash, between two
  // of them, or after a trailing one.
  for (const QString& invalid :
       {QString(), QStringLiteral("\\Software"), QStringLiteral("a\\\\b"), QStringLiteral("Software\\")}) {
    EXPECT_FALSE(store_.CreateKey(kUser, invalid)) << invalid.toStdString();
  }
  EXPECT_FALSE(store_.Write(kUser, kKey, QString(), RegistryValue::FromText("x")));
}

TEST_F(RegistryStoreTest, OnlyTheCurrentUsersHiveIsKept) {
  for (const RegistryHive hive : {RegistryHive::ClassesRoot, RegistryHive::LocalMachine, RegistryHive::Users}) {
    EXPECT_FALSE(store_.CreateKey(hive, kKey));
    EXPECT_FALSE(store_.KeyExists(hive, kKey));
  }
  ASSERT_TRUE(store_.CreateKey(kUser, kKey));
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("Language"), RegistryValue::FromText("1")));
  // The value exists under the current user, so a hit here would mean that the hive is ignored.
  EXPECT_FALSE(store_.Read(RegistryHive::LocalMachine, kKey, QStringLiteral("Language")).has_value());
  EXPECT_FALSE(
      store_.Write(RegistryHive::LocalMachine, kKey, QStringLiteral("Language"), RegistryValue::FromText("1")));
}

TEST_F(RegistryStoreTest, FileIsPrivateToItsOwner) {
  ASSERT_TRUE(store_.CreateKey(kUser, kKey));
  EXPECT_EQ(ModeOf(path_), 0600);
  EXPECT_EQ(ModeOf(folder_), 0700);

  // A file someone else left readable is made private by the next write.
  QFile::setPermissions(
      path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("Language"), RegistryValue::FromText("2")));
  EXPECT_EQ(ModeOf(path_), 0600);
}

TEST_F(RegistryStoreTest, AnAppendedLineSetsOneValue) {
  // What an installer does to raise the first-start flag, on a fresh machine
  // and over an existing store.
  const QByteArray line = QByteArrayLiteral("number|Software\\Lumenstack|FirstStart|1\n");
  // The file has a value line but no key line, so the key must be taken as existing from the value
  // alone.
  WriteFile(line);
  EXPECT_TRUE(store_.KeyExists(kUser, kKey));
  EXPECT_EQ(Read(QStringLiteral("FirstStart")), RegistryValue::FromNumber(1));

  // Leaves an earlier entry for the same name, of the other type. The line appended below then has
  // to win by coming later, turning text "0" into number 1 while Language stays as it was.
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("FirstStart"), RegistryValue::FromText("0")));
  ASSERT_TRUE(store_.Write(kUser, kKey, QStringLiteral("Language"), RegistryValue::FromText("2")));
  AppendFile(line);
  EXPECT_EQ(Read(QStringLiteral("FirstStart")), RegistryValue::FromNumber(1));
  EXPECT_EQ(Read(QStringLiteral("Language")), RegistryValue::FromText("2"));
}

TEST_F(RegistryStoreTest, DamagedFilesReadAsMissingValues) {
  const QByteArray good = QByteArrayLiteral("string|Software\\Lumenstack|Language|2\n");
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Each entry breaks one rule. Cutting three bytes removes "|2" and the line feed, so the value
  // field is gone. Cutting one leaves the text whole but the line unterminated, which still counts
  // as incomplete. 4294967296 is 2^32 and would wrap to 0 in 32 bits if the range were not
  // checked. The oversized file starts with a valid line, so only its size can make the value
  // missing.
  const Case cases[] = {
      {"garbage bytes", QByteArray("\x00\xff\xfe|\x81\x01garbage|||\n\x7f", 14)},
      {"cut in the middle of the value line", good.left(good.size() - 3)},
      {"cut before the line feed", good.left(good.size() - 1)},
      {"not UTF-8", QByteArrayLiteral("string|Software\\Lumenstack|Language|\xC3\x28\n")},
      {"bad escape", QByteArrayLiteral("string|Software\\Lumenstack|Language|%G1\n")},
      {"number out of range", QByteArrayLiteral("number|Software\\Lumenstack|Language|4294967296\n")},
      {"number with text", QByteArrayLiteral("number|Software\\Lumenstack|Language|2x\n")},
      {"unknown type", QByteArrayLiteral("binary|Software\\Lumenstack|Language|2\n")},
      {"too many fields", QByteArrayLiteral("string|Software\\Lumenstack|Language|2|3\n")},
      {"larger than 1 MiB", good + QByteArray(1024 * 1024, '#')},
  };
  for (const Case& c : cases) {
    // The same store_ reads every case, so it has to notice that the file was replaced between
    // calls.
    WriteFile(c.bytes);
    EXPECT_FALSE(Read(QStringLiteral("Language")).has_value()) << c.name;
  }
}

TEST_F(RegistryStoreTest, DamageSparesTheCompleteLinesAround) {
  // The middle line is complete and must survive the garbage before it. The last has no line feed,
  // so its path, which may be cut short, is not returned.
  WriteFile(
      QByteArrayLiteral("\xff\xfe garbage\nstring|Software\\Lumenstack|Language|2\n"
                        "string|Software\\Lumenstack|DatabaseFile|/home/u/Lum"));
  EXPECT_EQ(Read(QStringLiteral("Language")), RegistryValue::FromText("2"));
  EXPECT_FALSE(Read(QStringLiteral("DatabaseFile")).has_value());
}

TEST_F(RegistryStoreTest, AFolderInPlaceOfTheFileReadsAsMissingAndRefusesWrites) {
  ASSERT_TRUE(QDir().mkpath(path_));
  EXPECT_FALSE(store_.KeyExists(kUser, kKey));
  EXPECT_FALSE(store_.CreateKey(kUser, kKey));
  EXPECT_FALSE(Read(QStringLiteral("Language")).has_value());
}

TEST_F(RegistryStoreTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const QByteArray settings = QByteArrayLiteral(
      "key|Software\\Lumenstack\n"
      "string|Software\\Lumenstack|DatabasePassword|secret\n"
      "string|Software\\Lumenstack|DatabaseFile|/home/u/Lumenstack.mdb\n");
  struct Case {
    const char* name;
    QByteArray bytes;
    QFileDevice::Permissions permissions;
  };
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // The padding ends with a line feed, so the size is the only thing out of order here.
  std::vector<Case> cases = {
      {"larger than 1 MiB", settings + QByteArray(1024 * 1024, '#') + '\n', ownerOnly},
  };
  if (::geteuid() != 0) {  // the superuser reads every file
    // With write permission alone, a store that took a failed read for an empty file could still
    // open it and wipe the settings.
    cases.push_back({"not readable", settings, QFileDevice::WriteOwner});
  }
  for (const Case& c : cases) {
    WriteFile(c.bytes);
    QFile::setPermissions(path_, c.permissions);
    EXPECT_FALSE(store_.CreateKey(kUser, kKey)) << c.name;
    EXPECT_FALSE(store_.Write(kUser, kKey, QStringLiteral("Language"), RegistryValue::FromText("2"))) << c.name;
    // Reading is restored before the comparison, since FileBytes would otherwise return an empty
    // array for the unreadable case.
    QFile::setPermissions(path_, ownerOnly);
    EXPECT_EQ(FileBytes(), c.bytes) << c.name;
  }

  // Something other than a file in its place is left alone too.
  QFile::remove(path_);
  // Opening a named pipe can block until the other end is opened, so the store has to refuse it
  // without waiting. The check after it shows that no regular file took its place.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path_).constData(), 0600), 0);
  EXPECT_FALSE(store_.CreateKey(kUser, kKey));
  EXPECT_FALSE(QFileInfo(path_).isFile());
}

TEST_F(RegistryStoreTest, ProgramsSavingAtOnceKeepEveryValue) {
  constexpr int kPrograms = 4;
  constexpr int kValuesEach = 25;
  ASSERT_TRUE(store_.CreateKey(kUser, kKey));
  std::vector<pid_t> programs;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must leave through _exit, or it would return into the test runner and run the
    // remaining tests a second time.
    if (pid == 0) {
      RegistryStore own(path_);
      bool saved = true;
      for (int v = 0; v < kValuesEach; ++v) {
        // Write stands before && so that it runs even after an earlier failure. With the operands
        // swapped, one failure would skip the remaining writes.
        saved = own.Write(kUser, kKey, QStringLiteral("P%1V%2").arg(p).arg(v), RegistryValue::FromNumber(v)) && saved;
      }
      ::_exit(saved ? 0 : 1);
    }
    programs.push_back(pid);
  }
  for (const pid_t pid : programs) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int kept = 0;
  for (int p = 0; p < kPrograms; ++p) {
    for (int v = 0; v < kValuesEach; ++v) {
      // Names run from P0V0 to P3V24, 100 in all. If two processes read the file, each added a
      // value and both wrote it back, one value would be lost and the count would fall short.
      kept += Read(QStringLiteral("P%1V%2").arg(p).arg(v)) == RegistryValue::FromNumber(v) ? 1 : 0;
    }
  }
  EXPECT_EQ(kept, kPrograms * kValuesEach);
}

TEST(RegistryStore, DefaultFileIsInTheUsersConfigurationFolder) {
  EXPECT_EQ(RegistryStore::DefaultFilePath(),
            qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Lumenstack/registry"));
  const QString other = testenv::MakeDir() + QStringLiteral("/registry");
  // The registry installed before is handed back and stays alive in this variable until the test
  // ends.
  std::unique_ptr<RegistryStore> previous = InstallRegistry(std::make_unique<RegistryStore>(other));
  EXPECT_EQ(CurrentRegistry().FilePath(), other);
  // Null brings back a store on the default path.
  InstallRegistry(nullptr);
  EXPECT_EQ(CurrentRegistry().FilePath(), RegistryStore::DefaultFilePath());
}

}  // namespace
