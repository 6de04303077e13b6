# Run by cpack once the files are staged, before the .deb is made: Debian keeps manual pages and
# the changelog compressed, without a timestamp (gzip -n).
file(GLOB_RECURSE plain
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*.[0-9]
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/glowgrid/changelog)
foreach(f ${plain})
  execute_process(COMMAND gzip -9nf ${f} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot compress ${f}")
  endif()
endforeach()
