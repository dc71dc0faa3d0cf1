# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a folder of its own and runs the package's own test on it (which
# walks the program by keyboard to its report under a virtual X server); like autopkgtest,
# fails on anything written to standard error.
#   -DBUILD_DIR=… -DPREFIX=… -DSCRIPT=debian/tests/report-by-keyboard

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} --prefix ${PREFIX} failed")
endif()
execute_process(COMMAND sh ${SCRIPT} ${PREFIX} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE failed)
message(STATUS "${out}")
if(failed OR NOT err STREQUAL "")
  message(FATAL_ERROR "${SCRIPT} failed (${failed}); on standard error: ${err}")
endif()
