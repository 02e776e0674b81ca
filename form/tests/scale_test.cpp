// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the window to small screens: the scale, and places that keep their shared borders.
#include "form/scale.h"

#include <gtest/gtest.h>

#include <string>

namespace form {
namespace {

// One row of the table: the name becomes the test's name, and the scale is what ScaleToFit must
// return for that available area.
struct FitCase {
  const char* name;
  Size available;
  double scale;
};

class ScaleToFitTest : public ::testing::TestWithParam<FitCase> {};

// EXPECT_DOUBLE_EQ needs the scale to equal the row's hundredth almost exactly. The rows show the
// scale moves in steps of a hundredth: 1110×892 fits at 1.0, and one pixel short in either
// direction gives 0.99.
TEST_P(ScaleToFitTest, GivesTheLargestScaleThatFits) {
  const FitCase& fit = GetParam();
  EXPECT_DOUBLE_EQ(ScaleToFit(fit.available), fit.scale);
}

// The lambda makes each row's name its test name, so names must be unique and made only of
// letters, digits and underscores. The TinyArea and NoArea rows show a degenerate area is held at
// kSmallestScale rather than reaching zero.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleToFitTest,
    ::testing::Values(
        FitCase{"RoomToSpare", {1280, 1024}, 1.0}, FitCase{"NeverLarger", {3840, 2160}, 1.0},
        FitCase{"ExactlyRoomForTheWindowAndItsFrame", {1110, 892}, 1.0},
        FitCase{"OneRowShort", {1110, 891}, 0.99}, FitCase{"OneColumnShort", {1109, 892}, 0.99},
        FitCase{"GnomeTopBarOn1366x768", {1366, 736}, 0.81},
        FitCase{"Screen1366x768", {1366, 768}, 0.85}, FitCase{"Screen1280x720", {1280, 720}, 0.79},
        FitCase{"Screen1024x768", {1024, 768}, 0.85}, FitCase{"Screen800x600", {800, 600}, 0.64},
        // Nonsense still gives a window.
        FitCase{"TinyArea", {20, 20}, kSmallestScale}, FitCase{"NoArea", {0, 0}, kSmallestScale}),
    [](const ::testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

// Sweeps heights 300 to 900 in steps of 7 at width 1366. The frame allowance is added unscaled to
// the scaled client, so the chosen scale must leave room for both.
TEST(ScaleToFitTest, ScaledWindowAndFrameFitTheArea) {
  for (int height = 300; height <= 900; height += 7) {
    const Size available{1366, height};
    const double scale = ScaleToFit(available);
    const Size client = Scaled(kClientSize, scale);
    EXPECT_LE(client.height + kFrameAllowance.height, available.height) << height;
    EXPECT_LE(client.width + kFrameAllowance.width, available.width) << height;
  }
}

TEST(ScaledTest, KeepsPlacesAtScaleOneAndHalvesThemAtOneHalf) {
  const Rect place{616, 72, 89, 89};
  EXPECT_EQ(Scaled(place, 1.0), place);
  EXPECT_EQ(Scaled(Rect{616, 72, 89, 89}, 0.5), (Rect{308, 36, 45, 45}));
  EXPECT_EQ(ScaledPixels(13, 1.0), 13);
  EXPECT_EQ(ScaledPixels(13, 0.81), 10);
  EXPECT_EQ(ScaledPixels(20, 0.85), 17);
  EXPECT_EQ(ScaledPixels(1, 0.25), 1);
}

// Boxes stacked as numerator over denominator, and each whole part beside its pair, share a
// one-pixel border; scaled, they still do, and no two controls that did not overlap come to.
TEST(ScaledTest, ControlsKeepTheirSharedBordersAndDoNotOverlap) {
  // Right() and Bottom() lie one past the last pixel. Boxes sharing a border, where Bottom() - 1
  // == top, therefore overlap by one row, and the overlap check below requires that they still do
  // after scaling.
  const auto overlap = [](const Rect& a, const Rect& b) {
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
  };
  for (const double scale : {0.99, 0.85, 0.81, 0.79, 0.64, 0.5}) {
    for (const Control& a : Controls()) {
      for (const Control& b : Controls()) {
        // A control always overlaps itself, so pairing it with itself would prove nothing.
        if (&a == &b) continue;
        const Rect sa = Scaled(a.place, scale);
        const Rect sb = Scaled(b.place, scale);
        const std::string pair = std::string(a.name) + " " + std::string(b.name);
        if (a.place.Bottom() - 1 == b.place.top) {
          EXPECT_EQ(sa.Bottom() - 1, sb.top) << pair;
        }
        if (a.place.Right() - 1 == b.place.left) {
          EXPECT_EQ(sa.Right() - 1, sb.left) << pair;
        }
        // Checked in both directions: a pair that was apart must stay apart, and a pair sharing a
        // border must still touch.
        EXPECT_EQ(overlap(a.place, b.place), overlap(sa, sb)) << pair << " at " << scale;
      }
      // Every scaled control must stay inside the client area scaled by the same factor.
      EXPECT_LE(Scaled(a.place, scale).Right(), Scaled(kClientSize, scale).width);
      EXPECT_LE(Scaled(a.place, scale).Bottom(), Scaled(kClientSize, scale).height);
    }
  }
}

}  // namespace
}  // namespace form
