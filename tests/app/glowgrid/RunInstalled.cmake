# Installs the build into a fresh prefix with cmake --install, moves the prefix elsewhere, and runs
# the installed programs from there: the installed game draws from its own share/glowgrid.
#   -DBUILD=dir -DWORK=dir -DPNG_CHECK=path -DFILES="a;b" (paths under the prefix)
#   -DHOME_COLOURS=... -DBOARD_COLOURS=... (RRGGBB:PERCENT,...) -DICON_SIZES="48;128"
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${err}")
endif()
foreach(f ${FILES})
  if(NOT EXISTS ${WORK}/prefix/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
file(GLOB notes ${WORK}/prefix/bin/*.txt)
if(notes)
  message(FATAL_ERROR "the build tree's note came along: ${notes}")
endif()
foreach(size ${ICON_SIZES})
  file(GLOB png ${WORK}/prefix/share/icons/hicolor/${size}x${size}/apps/*.png)
  execute_process(COMMAND ${PNG_CHECK} ${png} ${size} ${size} RESULT_VARIABLE prc OUTPUT_QUIET)
  if(NOT prc EQUAL 0)
    message(FATAL_ERROR "the ${size} px icon is not right")
  endif()
endforeach()

# A prefix may move: its menu entry names the program, found on the PATH, not a path.
file(GLOB entry ${WORK}/prefix/share/applications/*.desktop)
file(STRINGS ${entry} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=glowgrid")
  message(FATAL_ERROR "the installed menu entry has '${exec}', not Exec=glowgrid")
endif()

# A copy moved elsewhere still runs.
file(RENAME ${WORK}/prefix ${WORK}/moved)
set(bin ${WORK}/moved/bin)

# run(NAME EXPECT_ERR regex|"" ARGS...): the installed game saves NAME.png, which png_check reads.
function(run name size colours expect_err)
  execute_process(COMMAND ${bin}/glowgrid --data-dir ${WORK}/data --screenshot ${WORK}/${name}.png --size ${size}
                          ${ARGN}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
  message(STATUS "${name}: exit ${rc}; stderr:\n${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed glowgrid exited ${rc} for ${name}")
  endif()
  if(expect_err AND NOT err MATCHES "${expect_err}")
    message(FATAL_ERROR "stderr does not say '${expect_err}'")
  endif()
  string(REGEX REPLACE "x.*" "" w "${size}")
  string(REGEX REPLACE ".*x" "" h "${size}")
  string(REPLACE "," ";" colours "${colours}")
  execute_process(COMMAND ${PNG_CHECK} ${WORK}/${name}.png ${w} ${h} ${colours} RESULT_VARIABLE prc)
  if(NOT prc EQUAL 0)
    message(FATAL_ERROR "the picture ${WORK}/${name}.png is not right")
  endif()
endfunction()
run(home 600x400 "${HOME_COLOURS}" "")
run(level 900x600 "${BOARD_COLOURS}" "" --scene GameScene --level 1 --taps 1,1,2 --frames 40)

# The art it draws is the installed copy: without one of its files, it names that file.
file(REMOVE ${WORK}/moved/share/glowgrid/art/battery.svg)
run(level_missing_art 900x600 "" "no art file ${WORK}/moved/share/glowgrid/art/battery.svg"
    --scene GameScene --level 1 --frames 5)

# The headless tool has every level built in.
execute_process(COMMAND ${bin}/glowgrid-cli levels RESULT_VARIABLE rc OUTPUT_VARIABLE out)
string(REGEX MATCHALL "\n[0-9]+ " levels "${out}")
list(LENGTH levels n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 50)
  message(FATAL_ERROR "the installed glowgrid-cli levels: exit ${rc}, ${n} levels:\n${out}")
endif()
