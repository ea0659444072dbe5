// The file open and save dialogs: real non-native QFileDialogs that behave the same on every
// system, or, while a test has installed a responder, that responder instead.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors/scoped_responder.h"

class QFileDialog;
class QWidget;

namespace platform {

// Open and Save choose a file; Folder chooses an existing folder and shows folders only.
enum class FileDialogKind { Open, Save, Folder };

// What a dialog asks for. Texts and paths are bytes, as everywhere in the programs.
struct FileDialogRequest {
  FileDialogKind kind;
  std::string title;
  std::string filter;            // "description|pattern", pairs joined by "|"
  std::string defaultExtension;  // without the dot; added to a typed name that has none
  bool mustExist;                // the chosen file (and its folder) must exist
  std::string folder;            // where the dialog opens
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Runs the dialog modally: the chosen file's (or folder's) full path with this system's
  // separators, or nothing when cancelled.
  virtual std::optional<std::string> choose(const FileDialogRequest& request) = 0;
  // An open dialog in which several existing files may be chosen: their full paths, none when
  // cancelled. A responder that chooses one file at a time answers with that one.
  virtual std::vector<std::string> chooseSeveral(const FileDialogRequest& request) {
    std::optional<std::string> one = choose(request);
    return one ? std::vector<std::string>{*one} : std::vector<std::string>{};
  }
};

// The dialogs on screen, owned by a window.
class WidgetFileDialogs : public FileDialogs {
 public:
  explicit WidgetFileDialogs(QWidget* owner = nullptr) : owner_(owner) {}
  std::optional<std::string> choose(const FileDialogRequest& request) override;
  std::vector<std::string> chooseSeveral(const FileDialogRequest& request) override;

 private:
  QWidget* owner_;
};

// "Viper Car Sets|*.set" as Qt writes name filters: "Viper Car Sets (*.set)"; several pairs are
// joined by ";;" and several patterns of one pair ("*.a;*.b") by spaces.
QString toQtFilter(const std::string& filter);

// Sets a QFileDialog up for a request: title, filter, folder, mode, default suffix. Nothing in it
// can rename or delete a file, and saving over an existing file asks nothing.
void setUpFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// While it lives, every dialog run through WidgetFileDialogs goes to its responder.
using ScopedDialogResponder = ScopedResponder<FileDialogs>;

}  // namespace platform
