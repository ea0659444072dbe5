/*
 * Does nothing, so that moveToTrash can call it without a platform test.
 */
#include "platform/trash/trash_location.h"

namespace platform {

void prepareHomeTrash() {}

}  // namespace platform
