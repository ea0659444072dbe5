/*
 * Tries UTF-8 first because nearly any UTF-8 name would also pass as Windows-1252: the bytes C3 A4
 * are one "ä" or two wrong characters.
 */
#include "platform/qt/text_conversion.h"

#include "platform/text/utf8.h"
#include "platform/text/windows_1252.h"

namespace platform {

QString toDisplay(std::string_view bytes) {
  if (isValidUtf8(bytes)) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  std::string text = utf8WithWindows1252Bytes(bytes);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace platform
