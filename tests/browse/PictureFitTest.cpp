/*
 * Checks that a picture is scaled to the largest size that fits an area without distortion, and is
 * centred there.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <QSize>

#include "browse/PictureFit.h"

namespace {

TEST(PictureFitTest, FillsTheAreaAsFarAsTheShapeAllowsAndCentres) {
  const struct {
    QSize picture;
    QSize client;
    QRect shown;
  } cases[] = {
      // Small pictures are enlarged too.
      {{10, 10}, {1000, 500}, {250, 0, 500, 500}},
      {{300, 300}, {400, 400}, {0, 0, 400, 400}},
      {{6000, 4000}, {1200, 1200}, {0, 200, 1200, 800}},
      {{4000, 6000}, {1200, 600}, {400, 0, 400, 600}},
      {{40, 20}, {100, 50}, {0, 0, 100, 50}},
      // Upright 3 x 4 in a wide area: height decides.
      {{3, 4}, {1000, 400}, {350, 0, 300, 400}},
  };
  // For 6000 x 4000 in 1200 x 1200 the width decides: the scale is 0.2, the height becomes 800,
  // and the remaining 400 pixels are split into 200 above and below.
  for (const auto& c : cases) {
    EXPECT_EQ(FitPictureRect(c.picture, c.client), c.shown)
        << c.picture.width() << "x" << c.picture.height() << " in " << c.client.width() << "x" << c.client.height();
  }
}

TEST(PictureFitTest, NothingToFitGivesAnEmptyRectangle) {
  // A default QSize is invalid, with both sides at -1, so negative sizes are covered as well as
  // zero.
  EXPECT_TRUE(FitPictureRect(QSize(), QSize(100, 100)).isEmpty());
  EXPECT_TRUE(FitPictureRect(QSize(10, 0), QSize(100, 100)).isEmpty());
  EXPECT_TRUE(FitPictureRect(QSize(10, 10), QSize(100, 0)).isEmpty());
}

}  // namespace
