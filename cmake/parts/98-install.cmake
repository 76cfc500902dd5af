# What `cmake --install` puts on a system, in two components: "game" (the game,
# its two tools, its data, desktop entry, metainfo, icons and manual pages) and
# "server" (the leaderboard server, its systemd unit, settings and manual page).
# With the prefix /usr the layout is the one the game looks for: programs in
# /usr/games, data in /usr/share/games/zarbolt (<exe dir>/../share/games/zarbolt).
# scripts/package.sh turns the two into Debian packages.
include(GNUInstallDirs)

set(ZARBOLT_APP_ID io.github.zarbolt.Zarbolt)
set(ZARBOLT_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ZARBOLT_GAMES_DIR games)
set(ZARBOLT_GAME_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/zarbolt)
# A distribution that ships Noto Sans Bold links the game's copy to it instead
# of carrying a second one (Debian: /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf).
set(ZARBOLT_SYSTEM_NOTO_SANS_BOLD "" CACHE FILEPATH
    "Installed NotoSans-Bold.ttf to link the game's font to (empty: install the copy)")
# Where the system's service manager looks for units.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(ZARBOLT_SYSTEMD_UNIT_DEFAULT systemd systemdsystemunitdir)
endif()
if(NOT ZARBOLT_SYSTEMD_UNIT_DEFAULT)
  set(ZARBOLT_SYSTEMD_UNIT_DEFAULT ${CMAKE_INSTALL_PREFIX}/lib/systemd/system)
endif()
set(ZARBOLT_SYSTEMD_UNIT_DIR ${ZARBOLT_SYSTEMD_UNIT_DEFAULT} CACHE PATH "Where the server's systemd unit goes")

# Dates in the manual pages and the metainfo: the commit's, when the packaging
# gives SOURCE_DATE_EPOCH, so the same sources make the same files.
string(TIMESTAMP ZARBOLT_RELEASE_DATE "%Y-%m-%d" UTC)
set(ZARBOLT_SERVER_CONFIG ${CMAKE_INSTALL_FULL_SYSCONFDIR}/zarbolt-server/zarbolt-server.conf)
set(ZARBOLT_SERVER_EXE ${CMAKE_INSTALL_FULL_SBINDIR}/zarbolt-server)
set(ZARBOLT_FULL_GAME_DATA_DIR ${CMAKE_INSTALL_PREFIX}/${ZARBOLT_GAME_DATA_DIR})
set(ZARBOLT_CONFIGURED_DIR ${CMAKE_BINARY_DIR}/packaging)
foreach(file man/zarbolt.6 man/zarbolt-check.6 man/zarbolt-platform.6 man/zarbolt-server.8
             desktop/${ZARBOLT_APP_ID}.desktop desktop/${ZARBOLT_APP_ID}.metainfo.xml
             server/zarbolt-server.service server/zarbolt-server.conf)
  configure_file(${ZARBOLT_PACKAGING_DIR}/${file}.in ${ZARBOLT_CONFIGURED_DIR}/${file} @ONLY)
endforeach()

# The game.
install(TARGETS zarbolt zarbolt-check zarbolt-platform RUNTIME DESTINATION ${ZARBOLT_GAMES_DIR} COMPONENT game)
if(ZARBOLT_SYSTEM_NOTO_SANS_BOLD)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${ZARBOLT_GAME_DATA_DIR}/assets COMPONENT game
          PATTERN NotoSans-Bold.ttf EXCLUDE)
  # Relative, so the link holds inside a staging folder and on the system alike.
  set(fonts_dir ${CMAKE_INSTALL_PREFIX}/${ZARBOLT_GAME_DATA_DIR}/assets/fonts)
  file(RELATIVE_PATH font_link ${fonts_dir} ${ZARBOLT_SYSTEM_NOTO_SANS_BOLD})
  install(CODE "file(CREATE_LINK \"${font_link}\" \"\$ENV{DESTDIR}${fonts_dir}/NotoSans-Bold.ttf\" SYMBOLIC)
                message(STATUS \"Linking: \$ENV{DESTDIR}${fonts_dir}/NotoSans-Bold.ttf -> ${font_link}\")"
          COMPONENT game)
else()
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${ZARBOLT_GAME_DATA_DIR}/assets COMPONENT game)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/solutions/ DESTINATION ${ZARBOLT_GAME_DATA_DIR}/solutions COMPONENT game
        FILES_MATCHING PATTERN "level-*.txt")
# The sample puzzles, in the shared form the players receive (not their authors' forms).
file(GLOB ZARBOLT_SAMPLE_PUZZLES ${CMAKE_SOURCE_DIR}/data/puzzles/*.txt)
install(FILES ${ZARBOLT_SAMPLE_PUZZLES} DESTINATION ${ZARBOLT_GAME_DATA_DIR}/puzzles COMPONENT game)
install(FILES ${ZARBOLT_CONFIGURED_DIR}/desktop/${ZARBOLT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${ZARBOLT_CONFIGURED_DIR}/desktop/${ZARBOLT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
# The asset generator draws the icon at each size of the icon theme.
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZARBOLT_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${ZARBOLT_CONFIGURED_DIR}/man/zarbolt.6 ${ZARBOLT_CONFIGURED_DIR}/man/zarbolt-check.6
              ${ZARBOLT_CONFIGURED_DIR}/man/zarbolt-platform.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# The leaderboard server.
install(TARGETS zarbolt-server RUNTIME DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT server)
install(FILES ${ZARBOLT_CONFIGURED_DIR}/server/zarbolt-server.service
        DESTINATION ${ZARBOLT_SYSTEMD_UNIT_DIR} COMPONENT server)
install(FILES ${ZARBOLT_CONFIGURED_DIR}/server/zarbolt-server.conf
        DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/zarbolt-server COMPONENT server)
install(FILES ${ZARBOLT_CONFIGURED_DIR}/man/zarbolt-server.8
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server)
