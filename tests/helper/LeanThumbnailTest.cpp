// Helper's own JPEG path (decoder, scaler, orientation, encoder) against the
// picture toolkit's path that made every thumbnail before it: the same square,
// the same turn, the same info file, and a picture that differs only by the
// rounding of two scalers. The corpus part skips itself when the sample images
// are absent.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "helper/ImageFacts.h"
#include "helper/InfoFile.h"
#include "helper/JpegCodec.h"
#include "helper/JpegWriter.h"
#include "helper/LeanProcessFile.h"
#include "helper/PixelPicture.h"
#include "helper/ProcessFile.h"
#include "shared/Exceptions.h"
#include "shared/Orientation.h"

namespace {

QImage AsImage(const PixelPicture& picture) {
  QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
  // One copy moves the whole picture because RGB32 rows hold four bytes per pixel and so carry no
  // padding: a 3 x 2 picture is 24 bytes in both layouts. Pixels must hold Width times Height
  // values, top row first.
  std::memcpy(image.bits(), picture.Pixels.data(), picture.Pixels.size() * 4);
  return image;
}

PixelPicture FromImage(const QImage& image) {
  // The conversion comes first so that the copy below reads four bytes per pixel whatever format
  // the image came in; a format of another depth would not match the byte count.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  PixelPicture picture = MakePixelPicture(rgb.width(), rgb.height());
  std::memcpy(picture.Pixels.data(), rgb.constBits(), picture.Pixels.size() * 4);
  return picture;
}

// The picture as stored: encoded at the thumbnail quality and decoded again.
QImage StoredLean(const PixelPicture& thumbnail) {
  return QImage::fromData(EncodeJpeg(thumbnail, kThumbnailQuality), "jpeg");
}

QImage StoredToolkit(const QImage& thumbnail) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(WriteJpeg(thumbnail, buffer, kThumbnailQuality));
  return QImage::fromData(buffer.data(), "jpeg");
}

// Mean absolute difference of two pictures of one size, over all three channels.
double MeanDifference(const QImage& a, const QImage& b) {
  // Both pictures are read at a's coordinates, so b must be at least as large. A difference of one
  // step in one channel of every pixel gives 1/3. A null a, as from a failed decode, gives 0 / 0,
  // which is not a number and fails the caller's EXPECT_LE.
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// What the toolkit's path makes of the file, turned as it turns it.
struct ToolkitThumbnail {
  QImage Picture;
  OrientationPlan Plan;
  bool Decoded = false;
};

ToolkitThumbnail MakeToolkit(const QString& path, const ImageFacts& facts) {
  ToolkitThumbnail result;
  QSize frame;
  // This call fills frame and Decoded, which PlanOrientation reads next, so it has to run first.
  // The square is turned by the plan's code afterwards, which makes Picture comparable with a
  // finished lean thumbnail.
  const QImage square = MakeToolkitThumbnail(path, facts.Info, frame, result.Decoded);
  result.Plan = PlanOrientation(facts.Info, frame, result.Decoded);
  result.Picture = ApplyOrientation(square, result.Plan.Turn);
  return result;
}

// A stored thumbnail may differ from the toolkit's by the two scalers' rounding
// and the JPEG noise that follows it; a shifted or wrongly turned square, or
// wrong colours, differs by tens.
constexpr double kSamePictureBound = 3.0;

QString CorpusDir() {
  // A variable that is set but empty counts as unset, and the folder beside the source tree is
  // used.
  const QByteArray fromEnv = qgetenv("LUMENSTACK_CORPUS_DIR");
  return fromEnv.isEmpty() ? testenv::SourceDir() + QStringLiteral("/../shared/corpus")
                           : QString::fromLocal8Bit(fromEnv);
}

TEST(LeanThumbnailCorpus, EveryJpegGivesTheToolkitsPictureSizeAndInfoFile) {
  const QDir corpus(CorpusDir());
  const QStringList names =
      corpus.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.JPG")}, QDir::Files);
  if (names.isEmpty()) {
    GTEST_SKIP() << "no image corpus at " << corpus.path().toStdString();
  }
  int lean = 0;
  double worst = 0;
  std::printf("%-52s %-8s %9s\n", "file", "decoder", "mean diff");
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString path = corpus.filePath(name);
    ImageFacts facts;
    try {
      facts = ReadImageFacts(path);
    } catch (...) {
      // The file is passed over but still counts in names.size(), so it weighs against the share
      // demanded at the end of the test.
      std::printf("%-52s %-8s %9s\n", qPrintable(name), "-", "(no metadata: fails before any decoder)");
      continue;
    }
    PixelPicture thumbnail;
    OrientationPlan plan;
    const bool madeLean = MakeLeanThumbnail(path, facts, thumbnail, plan);
    const ToolkitThumbnail toolkit = MakeToolkit(path, facts);
    if (!madeLean) {
      // Left to the toolkit, which makes it as before.
      std::printf("%-52s %-8s %9s\n", qPrintable(name), "toolkit", "-");
      // A refusal by the lean path is accepted for names starting with corrupt_. Any other refusal
      // fails the test, though the loop goes on to the remaining files.
      EXPECT_TRUE(name.startsWith(QStringLiteral("corrupt_"))) << "a sound JPEG left to the toolkit";
      continue;
    }
    ++lean;
    ASSERT_TRUE(toolkit.Decoded) << "decoded only by the lean path";
    // MeanDifference relies on equal sizes, so a wrong size ends the test here instead of
    // comparing unrelated pixels.
    ASSERT_EQ(QSize(thumbnail.Width, thumbnail.Height), QSize(kThumbnailSide, kThumbnailSide));
    EXPECT_EQ(plan.Turn, toolkit.Plan.Turn);
    // The remaining arguments are the same on both sides, so a mismatch points to the width and
    // height of the two plans.
    EXPECT_EQ(BuildInfoText(plan.Width, plan.Height, facts.Times.Size, facts.Taken, facts.Info),
              BuildInfoText(toolkit.Plan.Width, toolkit.Plan.Height, facts.Times.Size, facts.Taken, facts.Info));
    // The lean thumbnail is already turned at this point, so its counterpart is the toolkit's
    // turned Picture. Each goes through its own path's encoder at the same quality and both are
    // decoded by Qt, so the encoders are compared along with the scalers.
    const double difference = MeanDifference(StoredLean(thumbnail), StoredToolkit(toolkit.Picture));
    worst = std::max(worst, difference);
    std::printf("%-52s %-8s %9.2f\n", qPrintable(name), "lean", difference);
    EXPECT_LE(difference, kSamePictureBound);
  }
  std::printf("%d of %lld JPEG files made by the lean path; largest mean difference %.2f (bound %.1f)\n", lean,
              static_cast<long long>(names.size()), worst, kSamePictureBound);
  // Keeps the test from passing with hardly a file compared. The division drops the remainder:
  // with 11 names lean must exceed 5, so 6 files are needed.
  EXPECT_GT(lean, names.size() / 2);
}

TEST(LeanThumbnail, DecodesTheCentreSquareAtTheScaleThatStillCoversTheThumbnail) {
  // The frame is the expected size of the whole picture after the decoder's reduction, and square
  // is the side cut from it. The shorter side decides, and reaching 150 exactly is enough: 300 / 2
  // = 150 is accepted while 300 / 4 = 75 is not.
  const struct {
    QSize stored;
    QSize frame;
    int square;
  } cases[] = {
      {{2400, 1600}, {300, 200}, 200},                                  // 1/8: 1600 / 8 = 200 >= 150
      {{1600, 2400}, {200, 300}, 200}, {{1000, 700}, {250, 175}, 175},  // 1/4: 700 / 8 < 150
      {{400, 300}, {200, 150}, 150},                                    // 1/2
      {{200, 100}, {200, 100}, 100},                                    // too small to reduce
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored.width() << "x" << c.stored.height());
    // Green where the centre square lies, red elsewhere.
    QImage picture(c.stored, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const int side = std::min(c.stored.width(), c.stored.height());
    // For 2400 x 1600 the side is 1600 and the left edge (2400 - 1600) / 2 = 400. QRect's right()
    // is the last column inside, 1999 here, which is why the loops below run with <=.
    const QRect centre((c.stored.width() - side) / 2, (c.stored.height() - side) / 2, side, side);
    for (int y = centre.top(); y <= centre.bottom(); ++y) {
      for (int x = centre.left(); x <= centre.right(); ++x) {
        picture.setPixel(x, y, qRgb(0, 255, 0));
      }
    }
    const QString path = fixtures::WriteFile(QStringLiteral("square.jpg"), fixtures::Encode(picture));
    JpegSquare decoded;
    ASSERT_TRUE(DecodeJpegCentreSquare(path, kThumbnailSide, decoded));
    EXPECT_EQ(decoded.Frame, c.frame);
    ASSERT_EQ(decoded.Square.Width, c.square);
    ASSERT_EQ(decoded.Square.Height, c.square);
    const QImage square = AsImage(decoded.Square);
    // The points lie one pixel inside the corners, where a square cut from the wrong place would
    // show red first. The bounds are loose because JPEG loss and the reduction can blur the colour
    // edge.
    for (const QPoint p :
         {QPoint(1, 1), QPoint(c.square - 2, 1), QPoint(1, c.square - 2), QPoint(c.square - 2, c.square - 2)}) {
      EXPECT_GT(qGreen(square.pixel(p)), 180) << p.x() << "," << p.y();
      EXPECT_LT(qRed(square.pixel(p)), 80) << p.x() << "," << p.y();
    }
  }
}

TEST(LeanThumbnail, FilesItCannotReadAreLeftToTheToolkit) {
  const QString notJpeg = fixtures::WriteFile(QStringLiteral("text.jpg"), QByteArray(2048, 'x'));
  const QString png =
      fixtures::WriteFile(QStringLiteral("picture.png"), fixtures::Encode(fixtures::Noise(300, 200, 4), "png"));
  // Both failing calls share this object, so the null check after them shows that neither left a
  // picture behind.
  JpegSquare decoded;
  EXPECT_FALSE(DecodeJpegCentreSquare(notJpeg, kThumbnailSide, decoded));
  EXPECT_FALSE(DecodeJpegCentreSquare(testenv::Root() + QStringLiteral("/missing.jpg"), kThumbnailSide, decoded));
  EXPECT_TRUE(decoded.Square.IsNull());
  // A PNG is never decoded here, whatever it is named; nothing is written.
  const QString folder = testenv::MakeDir(QStringLiteral("out"));
  const QString thumb = folder + QStringLiteral("/LSthumb");
  const QString info = folder + QStringLiteral("/LSinfo");
  // The same two output paths are handed to ProcessFile below, so their absence here shows that
  // the thumbnail read at the end is the full pipeline's work.
  EXPECT_EQ(ProcessFileLean(png, thumb, info), LeanOutcome::NeedsPictureToolkit);
  EXPECT_FALSE(QFileInfo::exists(thumb));
  EXPECT_FALSE(QFileInfo::exists(info));
  // The full pipeline then makes it with the toolkit.
  ASSERT_TRUE(ProcessFile(png, thumb, info));
  EXPECT_EQ(QImage(thumb).size(), QSize(kThumbnailSide, kThumbnailSide));
}

TEST(PixelPicture, ScalingAveragesWhenShrinkingAndInterpolatesWhenGrowing) {
  PixelPicture flat = MakePixelPicture(7, 7);
  std::fill(flat.Pixels.begin(), flat.Pixels.end(), 0xFF336699u);
  // The sides cover shrinking, equal size and growing. A flat colour must survive each bit for
  // bit, so weights that do not add up to one would show, in the alpha byte too.
  for (const int side : {3, 7, 20}) {
    const PixelPicture scaled = ScalePixels(flat, side, side);
    ASSERT_EQ(scaled.Width, side);
    for (const std::uint32_t pixel : scaled.Pixels) {
      ASSERT_EQ(pixel, 0xFF336699u) << side;
    }
  }
  PixelPicture pair = MakePixelPicture(2, 1);
  pair.Pixels = {0xFF000000u, 0xFFFFFFFFu};
  // (0 + 255) / 2 = 127.5 rounds up to 128, which is 0x80.
  EXPECT_EQ(ScalePixels(pair, 1, 1).Pixels, std::vector<std::uint32_t>{0xFF808080u});
  // The expected values follow from mapping pixel centres back to the source: targets 0 to 3 fall
  // at -0.25, 0.25, 0.75 and 1.25. The outer two are held at the edge pixels; the inner two give
  // 63.75 and 191.25, rounded to 0x40 and 0xBF.
  EXPECT_EQ(ScalePixels(pair, 4, 1).Pixels,
            (std::vector<std::uint32_t>{0xFF000000u, 0xFF404040u, 0xFFBFBFBFu, 0xFFFFFFFFu}));
  // A third of a source pixel counts for a third.
  PixelPicture three = MakePixelPicture(3, 1);
  three.Pixels = {0xFF000000u, 0xFF000000u, 0xFFF0F0F0u};
  // Each target pixel covers 1.5 source pixels. The second takes half of the middle one and all of
  // the last: (0.5 * 0 + 1 * 240) / 1.5 = 160, which is 0xA0.
  EXPECT_EQ(ScalePixels(three, 2, 1).Pixels, (std::vector<std::uint32_t>{0xFF000000u, 0xFFA0A0A0u}));
  EXPECT_TRUE(ScalePixels(PixelPicture(), 5, 5).IsNull());
  EXPECT_TRUE(ScalePixels(pair, 0, 5).IsNull());
}

TEST(PixelPicture, OrientationMatchesTheToolkitsForEveryCode) {
  // Unequal sides and noise keep the turns distinguishable: a quarter turn makes 3 x 2 into 2 x 3,
  // and a mirrored picture differs in its pixels.
  const QImage source = fixtures::Noise(3, 2, 9).convertToFormat(QImage::Format_RGB32);
  // EXIF defines codes 1 to 8; 0 and 9 check that both paths also agree on values outside that
  // range.
  for (std::int16_t code = 0; code <= 9; ++code) {
    SCOPED_TRACE(code);
    const QImage expected = ApplyOrientation(source, code);
    const QImage turned = AsImage(OrientPicture(FromImage(source), code));
    EXPECT_EQ(turned, expected);
  }
  // Orientation 6 turns clockwise: the top-left pixel is the source's bottom-left.
  const PixelPicture turned = OrientPicture(FromImage(source), 6);
  EXPECT_EQ(QSize(turned.Width, turned.Height), QSize(2, 3));
  EXPECT_EQ(turned.Pixels[0], source.pixel(0, 1));
}

TEST(LeanThumbnail, EncodedThumbnailIsABaselineJpegOfTheSameSize) {
  const PixelPicture picture = FromImage(fixtures::Noise(150, 150, 11));
  const QByteArray jpeg = EncodeJpeg(picture, kThumbnailQuality);
  // A JPEG stream opens with the start-of-image marker FF D8, and the third byte begins the next
  // marker.
  ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
  const QImage decoded = QImage::fromData(jpeg, "jpeg");
  EXPECT_EQ(decoded.size(), QSize(150, 150));
  // A null picture is answered with an empty array, not with an exception.
  EXPECT_TRUE(EncodeJpeg(PixelPicture(), kThumbnailQuality).isEmpty());
}

}  // namespace
