// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon at every size drawn from the scalable one, decoded at build time into
// pixels that the program uses as they are (window/tools/icon_pixels.cpp writes them).
#pragma once

#include <cstdint>
#include <span>

namespace quiz {

struct IconImage {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;  // 0xAARRGGBB, premultiplied, row by row
};

// Smallest first.
std::span<const IconImage> ProgramIconImages();

}  // namespace quiz
