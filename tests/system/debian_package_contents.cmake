# SPDX-License-Identifier: GPL-3.0-or-later
# What debian_package built, unpacked into a scratch root (dpkg -x): the catalogue is the
# package's one conffile, /etc/qvcalc/Documents.xml, the sample; the Documents.xml beside the
# program links to it; the program's libraries, Qt's print support among them, are in Depends;
# and the -dbgsym package holds the program's debugging information.
#   -DWORK_DIR=… -DVERSION=… -DSAMPLE_CATALOGUE=…

file(GLOB deb ${WORK_DIR}/qvcalc_${VERSION}-*.deb)
file(GLOB dbgsym ${WORK_DIR}/qvcalc-dbgsym_${VERSION}-*.deb ${WORK_DIR}/qvcalc-dbgsym_${VERSION}-*.ddeb)
list(LENGTH deb found)
if(NOT found EQUAL 1 OR NOT dbgsym)
  message(FATAL_ERROR "no qvcalc and qvcalc-dbgsym packages of ${VERSION} in ${WORK_DIR}")
endif()
set(root ${WORK_DIR}/root)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND dpkg -x ${deb} ${root} COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND sh -c "dpkg-deb --ctrl-tarfile \"$0\" | tar -xOf - ./conffiles" ${deb}
                OUTPUT_VARIABLE conffiles RESULT_VARIABLE failed)
if(failed OR NOT conffiles STREQUAL "/etc/qvcalc/Documents.xml\n")
  message(SEND_ERROR "conffiles: \"${conffiles}\", not /etc/qvcalc/Documents.xml alone")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${root}/etc/qvcalc/Documents.xml ${SAMPLE_CATALOGUE}
                RESULT_VARIABLE differs)
if(differs)
  message(SEND_ERROR "/etc/qvcalc/Documents.xml is not the sample catalogue")
endif()
file(GLOB_RECURSE programs LIST_DIRECTORIES false ${root}/usr/lib/*/QvCalc)
list(LENGTH programs found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "the package holds ${found} programs: ${programs}")
endif()
get_filename_component(folder ${programs} DIRECTORY)
file(READ_SYMLINK ${folder}/Documents.xml target)
if(NOT target STREQUAL "/etc/qvcalc/Documents.xml")
  message(SEND_ERROR "${folder}/Documents.xml links to \"${target}\", not /etc/qvcalc/Documents.xml")
endif()

execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Depends: ${depends}")
foreach(library libqt6widgets6 libqt6printsupport6 libpugixml1v5)
  if(NOT depends MATCHES "(^|, )${library}( |,|\n|$)")
    message(SEND_ERROR "Depends lacks ${library}")
  endif()
endforeach()

# The program's build id names its debugging information in the -dbgsym package.
execute_process(COMMAND readelf -n ${programs} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "the program has no build id")
endif()
set(debug_file ./usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
execute_process(COMMAND dpkg-deb --fsys-tarfile ${dbgsym} COMMAND tar -t OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
if(NOT listing MATCHES "(^|\n)${debug_file}\n")
  message(SEND_ERROR "the -dbgsym package lacks ${debug_file}")
endif()
