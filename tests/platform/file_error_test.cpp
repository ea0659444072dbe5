/*
 * Covers the way from a system's error code to a number, from there to the German message, and on
 * to the box text. The first step depends on the platform: Windows codes serve as the numbers
 * unchanged, while POSIX errno values go through windowsNumberForErrno, so both lead to the same
 * messages.
 */
#include "platform/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {
namespace {

struct NumberCase {
  int number;
  const char* message;
};

TEST(FileErrorTest, MessagesByNumber) {
  const NumberCase cases[] = {
      {2, "Datei nicht gefunden"},
      {3, "Ungültiger Dateiname"},
      {4, "Zu viele Dateien geöffnet"},
      {5, "Dateizugriff verweigert"},
      {100, "Lesen nach Dateiende (EOF)"},
      {101, "Kapazität der Diskette/Festplatte erschöpft"},
      {106, "Ungültige numerische Eingabe"},
      {32, "I/O-Fehler 32"},
      {31, "I/O-Fehler 31"},
  };
  // Number and message are checked separately, because 31 and 32 must keep their number although
  // they share the general I/O-Fehler wording.
  for (const NumberCase& c : cases) {
    FileError error = fileErrorFromNumber(c.number);
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.message(), c.message) << c.number;
  }
}

#ifdef _WIN32
// Windows gives the numbers itself; the messages are keyed by the very same numbers.
TEST(FileErrorTest, TheSystemsNumbersAreTheMessageNumbers) {
  // ERROR_PATH_NOT_FOUND is 3, so a missing path on Windows reads as "Ungültiger Dateiname". A
  // constant that differed from the system's value would give the failure another message.
  const std::pair<DWORD, int> cases[] = {
      {ERROR_FILE_NOT_FOUND, kFileNotFound},          {ERROR_PATH_NOT_FOUND, kBadName},
      {ERROR_TOO_MANY_OPEN_FILES, kTooManyOpenFiles}, {ERROR_ACCESS_DENIED, kAccessDenied},
      {ERROR_SHARING_VIOLATION, kSharingViolation},
  };
  for (auto [system, number] : cases) {
    EXPECT_EQ(static_cast<int>(system), number);
  }
}
#else
// ENOSPC gives 101, which has its own message about a full disk, and ETXTBSY gives 32, the number
// Windows uses for a sharing violation.
TEST(FileErrorTest, ErrnoMapsToWindowsNumbers) {
  const std::pair<int, int> cases[] = {
      {ENOENT, 2}, {ENOTDIR, 3},  {EMFILE, 4},   {EACCES, 5}, {EROFS, 5},
      {EISDIR, 5}, {ETXTBSY, 32}, {ENOSPC, 101}, {EIO, 31},
  };
  for (auto [errnoValue, number] : cases) {
    EXPECT_EQ(windowsNumberForErrno(errnoValue), number) << errnoValue;
  }
}
#endif

TEST(FileErrorTest, StreamPictureAndFloatMessages) {
  EXPECT_EQ(streamCannotOpen("x.jpg").message(), "Datei x.jpg kann nicht geöffnet werden");
  EXPECT_EQ(streamCannotCreate("a.set").message(), "Datei a.set kann nicht erstellt werden");
  EXPECT_EQ(jpegError(53).message(), "JPEG-Fehler #53");
  EXPECT_EQ(floatingPointError().message(), "Fehler bei Fließkommaoperation");
}

// Only the last character counts, compared by its code: '/' is one above '.' and gets a full stop,
// '-' is one below and gets none.
TEST(FileErrorTest, ErrorBoxAppendsPointOnlyAfterCharactersAbovePoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"Datei nicht gefunden", "Datei nicht gefunden."},
      {"I/O-Fehler 32", "I/O-Fehler 32."},
      {"Fehler bei Fließkommaoperation", "Fehler bei Fließkommaoperation."},
      {"Lesen nach Dateiende (EOF)", "Lesen nach Dateiende (EOF)"},
      {"Done!", "Done!"},
      {"Done.", "Done."},
      {"ends in a dash-", "ends in a dash-"},
      {"ends in a slash/", "ends in a slash/."},
      {"", ""},
  };
  for (auto [message, shown] : cases) {
    EXPECT_EQ(errorBoxText(message), shown) << message;
  }
}

}  // namespace
}  // namespace platform
