#include "platform/qt/program_start.h"

#include <QIcon>
#include <iostream>
#include <optional>

#include "platform/qt/text_conversion.h"

namespace platform {

CommandLine readStartCommandLine(int argc, char** argv, const ProgramDescription& program) {
  // Answered or refused before the application object, which a terminal without a display
  // cannot make; Qt's own options are left in argv for it.
  const std::vector<std::string> arguments = argumentsOf(argc, argv);
  if (std::optional<int> answered = answerTerminalQuestions(arguments, program, std::cout)) {
    return {std::nullopt, {}, *answered};
  }
  return readCommandLine(arguments, program, std::cerr);
}

// The display name is left to follow the name: set, Qt would add it to every window title that
// does not end in it, and the car manager's caption would end in " — Paddock".
void nameApplication(const Program& program) {
  QApplication::setApplicationName(toDisplay(program.description.name));
  QApplication::setApplicationVersion(toDisplay(program.description.version));
  QApplication::setDesktopFileName(toDisplay(program.desktopFileName));
  QApplication::setWindowIcon(QIcon(toDisplay(program.iconResource)));
}

}  // namespace platform
