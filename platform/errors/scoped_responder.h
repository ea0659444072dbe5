// The seam through which tests see and answer a real window's boxes and dialogs: while a
// ScopedResponder lives, the on-screen implementation of a seam hands every request to the
// responder instead of the screen.
#pragma once

namespace platform {

template <typename Seam>
class ScopedResponder {
 public:
  explicit ScopedResponder(Seam& responder) : previous_(installed()) { installed() = &responder; }
  ~ScopedResponder() { installed() = previous_; }
  ScopedResponder(const ScopedResponder&) = delete;
  ScopedResponder& operator=(const ScopedResponder&) = delete;

  // The responder that answers now, or nullptr when the screen does.
  static Seam* current() { return installed(); }

 private:
  static Seam*& installed() {
    static Seam* responder = nullptr;
    return responder;
  }

  Seam* previous_;
};

}  // namespace platform
