/*
 * Checks the text of the info file: nine "key|value" lines ending in CR LF, with the date in the
 * user's regional format and the numbers independent of it. Tests set a region through
 * RegionalSettings, build an ImageInfo and compare the result of BuildInfoText, or of
 * WriteInfoFile read back from disk, with literal text. Others cover missing positions, the
 * cleaning of camera names and failed writes.
 */
#include <clocale>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include "TestEnvironment.h"
#include "helper/InfoFile.h"
#include "shared/OleDate.h"

namespace {

// Sets the regional settings for one test and restores them afterwards.
class RegionalSettings {
 public:
  // Sets both the Qt default locale and the C library locale, since number formatting could follow
  // either. Both are process-wide.
  explicit RegionalSettings(const QLocale& locale, const char* cLocale) {
    QLocale::setDefault(locale);
    std::setlocale(LC_ALL, cLocale);  // stays "C" where that locale is not installed
  }
  // Goes back to the fixed C locale rather than to a saved one, so instances must not be nested.
  ~RegionalSettings() {
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
  }
};

ImageInfo PositionedInfo() {
  ImageInfo info;
  info.Make = QStringLiteral("Acme");
  info.Model = QStringLiteral("Model 7");
  info.HasPosition = true;
  info.Latitude = 48.85837;
  info.Longitude = 2.294481;
  info.Altitude = 35.0;
  return info;
}

// The seconds must survive the conversion to a double and back, because the expected texts end in
// 05:09.
double TakenDate() { return ToOleDate(QDateTime(QDate(2023, 7, 14), QTime(18, 5, 9))); }

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(InfoFile, WritesTheNineLinesExactly) {
  RegionalSettings us(QLocale(QLocale::English, QLocale::UnitedStates), "en_US.UTF-8");
  const QString path = testenv::MakeDir() + QStringLiteral("/LSinfo");
  // The size and the sides are expected without digit grouping, although the region would group
  // them.
  ASSERT_TRUE(WriteInfoFile(path, 4000, 3000, 1048576, TakenDate(), PositionedInfo()));
  EXPECT_EQ(ReadAll(path), QByteArray("width|4000\r\nheight|3000\r\nsize|1048576\r\n"
                                      "taken|7/14/2023 6:05:09 PM\r\nmake|Acme\r\nmodel|Model 7\r\n"
                                      "lat|48.858370\r\nlon|2.294481\r\nalt|35.0\r\n"));
}

TEST(InfoFile, DecimalCommaRegionsStillWriteDots) {
  RegionalSettings french(QLocale(QLocale::French, QLocale::France), "fr_FR.UTF-8");
  // Negative values with more digits than are written show the rounding: -33.8688197 becomes
  // -33.868820 and -12.34 becomes -12.3. The size of 5000000000 does not fit in 32 bits.
  ImageInfo info = PositionedInfo();
  info.Latitude = -33.8688197;
  info.Longitude = -151.2092956;
  info.Altitude = -12.34;
  EXPECT_EQ(BuildInfoText(6000, 4000, 5000000000LL, TakenDate(), info),
            QStringLiteral("width|6000\r\nheight|4000\r\nsize|5000000000\r\n"
                           "taken|14/07/2023 18:05:09\r\nmake|Acme\r\nmodel|Model 7\r\n"
                           "lat|-33.868820\r\nlon|-151.209296\r\nalt|-12.3\r\n"));
}

TEST(InfoFile, NoPositionLeavesTheLastThreeValuesEmpty) {
  ImageInfo info;
  info.Latitude = 1.0;  // ignored without HasPosition
  const QString text = BuildInfoText(1, 2, 3, TakenDate(), info);
  EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nmake|\r\nmodel|\r\nlat|\r\nlon|\r\nalt|\r\n"))) << text.toStdString();
  // Zero is a real coordinate, so HasPosition alone decides whether the values are written.
  info.HasPosition = true;
  info.Latitude = 0.0;
  EXPECT_TRUE(BuildInfoText(1, 2, 3, TakenDate(), info)
                  .endsWith(QStringLiteral("lat|0.000000\r\nlon|0.000000\r\nalt|0.0\r\n")));
}

TEST(InfoFile, MakeAndModelStayInsideTheirLineAndField) {
  // A bar would start a new field and becomes a space, while line breaks are dropped: "a\nb\rc"
  // gives "abc". Leading, trailing and doubled spaces are kept.
  const struct {
    const char* value;
    const char* cleaned;
  } cases[] = {{"ACME|Corp\r\n", "ACME Corp"}, {"a\nb\rc", "abc"}, {" Leica  Camera ", " Leica  Camera "}, {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(CleanInfoValue(QString::fromUtf8(c.value)), QString::fromUtf8(c.cleaned));
  }
}

TEST(InfoFile, WriteFailsWhenTheFolderIsMissing) {
  // Neither function creates missing folders; both report failure.
  const QString path = testenv::Root() + QStringLiteral("/no/such/folder/info");
  EXPECT_FALSE(WriteTextFile(path, QStringLiteral("x")));
  EXPECT_FALSE(WriteInfoFile(path, 1, 1, 1, 0.0, ImageInfo()));
}

}  // namespace
