#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

#include <QBrush>
#include <QImage>
#include <QString>
#include <QStringList>

// What the Helper benchmarks share: the photo-like picture they time Helper on
// and one program run to its end.
namespace helperruns {

// How a generated photo looks: its sky from top to bottom, the seed and the
// largest radii of its soft shapes, and how strong its sensor-like noise is.
// The look sets the size of the encoded file and so the figures of a benchmark.
struct PhotoLook {
  QGradientStops sky;
  quint32 seed = 0;
  int widestShape = 0;
  int tallestShape = 0;
  int noise = 0;  // each pixel moves by up to this much either way
  bool antialiased = false;
};

// Smooth gradients, 60 soft shapes and noise: compresses and decodes like a photo.
QImage PhotoLikePicture(int width, int height, const PhotoLook& look);

struct Finished {
  bool started = false;
  int status = 0;  // as waitpid gives it
  double milliseconds = 0;
  rusage usage{};  // of the program and of what it waited for
};

// Starts command (its first word a path) and waits for its end.
Finished RunToEnd(const std::vector<std::string>& command);

// The number of runs the benchmark's first argument asks for: 15 unless told,
// at least 10.
int RunsAsked(const QStringList& arguments);

// The Helper program beside the benchmark's own.
QString HelperProgram();

// A path as a word of Helper's command line, quotes included.
std::string Quoted(const QString& path);

}  // namespace helperruns
