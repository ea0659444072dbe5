// Paddock, the car manager: one window on the car folder, which is the game folder named on the
// command line or the working folder it is started in; packs named beside it are added.
#include "paddock/window/main_window.h"
#include "paddock/window/program_start.h"
#include "program_version.h"

int main(int argc, char** argv) {
  return platform::runProgram<paddock::TForm1>(argc, argv, paddock::program(PROGRAM_VERSION_TEXT));
}
