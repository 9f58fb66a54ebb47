#pragma once

#include <QColor>

// The readme window's ticker line: it moves 3 pixels to the left on every tick
// and, once it has left the left edge completely, comes back in from the right
// edge. Its blue swells and fades in eight phases of eight ticks each.
class ReadmeTicker {
 public:
  // The text starts just outside the right edge.
  void Start(int width) { x_ = width; }
  // One tick in a ticker of that width for a text of that width.
  void Tick(int width, int textWidth);
  // After a resize: a text beyond the new right edge moves back to it.
  void Fit(int width);

  int X() const { return x_; }
  int Phase() const { return phase_; }
  QColor Colour() const;

 private:
  int x_ = 0;
  int tick_ = 0;
  int phase_ = 0;
};
