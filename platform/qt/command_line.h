// The command line both programs share: an optional game folder to work in, files to open where
// the program takes any, and the questions "--help" and "--version", answered on the terminal as
// every command-line program does. Qt's standard options (-platform, -style ...) may come
// anywhere; they are left to Qt.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramDescription {
  std::string_view name;        // "Paddock"
  std::string_view version;     // "2.2"
  std::string_view game;        // the game whose folder the program works in: "Viper Racing"
  std::string_view summary;     // what the program does, in one sentence, for "--help"
  std::string_view folderHelp;  // what the game folder argument is, for "--help"
  std::string_view filesHelp;   // what the file arguments are; empty: the program takes none
};

// The command as it was typed, then its arguments, as the bytes they came as.
std::vector<std::string> argumentsOf(int argc, char** argv);

// Answers "--help" (also "-h") and "--version" (also "-v") on out and gives the exit code 0;
// nothing for any other command line. Needs no window system, so it runs before the
// application object is made.
std::optional<int> answerTerminalQuestions(const std::vector<std::string>& arguments,
                                           const ProgramDescription& program, std::ostream& out);

// What the rest of the command line asks for: the game folder named on it (the first folder) and
// the files named (for a program that takes files; there every folder after the game folder is
// one of them), as full paths, or, for a command line that cannot be followed (an unknown
// option, a second folder where the program takes no files, the game folder named twice, an
// empty name, a name that does not exist, a file where the program takes none, a path longer
// than the system allows), the exit code 1 after a message on err. Needs no window system
// either.
struct CommandLine {
  std::optional<std::string> gameFolder;
  std::vector<std::string> files;
  std::optional<int> exitCode;
};
CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            const ProgramDescription& program, std::ostream& err);

}  // namespace platform
