// Whole-process benchmark of Helper's pipeline on a 12-megapixel JPEG, side by
// side with vipsthumbnail doing the same job (centre square, 150 x 150,
// quality 40) on the same file, and with the yardsticks of the same run: a
// bare `djpeg -scale 1/8` of the file (the decode a 150-pixel thumbnail cannot
// do without) and a program that does nothing (the cost of starting a process
// under /usr/bin/time). Helper is also timed on a missing file: its start-up
// alone. Each program runs as a fresh process started by /usr/bin/time, which
// reports its peak resident memory; the wall time of every run is measured
// here, its processor time (user and system, Helper's and the little of
// /usr/bin/time) by wait4. (A child spawned straight from this process would
// inherit this process's own peak in its figure.)

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchFigures.h"
#include "HelperRuns.h"
#include "PhotoPicture.h"

namespace {

using namespace benchfigures;
using namespace helperruns;

struct Run {
  double milliseconds = 0;
  double cpuMilliseconds = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

double CpuMilliseconds(const rusage& usage) {
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A photograph-like picture, so the JPEG is as large and as costly to decode
// as a camera's; the figures in README.md are of this one.
QImage Photo(int width, int height) {
  return PhotoLikePicture(
      width, height,
      {QPointF(0, height),
       {{0, QColor(90, 140, 210)}, {0.55, QColor(200, 210, 220)}, {0.56, QColor(80, 110, 60)}, {1, QColor(40, 60, 30)}},
       12,
       60,
       140,
       50,
       400,
       300,
       12,
       true});
}

const char* const kTimeProgram = "/usr/bin/time";

Run RunOnce(const std::vector<std::string>& command, const QString& peakFile) {
  std::vector<std::string> timed = {kTimeProgram, "-f", "%M", "-o", peakFile.toStdString()};
  timed.insert(timed.end(), command.begin(), command.end());
  const Finished finished = RunToEnd(timed);
  Run run;
  if (!finished.started) return run;
  run.milliseconds = finished.milliseconds;
  run.cpuMilliseconds = CpuMilliseconds(finished.usage);
  QFile peak(peakFile);
  run.peakKilobytes = peak.open(QIODevice::ReadOnly) ? peak.readAll().trimmed().toLong() : 0;
  run.ok = WIFEXITED(finished.status) && WEXITSTATUS(finished.status) == 0 && run.peakKilobytes > 0;
  return run;
}

struct Summary {
  double medianMs = 0;
  double medianCpuMs = 0;
  double peakMb = 0;
};

// Runs the command; output, when given, must be a 150 x 150 picture afterwards.
Summary Measure(const char* name, const std::vector<std::string>& command, int runs, const QString& output,
                const QString& peakFile) {
  std::vector<double> times;
  std::vector<double> cpu;
  long peak = 0;
  RunOnce(command, peakFile);  // warm the page cache and the loader
  for (int i = 0; i < runs; ++i) {
    if (!output.isEmpty()) QFile::remove(output);
    const Run run = RunOnce(command, peakFile);
    if (!run.ok || (!output.isEmpty() && QImage(output).size() != QSize(150, 150))) {
      std::fprintf(stderr, "%s: run %d failed\n", name, i + 1);
      std::exit(1);
    }
    times.push_back(run.milliseconds);
    cpu.push_back(run.cpuMilliseconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  const Summary summary{Median(times), Median(cpu), peak / 1024.0};
  std::printf("%-22s wall median %7.1f ms  min %7.1f ms   CPU median %7.2f ms   peak RSS %6.1f MB   (%d runs)\n", name,
              summary.medianMs, *std::min_element(times.begin(), times.end()), summary.medianCpuMs, summary.peakMb,
              runs);
  return summary;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int runs = RunsAsked(application.arguments());
  const QString helper = HelperProgram();
  const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
  const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
  const QString nothing = QStandardPaths::findExecutable(QStringLiteral("true"));
  if (!QFileInfo(helper).isExecutable() || vips.isEmpty() || djpeg.isEmpty() || nothing.isEmpty() ||
      !QFileInfo(QString::fromLatin1(kTimeProgram)).isExecutable()) {
    std::fprintf(stderr, "needs %s, vipsthumbnail, djpeg, true and %s\n", qPrintable(helper), kTimeProgram);
    return 1;
  }

  QTemporaryDir folder;
  const QString image = folder.filePath(QStringLiteral("photo.jpg"));
  QImageWriter writer(image, "jpeg");
  writer.setQuality(92);
  writer.write(Photo(4000, 3000));
  std::printf("source: 4000 x 3000 JPEG, %.1f MB\n", QFileInfo(image).size() / 1048576.0);

  const QString thumb = folder.filePath(QStringLiteral("LSthumb"));
  const QString info = folder.filePath(QStringLiteral("LSinfo"));
  const QString peakFile = folder.filePath(QStringLiteral("peak"));
  const Summary start = Measure("start only (true)", {nothing.toStdString()}, runs, QString(), peakFile);
  const Summary missing =
      Measure("Helper, missing file",
              {helper.toStdString(), "-process", Quoted(folder.filePath(QStringLiteral("none.jpg"))), "-output",
               Quoted(thumb), "-outinfo", Quoted(info)},
              runs, QString(), peakFile);
  const Summary ours =
      Measure("Helper, 12-MP JPEG",
              {helper.toStdString(), "-process", Quoted(image), "-output", Quoted(thumb), "-outinfo", Quoted(info)},
              runs, thumb, peakFile);
  const Summary decode =
      Measure("djpeg -scale 1/8", {djpeg.toStdString(), "-scale", "1/8", "-outfile", "/dev/null", image.toStdString()},
              runs, QString(), peakFile);
  const QString vipsOut = folder.filePath(QStringLiteral("vips.jpg"));
  const Summary theirs = Measure("vipsthumbnail",
                                 {vips.toStdString(), image.toStdString(), "--size=150x150", "--smartcrop=centre", "-o",
                                  (vipsOut + QStringLiteral("[Q=40]")).toStdString()},
                                 runs, vipsOut, peakFile);
  std::printf("Helper start-up: CPU %.2f ms on a missing file (goal <= 10), %.2f ms above starting a program\n",
              missing.medianCpuMs, missing.medianCpuMs - start.medianCpuMs);
  std::printf("Helper / djpeg -scale 1/8 CPU: %.2f (goal <= 1.3); Helper / vipsthumbnail time: %.2f (goal <= 0.60)\n",
              ours.medianCpuMs / decode.medianCpuMs, ours.medianMs / theirs.medianMs);
  std::printf("Helper peak %.1f MB on the 12-MP JPEG (goal <= 21), %.1f MB on a missing file\n", ours.peakMb,
              missing.peakMb);
  return 0;
}
