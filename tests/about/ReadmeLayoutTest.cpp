/*
 * Pins down the arithmetic of ComputeReadmeLayout on plain sizes, without a window.
 */
#include <gtest/gtest.h>

#include "about/ReadmeLayout.h"

TEST(ReadmeLayoutTest, TextFillsTheWindowAboveTheStripOfTickerAndCloseButton) {
  const ReadmeLayout layout = ComputeReadmeLayout(QSize(690, 404), QSize(80, 30), 40, 24, 100);
  EXPECT_EQ(layout.Close, QRect(690 - 4 - 80, 404 - 4 - 30, 80, 30));
  EXPECT_EQ(layout.Status, QRect(4, 404 - 4 - 40, 690 - 80 - 12, 40));
  EXPECT_EQ(layout.Ticker, QRect(4, 8, 690 - 80 - 12 - 16, 24));
  EXPECT_EQ(layout.Content, QRect(4, 4, 690 - 8, 404 - 40 - 12));
  // The text, the strip and the button do not overlap.
  EXPECT_LE(layout.Content.bottom(), layout.Status.top());
  EXPECT_LE(layout.Status.right(), layout.Close.left());
}

TEST(ReadmeLayoutTest, AVeryLowWindowKeepsTheTextAtItsLastHeight) {
  // Strip and margins take 40 + 12 = 52 pixels, so these heights leave 0, -22 and -52 for the
  // text, and the last argument is used instead.
  for (const int height : {52, 30, 0}) {
    const ReadmeLayout layout = ComputeReadmeLayout(QSize(690, height), QSize(80, 30), 40, 24, 123);
    EXPECT_EQ(layout.Content.height(), 123) << height;
  }
  // One pixel more leaves 53 - 52 = 1, which counts as a height of its own.
  EXPECT_EQ(ComputeReadmeLayout(QSize(690, 53), QSize(80, 30), 40, 24, 123).Content.height(), 1);
}
