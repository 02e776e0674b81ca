// The program's texts are UTF-8 in standard strings; Qt's are QString.
#pragma once

#include <QString>
#include <string_view>

namespace quiz {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quiz
