/*
 * Decodes with Qt's local 8-bit conversion, the inverse of fromDisplay.
 */
#include "platform/qt/text_conversion.h"

namespace platform {

QString toDisplay(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace platform
