# Builds the Debian package with cpack and checks it: lintian finds no error or warning, the control
# fields, and the file list holds the install's files where Debian keeps them.
#   -DBUILD=dir -DWORK=dir -DCPACK=path -DLINTIAN=path -DSHLIBDEPS=path -DFILES="a;b" (under the prefix)
#   -DHARDENED=ON|OFF (built with Debian's hardening flags; the sanitizers' builds are not)
cmake_minimum_required(VERSION 3.20)
if(NOT LINTIAN OR NOT SHLIBDEPS)
  message(STATUS "SKIP: lintian or dpkg-dev is not installed (./scripts/test installs them)")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB deb ${WORK}/*.deb)
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack failed:\n${out}\n${err}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
message(STATUS "lintian: exit ${rc}\n${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian finds fault with ${deb}:\n${out}\n${err}")
endif()

# Built with Debian's hardening flags: lintian's notes on them are gone too.
if(HARDENED)
  execute_process(COMMAND ${LINTIAN} --display-info ${deb} OUTPUT_VARIABLE notes ERROR_QUIET)
  if(notes MATCHES "hardening-[a-z-]+")
    message(FATAL_ERROR "lintian notes ${CMAKE_MATCH_0}:\n${notes}")
  endif()
endif()

# The menu entry starts the program by its path; the manual page tells the keys, the settings and
# where the package puts things.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${deb} OUTPUT_FILE ${WORK}/files.tar)
file(MAKE_DIRECTORY ${WORK}/files)
execute_process(COMMAND tar -xf ${WORK}/files.tar -C ${WORK}/files)
file(GLOB entry ${WORK}/files/usr/share/applications/*.desktop)
file(STRINGS ${entry} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=/usr/games/glowgrid")
  message(FATAL_ERROR "the package's menu entry has '${exec}', not Exec=/usr/games/glowgrid")
endif()
execute_process(COMMAND gzip -dc ${WORK}/files/usr/share/man/man6/glowgrid.6.gz OUTPUT_VARIABLE page)
foreach(want "\n\\.SH KEYBOARD\n" "\n\\.SH SETTINGS\n" "Ctrl\\+Z" "settings\\.txt" "/usr/games/glowgrid"
        "/usr/share/glowgrid/art/" "program's name and version")
  if(NOT page MATCHES "${want}")
    message(FATAL_ERROR "the manual page lacks '${want}'")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --field ${deb} Package Section Depends OUTPUT_VARIABLE fields)
message(STATUS "${fields}")
foreach(want "Package: glowgrid\n" "Section: games\n" "libsdl2-2.0-0 \\(>= " "libsdl2-image-2.0-0" "fonts-comfortaa")
  if(NOT fields MATCHES "${want}")
    message(FATAL_ERROR "the control fields lack '${want}':\n${fields}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE listing)
string(REGEX REPLACE "[^\n]* \\./" "" paths "${listing}")
string(REPLACE "\n" ";" paths "${paths}")
foreach(f ${FILES})
  # Debian's places: games in /usr/games, manual pages and the changelog compressed.
  string(REGEX REPLACE "^bin/" "games/" f "${f}")
  string(REGEX REPLACE "(man6/.*\\.6|/changelog)$" "\\1.gz" f "${f}")
  if(NOT "usr/${f}" IN_LIST paths)
    message(FATAL_ERROR "the package has no /usr/${f}:\n${listing}")
  endif()
endforeach()
foreach(p ${paths})
  if(p AND NOT p MATCHES "^usr/((games|share)/.*)?$")
    message(FATAL_ERROR "the package has /${p} outside /usr/games and /usr/share")
  endif()
endforeach()
