# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a catalogue misses a text the program shows: lupdate is run over the sources
# into copies of the German and French .ts files, and no entry may come out unfinished
# (new or changed) or vanished (gone from the code), nor without a translation.
#   cmake -DLUPDATE=… -DSOURCE_DIR=… -DWORK_DIR=… -P translations_complete.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failed "")
foreach(language de fr)
  set(ts "${WORK_DIR}/qvcalc_${language}.ts")
  file(COPY_FILE "${SOURCE_DIR}/translations/qvcalc_${language}.ts" "${ts}")
  execute_process(COMMAND "${LUPDATE}" -locations none "${SOURCE_DIR}/src" -ts "${ts}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed for ${language}:\n${output}")
  endif()
  file(READ "${ts}" text)
  string(REGEX MATCHALL "<message[^>]*>([^<]|<[^/]|</[^m])*</message>" messages "${text}")
  list(LENGTH messages count)
  if(count EQUAL 0)
    message(FATAL_ERROR "no texts found in ${ts}")
  endif()
  foreach(m IN LISTS messages)
    if(m MATCHES "type=\"(unfinished|vanished|obsolete)\"" OR m MATCHES "<translation>[ \t\n]*</translation>")
      string(REGEX MATCH "<source>[^<]*</source>" source "${m}")
      string(APPEND failed "${language}: ${source}\n")
    endif()
  endforeach()
  message(STATUS "${language}: ${count} texts checked")
endforeach()
if(failed)
  message(FATAL_ERROR "Texts not translated (run the update_translations target, then translate):\n${failed}")
endif()
