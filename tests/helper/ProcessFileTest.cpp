/*
 * Runs ProcessFile on generated images and examines the two files it produces: a 150 x 150 JPEG
 * thumbnail and the info text. Each test writes an image, often with a hand-made EXIF block,
 * prepares output files with MakeOutputs, and then samples thumbnail pixels or looks up values
 * with InfoValues. Pictures are built from plain colour areas so that a few pixels reveal rotation
 * and cropping. The failure tests fill the outputs with known bytes beforehand, to see whether
 * they were touched. The fixture fixes the locale, on which the date text depends.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>

#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "helper/ProcessFile.h"
#include "shared/LocaleDates.h"
#include "shared/OleDate.h"

namespace {

// The caller's two output files, created empty beforehand as Lumenstack does.
struct Outputs {
  QString thumbnail;
  QString info;
};

// Failure tests pass recognisable content to detect a change. Each QFile closes at the end of its
// loop turn, so the bytes are on file before ProcessFile runs.
Outputs MakeOutputs(const QByteArray& content = QByteArray()) {
  const QString folder = testenv::MakeDir(QStringLiteral("out"));
  Outputs outputs{folder + QStringLiteral("/LSthumb"), folder + QStringLiteral("/LSinfo")};
  for (const QString& path : {outputs.thumbnail, outputs.info}) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
  }
  return outputs;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The info file as key -> value.
QMap<QString, QString> InfoValues(const QString& path) {
  QMap<QString, QString> values;
  for (const QString& line : QString::fromUtf8(ReadAll(path)).split(QStringLiteral("\r\n"))) {
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    // Skips the empty piece after the final CR LF. An empty value is kept: "lat|" gives the key
    // "lat" with "". A missing key also reads as "", so a lookup cannot tell the two apart.
    if (bar > 0) {
      values.insert(line.left(bar), line.mid(bar + 1));
    }
  }
  return values;
}

QImage ReadThumbnail(const QString& path) {
  QImageReader reader(path);
  // The name LSthumb has no extension, so the format comes from the content. If reading fails, a
  // null image is returned, and the size checks of the callers catch it.
  EXPECT_EQ(reader.format(), "jpeg");
  return reader.read();
}

// Wide margins, because JPEG compression shifts colours a little.
bool IsRed(QRgb p) { return qRed(p) > 180 && qBlue(p) < 80; }
bool IsBlue(QRgb p) { return qBlue(p) > 180 && qRed(p) < 80; }

class ProcessFileTest : public ::testing::Test {
 protected:
  // The US format is what the literal "7/14/2023 6:05:09 PM" below relies on.
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ProcessFileTest, SidewaysPortraitIsTurnedAndReportedUpright) {
  // Stored 400 x 300 with orientation 6; EXIF claims 4000 x 3000 pixels.
  const QByteArray jpeg = fixtures::Encode(fixtures::TwoBands(400, 300, Qt::red, Qt::blue));
  // Orientation 6 calls for a quarter turn clockwise, so the claimed 4000 x 3000 must be reported
  // as 3000 x 4000. The model repeats the make, and "ACME X1" is expected to come out as "X1".
  const QByteArray exif = fixtures::ExifBlock(6, 4000, 3000, "2023:07:14 18:05:09", "ACME", "ACME X1");
  const QString image = fixtures::WriteFile(QStringLiteral("photo.jpg"), fixtures::WithApp1(jpeg, exif));
  const Outputs out = MakeOutputs();

  ASSERT_TRUE(ProcessFile(image, out.thumbnail, out.info));

  const QImage thumbnail = ReadThumbnail(out.thumbnail);
  ASSERT_EQ(thumbnail.size(), QSize(150, 150));
  // Turned clockwise: the red top of the stored picture is now on the right.
  EXPECT_TRUE(IsBlue(thumbnail.pixel(20, 75)));
  // Both sides are sampled: a turn the other way would swap the colours, and no turn would give
  // each side the same mix.
  EXPECT_TRUE(IsRed(thumbnail.pixel(130, 75)));
  EXPECT_EQ(ReadAll(out.info), QByteArray("width|3000\r\nheight|4000\r\nsize|") +
                                   QByteArray::number(QFileInfo(image).size()) +
                                   QByteArray("\r\ntaken|7/14/2023 6:05:09 PM\r\nmake|ACME\r\nmodel|X1\r\n"
                                              "lat|\r\nlon|\r\nalt|\r\n"));
}

TEST_F(ProcessFileTest, PictureAlreadyTurnedOnlySwapsTheReportedSizes) {
  // Stored upright, 300 x 400, while EXIF still claims a sideways 4000 x 3000.
  const QByteArray jpeg = fixtures::Encode(fixtures::TwoBands(300, 400, Qt::red, Qt::blue));
  // These four orientations exchange width and height. The stored picture is taller than wide
  // while EXIF says the opposite, which marks it as already turned: the pixels stay as they are
  // and the reported sizes still become 3000 x 4000.
  for (const int orientation : {5, 6, 7, 8}) {
    SCOPED_TRACE(orientation);
    const QByteArray exif = fixtures::ExifBlock(orientation, 4000, 3000, "", "", "");
    const QString image = fixtures::WriteFile(QStringLiteral("upright.jpg"), fixtures::WithApp1(jpeg, exif));
    const Outputs out = MakeOutputs();
    ASSERT_TRUE(ProcessFile(image, out.thumbnail, out.info));
    // Not turned again: red above blue across the whole width.
    const QImage thumbnail = ReadThumbnail(out.thumbnail);
    // Had the picture been turned once more, the left and right samples of a row would differ in
    // colour.
    for (const int x : {20, 130}) {
      EXPECT_TRUE(IsRed(thumbnail.pixel(x, 20))) << x;
      EXPECT_TRUE(IsBlue(thumbnail.pixel(x, 130))) << x;
    }
    const auto values = InfoValues(out.info);
    EXPECT_EQ(values.value(QStringLiteral("width")), QStringLiteral("3000"));
    EXPECT_EQ(values.value(QStringLiteral("height")), QStringLiteral("4000"));
  }
}

TEST_F(ProcessFileTest, PlaceholderKeepsTheReportedSizesOfASidewaysPicture) {
  // A JPEG with its EXIF block but no picture the decoders can read.
  const QByteArray exif = fixtures::ExifBlock(6, 4000, 3000, "", "", "");
  // Only the two-byte JPEG start marker and filler surround the EXIF block, so the metadata can be
  // read but no pixels can.
  const QByteArray broken = fixtures::WithApp1(QByteArray("\xFF\xD8", 2) + QByteArray(600, 'x'), exif);
  const QString image = fixtures::WriteFile(QStringLiteral("broken.jpg"), broken);
  const Outputs out = MakeOutputs();
  ASSERT_TRUE(ProcessFile(image, out.thumbnail, out.info));
  const QImage thumbnail = ReadThumbnail(out.thumbnail);
  ASSERT_EQ(thumbnail.size(), QSize(150, 150));
  EXPECT_NEAR(qRed(thumbnail.pixel(10, 10)), 42, 6);  // the placeholder's background
  const auto values = InfoValues(out.info);
  // Orientation 6 is set here too, yet the sizes stay 4000 x 3000, unlike in the two tests before,
  // where there was a decoded picture.
  EXPECT_EQ(values.value(QStringLiteral("width")), QStringLiteral("4000"));
  EXPECT_EQ(values.value(QStringLiteral("height")), QStringLiteral("3000"));
}

TEST_F(ProcessFileTest, LargeJpegGivesTheCentreSquare) {
  // 2400 x 1600: a green centre square between red bands, decoded at a reduced size.
  QImage picture(2400, 1600, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (int y = 0; y < 1600; ++y) {
    // The largest centred square is 1600 wide and starts at (2400 - 1600) / 2 = 400, so it ends
    // just before 2000.
    for (int x = 400; x < 2000; ++x) {
      picture.setPixel(x, y, qRgb(0, 255, 0));
    }
  }
  const QString image = fixtures::WriteFile(QStringLiteral("wide.jpg"), fixtures::Encode(picture));
  const Outputs out = MakeOutputs();
  ASSERT_TRUE(ProcessFile(image, out.thumbnail, out.info));
  const QImage thumbnail = ReadThumbnail(out.thumbnail);
  ASSERT_EQ(thumbnail.size(), QSize(150, 150));
  // One thumbnail pixel covers 1600 / 150, about 10.7, source pixels. Sampling two pixels in from
  // the corners therefore reveals a crop that is off sideways by roughly 30 source pixels, as red
  // would come in.
  for (const QPoint p : {QPoint(2, 2), QPoint(147, 2), QPoint(2, 147), QPoint(147, 147)}) {
    EXPECT_GT(qGreen(thumbnail.pixel(p)), 200) << p.x() << "," << p.y();
    EXPECT_LT(qRed(thumbnail.pixel(p)), 60) << p.x() << "," << p.y();
  }
  const auto values = InfoValues(out.info);
  // The sizes reported are those of the full picture, not of the reduced decode.
  EXPECT_EQ(values.value(QStringLiteral("width")), QStringLiteral("2400"));
  EXPECT_EQ(values.value(QStringLiteral("height")), QStringLiteral("1600"));
}

TEST_F(ProcessFileTest, WithoutExifDateTheEarlierFileTimeIsTaken) {
  const QString image =
      fixtures::WriteFile(QStringLiteral("plain.jpg"), fixtures::Encode(fixtures::TwoBands(40, 30, Qt::red, Qt::blue)));
  QFile file(image);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QDateTime written(QDate(2001, 2, 3), QTime(4, 5, 6));
  // Qt can set the time only on an open file, hence the ReadWrite open above.
  ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
  file.close();
  const Outputs out = MakeOutputs();
  ASSERT_TRUE(ProcessFile(image, out.thumbnail, out.info));
  // The last-write time now lies before the file's creation.
  EXPECT_EQ(InfoValues(out.info).value(QStringLiteral("taken")), DateToLocaleText(ToOleDate(written)));
}

TEST_F(ProcessFileTest, UndecodableImageGetsALabelledPlaceholder) {
  const QString image =
      fixtures::WriteFile(QStringLiteral("photo.webp"), fixtures::Encode(fixtures::Noise(64, 48, 1), "webp"));
  const Outputs out = MakeOutputs();
  ASSERT_TRUE(ProcessFile(image, out.thumbnail, out.info));
  const QImage thumbnail = ReadThumbnail(out.thumbnail);
  ASSERT_EQ(thumbnail.size(), QSize(150, 150));
  // A point near the corner, away from the label, shows the plain background.
  const QRgb background = thumbnail.pixel(10, 10);
  EXPECT_NEAR(qRed(background), 42, 6);
  EXPECT_NEAR(qBlue(background), 54, 6);
  // Three neighbouring pixels are added up because a single one could fall in a gap between
  // strokes. Their average must exceed 60.
  EXPECT_GT(qGray(thumbnail.pixel(75, 75)) + qGray(thumbnail.pixel(70, 75)) + qGray(thumbnail.pixel(80, 75)),
            3 * 60);  // label strokes around the centre
  const auto values = InfoValues(out.info);
  // The picture became a placeholder, but its real size was still found and is reported.
  EXPECT_EQ(values.value(QStringLiteral("width")), QStringLiteral("64"));
  EXPECT_EQ(values.value(QStringLiteral("height")), QStringLiteral("48"));
}

TEST_F(ProcessFileTest, HiddenImageFilesAreProcessed) {
  // A leading dot makes the file hidden on Unix, and that must not count as missing.
  const QString image = fixtures::WriteFile(QStringLiteral(".hidden.jpg"),
                                            fixtures::Encode(fixtures::TwoBands(40, 30, Qt::red, Qt::blue)));
  const Outputs out = MakeOutputs();
  EXPECT_TRUE(ProcessFile(image, out.thumbnail, out.info));
  EXPECT_EQ(ReadThumbnail(out.thumbnail).size(), QSize(150, 150));
}

TEST_F(ProcessFileTest, EarlyFailuresLeaveTheCallersFilesAlone) {
  const QByteArray marker("caller's bytes");
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty.jpg", QByteArray()}, {"unknown.jpg", QByteArray(64, 'x')},  // no structure the metadata reader knows
  };
  for (const auto& c : cases) {
    const QString image = fixtures::WriteFile(QString::fromUtf8(c.name), c.bytes);
    // Both outputs start with the marker, so an early truncation would show as well as a write.
    const Outputs out = MakeOutputs(marker);
    EXPECT_FALSE(ProcessFile(image, out.thumbnail, out.info)) << c.name;
    EXPECT_EQ(ReadAll(out.thumbnail), marker) << c.name;
    EXPECT_EQ(ReadAll(out.info), marker) << c.name;
  }
  const Outputs out = MakeOutputs(marker);
  // A missing image must fail just as early as an unusable one.
  EXPECT_FALSE(ProcessFile(testenv::Root() + QStringLiteral("/missing.jpg"), out.thumbnail, out.info));
  EXPECT_EQ(ReadAll(out.info), marker);
}

TEST_F(ProcessFileTest, SaveToAMissingFolderFailsBeforeTheInfoFile) {
  const QString image =
      fixtures::WriteFile(QStringLiteral("plain.jpg"), fixtures::Encode(fixtures::TwoBands(40, 30, Qt::red, Qt::blue)));
  const Outputs out = MakeOutputs(QByteArray("caller's bytes"));
  // Only the thumbnail path is bad. The unchanged info file shows that the thumbnail is saved
  // first and that its failure ends the work.
  EXPECT_FALSE(ProcessFile(image, testenv::Root() + QStringLiteral("/missing/thumb"), out.info));
  EXPECT_EQ(ReadAll(out.info), QByteArray("caller's bytes"));
}

TEST(ProcessFileLabels, PlaceholderLabelComesFromTheFileNameExtension) {
  // The label is the extension in capitals, at full length. A dot in a folder name does not count,
  // and a name that ends in a dot has no extension, so both fall back to "IMAGE".
  const struct {
    const char* path;
    const char* label;
  } cases[] = {{"/pics/photo.tiff", "TIFF"},
               {"/pics/photo", "IMAGE"},
               {"/pics.old/photo", "IMAGE"},
               {"/pics/photo.", "IMAGE"},
               {"/pics/a.jpeg2000", "JPEG2000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceholderLabelFor(QString::fromUtf8(c.path)), QString::fromUtf8(c.label));
  }
}

}  // namespace
