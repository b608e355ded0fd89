# Installation and packages. `cmake --install build --prefix P` lays the game out as a desktop expects:
#   P/bin/torvi                                    the game (finds P/share/torvi by its own place)
#   P/share/torvi/data, P/share/torvi/config       its content and shipped settings
#   P/share/applications/torvi.desktop             the launcher entry
#   P/share/metainfo/<id>.metainfo.xml             the software-centre description
#   P/share/icons/hicolor/{48x48,128x128,256x256,scalable}/apps/torvi.*
#   P/bin/corvane-server                           the game service (component "service"), with
#   P/lib/systemd/system/corvane-server.service    its sandboxed unit, and corvane-server-setup.service
#                                                  running P/lib/corvane-server/setup (user from
#                                                  P/lib/sysusers.d, /etc config, console password),
#   P/share/corvane-server/config.json             the documented sample config (copied to /etc by the
#                                                  package) and dashboards/, its Grafana dashboard
# `./dev package` turns the two components into Debian packages with CPack.
include(GNUInstallDirs)
# Installing (and so cpack) takes what is built and builds nothing: `all` holds every test binary.
# Build first (./dev build, or the targets torvi, torvi_content and corvane-server).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TORVI_APP_ID "com.torvi.stackknife" CACHE STRING "AppStream id of the game (reverse DNS)")
set(TORVI_HOMEPAGE "https://torvi.example" CACHE STRING "Home page; screenshots are published under it")
set(TORVI_MAINTAINER "The Torvi developers <packages@torvi.example>" CACHE STRING "Debian maintainer field")
string(TIMESTAMP TORVI_RELEASE_DATE "%Y-%m-%d" UTC)
set(TORVI_SHARE ${CMAKE_INSTALL_DATADIR}/torvi)

configure_file(${CMAKE_SOURCE_DIR}/packaging/torvi.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${TORVI_APP_ID}.metainfo.xml @ONLY)

# --- the game ------------------------------------------------------------------------------------
install(TARGETS torvi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${TORVI_DATA_DIR}/ DESTINATION ${TORVI_SHARE}/data COMPONENT game
  PATTERN ".assets-stamp" EXCLUDE PATTERN "icons" EXCLUDE)
# The build's copy of the settings: it names the version of the packaged hub bundle, which the
# source copy leaves empty, and the game opens no other.
install(FILES ${CMAKE_BINARY_DIR}/config/settings.json DESTINATION ${TORVI_SHARE}/config COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/torvi.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TORVI_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size 48 128 256)
  install(FILES ${TORVI_DATA_DIR}/icons/torvi-${size}.png RENAME torvi.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()
install(FILES ${TORVI_DATA_DIR}/icons/torvi.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
# Screenshots for the metainfo's home page, when `torvi_screenshots` made them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/screenshots/ DESTINATION ${TORVI_SHARE}/screenshots COMPONENT game
  OPTIONAL FILES_MATCHING PATTERN "*.png")

# Real frames of the arcade and the hub, drawn in a window (needs a display: ./dev package starts one).
set(TORVI_SHOTS ${CMAKE_BINARY_DIR}/screenshots)
add_custom_target(torvi_screenshots
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVI_SHOTS} ${TORVI_SHOTS}/profile
  COMMAND torvi --windowed --seed 1 --frames 240 --data-dir ${TORVI_SHOTS}/profile
          --screenshot ${TORVI_SHOTS}/arcade.png
  COMMAND torvi --windowed --hub --seed 1 --frames 240 --data-dir ${TORVI_SHOTS}/profile
          --screenshot ${TORVI_SHOTS}/hub.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TORVI_SHOTS}/profile
  DEPENDS torvi
  COMMENT "screenshots of the arcade and the hub")

# --- the game service -----------------------------------------------------------------------------
if(TARGET corvane-server)
  install(TARGETS corvane-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT service)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/service/corvane-server.service
    ${CMAKE_SOURCE_DIR}/packaging/service/corvane-server-setup.service
    DESTINATION lib/systemd/system COMPONENT service)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/service/corvane-server.sysusers RENAME corvane-server.conf
    DESTINATION lib/sysusers.d COMPONENT service)
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/service/setup DESTINATION lib/corvane-server COMPONENT service)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/service/config.json
    DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane-server COMPONENT service)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/server/dashboards/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/corvane-server/dashboards COMPONENT service)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/service.md
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvane-server COMPONENT service)
endif()

# --- Debian packages --------------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvi)
set(CPACK_PACKAGE_VENDOR "Torvi")
set(CPACK_PACKAGE_CONTACT "${TORVI_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game service)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TORVI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TORVI_HOMEPAGE}")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME torvi)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_COMPONENT_GAME_DESCRIPTION "Casual arcade game: drop the knife through the spinning tower")
set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME corvane-server)
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION net)
set(CPACK_COMPONENT_SERVICE_DESCRIPTION "Game service for Torvi: accounts, progress and rewards")
# Under the folder cpack runs in (the build folder, or -B DIR).
set(CPACK_OUTPUT_FILE_PREFIX packages)
include(CPack)
