// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to NumberFromText and checks what the boxes rely on: the value is
// finite, its text is plain decimal (no exponent, no "-0", no "nan" or "inf"), and that text
// reads back as the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "drill/number_text.h"

// The code under test is compiled with this file, so this tells whether its asserts run.
#ifdef NDEBUG
#error "The fuzz target checks the asserts of the code under test: build it without NDEBUG"
#endif

namespace {

[[noreturn]] void Fail(const char* what, const std::string& written) {
  std::fprintf(stderr, "%s: «%.200s»\n", what, written.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = drill::NumberFromText(text);
  if (!std::isfinite(value)) Fail("not finite", std::to_string(value));

  const std::string written = drill::TextFromNumber(value);
  if (written.empty() || written.find_first_not_of("-0123456789.") != std::string::npos) {
    Fail("not plain decimal", written);
  }
  if (written == "-0") Fail("negative zero", written);
  if (drill::NumberFromText(written) != value) Fail("does not read back", written);
  return 0;
}
