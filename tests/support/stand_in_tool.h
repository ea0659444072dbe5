// The stand-in for a sibling tool in the Windows tests: start_marker.exe, built beside the test
// programs. Started, it leaves the file "started" in its working folder, holding its own program
// path, and ends.
#pragma once

#ifdef _WIN32

#include <string>

namespace testing_support {

// Copies the stand-in into folder as name.
void installStandInTool(const std::string& folder, const std::string& name);

// The program path the stand-in wrote into folder's mark, once it has finished writing it;
// empty when no mark appears. Not a measure of speed: the bound only keeps a tool that never
// starts from hanging the run.
std::wstring startedProgram(const std::string& folder);

}  // namespace testing_support

#endif
