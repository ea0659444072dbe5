# The Windows release zip (cpack -G ZIP, or the target "package"): both programs, the
# placeholder picture, the Qt DLLs and plugins and the compiler's, libjpeg's and libarchive's
# DLLs they load, libarchive's licences, and the player's readme, all at the top of the zip, to be
# unpacked into the game folder.
# Only what is installed as the component below goes into it: the tools and the programs'
# PNG icons, which the other install rules name, stay out.
set(release_component windows_release)

install(TARGETS paddock gridfill RUNTIME DESTINATION . COMPONENT ${release_component})
install(FILES ${PROJECT_SOURCE_DIR}/paddock/resources/nosuch.jpg DESTINATION .
        COMPONENT ${release_component})
# Not "readme.txt": the game folder may hold one of its own, which unzipping would replace.
# Windows line ends, for every editor a player may open it with.
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows_readme.txt
               ${PROJECT_BINARY_DIR}/paddock-gridfill-readme.txt NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/paddock-gridfill-readme.txt DESTINATION .
        COMPONENT ${release_component})

install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION . COMPONENT ${release_component})
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms
        COMPONENT ${release_component})
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles
        COMPONENT ${release_component})

# The compiler's runtime, which Qt's DLLs and the programs share, and the DLLs of libjpeg and of
# libarchive (car packs): beside Qt's DLLs in the prefix, else where the compiler keeps its own.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_dll_dir "${qt_core_dll}" DIRECTORY)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libjpeg-62.dll libarchive.dll)
  set(found "${qt_dll_dir}/${dll}")
  if(NOT EXISTS "${found}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "${dll}, which the release zip needs, is neither in ${qt_dll_dir} "
                        "nor with the compiler")
  endif()
  install(FILES "${found}" DESTINATION . COMPONENT ${release_component})
endforeach()

# libarchive's licence and those of the compression libraries linked into its DLL go with it.
get_filename_component(archive_prefix "${LibArchive_INCLUDE_DIR}" DIRECTORY)
set(archive_licences "${archive_prefix}/share/doc/libarchive")
if(NOT EXISTS "${archive_licences}/COPYING")
  message(FATAL_ERROR "libarchive's licence files, which the release zip needs, are not in "
                      "${archive_licences}")
endif()
install(DIRECTORY "${archive_licences}/" DESTINATION licences/libarchive
        COMPONENT ${release_component})

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME paddock-gridfill)
set(CPACK_PACKAGE_VENDOR "Paddock and Gridfill")
set(CPACK_PACKAGE_FILE_NAME paddock-gridfill-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${release_component})
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
include(CPack)
