// The built Helper on files of the added formats (HEIF, AVIF, WebP, camera RAW):
// thumbnails the right way up, damaged files handled as for the first five
// formats, the render mode the viewer uses, and decoders kept out of start-up.

#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

#include "AddedFormatFixtures.h"
#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "shared/PictureFile.h"

namespace {

// RunHelper joins its arguments with blanks into one string, so the quotes are what keep a path
// containing a blank in one piece.
QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// The defaults describe a run that failed. exitCode says something about Helper only when
// endedNormally is true.
struct HelperRun {
  bool endedNormally = false;  // exited by itself, not by a signal or the time limit
  int exitCode = -1;
};

HelperRun RunHelper(const QStringList& arguments) {
  QProcess process;
  // The list given to QProcess has a single element, so Helper receives its whole command line as
  // one argument with the quote characters still in it. Passing the arguments as separate elements
  // would test a different way of calling it.
  process.start(QStringLiteral(LUMENSTACK_HELPER_PROGRAM), {arguments.join(QLatin1Char(' '))});
  HelperRun run;
  // The wait has to come first: it is false when the program did not start or is still running
  // after 60 seconds, and exitStatus alone would not show either case. A Helper still running at
  // return is killed by QProcess's destructor.
  run.endedNormally = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
  run.exitCode = process.exitCode();
  return run;
}

// A null thumbnail stands for an output that is absent or does not decode, an empty info for one
// that is absent or empty. The tests tell success from failure by these two.
struct Processed {
  HelperRun run;
  QImage thumbnail;
  QByteArray info;
};

Processed Process(const QString& image) {
  const QString folder = testenv::MakeDir(QStringLiteral("out"));
  const QString thumb = folder + QStringLiteral("/LSthumb");
  const QString info = folder + QStringLiteral("/LSinfo");
  Processed processed;
  processed.run = RunHelper({QStringLiteral("-process"), Quoted(image), QStringLiteral("-output"), Quoted(thumb),
                             QStringLiteral("-outinfo"), Quoted(info)});
  // The name has no extension, so Qt picks the decoder from the file's content.
  processed.thumbnail = QImage(thumb);
  QFile file(info);
  if (file.open(QIODevice::ReadOnly)) processed.info = file.readAll();
  return processed;
}

// The limits are wide because lossy encoding and scaling shift the colours. No pixel can satisfy
// both this and Bluish, and a blend of the two bands, such as 128 red and 128 blue, satisfies
// neither.
bool Reddish(QRgb pixel) { return qRed(pixel) > 160 && qBlue(pixel) < 100; }
bool Bluish(QRgb pixel) { return qBlue(pixel) > 160 && qRed(pixel) < 100; }

// Helper's placeholder: a flat dark background with a frame and a label.
bool LooksLikePlaceholder(const QImage& thumbnail) {
  // Each channel may be off by up to 11, so red passes from 31 to 53. A saturated red or blue
  // picture fails on its strong channel. The caller must make sure the image is larger than 3 x 3.
  const QRgb corner = thumbnail.pixel(3, 3);
  return qAbs(qRed(corner) - 42) < 12 && qAbs(qGreen(corner) - 46) < 12 && qAbs(qBlue(corner) - 54) < 12;
}

// A 90 x 60 JPEG, red above and blue below, whose EXIF says to turn it 90
// degrees clockwise to show it: upright it is blue on the left, red on the right.
QString TurnedJpeg() {
  const QByteArray exif = fixtures::ExifBlock(6, 90, 60, "2024:05:06 07:08:09", "Testmaker", "Model 7");
  return fixtures::WriteFile(QStringLiteral("turned.jpg"),
                             fixtures::WithApp1(fixtures::Encode(fixtures::TwoBands(90, 60, Qt::red, Qt::blue)), exif));
}

class AddedFormats : public ::testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running. The corpus and start-up tests further
  // down do not use this fixture, so they run without the encoders.
  void SetUp() override {
    const QString missing = fixtures::MissingEncoders();
    if (!missing.isEmpty()) GTEST_SKIP() << "encoders missing (scripts/install-deps): " << missing.toStdString();
  }

  // The turned picture encoded as each of the made kinds.
  QStringList MadeFiles() {
    const QString jpeg = TurnedJpeg();
    QStringList files;
    for (const char* extension : {"heic", "avif", "webp"}) {
      const QString file =
          testenv::MakeDir(QStringLiteral("made")) + QStringLiteral("/turned.") + QLatin1String(extension);
      // A fatal assertion is not possible in a function that returns a value, so a failed encoding
      // is recorded and its path still joins the list. The order matters too: one test takes the
      // first entry as its HEIC file.
      EXPECT_TRUE(fixtures::EncodeFromJpeg(jpeg, file)) << extension;
      files << file;
    }
    return files;
  }
};

TEST_F(AddedFormats, ThumbnailsAreDecodedAndTurnedUpright) {
  for (const QString& file : MadeFiles()) {
    SCOPED_TRACE(file.toStdString());
    const Processed processed = Process(file);
    ASSERT_TRUE(processed.run.endedNormally);
    // Fatal, because the pixel checks below need an image of this size.
    ASSERT_EQ(processed.thumbnail.size(), QSize(150, 150));
    EXPECT_FALSE(LooksLikePlaceholder(processed.thumbnail));
    // The two points lie at the same height, a tenth in from either side. A picture left unturned
    // would have one colour at both, and one turned the wrong way would have them swapped, so
    // either mistake fails a check.
    EXPECT_TRUE(Bluish(processed.thumbnail.pixel(15, 75))) << std::hex << processed.thumbnail.pixel(15, 75);
    EXPECT_TRUE(Reddish(processed.thumbnail.pixel(135, 75))) << std::hex << processed.thumbnail.pixel(135, 75);
    EXPECT_TRUE(processed.info.contains("make|Testmaker\r\nmodel|Model 7\r\n")) << processed.info.toStdString();
  }
}

// A damaged file of each kind ends Helper normally: a placeholder with an info
// file when the metadata is readable, nothing (the image fails) when it is not,
// as for the first five formats.
TEST_F(AddedFormats, DamagedFilesGetAPlaceholderOrFailWithoutACrash) {
  QStringList damaged;
  for (const QString& file : MadeFiles()) {
    const QString name = QFileInfo(file).fileName();
    // The prefix goes in front so that the extension, and with it the claimed format, stays as it
    // was.
    damaged << fixtures::WriteFile(QStringLiteral("half-") + name,
                                   fixtures::Truncated(file, QFileInfo(file).size() / 2));
    damaged << fixtures::WriteFile(QStringLiteral("head-") + name, fixtures::Truncated(file, 40));
  }
  // The repeated byte forms no container signature, so only the extension names a format. This
  // also covers camera formats that MadeFiles does not produce.
  const QByteArray garbage(4096, '\x5a');
  for (const char* name : {"noise.heic", "noise.avif", "noise.webp", "noise.dng", "noise.cr3", "noise.nef", "noise.arw",
                           "noise.rw2", "noise.raf"}) {
    damaged << fixtures::WriteFile(QString::fromLatin1(name), garbage);
  }
  for (const QString& file : damaged) {
    SCOPED_TRACE(file.toStdString());
    const Processed processed = Process(file);
    EXPECT_TRUE(processed.run.endedNormally);
    // Giving up on a file is no error for the exit code: it is 0 with or without outputs.
    EXPECT_EQ(processed.run.exitCode, 0);
    // Both outputs or neither.
    EXPECT_EQ(processed.thumbnail.isNull(), processed.info.isEmpty());
    if (!processed.thumbnail.isNull()) {
      EXPECT_EQ(processed.thumbnail.size(), QSize(150, 150));
    }
  }
}

TEST_F(AddedFormats, WebpPromisingTooManyPixelsEndsWithAPlaceholderInLittleMemory) {
  const QString made = testenv::MakeDir(QStringLiteral("made")) + QStringLiteral("/small.webp");
  const QString png =
      fixtures::WriteFile(QStringLiteral("small.png"), fixtures::Encode(fixtures::Noise(64, 64, 4), "png"));
  QProcess encoder;
  encoder.start(QStandardPaths::findExecutable(QStringLiteral("cwebp")),
                {QStringLiteral("-quiet"), QStringLiteral("-lossless"), png, QStringLiteral("-o"), made});
  ASSERT_TRUE(encoder.waitForFinished(60000));
  // The limit of 1 MiB is far above what 64 x 64 pixels need (16 KiB uncompressed), so nothing is
  // cut off here.
  QByteArray bytes = fixtures::Truncated(made, 1 << 20);
  // The lossless header after its signature byte: 14 bits of width - 1 and 14
  // of height - 1; 16384 x 16384 is 268 megapixels.
  ASSERT_EQ(bytes.mid(12, 4), QByteArray("VP8L"));
  // The signature sits at byte 20, after 12 bytes of RIFF header and 8 of chunk header. Both
  // checks are fatal because with another layout the patch below would overwrite unrelated bytes.
  ASSERT_EQ(static_cast<unsigned char>(bytes[20]), 0x2f);
  // The two 14-bit fields fill the low 28 bits, and the top four bits of the last byte are not
  // part of the size and are kept. If that byte was 0x10, the result is 0x1fffffff.
  const quint32 sizes =
      16383u | (16383u << 14) | (static_cast<quint32>(static_cast<unsigned char>(bytes[24]) & 0xf0) << 24);
  // The header is little-endian: the lowest eight bits go to byte 21, the highest to byte 24.
  for (int i = 0; i < 4; ++i) bytes[21 + i] = static_cast<char>((sizes >> (8 * i)) & 0xff);
  const QString claims = fixtures::WriteFile(QStringLiteral("claims.webp"), bytes);

  const QString folder = testenv::MakeDir(QStringLiteral("out"));
  const QStringList arguments = {QStringLiteral("-process"), Quoted(claims),
                                 QStringLiteral("-output"),  Quoted(folder + QStringLiteral("/LSthumb")),
                                 QStringLiteral("-outinfo"), Quoted(folder + QStringLiteral("/LSinfo"))};
  QProcess helper;
  helper.start(QStringLiteral(LUMENSTACK_HELPER_PROGRAM), {arguments.join(QLatin1Char(' '))});
  ASSERT_TRUE(helper.waitForFinished(60000));
  EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
  rusage usage{};
  // The figure is the peak of the largest single child waited for so far, not a sum. It therefore
  // covers the encoders run by this process as well as Helper. Linux counts it in KiB, so the
  // limit is 256 MiB.
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  // Decoding the promised picture would take 1 GiB.
  EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "peak KiB of the largest child";
  const QImage thumbnail(folder + QStringLiteral("/LSthumb"));
  // Writing no thumbnail at all is accepted too; only a thumbnail that passes for a decoded
  // picture is wrong.
  if (!thumbnail.isNull()) {
    EXPECT_TRUE(LooksLikePlaceholder(thumbnail));
  }
}

TEST_F(AddedFormats, RenderModeWritesTheUprightPictureFittedInTheArea) {
  QStringList files = MadeFiles();
  files << TurnedJpeg();
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const QString output = testenv::MakeDir(QStringLiteral("out")) + QStringLiteral("/LSrender");
    const HelperRun run = RunHelper({QStringLiteral("-render"), Quoted(file), QStringLiteral("-size"),
                                     QStringLiteral("40x45"), QStringLiteral("-output"), Quoted(output)});
    ASSERT_TRUE(run.endedNormally);
    QImage picture;
    QSize upright;
    ASSERT_TRUE(ReadPictureFile(output, picture, upright));
    // This is the full size after turning, before fitting: 90 x 60 becomes 60 x 90.
    EXPECT_EQ(upright, QSize(60, 90));
    // The smaller of 40/60 and 45/90 decides, so the scale is one half and the height fills the
    // area.
    EXPECT_EQ(picture.size(), QSize(30, 45));
    EXPECT_TRUE(Bluish(picture.pixel(3, 22))) << std::hex << picture.pixel(3, 22);
    EXPECT_TRUE(Reddish(picture.pixel(26, 22))) << std::hex << picture.pixel(26, 22);
    // The mask picks the group and other bits, none of which may be set on the rendered picture.
    // The owner's bits are not checked.
    EXPECT_EQ(QFileInfo(output).permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
  }
}

TEST_F(AddedFormats, RenderModeWritesNothingForADamagedFileOrABadArea) {
  const QString made = MadeFiles().first();
  const QString damaged = fixtures::WriteFile(QStringLiteral("half.heic"), fixtures::Truncated(made, 300));
  // The damaged file comes with a good area and each bad area with a good file, so every case has
  // just one reason to be refused.
  const struct {
    QString file;
    const char* area;
  } cases[] = {{damaged, "100x100"}, {made, "0x100"}, {made, "100"}, {made, "100x-4"}, {made, "40000x10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    const QString output = testenv::MakeDir(QStringLiteral("out")) + QStringLiteral("/LSrender");
    const HelperRun run = RunHelper({QStringLiteral("-render"), Quoted(c.file), QStringLiteral("-size"),
                                     QLatin1String(c.area), QStringLiteral("-output"), Quoted(output)});
    EXPECT_TRUE(run.endedNormally);
    EXPECT_FALSE(QFileInfo::exists(output));
  }
}

QString CorpusFile(const char* name) {
  const QByteArray fromEnv = qgetenv("LUMENSTACK_CORPUS_DIR");
  const QString dir =
      fromEnv.isEmpty() ? testenv::SourceDir() + QStringLiteral("/../shared/corpus") : QString::fromLocal8Bit(fromEnv);
  return dir + QLatin1Char('/') + QLatin1String(name);
}

// Camera files carry a JPEG preview: the thumbnail comes from it.
TEST(AddedFormatsCorpus, CameraRawThumbnailsComeFromTheirPreviews) {
  const char* const files[] = {"raw_canon_350d_derived_preview.cr2", "raw_nikon_d70_derived_jpgfromraw.nef",
                               "raw_nikon_z9_cropped.dng", "heic_apple_iphone_xr_orient6_gps_nw.heic"};
  // The first file stands for the whole corpus: without it the test is skipped, but if only a
  // later one is absent the test does not skip.
  if (!QFileInfo::exists(CorpusFile(files[0]))) {
    GTEST_SKIP() << "no image corpus at " << QFileInfo(CorpusFile(files[0])).path().toStdString();
  }
  for (const char* name : files) {
    SCOPED_TRACE(name);
    const Processed processed = Process(CorpusFile(name));
    ASSERT_TRUE(processed.run.endedNormally);
    ASSERT_EQ(processed.thumbnail.size(), QSize(150, 150));
    EXPECT_FALSE(LooksLikePlaceholder(processed.thumbnail));
  }
}

// libheif, LibRaw and libwebp load only with their modules, never with Helper.
TEST(AddedFormatsStartUp, HelperDoesNotLinkTheDecoderLibraries) {
  const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
  if (readelf.isEmpty()) GTEST_SKIP() << "readelf (binutils) missing";
  QProcess process;
  process.start(readelf, {QStringLiteral("-d"), QStringLiteral(LUMENSTACK_HELPER_PROGRAM)});
  ASSERT_TRUE(process.waitForFinished(30000));
  const QByteArray dynamic = process.readAllStandardOutput();
  // Without this check, empty or unexpected readelf output would let the search below pass without
  // proving anything.
  ASSERT_TRUE(dynamic.contains("NEEDED"));
  for (const char* library : {"libheif", "libraw", "libwebp"}) {
    // A plain substring search, so it matches whatever version follows the library's name.
    EXPECT_FALSE(dynamic.contains(library)) << library;
  }
  for (const char* module : {"/Helper-heif.so", "/Helper-webp.so", "/Helper-raw.so"}) {
    // The modules must lie beside the program. Otherwise a build with no decoders at all would
    // also pass the check above.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(QStringLiteral(LUMENSTACK_HELPER_PROGRAM)).path() + QLatin1String(module)))
        << module;
  }
}

}  // namespace
