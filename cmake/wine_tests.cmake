# A cross build for Windows runs its test programs, and the discovery of their test cases,
# under Wine, with Qt's and the compiler's DLLs found in the Windows prefix they were built
# against (cmake/mingw-w64-x86_64.cmake names it). Qt finds its plugins beside its own DLLs.
if(PADDOCK_WINE AND PADDOCK_WINDOWS_PREFIX)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/wine_run.sh
                                    ${PADDOCK_WINDOWS_PREFIX}/bin)
endif()
