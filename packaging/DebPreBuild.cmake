# Run by cpack once the files are staged, before the .deb is made. Debian keeps games' programs in
# /usr/games, and manual pages and the changelog compressed, without a timestamp (gzip -n).
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(CPACK_GLOWGRID_BINDIR STREQUAL "bin" AND IS_DIRECTORY ${usr}/bin)
  file(RENAME ${usr}/bin ${usr}/games)
endif()
file(GLOB_RECURSE plain ${usr}/share/man/*.[0-9] ${usr}/share/doc/glowgrid/changelog)
foreach(f ${plain})
  execute_process(COMMAND gzip -9nf ${f} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot compress ${f}")
  endif()
endforeach()
