// The library's reads behind the browser's order, filter and timeline.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "database/AlbumRecords.h"
#include "database/FileFilter.h"
#include "database/FileMonths.h"
#include "database/FileOrder.h"

namespace {

using Ids = std::vector<std::int32_t>;

// 2024-03-01 as an OLE date, and a day of each month around it.
constexpr double kMarch2024 = 45352;

// Each test gets its own new library from RecordsTest, so counts and id lists can be exact. Files
// go in through AddFileRecord, and SetField then changes single columns that Add takes no argument
// for.
class FileListingTest : public RecordsTest {
 protected:
  // Adds a file and returns its id.
  std::int32_t Add(const QString& folder, const QString& name, double taken, std::int32_t size = 1000) {
    // Image fills in the rest, so every file added here is a JPEG from the Canon EOS 5D until a
    // test changes that.
    FileRecord record = Image(folder, name);
    record.DateTaken = taken;
    record.Size = size;
    const std::int32_t id = AddFileRecord(Library(), record);
    EXPECT_GT(id, 0);
    return id;
  }

  // A statement parameter can stand for a value but not for a column name, so the field is pasted
  // into the text and must be a literal from the test. The value and the id are bound. Numbers go
  // in as doubles, whole ones such as kFormatPng included.
  void SetField(std::int32_t id, const char* field, const QVariant& value) {
    SqlStatement update =
        Library().Prepare(QStringLiteral("UPDATE Files SET %1 = ? WHERE ID = ?").arg(QLatin1String(field)));
    if (value.isNull()) {
      update.BindNull(1);
    } else {
      update.BindDouble(1, value.toDouble());
    }
    update.BindInt(2, id);
    update.Step();
  }
};

// The four files share values on purpose: b and d the date 100, a and c the size 50, b and c the
// name a.jpg, which two files can share only in different folders. The order among equals must
// then come from the id.
TEST_F(FileListingTest, EachKeyOrdersEveryFileWithTiesByIdBothWays) {
  const std::int32_t a = Add(QStringLiteral("/p/"), QStringLiteral("b.jpg"), 300, 50);
  const std::int32_t b = Add(QStringLiteral("/p/"), QStringLiteral("a.jpg"), 100, 70);
  const std::int32_t c = Add(QStringLiteral("/q/"), QStringLiteral("a.jpg"), 200, 50);
  const std::int32_t d = Add(QStringLiteral("/q/"), QStringLiteral("C.jpg"), 100, 10);
  // Add takes no date added, so the test writes four distinct ones, in an order that differs from
  // that of the ids.
  SetField(a, "DateAdded", 10);
  SetField(b, "DateAdded", 40);
  SetField(c, "DateAdded", 30);
  SetField(d, "DateAdded", 20);
  const struct {
    FileSortKey Key;
    Ids Ascending;
  } cases[] = {
      {FileSortKey::DateTaken, {b, d, c, a}},
      {FileSortKey::DateAdded, {a, d, c, b}},
      // By character codes: capitals first; equal names by id.
      {FileSortKey::Name, {d, b, c, a}},
      {FileSortKey::Size, {d, a, c, b}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(ReadFileOrder(Library(), test.Key, true), test.Ascending) << static_cast<int>(test.Key);
    // Descending is the exact reverse, ties included: by date taken, b, d, c, a becomes a, c, d,
    // b, so equal files then run from the higher id to the lower.
    const Ids descending(test.Ascending.rbegin(), test.Ascending.rend());
    EXPECT_EQ(ReadFileOrder(Library(), test.Key, false), descending) << static_cast<int>(test.Key);
  }
}

// Four files are built so that each criterion separates them: holiday matches by its folder, beach
// by its name, scan has no date, and nikon alone has another camera and a full position. Each
// expected list is in ascending id order, which the comparison checks too.
TEST_F(FileListingTest, EachCriterionFindsItsFilesAndTheyCombine) {
  const std::int32_t holiday =
      Add(QStringLiteral("/photos/Holiday 2024/"), QStringLiteral("IMG_1.jpg"), kMarch2024 + 3);
  const std::int32_t beach = Add(QStringLiteral("/photos/misc/"), QStringLiteral("beach_holiday.png"), kMarch2024 + 40);
  const std::int32_t scan = Add(QStringLiteral("/scans/"), QStringLiteral("100%_done.tif"), 0);
  FileRecord other = Image(QStringLiteral("/photos/misc/"), QStringLiteral("IMG_2.jpg"));
  other.Make = QStringLiteral("Nikon");
  other.Model = QStringLiteral("D750");
  other.Format = kFormatPng;
  // One day before March, so this file falls just outside the lower end of the month's range.
  other.DateTaken = kMarch2024 - 1;
  other.Latitude = 48.85;
  other.Longitude = 2.35;
  const std::int32_t nikon = AddFileRecord(Library(), other);
  SetField(beach, "Format", kFormatPng);
  SetField(beach, "Latitude", 10.0);  // a latitude alone is no position
  // Both cameras entered the library with the files above, so these calls look up ids that the
  // filters can use.
  const std::int32_t canon = GetCameraId(Library(), QStringLiteral("Canon"), QStringLiteral("EOS 5D"), false);
  const std::int32_t nikonCamera = GetCameraId(Library(), QStringLiteral("Nikon"), QStringLiteral("D750"), false);

  // Applies a setter to a default FileFilter, so a case names only the criteria it sets and the
  // others stay unset.
  const auto filter = [](auto set) {
    FileFilter f;
    set(f);
    return f;
  };
  const struct {
    const char* What;
    FileFilter Filter;
    Ids Expected;
  } cases[] = {
      {"name or folder, letter case aside",
       filter([](FileFilter& f) { f.Text = QStringLiteral("holiday"); }),
       {holiday, beach}},
      {"wildcards are plain characters", filter([](FileFilter& f) { f.Text = QStringLiteral("100%_"); }), {scan}},
      {"an underscore is no wildcard", filter([](FileFilter& f) { f.Text = QStringLiteral("G_2"); }), {nikon}},
      {"camera", filter([&](FileFilter& f) { f.CameraId = nikonCamera; }), {nikon}},
      {"other camera", filter([&](FileFilter& f) { f.CameraId = canon; }), {holiday, beach, scan}},
      {"taken in March",
       filter([](FileFilter& f) {
         f.TakenFrom = kMarch2024;
         // The end is the first moment of April: 45352 + 31 = 45383. Holiday at 45355 lies inside,
         // beach at 45392 and nikon at 45351 do not.
         f.TakenBefore = kMarch2024 + 31;
       }),
       {holiday}},
      {"taken before March", filter([](FileFilter& f) { f.TakenBefore = kMarch2024; }), {scan, nikon}},
      {"has a position", filter([](FileFilter& f) { f.HasPosition = true; }), {nikon}},
      {"format", filter([](FileFilter& f) { f.Format = kFormatPng; }), {beach, nikon}},
      {"text and format",
       filter([](FileFilter& f) {
         f.Text = QStringLiteral("misc");
         f.Format = kFormatPng;
       }),
       {beach, nikon}},
      {"text and camera",
       filter([&](FileFilter& f) {
         // The text alone finds beach and nikon, both in /photos/misc/, and the camera then leaves
         // only beach: criteria narrow each other.
         f.Text = QStringLiteral("misc");
         f.CameraId = canon;
       }),
       {beach}},
      {"nothing meets both",
       filter([&](FileFilter& f) {
         f.HasPosition = true;
         f.CameraId = canon;
       }),
       {}},
      {"a name that would change the statement", filter([](FileFilter& f) { f.Text = kQuoteName; }), {}},
  };
  for (const auto& test : cases) {
    const std::optional<Ids> found = ReadMatchingFileIds(Library(), test.Filter);
    // An empty optional means the read failed, an empty list that nothing matched. The assertion
    // has to come first because the next line dereferences the result.
    ASSERT_TRUE(found.has_value()) << test.What;
    EXPECT_EQ(*found, test.Expected) << test.What;
  }
  // The quoted text was only searched for, so all four files are still there.
  EXPECT_EQ(Rows(QStringLiteral("Files")), 4);
}

TEST_F(FileListingTest, CamerasAreListedByMakeAndModel) {
  FileRecord record = Image(QStringLiteral("/p/"), QStringLiteral("1.jpg"));
  for (const auto& [make, model] : {std::pair{"nikon", "Z6"}, {"Canon", "R5"}, {"", ""}, {"Nikon", "D750"}}) {
    // The name grows with each round (1.jpgx, 1.jpgxx), because a folder cannot hold the same name
    // twice.
    record.Name += QLatin1Char('x');
    record.Make = QLatin1String(make);
    record.Model = QLatin1String(model);
    AddFileRecord(Library(), record);
  }
  QStringList shown;
  // The cameras went in out of order, so the list must sort them itself. The file with empty make
  // and model adds no entry.
  for (const CameraEntry& camera : ReadCameraList(Library())) shown << camera.Make + QLatin1Char('/') + camera.Model;
  EXPECT_EQ(shown, (QStringList{QStringLiteral("Canon/R5"), QStringLiteral("Nikon/D750"), QStringLiteral("nikon/Z6")}));
}

// The dates sit at the edges of months: 30.99 days after March 1 is still March 31, 31 days after
// is April 1 at midnight, and 366 days before is March 1, 2023, as February 2024 has 29 days. The
// date 0 is counted under year 0, month 0.
TEST_F(FileListingTest, MonthsCountTheFilesUndatedFirstForTheLibraryAndAnAlbum) {
  const std::int32_t march = Add(QStringLiteral("/p/"), QStringLiteral("1.jpg"), kMarch2024 + 0.75);
  Add(QStringLiteral("/p/"), QStringLiteral("2.jpg"), kMarch2024 + 30.99);
  const std::int32_t april = Add(QStringLiteral("/p/"), QStringLiteral("3.jpg"), kMarch2024 + 31);
  Add(QStringLiteral("/p/"), QStringLiteral("4.jpg"), 0);
  const std::int32_t older = Add(QStringLiteral("/p/"), QStringLiteral("5.jpg"), kMarch2024 - 366);
  EXPECT_EQ(CountFilesByMonth(Library(), 0),
            (std::vector<MonthCount>{{0, 0, 1}, {2023, 3, 1}, {2024, 3, 2}, {2024, 4, 1}}));
  const std::optional<clsRowAlbum> album = AddAlbum(Library(), QStringLiteral("Trip"));
  ASSERT_TRUE(album.has_value());
  // Added out of date order, so the album's months must be sorted by the read. An album id of 0,
  // as used above, stands for the whole library.
  for (const std::int32_t id : {april, march, older}) ASSERT_TRUE(AddFileToAlbum(Library(), album->ID, id));
  EXPECT_EQ(CountFilesByMonth(Library(), album->ID),
            (std::vector<MonthCount>{{2023, 3, 1}, {2024, 3, 1}, {2024, 4, 1}}));
  EXPECT_EQ(MonthStartOleDate(2024, 3), kMarch2024);
  // Month 13 rolls over into January, so the end of a December can be had as the start of month +
  // 1.
  EXPECT_EQ(MonthStartOleDate(2024, 13), MonthStartOleDate(2025, 1));
}

// The reads must not throw on a closed library. Three return empty lists, while the filter read
// returns no value at all, so that its caller can tell a failure from a filter that matches
// nothing.
TEST_F(FileListingTest, ReadsOfAClosedLibraryGiveNothing) {
  Library().Close();
  EXPECT_TRUE(ReadFileOrder(Library(), FileSortKey::Name, true).empty());
  FileFilter filter;
  filter.Text = QStringLiteral("a");
  EXPECT_FALSE(ReadMatchingFileIds(Library(), filter).has_value());
  EXPECT_TRUE(CountFilesByMonth(Library(), 0).empty());
  EXPECT_TRUE(ReadCameraList(Library()).empty());
}

}  // namespace
