/*
 * Drives a ReadmeTicker by hand, one Tick at a time, to check its position and colour without a
 * timer or a painted window.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "about/ReadmeTicker.h"

TEST(ReadmeTickerTest, TextLeavesTheLeftEdgeCompletelyBeforeComingBackFromTheRight) {
  constexpr int width = 30;
  constexpr int textWidth = 10;
  ReadmeTicker ticker;
  ticker.Start(width);
  EXPECT_EQ(ticker.X(), width);
  int ticks = 0;
  int lastX = ticker.X();
  // X falls on every tick until the text wraps, so the first rise ends the loop and lastX holds
  // the last position before it.
  while (ticker.X() <= lastX) {
    lastX = ticker.X();
    ticker.Tick(width, textWidth);
    ++ticks;
  }
  // 30 -> -12 in 14 steps of 3: at -9 part of the text still shows.
  EXPECT_EQ(lastX, -9);
  EXPECT_LT(lastX - 3, -textWidth);
  EXPECT_EQ(ticker.X(), width);
  EXPECT_EQ(ticks, 14);
}

TEST(ReadmeTickerTest, ColourSwellsAndFadesInEightPhasesOfEightTicks) {
  const QColor expected[] = {{0, 40, 150},  {0, 70, 180},  {0, 100, 220}, {0, 130, 255},
                             {0, 130, 255}, {0, 100, 220}, {0, 70, 180},  {0, 40, 150}};
  ReadmeTicker ticker;
  ticker.Start(1000);
  // The 64 ticks move the text from 1000 to 808, so no wrap interferes with the colours.
  for (int phase = 0; phase < 8; ++phase) {
    for (int tick = 0; tick < 8; ++tick) {
      EXPECT_EQ(ticker.Phase(), phase);
      EXPECT_EQ(ticker.Colour(), expected[phase]) << phase;
      ticker.Tick(1000, 10);
    }
  }
  EXPECT_EQ(ticker.Phase(), 0);
}

TEST(ReadmeTickerTest, NarrowingMovesATextBeyondTheNewEdgeBackToIt) {
  ReadmeTicker ticker;
  ticker.Start(400);
  ticker.Fit(250);
  EXPECT_EQ(ticker.X(), 250);
  // Fit only pulls the text in; widening leaves it where it was.
  ticker.Fit(600);
  EXPECT_EQ(ticker.X(), 250);
}
