/*
 * Keeps the ticker's position and colour phase as plain numbers, without drawing; both advance in
 * Tick, so the timer's interval sets their speed.
 */
#include "about/ReadmeTicker.h"

namespace {

constexpr int kTicksPerPhase = 8;
constexpr int kPhases = 8;
constexpr int kStepPixels = 3;

}  // namespace

void ReadmeTicker::Tick(int width, int textWidth) {
  if (++tick_ >= kTicksPerPhase) {
    tick_ = 0;
    phase_ = (phase_ + 1) % kPhases;
  }
  x_ -= kStepPixels;
  if (x_ < -textWidth) x_ = width;
}

void ReadmeTicker::Fit(int width) {
  if (x_ > width) x_ = width;
}

QColor ReadmeTicker::Colour() const {
  // Phases 0..3 brighten, 4..7 darken again in mirror order.
  static constexpr int kGreen[] = {40, 70, 100, 130};
  static constexpr int kBlue[] = {150, 180, 220, 255};
  // Phase 5 gives level 2, the same as phase 2. Phases 3 and 4 share the brightest level.
  const int level = phase_ < 4 ? phase_ : kPhases - 1 - phase_;
  return QColor(0, kGreen[level], kBlue[level]);
}
