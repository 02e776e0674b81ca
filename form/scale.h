// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting the window to a screen too small for it: places, sizes and fonts scale down together.
#pragma once

#include "form/description.h"

namespace form {

// The most that the desktops we know put around a client area: side borders, and a title bar
// with the top and bottom borders (GNOME's title bar is the tallest, at about 37 pixels).
inline constexpr Size kFrameAllowance{16, 64};

// Below this a window is no use anyway; it keeps the arithmetic away from zero.
inline constexpr double kSmallestScale = 0.25;

// The scale at which the client area and its frame fit into the available area of a screen: 1
// where there is room, otherwise the largest hundredth below that fits. Never above 1.
double ScaleToFit(Size available, Size frame = kFrameAllowance);

// Scales the edges rather than the size, so that controls that share a border keep sharing it.
Rect Scaled(const Rect& rect, double scale);
Size Scaled(const Size& size, double scale);
// A font's pixels, rounded down; never below one.
int ScaledPixels(int pixels, double scale);

// Where a window that starts at `start` and is `length` long along one axis goes so that it lies
// wholly within the room there (of `room_length` from `room_start`): it stays where it fits, and
// one longer than the room starts at the room's start.
int KeptWithin(int start, int length, int room_start, int room_length);

}  // namespace form
