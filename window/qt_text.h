// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's description in Qt's types: its texts are UTF-8 in standard strings, its colours
// red, green and blue.
#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "form/description.h"

namespace quiz {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor ToQColor(const form::Rgb& colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace quiz
