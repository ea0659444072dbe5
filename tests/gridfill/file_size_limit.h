// Makes real writes fail at a chosen offset without touching the file system: while it lives,
// the process may not write any regular file at or beyond limit (RLIMIT_FSIZE), so such a
// write fails with EFBIG and one straddling the limit comes up short. SIGXFSZ is ignored
// meanwhile, so the failure is an error return and not the end of the process. POSIX only:
// Windows has no such limit.
#pragma once

#ifndef _WIN32

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

namespace testing_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) {
      throw std::runtime_error("cannot read the file size limit");
    }
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = previous_;
    lowered.rlim_cur = limit;
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0) {
      std::signal(SIGXFSZ, previousHandler_);
      throw std::runtime_error("cannot lower the file size limit");
    }
  }

  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace testing_support

#endif
