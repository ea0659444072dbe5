// A FileDialogs that records every dialog asked for and answers from a script: the seam window
// tests use to choose files without a dialog on screen.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/file_dialogs.h"

namespace testing_support {

class RecordingFileDialogs : public platform::FileDialogs {
 public:
  std::optional<std::string> choose(const platform::FileDialogRequest& request) override {
    requests_.push_back(request);
    if (answers_.empty()) {
      return std::nullopt;  // without a scripted answer the dialog is cancelled
    }
    std::optional<std::string> answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void chooseNext(std::string path) { answers_.emplace_back(std::move(path)); }
  void cancelNext() { answers_.emplace_back(std::nullopt); }

  const std::vector<platform::FileDialogRequest>& requests() const { return requests_; }

 private:
  std::vector<platform::FileDialogRequest> requests_;
  std::deque<std::optional<std::string>> answers_;
};

}  // namespace testing_support
