# Cross build for 64-bit Windows with Debian's mingw-w64 (the POSIX thread model, which the C++
# library's threads and mutexes, and Qt, need).
#
# Qt 6 and libjpeg-turbo for Windows come from a prefix folder built for this compiler
# (scripts/build_windows_deps_from_source.sh makes one); its location is given in
# PADDOCK_WINDOWS_PREFIX, as a cache variable (-DPADDOCK_WINDOWS_PREFIX=...) or in the
# environment. Without it only the Qt-free part can be built (-DPADDOCK_QT=OFF).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

if(NOT PADDOCK_WINDOWS_PREFIX AND DEFINED ENV{PADDOCK_WINDOWS_PREFIX})
  set(PADDOCK_WINDOWS_PREFIX "$ENV{PADDOCK_WINDOWS_PREFIX}")
endif()
set(PADDOCK_WINDOWS_PREFIX "${PADDOCK_WINDOWS_PREFIX}" CACHE PATH
    "Qt 6 and libjpeg-turbo built for x86_64-w64-mingw32 (a folder holding bin/, lib/, plugins/)")
# CMake reads this file again for each compiler check, with only the variables named here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PADDOCK_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
if(PADDOCK_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${PADDOCK_WINDOWS_PREFIX}")
  # Qt's host tools (moc, rcc, uic) are the build machine's own Qt of the same version.
  if(NOT QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine, whose moc, rcc and uic run here")
  endif()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT PADDOCK_WINDOWS_PREFIX)
  # Nothing else from the compiler then needs its runtime DLLs: link them in, so that the
  # programs run under Wine, or on Windows, alone.
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
# With Qt, the programs share the compiler's runtime DLLs with Qt's own DLLs (libstdc++-6,
# libgcc_s_seh-1, libwinpthread-1), which have to be beside them anyway: one C++ runtime in the
# process, not two.

# GCC 12 warns of overlapping copies inside std::string that cannot happen (GCC bug 105651);
# its Linux build shows the same false alarm at higher optimisation.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")

# Test programs, and the discovery of their test cases, run through Wine.
find_program(PADDOCK_WINE wine)
if(PADDOCK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PADDOCK_WINE})
endif()
