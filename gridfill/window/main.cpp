// Gridfill, the patcher: one window on the game folder named on the command line or the working
// folder it is started in.
#include "gridfill/window/patcher_window.h"
#include "gridfill/window/program_start.h"
#include "program_version.h"

int main(int argc, char** argv) {
  return platform::runProgram<gridfill::TForm1>(argc, argv,
                                                gridfill::program(PROGRAM_VERSION_TEXT));
}
