// File names and texts are bytes in the local 8-bit encoding; only display converts them.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// The text the bytes stand for. On POSIX, where names are UTF-8, bytes that are not valid UTF-8
// are read as Windows-1252, in which names made on Windows come, rather than shown as
// replacement characters; on Windows the bytes are in the ANSI code page already.
QString toDisplay(std::string_view bytes);

inline std::string fromDisplay(const QString& text) {
  QByteArray bytes = text.toLocal8Bit();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform
