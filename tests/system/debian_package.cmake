# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as a distribution does: from the source package (package_source,
# which must hold no build folder and no VCS data), unpacked into a folder of its own, with
# `dpkg-buildpackage -us -uc -b`; then lintian, which must find no error, no warning and no
# hardening-* tag. The packages stay in WORK_DIR for debian_package_contents.
#   -DSOURCE_CONFIG=<build>/CPackSourceConfig.cmake -DWORK_DIR=… -DVERSION=…

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND cpack --config ${SOURCE_CONFIG} -B ${WORK_DIR}/source
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE failed)
set(tarball ${WORK_DIR}/source/qvcalc-${VERSION}.tar.xz)
if(failed OR NOT EXISTS ${tarball})
  message(FATAL_ERROR "package_source made no ${tarball}:\n${out}")
endif()

execute_process(COMMAND tar -tJf ${tarball} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
string(REPLACE "\n" ";" entries "${listing}")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^qvcalc-${VERSION}/(build[^/]*|obj-[^/]*|\\.git|\\.cache)(/|$)"
     OR entry MATCHES "/(CMakeCache\\.txt|\\.git)$" OR entry MATCHES "^qvcalc-${VERSION}/debian/qvcalc/")
    message(SEND_ERROR "the source package holds ${entry}")
  endif()
endforeach()
foreach(needed CMakeLists.txt LICENSE debian/control debian/rules src/resources/Documents.xml)
  if(NOT "${entries}" MATCHES "(^|;)qvcalc-${VERSION}/${needed}(;|$)")
    message(SEND_ERROR "the source package lacks ${needed}")
  endif()
endforeach()

execute_process(COMMAND tar -xJf ${tarball} WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
message(STATUS "dpkg-buildpackage -us -uc -b in ${WORK_DIR}/qvcalc-${VERSION} (log: ${WORK_DIR}/build.log)")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_OPTIONS=parallel=${jobs}
                        dpkg-buildpackage -us -uc -b
                WORKING_DIRECTORY ${WORK_DIR}/qvcalc-${VERSION}
                OUTPUT_FILE ${WORK_DIR}/build.log ERROR_FILE ${WORK_DIR}/build.log RESULT_VARIABLE failed)
if(failed)
  file(STRINGS ${WORK_DIR}/build.log log)
  list(LENGTH log lines)
  math(EXPR from "${lines} - 80")
  if(from LESS 0)
    set(from 0)
  endif()
  list(SUBLIST log ${from} -1 log)
  list(JOIN log "\n" log)
  message(FATAL_ERROR "dpkg-buildpackage failed; the end of its log:\n${log}")
endif()

file(GLOB changes ${WORK_DIR}/qvcalc_${VERSION}-*.changes)
execute_process(COMMAND lintian --info --display-info --pedantic ${changes}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
message(STATUS "lintian:\n${out}")
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*|(^|\n)[A-Z]: [^\n]* hardening-[^\n]*" bad "${out}")
if(bad OR failed)
  message(FATAL_ERROR "lintian: ${bad} ${err}")
endif()
