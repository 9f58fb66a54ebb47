// Whole-process benchmark of Helper on the added formats, each against the
// 12-megapixel JPEG of the same run: the same photo-like picture encoded as
// HEIC (as phones write it, with its 320-pixel thumbnail item, and without
// one), AVIF and WebP by Debian's encoders, and a 24-megapixel camera RAW file
// written here as cameras write theirs: a DNG with a full-size JPEG preview
// beside its 16-bit sensor data. Every run is a fresh Helper process; the
// report gives the median and minimum wall time and the ratio to the JPEG.

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchFigures.h"
#include "HelperRuns.h"
#include "PhotoPicture.h"

namespace {

using namespace benchfigures;
using namespace helperruns;

// The picture of the figures in README.md, also the DNG's preview.
QImage Photo(int width, int height) {
  return PhotoLikePicture(width, height,
                          {QPointF(0, height),
                           {{0, QColor(80, 130, 200)}, {0.6, QColor(210, 200, 180)}, {1, QColor(50, 70, 40)}},
                           24,
                           60,
                           140,
                           50,
                           500,
                           400,
                           10,
                           false});
}

QByteArray Jpeg(const QImage& picture, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.write(picture);
  return bytes;
}

// One little-endian TIFF directory entry.
struct Entry {
  quint16 tag;
  quint16 type;  // 3 SHORT, 4 LONG, 1 BYTE, 2 ASCII
  quint32 count;
  quint32 value;  // the value itself when it fits in four bytes, else its offset
};

void WriteDirectory(QDataStream& out, std::vector<Entry> entries, quint32 next) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
  out << static_cast<quint16>(entries.size());
  for (const Entry& e : entries) {
    out << e.tag << e.type << e.count;
    if (e.type == 3 && e.count == 1) {
      out << static_cast<quint16>(e.value) << static_cast<quint16>(0);
    } else {
      out << e.value;
    }
  }
  out << next;
}

// A DNG as a camera writes one: IFD0 the full-size JPEG preview, its SubIFD the
// uncompressed 16-bit Bayer data of the sensor (random values at a raw level).
QByteArray CameraDng(const QImage& preview) {
  const quint32 width = static_cast<quint32>(preview.width());
  const quint32 height = static_cast<quint32>(preview.height());
  const QByteArray jpeg = Jpeg(preview, 90);
  const QByteArray make("Lumenbench\0", 11);
  const QByteArray model("Lumenbench 24\0", 14);
  // Layout: header, IFD0 (at 8), SubIFD, strings and small arrays, JPEG, sensor data.
  constexpr quint32 kIfd0 = 8;
  constexpr quint32 kIfd0Entries = 13;
  const quint32 subIfd = kIfd0 + 2 + kIfd0Entries * 12 + 4;
  constexpr quint32 kSubEntries = 12;
  const quint32 extra = subIfd + 2 + kSubEntries * 12 + 4;
  const quint32 makeAt = extra;
  const quint32 modelAt = makeAt + make.size();
  const quint32 bitsAt = modelAt + model.size();  // three SHORTs 8,8,8
  const quint32 jpegAt = (bitsAt + 6 + 3) & ~3u;
  const quint32 rawAt = (jpegAt + jpeg.size() + 3) & ~3u;
  const quint32 rawBytes = width * height * 2;

  QByteArray file;
  QBuffer buffer(&file);
  buffer.open(QIODevice::WriteOnly);
  QDataStream out(&buffer);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("II", 2);
  out << static_cast<quint16>(42) << kIfd0;
  WriteDirectory(out,
                 {{254, 4, 1, 1},
                  {256, 4, 1, width},
                  {257, 4, 1, height},
                  {258, 3, 3, bitsAt},
                  {259, 3, 1, 7},
                  {262, 3, 1, 6},
                  {271, 2, static_cast<quint32>(make.size()), makeAt},
                  {272, 2, static_cast<quint32>(model.size()), modelAt},
                  {273, 4, 1, jpegAt},
                  {277, 3, 1, 3},
                  {279, 4, 1, static_cast<quint32>(jpeg.size())},
                  {330, 4, 1, subIfd},
                  {50706, 1, 4, 0x00000401}},
                 0);
  WriteDirectory(out,
                 {{254, 4, 1, 0},
                  {256, 4, 1, width},
                  {257, 4, 1, height},
                  {258, 3, 1, 16},
                  {259, 3, 1, 1},
                  {262, 3, 1, 32803},
                  {273, 4, 1, rawAt},
                  {277, 3, 1, 1},
                  {278, 4, 1, height},
                  {279, 4, 1, rawBytes},
                  {33421, 3, 2, 0x00020002},
                  {33422, 1, 4, 0x02010100}},
                 0);
  out.writeRawData(make.constData(), make.size());
  out.writeRawData(model.constData(), model.size());
  out << static_cast<quint16>(8) << static_cast<quint16>(8) << static_cast<quint16>(8);
  while (static_cast<quint32>(buffer.pos()) < jpegAt) out << static_cast<quint8>(0);
  out.writeRawData(jpeg.constData(), jpeg.size());
  while (static_cast<quint32>(buffer.pos()) < rawAt) out << static_cast<quint8>(0);
  QByteArray sensor(static_cast<qsizetype>(rawBytes), Qt::Uninitialized);
  QRandomGenerator random(7);
  auto* samples = reinterpret_cast<quint16*>(sensor.data());
  for (quint32 i = 0; i < width * height; ++i) samples[i] = static_cast<quint16>(512 + random.bounded(2048));
  out.writeRawData(sensor.constData(), sensor.size());
  return file;
}

bool Encode(const QString& tool, const QStringList& arguments) {
  QProcess encoder;
  encoder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  encoder.setStandardOutputFile(QProcess::nullDevice());
  encoder.start(QStandardPaths::findExecutable(tool), arguments);
  return encoder.waitForFinished(600000) && encoder.exitCode() == 0;
}

// One Helper run to its end; its wall time in ms, or -1 when it failed.
double RunHelper(const std::vector<std::string>& command) {
  const Finished finished = RunToEnd(command);
  return finished.started && WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == 0 ? finished.milliseconds
                                                                                             : -1;
}

// The median time of Helper making the thumbnail of image, over runs runs after one warm-up.
double Measure(const QString& helper, const QString& image, const QString& folder, int runs, double jpegMedian) {
  const QString thumb = folder + QStringLiteral("/LSthumb");
  const QString info = folder + QStringLiteral("/LSinfo");
  const std::vector<std::string> command = {helper.toStdString(), "-process", Quoted(image), "-output",
                                            Quoted(thumb),        "-outinfo", Quoted(info)};
  std::vector<double> times;
  for (int i = 0; i <= runs; ++i) {
    QFile::remove(thumb);
    QFile::remove(info);
    const double ms = RunHelper(command);
    QImage made(thumb);
    if (ms < 0 || made.size() != QSize(150, 150)) {
      std::fprintf(stderr, "%s: run %d failed\n", qPrintable(QFileInfo(image).fileName()), i);
      std::exit(1);
    }
    if (i > 0) times.push_back(ms);
  }
  const double median = Median(times);
  std::printf("%-22s %6.1f MB  median %7.1f ms  min %7.1f ms", qPrintable(QFileInfo(image).fileName()),
              QFileInfo(image).size() / 1048576.0, median, *std::min_element(times.begin(), times.end()));
  if (jpegMedian > 0) std::printf("  %.2fx the JPEG", median / jpegMedian);
  std::printf("\n");
  return median;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int runs = RunsAsked(application.arguments());
  const QString helper = HelperProgram();
  for (const char* tool : {"heif-enc", "avifenc", "cwebp"}) {
    if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
      std::fprintf(stderr, "needs %s (scripts/install-deps)\n", tool);
      return 1;
    }
  }
  QTemporaryDir folder;
  const QString dir = folder.path();
  const QString jpeg = dir + QStringLiteral("/photo.jpg");
  {
    QFile file(jpeg);
    file.open(QIODevice::WriteOnly);
    file.write(Jpeg(Photo(4000, 3000), 92));
  }
  const QString heicPhone = dir + QStringLiteral("/phone.heic");
  const QString heicBare = dir + QStringLiteral("/no-thumbnail.heic");
  const QString avif = dir + QStringLiteral("/photo.avif");
  const QString webp = dir + QStringLiteral("/photo.webp");
  const QString dng = dir + QStringLiteral("/camera.dng");
  std::printf("encoding the 4000 x 3000 picture as HEIC, AVIF and WebP, and a 6000 x 4000 DNG...\n");
  std::fflush(stdout);
  if (!Encode(QStringLiteral("heif-enc"), {QStringLiteral("-q"), QStringLiteral("60"), QStringLiteral("-t"),
                                           QStringLiteral("320"), jpeg, QStringLiteral("-o"), heicPhone}) ||
      !Encode(QStringLiteral("heif-enc"),
              {QStringLiteral("-q"), QStringLiteral("60"), jpeg, QStringLiteral("-o"), heicBare}) ||
      !Encode(QStringLiteral("avifenc"), {QStringLiteral("-s"), QStringLiteral("8"), jpeg, avif}) ||
      !Encode(QStringLiteral("cwebp"), {QStringLiteral("-quiet"), QStringLiteral("-q"), QStringLiteral("80"), jpeg,
                                        QStringLiteral("-o"), webp})) {
    std::fprintf(stderr, "an encoder failed\n");
    return 1;
  }
  {
    QFile file(dng);
    file.open(QIODevice::WriteOnly);
    file.write(CameraDng(Photo(6000, 4000)));
  }
  const QString out = dir + QStringLiteral("/out");
  QDir().mkpath(out);
  std::printf("Helper -process, %d runs each after one warm-up\n", runs);
  const double base = Measure(helper, jpeg, out, runs, 0);
  Measure(helper, heicPhone, out, runs, base);
  Measure(helper, heicBare, out, runs, base);
  Measure(helper, avif, out, runs, base);
  Measure(helper, webp, out, runs, base);
  Measure(helper, dng, out, runs, base);
  std::printf("goal: HEIC (as phones write it) and the 24-MP RAW at most 1.5x the JPEG\n");
  return 0;
}
