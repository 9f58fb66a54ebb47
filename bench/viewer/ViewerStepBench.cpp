#include "ViewerStepBench.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "BenchFigures.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/ViewerDecode.h"
#include "browse/ViewerWindow.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/SqlEngine.h"
#include "database/clsRowFile.h"

namespace {

using benchfigures::Clock;
using benchfigures::Median;
using benchfigures::Milliseconds;

// Lets the window thread run for the time, as a user looking at a picture;
// the thread sleeps while it has nothing to do.
void Idle(int ms) {
  if (ms <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Showing(frmViewer* viewer, std::int32_t fileId) {
  const auto* display = viewer->findChild<QLabel*>(QStringLiteral("imgDisplay"));
  return viewer->SelectedFile() != nullptr && viewer->SelectedFile()->ID == fileId && display != nullptr &&
         !display->pixmap().isNull() && viewer->windowTitle() != GetText(TextId::ViewerLoadingCaption);
}

// Waits until the condition holds, then paints the window; the milliseconds
// from start, or -1 after a minute. The thread sleeps until an event comes (the
// decode's result, or the minute's end), as the program's own loop does.
template <typename Condition>
double PaintedAfter(frmViewer* viewer, Clock::time_point start, Condition shown) {
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::minutes(1) - (Clock::now() - start)));
  while (!shown()) {
    if (!deadline.isActive()) return -1;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  viewer->grab();
  return Milliseconds(Clock::now() - start);
}

void PressKey(frmViewer* viewer, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(viewer, &press);
}

// The steps through the files after the first, each after intervalMs; the
// milliseconds from each key press to the painted picture.
std::vector<double> StepThrough(const std::vector<std::int32_t>& ids, int intervalMs) {
  Windows().Viewer.OpenFile(ids.front());
  frmViewer* viewer = FindViewer();
  if (viewer == nullptr || PaintedAfter(viewer, Clock::now(), [&] { return Showing(viewer, ids.front()); }) < 0) {
    return {};
  }
  std::vector<double> times;
  for (std::size_t i = 1; i < ids.size(); ++i) {
    Idle(intervalMs);
    const Clock::time_point start = Clock::now();
    PressKey(viewer, Qt::Key_Right);
    const double ms = PaintedAfter(viewer, start, [&] { return Showing(viewer, ids[i]); });
    if (ms < 0) return {};
    times.push_back(ms);
  }
  return times;
}

void CloseViewerNow() {
  Windows().Viewer.Close();
  WaitForPictureDecodes();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PrintFigures(const char* what, const std::vector<double>& times) {
  std::printf("  %s: median %.1f ms, min %.1f ms, max %.1f ms over %zu steps\n", what, Median(times),
              *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()),
              times.size());
}

}  // namespace

bool BenchViewerSteps(const QString& imagePath, int steps, int intervalMs) {
  // Copies of the picture, each a library file of its own.
  const QFileInfo image(imagePath);
  std::vector<std::int32_t> ids;
  for (int i = 0; i <= steps; ++i) {
    const QString name = QStringLiteral("step%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(image.suffix());
    const QString path = image.absolutePath() + QLatin1Char('/') + name;
    if (!QFile::exists(path) && !QFile::copy(imagePath, path)) return false;
    FileRecord record;
    record.Name = name;
    record.Folder = image.absolutePath() + QLatin1Char('/');
    record.Format = image.suffix() == QLatin1String("png") ? kFormatPng : kFormatJpeg;
    record.DateTaken = 46000 + i;
    ids.push_back(AddFileRecord(*Library().Database(), record));
    if (ids.back() <= 0) return false;
  }

  const std::vector<double> paced = StepThrough(ids, intervalMs);
  CloseViewerNow();
  const std::vector<double> hurried = StepThrough(ids, 0);
  if (paced.empty() || hurried.empty()) return false;

  // Z on the last picture: at once the fitted picture enlarged, then its own pixels.
  frmViewer* viewer = FindViewer();
  std::vector<double> zoomed;
  std::vector<double> fullSize;
  for (int run = 0; run < 3 && viewer != nullptr; ++run) {
    Idle(200);
    const Clock::time_point start = Clock::now();
    PressKey(viewer, Qt::Key_Z);
    zoomed.push_back(PaintedAfter(viewer, start, [&] { return viewer->IsZoomed(); }));
    fullSize.push_back(PaintedAfter(viewer, start, [&] { return viewer->HasFullSizePicture(); }));
    PressKey(viewer, Qt::Key_Z);
    // The next picture and back, so that the full-size picture is decoded anew.
    PressKey(viewer, Qt::Key_Left);
    PaintedAfter(viewer, Clock::now(), [&] { return Showing(viewer, ids[ids.size() - 2]); });
    PressKey(viewer, Qt::Key_Right);
    PaintedAfter(viewer, Clock::now(), [&] { return Showing(viewer, ids.back()); });
  }
  CloseViewerNow();

  std::printf("viewer steps with Right through %d copies of the picture\n", steps + 1);
  PrintFigures(QStringLiteral("key to next picture painted, one step every %1 ms").arg(intervalMs).toUtf8().constData(),
               paced);
  PrintFigures("key to next picture painted, stepping on as soon as each is painted", hurried);
  if (!zoomed.empty()) {
    std::printf("  Z to 100 %%: painted (enlarged) %.1f ms, full-size pixels painted %.1f ms (medians of %zu)\n",
                Median(zoomed), Median(fullSize), zoomed.size());
  }
  return true;
}
