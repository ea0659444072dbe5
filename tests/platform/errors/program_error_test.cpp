/*
 * Pins the numbers and German texts that the error factories put into a ProgramError, and the rule
 * by which errorBoxText turns a message into the text of a box. The factories leave out the
 * closing full stop, and errorBoxText adds it where the ending calls for one.
 */
#include "platform/errors/program_error.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct NumberCase {
  int number;
  const char* message;
};

// The last two rows have no wording of their own: their text is the general I/O-Fehler followed by
// the number.
TEST(ProgramErrorTest, MessagesByNumber) {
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
  for (const NumberCase& c : cases) {
    ProgramError error = fileErrorFromNumber(c.number);
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.message(), c.message) << c.number;
  }
}

TEST(ProgramErrorTest, StreamPictureAndFloatMessages) {
  EXPECT_EQ(streamCannotOpen("x.jpg").message(), "Datei x.jpg kann nicht geöffnet werden");
  EXPECT_EQ(streamCannotCreate("a.set").message(), "Datei a.set kann nicht erstellt werden");
  EXPECT_EQ(jpegError(53).message(), "JPEG-Fehler #53");
  EXPECT_EQ(floatingPointError().message(), "Fehler bei Fließkommaoperation");
}

// The code of the last character decides: '/' (47) lies above '.' (46) and gets a full stop, while
// '-' (45), ')' (41) and '!' (33) lie below and get none. An empty message stays empty.
TEST(ProgramErrorTest, ErrorBoxAppendsPointOnlyAfterCharactersAbovePoint) {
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
