// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/scale.h"

#include <algorithm>
#include <cmath>

namespace form {
namespace {

int ScaledEdge(int edge, double scale) { return static_cast<int>(std::lround(edge * scale)); }

}  // namespace

double ScaleToFit(Size available, Size frame) {
  const double across = static_cast<double>(available.width - frame.width) / kClientSize.width;
  const double down = static_cast<double>(available.height - frame.height) / kClientSize.height;
  const double fitting = std::floor(std::min(across, down) * 100) / 100;
  return std::clamp(fitting, kSmallestScale, 1.0);
}

// The first and the last row and column are scaled, so that two controls whose borders lie on
// one row or column still share it.
Rect Scaled(const Rect& rect, double scale) {
  const int left = ScaledEdge(rect.left, scale);
  const int top = ScaledEdge(rect.top, scale);
  return {left, top, ScaledEdge(rect.Right() - 1, scale) - left + 1,
          ScaledEdge(rect.Bottom() - 1, scale) - top + 1};
}

Size Scaled(const Size& size, double scale) {
  return {ScaledEdge(size.width, scale), ScaledEdge(size.height, scale)};
}

// Rounded down, so that no text grows against the places it has to fit.
int KeptWithin(int start, int length, int room_start, int room_length) {
  return std::clamp(start, room_start, std::max(room_start, room_start + room_length - length));
}

int ScaledPixels(int pixels, double scale) {
  constexpr double kRoundingSlack = 1e-9;  // 0.85 × 20 is 16.999… in binary
  return std::max(1, static_cast<int>(std::floor(pixels * scale + kRoundingSlack)));
}

}  // namespace form
