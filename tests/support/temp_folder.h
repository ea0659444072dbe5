// A real temporary folder for tests, removed with everything in it when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const;

  // Creates (or replaces) a file with the given bytes.
  void write(std::string_view name, std::string_view bytes = "") const;
  void makeFolder(std::string_view name) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;  // exact spelling, any kind
  // No one may write the file: no write bits on POSIX, the read-only attribute on Windows.
  void makeReadOnly(std::string_view name) const;
#ifndef _WIN32
  // Files that are no plain files: a FIFO no one writes to, a link to a device, a listening
  // socket. Opening any of them for reading the ordinary way can wait for ever.
  void makeFifo(std::string_view name) const;
  void makeLink(std::string_view name, const std::string& target) const;
  void makeSocket(std::string_view name) const;
#endif
#ifdef _WIN32
  // The attributes that keep a file out of listings on Windows.
  void makeHidden(std::string_view name) const;
  void makeSystem(std::string_view name) const;
#endif

 private:
  std::string path_;
};

#ifndef _WIN32
// Ends the test program after seconds unless cancelled (0): a test whose fault is waiting for
// ever fails instead of holding up the run.
void failAfterSeconds(unsigned seconds);
#endif

// True when the tests run as root, which ignores permission bits.
bool runningAsRoot();

}  // namespace testing_support
