# Run by cpack once the files are staged, before the .deb is made. Debian keeps games' programs in
# /usr/games, and manual pages and the changelog compressed, without a timestamp (gzip -n). The
# package's menu entry names its program by that path, which needs no PATH (root's has no
# /usr/games); an install into a prefix keeps the bare name, since a prefix may move.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(CPACK_GLOWGRID_BINDIR STREQUAL "bin" AND IS_DIRECTORY ${usr}/bin)
  file(RENAME ${usr}/bin ${usr}/games)
endif()
file(GLOB entries ${usr}/share/applications/*.desktop)
foreach(entry ${entries})
  file(READ ${entry} text)
  string(REGEX REPLACE "\nExec=glowgrid\n" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/glowgrid\n" text "${text}")
  file(WRITE ${entry} "${text}")
endforeach()
file(GLOB_RECURSE plain ${usr}/share/man/*.[0-9] ${usr}/share/doc/glowgrid/changelog)
foreach(f ${plain})
  execute_process(COMMAND gzip -9nf ${f} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot compress ${f}")
  endif()
endforeach()
