#include "platform/qt/box_preface.h"

#include <utility>

namespace platform {
namespace {

BoxPreface*& living() {
  static BoxPreface* preface = nullptr;
  return preface;
}

}  // namespace

BoxPreface::BoxPreface(std::function<void()> preface)
    : preface_(std::move(preface)), previous_(living()) {
  living() = this;
}

BoxPreface::~BoxPreface() {
  living() = previous_;
}

// Taken before it runs: the preface shows a box of its own, which must not run it again.
void BoxPreface::runIfPending() {
  if (std::function<void()> preface = std::exchange(preface_, nullptr)) {
    preface();
  }
}

void BoxPreface::runPending() {
  if (BoxPreface* preface = living()) {
    preface->runIfPending();
  }
}

}  // namespace platform
