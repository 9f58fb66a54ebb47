#pragma once

#include <QRect>
#include <QSize>

// Where the readme window's controls go for an inner size: the text fills the
// window above a bottom strip that holds the ticker frame and, at the right,
// the close button.
struct ReadmeLayout {
  QRect Close;
  QRect Status;
  // Inside the status frame.
  QRect Ticker;
  QRect Content;
};

// contentHeight is the text's current height: a window too low for the strip
// and some text keeps it rather than giving the text a negative height.
ReadmeLayout ComputeReadmeLayout(const QSize& inner, const QSize& closeButton, int statusHeight, int tickerHeight,
                                 int contentHeight);
