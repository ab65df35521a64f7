# Installing the game as desktop games are installed: `cmake --install BUILD --prefix DIR` puts the program in
# DIR/bin, its assets in DIR/share/brightmoor, and the desktop entry, icons, AppStream metainfo and manual page
# where desktops and `man` look for them.
include(GNUInstallDirs)

# The desktop files carry the names and version the game itself shows: they come from its settings.
file(READ ${CMAKE_SOURCE_DIR}/assets/settings.json bm_settings)
string(JSON BM_PRODUCT_NAME GET ${bm_settings} product_name)
string(JSON BM_VERSION GET ${bm_settings} version)
# The store's package id doubles as the desktop's application id (reverse DNS of the studio's domain).
string(JSON BM_APP_ID GET ${bm_settings} package_id)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/settings.json)

# The installed program finds its assets from its own folder, wherever the prefix is.
set(BM_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/brightmoor)
file(RELATIVE_PATH BM_ASSETS_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/brightmoor)
target_compile_definitions(engine PRIVATE BM_ASSETS_FROM_PROGRAM="${BM_ASSETS_FROM_PROGRAM}")
target_compile_definitions(app_core PRIVATE BM_VERSION="${BM_VERSION}" BM_APP_ID="${BM_APP_ID}")

set(bm_packaging ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/brightmoor.desktop.in ${bm_packaging}/${BM_APP_ID}.desktop @ONLY)
configure_file(packaging/brightmoor.metainfo.xml.in ${bm_packaging}/${BM_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/brightmoor.6.in ${bm_packaging}/brightmoor.6 @ONLY)

# The icons are drawn by the art code at build time, at every size the icon theme holds.
set(BM_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(bm_icons "")
foreach(px ${BM_ICON_SIZES})
  list(APPEND bm_icons ${bm_packaging}/icons/hicolor/${px}x${px}/apps/${BM_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${bm_icons}
                   COMMAND app_icons ${bm_packaging}/icons ${BM_APP_ID} ${BM_ICON_SIZES}
                   DEPENDS app_icons
                   COMMENT "Drawing the game's icons")
add_custom_target(desktop_icons ALL DEPENDS ${bm_icons})

if(TARGET brightmoor)
  # Built with the program, so that whatever built the program can install it.
  add_dependencies(brightmoor desktop_icons)
  install(TARGETS brightmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY assets/ DESTINATION ${BM_DATA_DESTINATION})
install(FILES ${bm_packaging}/${BM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${bm_packaging}/${BM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${bm_packaging}/brightmoor.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${bm_packaging}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
