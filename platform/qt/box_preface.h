// What comes before the first box a start-up shows: the word about the folder in use, over the
// window as its creation left it. While a BoxPreface lives, the first box shown through
// WidgetMessageBoxes runs the preface before itself; a start-up that shows no box runs it at its
// end.
#pragma once

#include <functional>

namespace platform {

class BoxPreface {
 public:
  explicit BoxPreface(std::function<void()> preface);
  ~BoxPreface();
  BoxPreface(const BoxPreface&) = delete;
  BoxPreface& operator=(const BoxPreface&) = delete;

  // Runs the preface unless a box has run it already; it runs once.
  void runIfPending();

  // Runs the preface of the living BoxPreface, if it has not run yet.
  static void runPending();

 private:
  std::function<void()> preface_;
  BoxPreface* previous_;
};

}  // namespace platform
