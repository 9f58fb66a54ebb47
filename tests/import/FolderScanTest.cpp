/*
 * Builds a small tree of one-byte files on disk and checks which of them the folder walk and the
 * entry finder list, next to two plain text conversions. MakeTree gives a root without a trailing
 * separator, CollectImageFiles fills a list of full paths, and Relative cuts and sorts that list
 * so that it can be compared with fixed names. Tests that look at progress install a stepping
 * clock before the walk starts; the fixture takes it back afterwards.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AppTestSupport.h"
#include "ImportFixture.h"
#include "TestEnvironment.h"
#include "core/ApplicationState.h"
#include "import/CollectImageFiles.h"
#include "import/clsFindFile.h"
#include "import/frmScanDir.h"
#include "platform/Clock.h"

namespace {

// A clock that moves 60 ms every time it is read, so that a walk reports often.
class SteppingClock : public Clock {
 public:
  // Adds first and returns after, so the first read gives 60 and the second 120.
  std::uint32_t TickCount() override { return ticks_ += 60; }
  QDate Today() override { return QDate(2026, 1, 1); }
  // Returns at once: a wait only moves the ticks on, so code that pauses does not slow the test.
  void Pause(int milliseconds) override { ticks_ += static_cast<std::uint32_t>(milliseconds); }

 private:
  std::uint32_t ticks_ = 0;
};

void Touch(const QString& path) {
  // Drops the last section, so "/t/sub/d.gif" creates "/t/sub"; the nested names of MakeTree need
  // their folders first.
  ASSERT_TRUE(QDir().mkpath(path.section(QLatin1Char('/'), 0, -2)));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

// root/ a.jpg PHOTO.JPG b.png c.jpg.bak noext .hidden.jpg sub/d.gif sub/deeper/e.tif .cache/f.jpg
QString MakeTree() {
  const QString root = testenv::MakeDir(QStringLiteral("tree"));
  for (const char* name : {"a.jpg", "PHOTO.JPG", "b.png", "c.jpg.bak", "noext", ".hidden.jpg", "sub/d.gif",
                           "sub/deeper/e.tif", ".cache/f.jpg"}) {
    Touch(root + QLatin1Char('/') + QLatin1String(name));
  }
  return root;
}

QStringList Relative(const QStringList& paths, const QString& root) {
  QStringList names;
  for (const QString& path : paths) {
    // One more than the root's length takes the separator too: with root "/t/tree",
    // "/t/tree/sub/d.gif" becomes "sub/d.gif".
    names << path.mid(root.size() + 1);
  }
  // The order of a folder listing is not fixed. Sorting goes by character code, which puts
  // ".hidden.jpg" before "PHOTO.JPG" and that before "a.jpg".
  names.sort();
  return names;
}

class FolderScan : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    AppState = AppStateData();
  }
  void TearDown() override {
    InstallClock(nullptr);
    AppTest::TearDown();
  }
};

TEST(ExtensionListTest, LowerCasesAndFramesThePatterns) {
  // The closing semicolon leaves an empty last pattern, hence the double bar at the end. An empty
  // text is one empty pattern and gives just the two bars.
  EXPECT_EQ(ExtensionList(QStringLiteral("*.jpg;*.jpeg;*.png;")), QStringLiteral("|jpg|jpeg|png||"));
  EXPECT_EQ(ExtensionList(QStringLiteral("*.TIF; *.tiff;")), QStringLiteral("|tif|tiff||"));
  EXPECT_EQ(ExtensionList(QString()), QStringLiteral("||"));
}

TEST_F(FolderScan, WalksTheTreeWithTheFormatAndHiddenRules) {
  const QString root = MakeTree();
  const QString patterns = QStringLiteral("*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;");
  struct Case {
    bool recurse;
    int hidden;
    QStringList expected;
  } cases[] = {
      {true, 0, {"PHOTO.JPG", "a.jpg", "b.png", "sub/d.gif", "sub/deeper/e.tif"}},
      {true, 1, {".hidden.jpg", "PHOTO.JPG", "a.jpg", "b.png", "sub/d.gif", "sub/deeper/e.tif"}},
      {false, 0, {"PHOTO.JPG", "a.jpg", "b.png"}},
  };
  for (const Case& c : cases) {
    Settings.IncludeHiddenFiles = c.hidden;
    QStringList results;
    // Without its trailing separator the root is walked the same.
    CollectImageFiles(root, patterns, c.recurse, results);
    EXPECT_EQ(Relative(results, root), c.expected) << "recurse " << c.recurse << " hidden " << c.hidden;
  }
}

TEST_F(FolderScan, CountsFoldersButNeverDotFoldersAndReportsAsItGoes) {
  const QString root = MakeTree();
  InstallClock(std::make_unique<SteppingClock>());
  std::vector<ScanProgress> reports;
  QStringList results;
  CollectImageFiles(root + QLatin1Char('/'), QStringLiteral("*.jpg;"), false, results,
                    [&](const ScanProgress& progress) { reports.push_back(progress); });
  ASSERT_FALSE(reports.empty());
  // Only "sub": ".cache" is neither counted nor entered, and without recursion
  // the sub-folders are counted though not walked.
  EXPECT_EQ(reports.back().FolderCount, 1);
  EXPECT_EQ(reports.back().FileCount, 2);
  EXPECT_EQ(reports.back().Folder, root + QLatin1Char('/'));
}

TEST_F(FolderScan, ALinkedFolderIsCountedButNotEnteredSoALoopEnds) {
  const QString root = MakeTree();
  // The target is read from the link's own folder, so sub/loop is sub again; a walk that entered
  // it would list d.gif a second time as sub/loop/d.gif.
  ASSERT_EQ(::symlink(".", QFile::encodeName(root + QStringLiteral("/sub/loop")).constData()), 0);
  QStringList results;
  CollectImageFiles(root, QStringLiteral("*.gif;"), true, results);
  EXPECT_EQ(Relative(results, root), QStringList{QStringLiteral("sub/d.gif")});
}

TEST_F(FolderScan, CancellingStopsTheWalkWithWhatWasFound) {
  const QString root = MakeTree();
  InstallClock(std::make_unique<SteppingClock>());
  QStringList results;
  bool cancelled = false;
  int reports = 0;
  CollectImageFiles(
      root, QStringLiteral("*.jpg;*.png;*.gif;*.tif;"), true, results,
      [&](const ScanProgress&) {
        ++reports;
        cancelled = true;
      },
      &cancelled);
  // The flag goes up in the first report, and which entry the listing gives first is open: one
  // match may be in the list by then, or none.
  EXPECT_LE(results.size(), 1);
  EXPECT_EQ(reports, 1);
}

TEST_F(FolderScan, AFolderThatCannotBeListedGivesNothing) {
  QStringList results;
  CollectImageFiles(QStringLiteral("/no/such/folder"), QStringLiteral("*.jpg;"), true, results);
  EXPECT_TRUE(results.isEmpty());
}

TEST(FindFileTest, EnumeratesMatchingEntriesWithTheirAttributes) {
  const QString root = MakeTree();
  clsFindFile finder;
  EXPECT_EQ(finder.FileAttributes(), 0U);
  QStringList jpegs;
  for (QString name = finder.Find(root + QStringLiteral("/*.jpg"), false); !name.isEmpty(); name = finder.FindNext()) {
    jpegs << name;
    EXPECT_EQ(finder.IsHidden(), name.startsWith(QLatin1Char('.'))) << name.toStdString();
  }
  jpegs.sort();
  EXPECT_EQ(jpegs, (QStringList{QStringLiteral(".hidden.jpg"), QStringLiteral("PHOTO.JPG"), QStringLiteral("a.jpg")}));
  // A search that has run out goes back to no attributes, as before the first one, and the same
  // finder can then start another.
  EXPECT_EQ(finder.FileAttributes(), 0U);
  ASSERT_EQ(finder.Find(root + QStringLiteral("/s*"), false), QStringLiteral("sub"));
  EXPECT_EQ(finder.FileAttributes(), clsFindFile::kDirectory);
  EXPECT_TRUE(finder.Find(root + QStringLiteral("/*.none"), false).isEmpty());
}

TEST(ScanWindowTest, ShowsTheElapsedTimeAsAClock) {
  EXPECT_EQ(frmScanDir::ElapsedText(0), QStringLiteral("00:00:00"));
  EXPECT_EQ(frmScanDir::ElapsedText(65), QStringLiteral("00:01:05"));
  EXPECT_EQ(frmScanDir::ElapsedText(3 * 3600 + 7), QStringLiteral("03:00:07"));
}

}  // namespace
