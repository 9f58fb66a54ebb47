/*
 * Places the controls from the bottom right corner inwards: first the button, then the status
 * strip beside it, then the text in the height left over.
 */
#include "about/ReadmeLayout.h"

#include "mainwindow/Twips.h"

namespace {

// Margins, designed in twips like the rest of the window.
const int kMargin = TwipsToPixels(60);
const int kStripGap = TwipsToPixels(180);
const int kTickerInset = TwipsToPixels(60);
const int kTickerTrim = TwipsToPixels(240);

}  // namespace

ReadmeLayout ComputeReadmeLayout(const QSize& inner, const QSize& closeButton, int statusHeight, int tickerHeight,
                                 int contentHeight) {
  ReadmeLayout layout;
  layout.Close = QRect(inner.width() - kMargin - closeButton.width(), inner.height() - kMargin - closeButton.height(),
                       closeButton.width(), closeButton.height());
  // The three margins lie left of the strip, between strip and button, and right of the button.
  const int statusWidth = inner.width() - closeButton.width() - 3 * kMargin;
  layout.Status = QRect(kMargin, inner.height() - kMargin - statusHeight, statusWidth, statusHeight);
  // Coordinates are relative to the status frame, so its own position is not added.
  layout.Ticker = QRect(kTickerInset, (statusHeight - tickerHeight) / 2, statusWidth - kTickerTrim, tickerHeight);
  const int reserved = statusHeight + 3 * kMargin;
  // With a margin of 4, a strip of 32 and an inner height of 300, 44 is reserved and the text gets
  // 256.
  const int height = inner.height() > reserved ? inner.height() - reserved : contentHeight;
  layout.Content = QRect(kMargin, kMargin, inner.width() - 2 * kMargin, height);
  return layout;
}
