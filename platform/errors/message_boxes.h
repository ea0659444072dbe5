// The modal message boxes the programs show, as a seam: the rules report through this
// interface, the windows implement it with real boxes and tests with a recorder.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class BoxKind { Warning, Information, Confirmation, Error };

// Closed: a confirmation dismissed by its close box, neither Yes nor No.
enum class BoxAnswer { Ok, Yes, No, Closed };

struct Box {
  BoxKind kind;
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;  // captions with their "&" accelerator marks
};

// The platform's caption and buttons for a box of the given kind. An error box is captioned
// with the program's title.
Box makeBox(BoxKind kind, const std::string& text, const std::string& programTitle = "");

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // Shows the box modally and returns the button pressed.
  virtual BoxAnswer show(const Box& box) = 0;

  void warning(const std::string& text);
  void information(const std::string& text);
  BoxAnswer confirmation(const std::string& text);
  // The error box for a failure that ended a handler.
  void error(const std::string& programTitle, const std::string& message);
};

}  // namespace platform
