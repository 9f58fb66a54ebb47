/*
 * Runs the greeting from one program-wide state. StartPlasma fills the tables and starts a timer;
 * each timeout advances the phase, computes a small frame, stretches it to the label, draws the
 * text and sets the result as the label's pixmap. The state does not own the label, but it does
 * own the timer, which runs until StopPlasma.
 */
#include "about/PlasmaAnimation.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include "about/PlasmaTables.h"

namespace {

constexpr int kFrameIntervalMs = 16;
constexpr int kShadowOffset = 2;
// Fills the unused top byte of an RGB32 pixel, which Qt expects to be 0xff.
constexpr std::uint32_t kOpaque = 0xff000000u;

struct PlasmaState {
  QPointer<QLabel> target;
  QString text;
  QString fontName;
  int fontSize = 0;
  int step = 1;
  int phase = 0;
  PlasmaSine sine{};
  PlasmaPalette palette{};
  PlasmaFrame frame{};
  QTimer* timer = nullptr;
};

PlasmaState& State() {
  static PlasmaState state;
  return state;
}

QImage FrameImage(const PlasmaFrame& frame) {
  QImage image(kPlasmaColumns, kPlasmaRows, QImage::Format_RGB32);
  for (int r = 0; r < kPlasmaRows; ++r) {
    auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(r));
    for (int c = 0; c < kPlasmaColumns; ++c) line[c] = frame[r * kPlasmaColumns + c] | kOpaque;
  }
  return image;
}

void DrawCentredText(QPainter& p, const QSize& area, const PlasmaState& state) {
  QFont font(state.fontName);
  font.setPointSize(state.fontSize);
  font.setBold(true);
  p.setFont(font);
  // Measures the text as a block with its line breaks, so that the whole block can be centred and
  // each line centred within it.
  const QSize block = QFontMetrics(font).boundingRect(QRect(), Qt::AlignHCenter, state.text).size();
  const QRect where((area.width() - block.width()) / 2, (area.height() - block.height()) / 2, block.width(),
                    block.height());
  p.setPen(Qt::black);
  // The shadow goes first so that the white text covers it where they overlap.
  p.drawText(where.translated(kShadowOffset, kShadowOffset), Qt::AlignHCenter, state.text);
  p.setPen(Qt::white);
  p.drawText(where, Qt::AlignHCenter, state.text);
}

}  // namespace

void StartPlasma(QLabel* target, const QString& text, const QString& fontName, std::int16_t fontSize,
                 std::int16_t step) {
  // Deletes a running timer first; otherwise it would be lost when the pointer is replaced and
  // would go on firing.
  StopPlasma();
  PlasmaState& state = State();
  state.target = target;
  state.text = text;
  state.fontName = fontName;
  state.fontSize = fontSize;
  state.step = step > 0 ? step : 1;
  state.sine = MakePlasmaSine();
  state.palette = MakePlasmaPalette(state.sine);
  // The timer has no parent, so StopPlasma has to delete it. The phase is not reset, and a restart
  // continues from the last one.
  state.timer = new QTimer;
  state.timer->setInterval(kFrameIntervalMs);
  QObject::connect(state.timer, &QTimer::timeout, DrawPlasmaFrame);
  state.timer->start();
}

void StopPlasma() {
  PlasmaState& state = State();
  delete state.timer;
  state.timer = nullptr;
}

void DrawPlasmaFrame() {
  PlasmaState& state = State();
  // The timer may outlive the label; ticks then leave the phase unchanged.
  if (state.target.isNull()) return;
  // Wraps within the sine table: phase 511 with step 1 goes to 0.
  state.phase = (state.phase + state.step) % kPlasmaPhases;
  DrawPlasmaPixels(state.sine, state.palette, state.phase, state.frame);
  const QSize area = state.target->size();
  QPixmap picture =
      QPixmap::fromImage(FrameImage(state.frame).scaled(area, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  QPainter p(&picture);
  p.setRenderHint(QPainter::TextAntialiasing);
  DrawCentredText(p, area, state);
  // Painting has to end before the pixmap is handed to the label.
  p.end();
  state.target->setPixmap(picture);
}

bool PlasmaRunning() { return State().timer != nullptr; }

int PlasmaPhase() { return State().phase; }
