// File names and texts are bytes in the local 8-bit encoding; only display converts them.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

inline QString toDisplay(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string fromDisplay(const QString& text) {
  QByteArray bytes = text.toLocal8Bit();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform
