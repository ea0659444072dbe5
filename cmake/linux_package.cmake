# The Debian package for Linux desktops (cpack -G DEB, or the target "package"): both programs in
# /usr/bin, a launcher, an icon in the desktop's icon theme and AppStream metainfo for each, and
# the placeholder picture for game folders that lack their own. The programs work in the game
# folder, not beside their program files, so nothing of the game goes to /usr/bin.
# Only what is installed as the component below goes into it: the tools, which the other install
# rules name, stay out. The Windows release zip (cmake/windows_release.cmake) is the other
# packaging; the two are never configured in one build.
set(package_component linux_package)
set(desktop_id_prefix io.github.paddock_gridfill)
set(icon_sizes 16 32 48 64 128 256)

install(TARGETS paddock gridfill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT ${package_component})

foreach(program paddock gridfill)
  set(id ${desktop_id_prefix}.${program})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT ${package_component})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT ${package_component})
  # The theme wants each icon at its standard sizes, drawn from the program's own icon.
  set(source_icon ${PROJECT_SOURCE_DIR}/${program}/resources/${program}.png)
  foreach(size ${icon_sizes})
    set(icon ${PROJECT_BINARY_DIR}/icons/${size}x${size}/${id}.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
      COMMAND scale_icon ${source_icon} ${size} ${icon}
      DEPENDS scale_icon ${source_icon}
      COMMENT "Drawing the ${size} x ${size} icon of ${program}" VERBATIM)
    list(APPEND theme_icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            COMPONENT ${package_component})
  endforeach()
endforeach()
add_custom_target(theme_icons ALL DEPENDS ${theme_icons})

# A game folder without the placeholder picture makes Paddock report it missing at start-up and
# on every car without a picture; the player copies this one into the game folder.
install(FILES ${PROJECT_SOURCE_DIR}/paddock/resources/nosuch.jpg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/paddock-gridfill COMPONENT ${package_component})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME paddock-gridfill)
set(CPACK_PACKAGE_VENDOR "Paddock and Gridfill")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Car manager and patch for the racing game Viper Racing")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Paddock chooses which of Viper Racing's add-on cars the game offers, by renaming car files
between .car and .cat, with car sets, car pictures and performance figures. Gridfill patches
race.bin of Viper Racing 1.2.3 so that the game shows more cars in its Options, Hacks screen.
Both work on a game folder, usually inside a Wine prefix, named on the command line or chosen
at start-up.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Gridfill team <gridfill@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs load (Qt 6 Widgets, Gui and Core, libjpeg, libarchive for car packs,
# the C++ runtime) as dpkg-shlibdeps finds them, and the fonts the windows are drawn with, which
# no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${package_component})
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)
include(CPack)
