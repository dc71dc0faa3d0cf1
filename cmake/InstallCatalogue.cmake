# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install` (cmake/Install.cmake): installs the catalogue into the configuration
# folder of the prefix installed to, and beside the program a link to it. Set before:
#   QVCALC_CATALOGUE    the sample catalogue
#   QVCALC_INSTALL_DIR  the program's folder, relative to the prefix or absolute
#   QVCALC_SYSCONFDIR   CMAKE_INSTALL_SYSCONFDIR, relative to the prefix or absolute
#   QVCALC_DOC_DIR      the documentation folder, relative to the prefix

string(REGEX REPLACE "/+$" "" qvcalc_prefix "${CMAKE_INSTALL_PREFIX}")
# As GNUInstallDirs places "etc": /etc for / and /usr, /etc/opt/… for /opt/….
if(IS_ABSOLUTE "${QVCALC_SYSCONFDIR}")
  set(qvcalc_etc "${QVCALC_SYSCONFDIR}")
elseif(QVCALC_SYSCONFDIR STREQUAL "etc" AND qvcalc_prefix MATCHES "^(/usr)?$")
  set(qvcalc_etc "/etc")
elseif(QVCALC_SYSCONFDIR STREQUAL "etc" AND qvcalc_prefix MATCHES "^/opt/")
  set(qvcalc_etc "/etc${qvcalc_prefix}")
else()
  set(qvcalc_etc "${qvcalc_prefix}/${QVCALC_SYSCONFDIR}")
endif()
if(IS_ABSOLUTE "${QVCALC_INSTALL_DIR}")
  set(qvcalc_dir "${QVCALC_INSTALL_DIR}")
else()
  set(qvcalc_dir "${qvcalc_prefix}/${QVCALC_INSTALL_DIR}")
endif()
set(qvcalc_catalogue "${qvcalc_etc}/qvcalc/Documents.xml")
set(qvcalc_link "$ENV{DESTDIR}${qvcalc_dir}/Documents.xml")

# An earlier install kept the catalogue itself beside the program, where an administrator may
# have replaced it: such a catalogue becomes the one in the configuration folder.
if(EXISTS "${qvcalc_link}" AND NOT IS_SYMLINK "${qvcalc_link}" AND NOT EXISTS "$ENV{DESTDIR}${qvcalc_catalogue}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${qvcalc_link}" "${QVCALC_CATALOGUE}"
                  RESULT_VARIABLE qvcalc_differs OUTPUT_QUIET ERROR_QUIET)
  if(qvcalc_differs)
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${qvcalc_etc}/qvcalc")
    file(RENAME "${qvcalc_link}" "$ENV{DESTDIR}${qvcalc_catalogue}")
    message(STATUS "Moved the catalogue from ${qvcalc_link} to $ENV{DESTDIR}${qvcalc_catalogue}")
  endif()
endif()

# An administrator's catalogue is kept; the sample stays in the documentation folder.
set(qvcalc_kept FALSE)
if(EXISTS "$ENV{DESTDIR}${qvcalc_catalogue}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "$ENV{DESTDIR}${qvcalc_catalogue}" "${QVCALC_CATALOGUE}"
                  RESULT_VARIABLE qvcalc_kept OUTPUT_QUIET ERROR_QUIET)
endif()
if(qvcalc_kept)
  message(STATUS "Kept: $ENV{DESTDIR}${qvcalc_catalogue} (edited here; the sample is in "
                 "${qvcalc_prefix}/${QVCALC_DOC_DIR}/Documents.xml)")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${qvcalc_catalogue}")
else()
  file(INSTALL DESTINATION "${qvcalc_etc}/qvcalc" TYPE FILE
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       FILES "${QVCALC_CATALOGUE}")
endif()

# A link inside the prefix is relative, so that the installed tree can be moved as a whole;
# one that leaves it (to /etc) names the catalogue's full path.
string(FIND "${qvcalc_etc}/" "${qvcalc_prefix}/" qvcalc_at)
if(qvcalc_at EQUAL 0 AND NOT qvcalc_prefix STREQUAL "")
  file(RELATIVE_PATH qvcalc_target "${qvcalc_dir}" "${qvcalc_catalogue}")
else()
  set(qvcalc_target "${qvcalc_catalogue}")
endif()
file(MAKE_DIRECTORY "$ENV{DESTDIR}${qvcalc_dir}")
if(EXISTS "${qvcalc_link}" OR IS_SYMLINK "${qvcalc_link}")
  file(REMOVE "${qvcalc_link}")
endif()
message(STATUS "Installing: ${qvcalc_link} -> ${qvcalc_target}")
file(CREATE_LINK "${qvcalc_target}" "${qvcalc_link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${qvcalc_link}")
