/*
 * Turns the raw arguments into an answer printed on the terminal, a refusal with an exit code, or
 * the full paths to work with. Both entry points build their own Parser from the same arguments
 * and share nothing else. readCommandLine does not look at the help and version options, so
 * answerTerminalQuestions has to run first and end the program when it returns a code. Parsing
 * works on display text, but the names are handed on as the bytes that were typed.
 */
#include "platform/qt/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

#include "platform/files/file_system.h"
#include "platform/qt/qt_options.h"
#include "platform/qt/text_conversion.h"

namespace platform {
namespace {

constexpr int kRefused = 1;

std::string toText(const QString& text) {
  QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The parser for both programs' command lines, with the arguments it read.
class Parser {
 public:
  // Qt's own options are left to the application object, which takes them whatever comes first.
  Parser(const std::vector<std::string>& arguments, const ProgramDescription& program)
      : arguments_(withoutQtOptions(arguments)) {
    // "-stylesheet" is one unknown option, not "-s -t -y -l -e -s -h ...", which held a help.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.setApplicationDescription(toDisplay(program.summary));
    // Positional arguments declared here only shape the help text. Qt does not enforce their
    // number, so surplus names parse well and are judged in readCommandLine.
    parser_.addPositionalArgument(QStringLiteral("GAME_FOLDER"), toDisplay(program.folderHelp),
                                  QStringLiteral("[GAME_FOLDER]"));
    if (!program.filesHelp.empty()) {
      parser_.addPositionalArgument(QStringLiteral("FILE"), toDisplay(program.filesHelp),
                                    QStringLiteral("[FILE...]"));
    }
    // Both options must be known before parse runs, or "-h" and "-v" would count as unknown
    // options.
    parser_.addOption(help_);
    parser_.addOption(version_);
    QStringList all;
    // The command itself goes in first, because Qt takes the first entry as the program's name and
    // skips it.
    for (const std::string& argument : arguments_) {
      all.push_back(toDisplay(argument));
    }
    // Unlike process, parse neither prints an error nor ends the program; the result is kept for
    // the caller to act on.
    parsed_ = parser_.parse(all);
  }

  bool parsed() const { return parsed_; }
  QString errorText() const { return parser_.errorText(); }
  bool helpAsked() const { return parser_.isSet(help_); }
  bool versionAsked() const { return parser_.isSet(version_); }
  // Qt names the program in the usage line only when an application object exists; the help
  // comes before it, so the usage line names the command as it was typed.
  std::string helpText(std::string_view command, const ProgramDescription& program) const {
    std::string text = toText(parser_.helpText());
    std::size_t firstLineEnd = text.find('\n');
    // Qt's own first line is dropped and the rest kept from its line break on, so the new usage
    // line needs no break of its own unless Qt's text has only one line.
    return "Usage: " + std::string(command) + " [options] [GAME_FOLDER]" +
           (program.filesHelp.empty() ? "" : " [FILE...]") +
           (firstLineEnd == std::string::npos ? "\n" : text.substr(firstLineEnd));
  }

  // The names given, as the bytes of the arguments that named them.
  std::vector<std::string> names() const {
    std::vector<std::string> folders;
    std::vector<bool> used(arguments_.size(), false);
    for (const QString& positional : parser_.positionalArguments()) {
      for (std::size_t i = 1; i < arguments_.size(); ++i) {
        if (!used[i] && toDisplay(arguments_[i]) == positional) {
          used[i] = true;
          folders.push_back(arguments_[i]);
          break;
        }
      }
    }
    return folders;
  }

 private:
  const std::vector<std::string> arguments_;
  QCommandLineParser parser_;
  QCommandLineOption help_{{QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("Shows this help and ends.")};
  QCommandLineOption version_{{QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("Shows the version and ends.")};
  bool parsed_ = false;
};

std::string giveTheGameFolder(const ProgramDescription& program) {
  return "give the game folder of " + std::string(program.game) + ".";
}

// Folders never get here, and a plain file does only when the program takes no files.
std::string refusedNameMessage(const std::string& name, PathKind kind,
                               const ProgramDescription& program) {
  bool takesFiles = !program.filesHelp.empty();
  switch (kind) {
    case PathKind::Missing:
      return takesFiles ? name + " does not exist."
                        : "the game folder " + name + " does not exist.";
    case PathKind::TooLong:
      return takesFiles ? "the path is longer than the system allows: " + name
                        : "the path of the game folder is longer than the system allows: " + name;
    case PathKind::File:
    case PathKind::Folder:
    case PathKind::Other:
      break;
  }
  return name + " is not a folder; " + giveTheGameFolder(program);
}

}  // namespace

std::vector<std::string> argumentsOf(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  return arguments;
}

// A failed parse is not checked here, so "--help" beside an unknown option still prints the help
// and returns 0. Help wins when both questions are asked.
std::optional<int> answerTerminalQuestions(const std::vector<std::string>& arguments,
                                           const ProgramDescription& program, std::ostream& out) {
  Parser parser(arguments, program);
  if (parser.helpAsked()) {
    out << parser.helpText(arguments.empty() ? program.name : std::string_view(arguments.front()),
                           program);
    return 0;
  }
  if (parser.versionAsked()) {
    out << program.name << ' ' << program.version << '\n';
    return 0;
  }
  return std::nullopt;
}

CommandLine readCommandLine(const std::vector<std::string>& arguments,
                            const ProgramDescription& program, std::ostream& err) {
  Parser parser(arguments, program);
  // A refusal returns a fresh result, so a folder or files read before the bad name are dropped.
  auto refuse = [&](const std::string& message) {
    err << program.name << ": " << message << '\n';
    return CommandLine{std::nullopt, {}, kRefused};
  };
  if (!parser.parsed()) {
    return refuse(toText(parser.errorText()) + " See --help.");
  }
  const bool takesFiles = !program.filesHelp.empty();
  CommandLine read;
  for (const std::string& name : parser.names()) {
    if (name.empty()) {
      return refuse(takesFiles ? std::string("a name given is empty.")
                               : "the game folder's name is empty; " + giveTheGameFolder(program));
    }
    PathKind kind = kindOfPath(name);
    // The order of these branches matters: the first takes any folder met while none is set, so
    // the next can dereference gameFolder. With files allowed, "a.set game cars" makes game the
    // game folder and puts a.set and cars in files, while "game game" is refused because the full
    // paths match.
    if (kind == PathKind::Folder && !read.gameFolder) {
      read.gameFolder = fullPath(name);
    } else if (kind == PathKind::Folder && (!takesFiles || fullPath(name) == *read.gameFolder)) {
      return refuse("give one game folder only.");
    } else if (kind == PathKind::Folder || (kind == PathKind::File && takesFiles)) {
      // A folder after the game folder is opened as the files are, as a drop of it is: a pack of
      // loose cars.
      read.files.push_back(fullPath(name));
    } else {
      return refuse(refusedNameMessage(name, kind, program));
    }
  }
  return read;
}

}  // namespace platform
