#include <dirent.h>
#include <unistd.h>

#include <map>
#include <string>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestEnvironment.h"
#include "import/clsFindFile.h"

namespace {

// root/ a.jpg sub/ .cache/ up -> .. photo -> a.jpg
QByteArray MakeLinkedTree() {
  const QString root = testenv::MakeDir(QStringLiteral("typed"));
  EXPECT_TRUE(QDir(root).mkpath(QStringLiteral("sub")));
  EXPECT_TRUE(QDir(root).mkpath(QStringLiteral(".cache")));
  QFile file(root + QStringLiteral("/a.jpg"));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  const QByteArray folder = QFile::encodeName(root) + '/';
  EXPECT_EQ(::symlink("..", (folder + "up").constData()), 0);
  EXPECT_EQ(::symlink("a.jpg", (folder + "photo").constData()), 0);
  return folder;
}

// Network and some user-space file systems list entries without their type.
// Looked at by itself, a link to a folder must stay a link ("up" -> ".." would
// otherwise be entered again and again), and everything else must come out as
// a typed listing gives it.
TEST(FindFileAttributes, AnUntypedListingGivesWhatATypedOneGives) {
  const QByteArray folder = MakeLinkedTree();
  const std::map<std::string, std::uint32_t> expected = {
      {"a.jpg", clsFindFile::kNormal},
      {"sub", clsFindFile::kDirectory},
      {".cache", clsFindFile::kHidden | clsFindFile::kDirectory},
      {"up", clsFindFile::kReparsePoint | clsFindFile::kDirectory},
      {"photo", clsFindFile::kReparsePoint},
  };
  DIR* listing = ::opendir(folder.constData());
  ASSERT_NE(listing, nullptr);
  std::map<std::string, std::uint32_t> typed;
  for (const dirent* entry = ::readdir(listing); entry != nullptr; entry = ::readdir(listing)) {
    if (expected.count(entry->d_name) != 0) {
      typed[entry->d_name] = clsFindFile::AttributesOf(folder, entry->d_name, entry->d_type);
    }
  }
  ::closedir(listing);
  EXPECT_EQ(typed, expected);
  for (const auto& [name, attributes] : expected) {
    EXPECT_EQ(clsFindFile::AttributesOf(folder, name.c_str(), DT_UNKNOWN), attributes) << name;
  }
}

}  // namespace
