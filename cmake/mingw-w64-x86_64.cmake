# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, so that the
# C++ library's threads and mutexes are there). Programs are linked statically, so that they
# run under Wine, or on Windows, without the compiler's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# GCC 12 warns of overlapping copies inside std::string that cannot happen (GCC bug 105651);
# its Linux build shows the same false alarm at higher optimisation.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# Test programs, and the discovery of their test cases, run through Wine.
find_program(PADDOCK_WINE wine)
if(PADDOCK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PADDOCK_WINE})
endif()
