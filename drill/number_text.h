// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the texts of the boxes and numbers. Both are independent of the C locale.
#pragma once

#include <string>
#include <string_view>

namespace drill {

// Reads the number at the start of a text, leniently, and never fails:
// - leading blanks (spaces, tabs, line breaks) are skipped;
// - then an optional "+" or "-", digits, and at most one decimal separator, "." or ",";
// - reading stops at the first character that cannot continue the number, so «3abc» and
//   «1/2» read as 3 and 1, «1e5» as 1 (no exponents), «0x1A» as 0 (no radix prefixes), and
//   «nan», «inf» and any text without a leading number as 0;
// - a number beyond the range of a double reads as the largest finite double of its sign, and
//   one too small to be told from zero reads as 0; zero is never negative.
// The result is always finite.
double NumberFromText(std::string_view text);

// Writes a number in plain decimal: no exponent, no plus sign, "." before fraction digits, the
// shortest digits that read back through NumberFromText as the same number, and "0", never
// "-0", for zero. Whole numbers have no fraction part: 0 → «0», -3 → «-3», 12 → «12».
// A non-finite number, which NumberFromText never gives, is written as if clamped to the
// largest finite double (NaN as "0").
std::string TextFromNumber(double number);

}  // namespace drill
