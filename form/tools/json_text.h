// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// A UTF-8 text as a JSON string, for the tools that tell the end-to-end suites about the window.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tools {

inline std::string JsonQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      quoted += escaped;
    } else {
      quoted += c;  // UTF-8 passes as it is
    }
  }
  return quoted + '"';
}

}  // namespace tools
