/*
 * Tests how image bytes, bitmaps and files become pictures: their pixel format, black under
 * transparency, orientation, the limit on size and reduced decoding. The helpers build the input
 * in memory, including files whose headers promise more pixels than they hold, and most tests
 * write it to a fresh folder and decode it by path. Two tests check only the planning arithmetic,
 * with no image at all. Pixel checks on JPEG data use loose colour limits, because the compression
 * loses some detail.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include "JpegFixtures.h"
#include "JpegFrame.h"
#include "TestEnvironment.h"
#include "shared/ImageDecoding.h"
#include "shared/Pictures.h"

namespace {

// Quality 95 keeps flat colours near enough to their source for IsRed to recognise them.
QByteArray JpegBytes(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(95);
  EXPECT_TRUE(writer.write(image));
  return buffer.data();
}

// Each call makes a new folder, so tests can reuse a name. The file is closed when the function
// returns, so a reader opened afterwards finds all its bytes.
QString WriteFile(const QString& name, const QByteArray& bytes) {
  const QString path = testenv::MakeDir() + QLatin1Char('/') + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    // Without the cast, a byte of 0x80 or more could be sign-extended and would flip the upper 24
    // bits as well.
    crc ^= static_cast<unsigned char>(byte);
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
      // polynomial is applied only for a set bit, without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// PNG stores its numbers with the highest byte first: 50000 is written as 00 00 C3 50.
void PutBigEndian(QByteArray& bytes, quint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.append(static_cast<char>((value >> shift) & 0xFF));
  }
}

// The chunk passed in begins with its four-byte type. The length leaves the type out but the
// checksum covers it, so a bare "IEND" gets length 0 and a checksum over four bytes.
void AppendChunk(QByteArray& bytes, const QByteArray& chunk) {
  PutBigEndian(bytes, static_cast<quint32>(chunk.size() - 4));
  bytes += chunk;
  PutBigEndian(bytes, Crc32(chunk));
}

// A PNG promising width x height RGB pixels and holding a few bytes of them.
QByteArray PngHeader(quint32 width, quint32 height) {
  QByteArray header("IHDR");
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  // The length is given because the bytes contain nulls, at which a plain C string would end.
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(bytes, header);
  // Sixteen zero bytes are not a valid zlib stream, so the size can be read from the header but
  // the pixels cannot be decoded.
  AppendChunk(bytes, QByteArray("IDAT") + QByteArray(16, '\0'));
  AppendChunk(bytes, QByteArray("IEND"));
  return bytes;
}

bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) < 60 && qGreen(pixel) < 60; }

TEST(Pictures, BytesDecodeToThePictureFormatOrToNone) {
  QImage source(40, 30, QImage::Format_RGB888);
  source.fill(QColor(200, 10, 10));
  const QImage picture = PictureFromBytes(JpegBytes(source));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(40, 30));
  EXPECT_EQ(picture.format(), QImage::Format_RGB32);

  // The first 20 bytes keep the JPEG start marker, so this data begins like a JPEG but breaks off
  // before any picture data.
  const QByteArray damaged = JpegBytes(source).left(20) + QByteArray(200, 'x');
  const QByteArray cases[] = {QByteArray(), QByteArray("not a picture"), damaged};
  for (const QByteArray& bytes : cases) {
    EXPECT_TRUE(PictureFromBytes(bytes).isNull()) << bytes.size();
  }
}

TEST(Pictures, TransparentPartsLieOverBlack) {
  QImage bitmap(2, 1, QImage::Format_ARGB32);
  // The transparent pixel is white underneath, so merely dropping the alpha channel would show
  // white and fail the check for black.
  bitmap.setPixel(0, 0, qRgba(255, 255, 255, 0));
  bitmap.setPixel(1, 0, qRgba(200, 100, 50, 255));
  const QImage picture = PictureFromBitmap(bitmap);
  EXPECT_EQ(picture.format(), QImage::Format_RGB32);
  EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(1, 0), qRgb(200, 100, 50));
}

TEST(Pictures, LoadPicturePlusGivesNoneForMissingOrUnknownFiles) {
  EXPECT_TRUE(LoadPicturePlus(testenv::Root() + QStringLiteral("/missing.jpg")).isNull());
  EXPECT_TRUE(LoadPicturePlus(WriteFile(QStringLiteral("a.jpg"), "plain text")).isNull());
}

TEST(Pictures, HeaderPromisingTooManyPixelsIsRefusedBeforeDecoding) {
  // 50000 x 50000 pixels would take 10 GB; the file holds none.
  const QString path = WriteFile(QStringLiteral("huge.png"), PngHeader(50000, 50000));
  QImageReader reader(path);
  // Shows that the header itself is readable, so the refusal below cannot come from an unknown
  // format.
  ASSERT_EQ(reader.size(), QSize(50000, 50000));
  EXPECT_TRUE(LoadPicturePlus(path).isNull());
  // Refused as too large, not as damaged, whatever the area it is shown in.
  for (const QSize& area : {QSize(), QSize(100, 100)}) {
    const UprightPicture upright = DecodeUprightPicture(path, area);
    EXPECT_TRUE(upright.TooLarge);
    EXPECT_TRUE(upright.Picture.isNull());
  }
  // The same kind of file with a modest size passes the limit and fails later, in decoding, which
  // must not be reported as too large.
  const UprightPicture damaged = DecodeUprightPicture(WriteFile(QStringLiteral("small.png"), PngHeader(64, 64)), {});
  EXPECT_FALSE(damaged.TooLarge);
  EXPECT_TRUE(damaged.Picture.isNull());
}

TEST(Pictures, JpegHeaderPromisingTooManyPixelsIsRefusedEvenWhereTheDecodeWouldBeReduced) {
  // Real scan data of a small picture under a frame header of another size.
  QImage picture(64, 64, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  const QByteArray small = JpegBytes(picture);
  const struct {
    quint16 width;
    quint16 height;
    // With 0 the whole picture is asked for, at full size.
    int minimumSide;
    bool refused;
  } cases[] = {
      // The largest frame a JPEG may declare: 4.3 gigapixels, and even an
      // eighth of each side would still be 67 megapixels.
      {65500, 65500, 150, true},
      {65500, 65500, 0, true},
      {10000, 10001, 150, true},   // just over 100 megapixels
      {10000, 10000, 150, false},  // exactly 100 megapixels
  };
  for (const auto& c : cases) {
    const QString path = WriteFile(QStringLiteral("claims.jpg"), testenv::WithJpegFrameSize(small, c.width, c.height));
    // Makes sure the changed frame size is what a reader sees; otherwise the cases would only test
    // the small picture.
    ASSERT_EQ(QImageReader(path).size(), QSize(c.width, c.height));
    // The accepted case must give a picture although its scan data covers only 64 x 64 pixels.
    EXPECT_EQ(LoadPicturePlus(path, c.minimumSide).isNull(), c.refused)
        << c.width << "x" << c.height << " at " << c.minimumSide;
  }
}

TEST(Pictures, ReducedJpegDecodeKeepsTheCentreSquare) {
  // Red centre square, blue bands left and right.
  QImage source(1600, 1200, QImage::Format_RGB32);
  source.fill(Qt::blue);
  // The temporary painter ends with this statement, before the image is encoded. Red covers x from
  // 200 to 1399, exactly the centre square of 1600 x 1200.
  QPainter(&source).fillRect(200, 0, 1200, 1200, Qt::red);
  const QString path = WriteFile(QStringLiteral("wide.jpg"), JpegBytes(source));

  QSize frame;
  // An eighth of 1600 x 1200 is 200 x 150, whose short side just meets the 150 asked for. The
  // frame reports that whole reduced size, the picture only the square cut from it.
  const QImage square = LoadPicturePlus(path, 150, &frame);
  ASSERT_EQ(square.size(), QSize(150, 150));
  EXPECT_EQ(frame, QSize(200, 150));
  // These points lie closest to the blue bands, so a cut that is a few pixels off to either side
  // would show blue.
  for (const QPoint corner : {QPoint(1, 1), QPoint(148, 1), QPoint(1, 148), QPoint(148, 148)}) {
    EXPECT_TRUE(IsRed(square.pixel(corner))) << corner.x() << "," << corner.y();
  }
  const QImage whole = LoadPicturePlus(path);
  EXPECT_EQ(whole.size(), QSize(1600, 1200));
}

TEST(Pictures, ReducedDecodeScalesByTheLargestStepThatKeepsTheSide) {
  const struct {
    QSize full;
    int side;
    // The short side, divided and rounded down, must still reach the wanted side: 800 / 8 = 100 is
    // less than 150, so the scale is 4. For 299 even a half gives only 149, so the scale stays 1
    // and the clip is empty.
    int scale;
    // Offset and side are multiples of the scale: for 4000 x 3000 the centred offset of 500 goes
    // down to 496 = 62 * 8, and a side of 3001 becomes 3000.
    QRect clip;
    // The frame rounds up instead: 4001 / 8 becomes 501.
    QSize frame;
  } cases[] = {
      {QSize(4000, 3000), 150, 8, QRect(496, 0, 3000, 3000), QSize(500, 375)},
      {QSize(3000, 4000), 150, 8, QRect(0, 496, 3000, 3000), QSize(375, 500)},
      {QSize(4001, 3001), 150, 8, QRect(496, 0, 3000, 3000), QSize(501, 376)},
      {QSize(1000, 800), 150, 4, QRect(100, 0, 800, 800), QSize(250, 200)},
      {QSize(640, 480), 150, 2, QRect(80, 0, 480, 480), QSize(320, 240)},
      {QSize(299, 400), 150, 1, QRect(), QSize(299, 400)},
      {QSize(4000, 3000), 0, 1, QRect(), QSize(4000, 3000)},
  };
  for (const auto& c : cases) {
    const ReducedDecode plan = PlanReducedDecode(c.full, c.side);
    EXPECT_EQ(plan.Scale, c.scale) << c.full.width() << "x" << c.full.height();
    EXPECT_EQ(plan.ClipRect, c.clip) << c.full.width() << "x" << c.full.height();
    EXPECT_EQ(plan.FrameSize, c.frame) << c.full.width() << "x" << c.full.height();
    // At scale 1 there is no clip to compare the output with.
    if (c.scale > 1) {
      EXPECT_GE(plan.OutputSize.width(), c.side);
      EXPECT_EQ(plan.OutputSize * c.scale, c.clip.size());
    }
  }
}

TEST(Pictures, CoveringDecodeScalesByTheLargestStepThatStillCoversTheNeed) {
  const struct {
    QSize full;
    // Both sides must be covered. An eighth of 6001 counts as 751, so a need of 751 still allows
    // 8, while an invalid size asks for the full picture.
    QSize needed;
    int scale;
  } cases[] = {
      {QSize(6000, 4000), QSize(1620, 1080), 2},  // a quarter would leave 1500 x 1000
      {QSize(6000, 4000), QSize(1500, 1000), 4},
      {QSize(6000, 4000), QSize(750, 500), 8},
      {QSize(6001, 4001), QSize(751, 501), 8},  // the decoder rounds up
      {QSize(6000, 4000), QSize(6000, 4000), 1},
      {QSize(40, 20), QSize(1000, 500), 1},  // small pictures are enlarged on screen
      {QSize(6000, 4000), QSize(), 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlanCoveringScale(c.full, c.needed), c.scale)
        << c.full.width() << "x" << c.full.height() << " for " << c.needed.width() << "x" << c.needed.height();
  }
}

// Red top band, blue bottom band.
TEST(Pictures, UprightPictureFollowsTheOrientationTagAndTheAreaItIsShownIn) {
  const QImage bandsBitmap = fixtures::TwoBands(1600, 1200, Qt::red, Qt::blue);
  const QByteArray bands = fixtures::Encode(bandsBitmap);
  const QString plain = WriteFile(QStringLiteral("plain.jpg"), bands);
  // Orientation 6 means the picture is shown turned a quarter clockwise. The red top band then
  // lies on the right, hence the red points near x = 1100 of 1200.
  const QString turned = WriteFile(QStringLiteral("turned.jpg"),
                                   fixtures::WithApp1(bands, fixtures::ExifBlock(6, 1600, 1200, "", "", "")));
  const QString png = WriteFile(QStringLiteral("plain.png"), fixtures::Encode(bandsBitmap, "png"));
  // Half of it see-through: it lies over black at any size.
  QImage clear = bandsBitmap.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < clear.height(); ++y) {
    for (int x = clear.width() / 2; x < clear.width(); ++x) clear.setPixel(x, y, qRgba(255, 255, 255, 0));
  }
  const QString seeThrough = WriteFile(QStringLiteral("clear.png"), fixtures::Encode(clear, "png"));
  const struct {
    const char* what;
    QString path;
    // The area is measured on the upright picture: for 300 x 400 the turned file is decoded to 400
    // x 300 and then rotated. An invalid size asks for full size.
    QSize area;
    QSize decoded;
    // Stays the full upright size even when fewer pixels were decoded.
    QSize upright;
    QPoint red;
  } cases[] = {
      {"plain, full size", plain, QSize(), QSize(1600, 1200), QSize(1600, 1200), QPoint(800, 100)},
      {"plain, a quarter", plain, QSize(400, 300), QSize(400, 300), QSize(1600, 1200), QPoint(200, 20)},
      {"plain, half for a tall area", plain, QSize(800, 2000), QSize(800, 600), QSize(1600, 1200), QPoint(400, 50)},
      {"turned, full size", turned, QSize(), QSize(1200, 1600), QSize(1200, 1600), QPoint(1100, 800)},
      {"turned, a quarter", turned, QSize(300, 400), QSize(300, 400), QSize(1200, 1600), QPoint(280, 200)},
      {"PNG, full size", png, QSize(), QSize(1600, 1200), QSize(1600, 1200), QPoint(800, 100)},
      {"PNG, scaled to the area", png, QSize(500, 500), QSize(500, 375), QSize(1600, 1200), QPoint(250, 20)},
      {"PNG, not enlarged", png, QSize(3200, 2400), QSize(1600, 1200), QSize(1600, 1200), QPoint(800, 100)},
      {"see-through PNG, scaled", seeThrough, QSize(400, 300), QSize(400, 300), QSize(1600, 1200), QPoint(50, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const UprightPicture upright = DecodeUprightPicture(c.path, c.area);
    const QImage& picture = upright.Picture;
    ASSERT_EQ(picture.size(), c.decoded);
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(upright.UprightSize, c.upright);
    EXPECT_FALSE(upright.TooLarge);
    EXPECT_TRUE(IsRed(picture.pixel(c.red)));
  }
  const QImage overBlack = DecodeUprightPicture(seeThrough, QSize(400, 300)).Picture;
  // Both points are in the see-through right half, one beside the red band and one beside the
  // blue.
  EXPECT_EQ(overBlack.pixel(300, 20), qRgb(0, 0, 0));
  EXPECT_EQ(overBlack.pixel(300, 280), qRgb(0, 0, 0));

  const UprightPicture bad = DecodeUprightPicture(WriteFile(QStringLiteral("bad.jpg"), "plain text"), QSize(10, 10));
  EXPECT_TRUE(bad.Picture.isNull());
  // A file that cannot be read has no upright size, which tells it apart from a picture that was
  // merely reduced.
  EXPECT_FALSE(bad.UprightSize.isValid());
  EXPECT_FALSE(bad.TooLarge);
}

}  // namespace
