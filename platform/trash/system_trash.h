// The system's own trash behind the platform's Trash seam: the freedesktop trash on Linux (the
// home's, or that of the mount the file lies on), the Recycle Bin on Windows.
#pragma once

#include "platform/errors/scoped_responder.h"
#include "platform/files/trash.h"

namespace platform {

class SystemTrash : public Trash {
 public:
  TrashResult moveToTrash(const std::string& path) override;
  TrashResult restore(const std::string& trashedPath, const std::string& path) override;
};

// The trash the windows use: the system's, or, while a test has installed a responder, that
// responder instead.
Trash& currentTrash();
using ScopedTrashResponder = ScopedResponder<Trash>;

}  // namespace platform
