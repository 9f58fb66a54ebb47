/*
 * Checks the helpers that cut a path into file name, folder, extension and root, and those that
 * add a closing separator or drop trailing null characters. The larger tests loop over a table of
 * inputs and print the input of a row that fails. No test creates the paths it names, so the
 * expected values rest on the text alone.
 */
#include <gtest/gtest.h>

#include "shared/PathParts.h"

namespace {

struct PathCase {
  const char* path;
  const char* fileName;
  const char* folder;
  const char* folderWithSeparator;
  const char* extension;
  const char* stripped;
};

TEST(PathParts, SplitAtTheLastSeparatorOrDot) {
  // Without a separator, as in "photo", the file name is empty rather than the whole text.
  const PathCase cases[] = {PathCase{"/pics/a.jpg", "a.jpg", "/pics", "/pics/", "jpg", "/pics/a"},
                            // A path ending in its separator has no file name and, by the same rule, no folder.
                            PathCase{"/pics/", "", "", "/", "", "/pics/"},
                            PathCase{"/archive.tar.gz", "archive.tar.gz", "", "/", "gz", "/archive.tar"},
                            PathCase{"photo", "", "", "/", "", "photo"}, PathCase{"photo.", "", "", "/", "", "photo."},
                            PathCase{"/a.b/photo", "photo", "/a.b", "/a.b/", "", "/a.b/photo"},
                            PathCase{"/Bilder/été.JPG", "été.JPG", "/Bilder", "/Bilder/", "JPG", "/Bilder/été"},
                            PathCase{"", "", "", "/", "", ""}};
  for (const PathCase& c : cases) {
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(FileNamePart(path), QString::fromUtf8(c.fileName)) << c.path;
    EXPECT_EQ(FolderPart(path), QString::fromUtf8(c.folder)) << c.path;
    // With the flag the separator is added even to an empty folder, so "photo" gives "/".
    EXPECT_EQ(FolderPart(path, true), QString::fromUtf8(c.folderWithSeparator)) << c.path;
    EXPECT_EQ(ExtensionPart(path), QString::fromUtf8(c.extension)) << c.path;
    EXPECT_EQ(StripExtension(path), QString::fromUtf8(c.stripped)) << c.path;
  }
}

TEST(PathParts, AddTrailingBackslashAddsTheSeparatorOnce) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {{"", "/"}, {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"/", "/"}};
  for (const auto& c : cases) {
    // Not const, because the helper changes its argument in place.
    QString text = QString::fromUtf8(c.text);
    AddTrailingBackslash(text);
    EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.text;
  }
}

TEST(PathParts, TrimTrailingNullsKeepsAtLeastOneCharacter) {
  const QChar nul(0);
  EXPECT_EQ(TrimTrailingNulls(QStringLiteral("LS12") + nul + nul), QStringLiteral("LS12"));
  // Three nulls shrink to one, not to an empty text; only a text that was empty at the start stays
  // empty.
  EXPECT_EQ(TrimTrailingNulls(QString(3, nul)), QString(1, nul));
  EXPECT_EQ(TrimTrailingNulls(QStringLiteral("a") + nul + QStringLiteral("b")),
            QStringLiteral("a") + nul + QStringLiteral("b"));
  EXPECT_EQ(TrimTrailingNulls(QString()), QString());
}

TEST(PathParts, PathRootNamesTheDriveOrTheServer) {
  // The root comes back in capitals. A drive counts only with a slash after the colon, and a
  // server only when its name is not empty.
  const struct {
    const char* path;
    const char* root;
  } cases[] = {{"c:/Pics/a.jpg", "C:"},
               {"D:/", "D:"},
               {"D:", ""},
               {"//server/share/x", "//SERVER"},
               {"//nas", "//NAS"},
               {"///x", ""},
               {"/home/u/a.jpg", ""},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(PathRoot(QString::fromUtf8(c.path)), QString::fromUtf8(c.root)) << c.path;
  }
}

}  // namespace
