/*
 * Checks the picture helpers by exact pixels and sizes: turning by orientation code, drawing a
 * labelled placeholder, cropping, scaling, saving as JPEG and loading from files. Sources with
 * known colours show where a pixel went, while noise pictures serve where the size or the amount
 * of data matters. The loading tests join leading bytes, an encoded picture and trailing bytes
 * into one file, and the size of the loaded picture tells which part was used.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QImageReader>

#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "helper/Placeholder.h"
#include "helper/ThumbnailMaker.h"
#include "shared/Orientation.h"

namespace {

// A 3 x 2 picture whose six pixels all differ.
QImage SixPixels() {
  QImage picture(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Red is 1, 11 or 21 by column and green 1 or 101 by row, so pixel (2, 1) is qRgb(21, 101,
      // 7).
      picture.setPixel(x, y, qRgb(10 * x + 1, 100 * y + 1, 7));
    }
  }
  return picture;
}

TEST(ThumbnailMaker, OrientationSixTurnsClockwise) {
  const QImage source = SixPixels();
  const QImage turned = ApplyOrientation(source, 6);
  // Stops on a wrong size, because the pixel reads below would fall outside the picture.
  ASSERT_EQ(turned.size(), QSize(2, 3));
  // Each row of the result is a column of the source read from the bottom up.
  for (int y = 0; y < 3; ++y) {
    // The bottom row of the source becomes the left column and the top row the right one: turned
    // (0, 2) is source (2, 1).
    EXPECT_EQ(turned.pixel(0, y), source.pixel(y, 1)) << y;
    EXPECT_EQ(turned.pixel(1, y), source.pixel(y, 0)) << y;
  }
}

TEST(ThumbnailMaker, EveryOrientationMapsTheCornersAsDisplayed) {
  const QImage source = SixPixels();
  const QRgb topLeft = source.pixel(0, 0);
  const QRgb topRight = source.pixel(2, 0);
  const QRgb bottomLeft = source.pixel(0, 1);
  // What the displayed picture shows at its top-left and top-right corners.
  const struct {
    std::int16_t orientation;
    QSize size;
    QRgb shownTopLeft;
    // The two top corners are enough to identify a mapping, since no two codes in the table share
    // the same pair. Codes 5 and 7 both swap the sides, for example, but 5 keeps the top-left
    // corner and 7 brings the bottom-right one there.
    QRgb shownTopRight;
  } cases[] = {
      {2, QSize(3, 2), topRight, topLeft},
      {3, QSize(3, 2), source.pixel(2, 1), bottomLeft},
      {4, QSize(3, 2), bottomLeft, source.pixel(2, 1)},
      {5, QSize(2, 3), topLeft, bottomLeft},
      {6, QSize(2, 3), bottomLeft, topLeft},
      {7, QSize(2, 3), source.pixel(2, 1), topRight},
      {8, QSize(2, 3), topRight, source.pixel(2, 1)},
  };
  for (const auto& c : cases) {
    const QImage shown = ApplyOrientation(source, c.orientation);
    ASSERT_EQ(shown.size(), c.size) << c.orientation;
    EXPECT_EQ(shown.pixel(0, 0), c.shownTopLeft) << c.orientation;
    // The right edge is column 2 for codes 2 to 4 and column 1 for codes 5 to 8, which swap width
    // and height.
    EXPECT_EQ(shown.pixel(shown.width() - 1, 0), c.shownTopRight) << c.orientation;
  }
}

TEST(ThumbnailMaker, OtherOrientationCodesReturnTheSamePicture) {
  const QImage source = SixPixels();
  for (const std::int16_t orientation : {0, 1, 9, -1}) {
    const QImage result = ApplyOrientation(source, orientation);
    // Compares the addresses of the pixel data, not the colours: the result must share the
    // source's buffer, so even an identical copy fails.
    EXPECT_EQ(result.constBits(), source.constBits()) << orientation;
  }
  EXPECT_TRUE(ApplyOrientation(QImage(), 6).isNull());
}

TEST(ThumbnailMaker, PlaceholderLabelIsTrimmedUpperCasedAndCut) {
  const struct {
    const char* label;
    const char* drawn;
  } cases[] = {{" tiff ", "TIFF"}, {"JPEG2000", "JPEG20"}, {"", "IMAGE"}, {"  ", "IMAGE"}, {"webp", "WEBP"}};
  for (const auto& c : cases) {
    // Blanks go first, then the text is cut to six characters, so a label of two blanks counts as
    // empty and becomes IMAGE.
    EXPECT_EQ(PlaceholderLabel(QString::fromUtf8(c.label)), QString::fromUtf8(c.drawn));
  }
  // A side of 150 gives a fifth, 30. For 40 a fifth would be 8, and the lower limit of 10 applies
  // instead.
  EXPECT_EQ(PlaceholderFontHeight(150), 30);
  EXPECT_EQ(PlaceholderFontHeight(40), 10);
}

// The bounding box of the pixels drawn in the label colour (or close to it).
QRect LabelBox(const QImage& picture) {
  // A default QRect is null, and uniting it with a pixel gives just that pixel. The box therefore
  // stays empty when nothing bright is found.
  QRect box;
  for (int y = 1; y < picture.height() - 1; ++y) {
    for (int x = 1; x < picture.width() - 1; ++x) {
      // qGray is (11 r + 16 g + 5 b) / 32. The frame colour (75, 82, 95) gives 81 and the
      // background (42, 46, 54) gives 45, so neither passes 150.
      if (qGray(picture.pixel(x, y)) > 150) {
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

TEST(ThumbnailMaker, PlaceholderDrawsFrameAndCentredLabel) {
  const QImage picture = MakePlaceholderPicture(150, 150, QStringLiteral(" tiff "));
  ASSERT_EQ(picture.size(), QSize(150, 150));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(75, 82, 95));
  EXPECT_EQ(picture.pixel(149, 75), qRgb(75, 82, 95));
  EXPECT_EQ(picture.pixel(5, 5), qRgb(42, 46, 54));
  const QRect box = LabelBox(picture);
  ASSERT_FALSE(box.isEmpty());
  // The tolerances leave room for the letter shapes of whichever font the machine supplies.
  EXPECT_NEAR(box.center().x(), 75, 3);
  EXPECT_NEAR(box.center().y(), 75, 4);
  EXPECT_GE(box.height(), 18);  // capitals of a 30-pixel bold font
  EXPECT_LE(box.height(), 30);

  // Labels that reduce to the same text draw the same picture.
  const struct {
    const char* label;
    const char* same;
  } same[] = {{" tiff ", "TIFF"}, {"JPEG2000", "jpeg20"}, {"", "IMAGE"}};
  for (const auto& c : same) {
    EXPECT_EQ(MakePlaceholderPicture(150, 150, QString::fromUtf8(c.label)),
              MakePlaceholderPicture(150, 150, QString::fromUtf8(c.same)))
        << c.label;
  }
  // Cut to six characters the first label is JPEG20, which must differ from JPEG2; a cut at five
  // would make both pictures equal.
  EXPECT_NE(MakePlaceholderPicture(150, 150, QStringLiteral("JPEG2000")),
            MakePlaceholderPicture(150, 150, QStringLiteral("JPEG2")));
  EXPECT_TRUE(MakePlaceholderPicture(0, 150, QStringLiteral("TIFF")).isNull());
}

TEST(ThumbnailMaker, SmallPlaceholderUsesTheMinimumFont) {
  const QRect box = LabelBox(MakePlaceholderPicture(40, 40, QStringLiteral("IMAGE")));
  ASSERT_FALSE(box.isEmpty());
  EXPECT_LE(box.height(), 10);
  EXPECT_GE(box.height(), 6);
}

TEST(ThumbnailMaker, SaveWritesAJpegOrFailsForAMissingFolder) {
  const QImage picture = fixtures::Noise(150, 150, 7);
  const QString folder = testenv::MakeDir();
  // Saving does not create the folder; it reports failure through its result.
  EXPECT_FALSE(SaveJPG(picture, folder + QStringLiteral("/missing/thumb.jpg"), 40));
  const QString path = folder + QStringLiteral("/thumb.jpg");
  ASSERT_TRUE(SaveJPG(picture, path, 40));
  QImageReader reader(path);
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(150, 150));
  EXPECT_FALSE(SaveJPG(QImage(), folder + QStringLiteral("/none.jpg"), 40));
}

TEST(ThumbnailMaker, CropAndScaleMakeNewPictures) {
  const QImage source = fixtures::TwoBands(400, 300, Qt::red, Qt::blue);
  const QImage square = CropPicture(source, 50, 0, 300, 300);
  ASSERT_EQ(square.size(), QSize(300, 300));
  // The crop takes 300 columns from x = 50, so its last column, 299, is source column 349.
  EXPECT_EQ(square.pixel(0, 0), source.pixel(50, 0));
  EXPECT_EQ(square.pixel(299, 299), source.pixel(349, 299));
  const QImage thumbnail = CreateThumbnail(square, 150, 150);
  EXPECT_EQ(thumbnail.size(), QSize(150, 150));
  // Rows 10 and 140 lie far from the line where the bands meet, so blending during scaling cannot
  // change these colours.
  EXPECT_EQ(thumbnail.pixel(75, 10), qRgb(255, 0, 0));
  EXPECT_EQ(thumbnail.pixel(75, 140), qRgb(0, 0, 255));
  EXPECT_TRUE(CropPicture(source, 0, 0, 0, 10).isNull());
  int w = 0;
  int h = 0;
  EXPECT_FALSE(GetPictureSize(QImage(), w, h));
  EXPECT_TRUE(GetPictureSize(source, w, h));
  EXPECT_EQ(QSize(w, h), QSize(400, 300));
}

// A file of some leading bytes, an embedded JPEG of the picture and some trailing bytes.
QByteArray Container(const QByteArray& head, const QImage& embedded) {
  // The trailing bytes contain no 0xFF, so none of them can be mistaken for a JPEG marker.
  return head + fixtures::Encode(embedded) + QByteArray(300, '\x11');
}

TEST(ThumbnailMaker, LoadImageFileFollowsTheExtensionTable) {
  // A null QImage reports its size as 0 x 0, whereas a default QSize is -1 x -1 and would not
  // compare equal.
  const QSize kNoPicture(0, 0);
  const QImage preview = fixtures::Noise(160, 120, 3);  // far more than 4096 bytes as JPEG
  // The length is passed because the text holds a zero byte, at which the plain constructor would
  // stop.
  const QByteArray rawHead = QByteArray("II*\0", 4) + QByteArray(600, '\0');
  const QByteArray jpeg = fixtures::Encode(fixtures::Noise(64, 48, 4));
  // A JPEG whose main picture is missing, with a full JPEG inside its APP1 segment.
  const QByteArray brokenWithThumbnail =
      QByteArray("\xFF\xD8\xFF\xE1\x00\x02", 6) + Container(QByteArray(40, '\0'), preview);
  const struct {
    const char* name;
    QByteArray bytes;
    QSize size;  // empty: no picture
  } cases[] = {
      {"raw.cr2", Container(rawHead, preview), QSize(160, 120)},
      {"raw.NEF", Container(rawHead, preview), QSize(160, 120)},
      {"photo.webp", fixtures::Encode(fixtures::Noise(64, 48, 5), "webp"), kNoPicture},
      {"photo.jpg", jpeg, QSize(64, 48)},
      {"photo", jpeg, QSize(64, 48)},
      {"photo.png", fixtures::Encode(fixtures::Noise(30, 20, 6), "png"), QSize(30, 20)},
      {"misnamed.jpg", fixtures::Encode(fixtures::Noise(30, 20, 6), "png"), QSize(30, 20)},
      {"broken.jpg", brokenWithThumbnail, QSize(160, 120)},
      {"short.cr2", QByteArray(100, '\0') + QByteArray("\xFF\xD8\xFF\xD9", 4), kNoPicture},
      {"text.jpg", QByteArray(2000, 'x'), kNoPicture},
  };
  // The raw names yield the embedded preview whatever the case of the extension, and misnamed.jpg
  // loads although it holds a PNG. broken.jpg has no main picture to decode, so 160 x 120 shows
  // that the embedded one was taken.
  for (const auto& c : cases) {
    const QString path = fixtures::WriteFile(QString::fromUtf8(c.name), c.bytes);
    const QImage picture = LoadImageFile(path);
    EXPECT_EQ(picture.size(), c.size) << c.name;
  }
}

TEST(ThumbnailMaker, EmbeddedPreviewReadsPastTheEndOfItsOwnSmallThumbnail) {
  // The preview carries a small JPEG of its own in an APP1 segment, whose end
  // marker comes long before the preview's.
  const QByteArray nested = fixtures::Encode(fixtures::TwoBands(8, 8, Qt::red, Qt::red));
  const QByteArray preview =
      fixtures::WithApp1(fixtures::Encode(fixtures::Noise(160, 120, 9)), QByteArray("Exif\0\0", 6) + nested);
  const QByteArray bytes = QByteArray(600, '\0') + preview + QByteArray(300, '\0');
  const QImage picture = LoadEmbeddedJpeg(fixtures::WriteFile(QStringLiteral("two.orf"), bytes));
  // Stopping at the first end marker would cut the preview off inside its APP1 segment. The full
  // size shows that the search went on to the preview's own end.
  EXPECT_EQ(picture.size(), QSize(160, 120));
}

}  // namespace
