#include "HelperRuns.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include <QCoreApplication>
#include <QPainter>
#include <QRandomGenerator>

#include "BenchFigures.h"

extern char** environ;

namespace helperruns {

using namespace benchfigures;

QImage PhotoLikePicture(int width, int height, const PhotoLook& look) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient sky(0, 0, 0, height);
  sky.setStops(look.sky);
  painter.fillRect(picture.rect(), sky);
  QRandomGenerator random(look.seed);
  painter.setRenderHint(QPainter::Antialiasing, look.antialiased);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 60; ++i) {
    painter.setBrush(QColor(random.bounded(256), random.bounded(256), random.bounded(256), 140));
    painter.drawEllipse(QPointF(random.bounded(width), random.bounded(height)), 50 + random.bounded(look.widestShape),
                        50 + random.bounded(look.tallestShape));
  }
  painter.end();
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int n = static_cast<int>(random.bounded(2 * look.noise + 1)) - look.noise;
      const QRgb p = line[x];
      line[x] =
          qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255), std::clamp(qBlue(p) + n, 0, 255));
    }
  }
  return picture;
}

Finished RunToEnd(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  Finished finished;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return finished;
  finished.started = true;
  wait4(pid, &finished.status, 0, &finished.usage);
  finished.milliseconds = Milliseconds(Clock::now() - start);
  return finished;
}

int RunsAsked(const QStringList& arguments) {
  return arguments.size() > 1 ? std::max(10, arguments.at(1).toInt()) : 15;
}

QString HelperProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Helper"); }

std::string Quoted(const QString& path) { return ('"' + path + '"').toStdString(); }

}  // namespace helperruns
