# SPDX-License-Identifier: GPL-3.0-or-later
# Configures the outer project in tests/system/embedded and builds QvCalc in it:
#   cmake -DQVCALC_SOURCE_DIR=... -DEMBED_BUILD_DIR=... [-DCMAKE_CXX_COMPILER=...]
#         [-DCMAKE_CXX_COMPILER_LAUNCHER=...] -P check.cmake
set(options -DQVCALC_SOURCE_DIR=${QVCALC_SOURCE_DIR})
foreach(var CMAKE_CXX_COMPILER CMAKE_CXX_COMPILER_LAUNCHER)
  if(${var})
    list(APPEND options -D${var}=${${var}})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${EMBED_BUILD_DIR} ${options}
                COMMAND_ERROR_IS_FATAL ANY)
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${EMBED_BUILD_DIR} --target QvCalc --parallel ${jobs}
                COMMAND_ERROR_IS_FATAL ANY)
foreach(file qvcalc/QvCalc qvcalc/Documents.xml)
  if(NOT EXISTS ${EMBED_BUILD_DIR}/${file})
    message(FATAL_ERROR "the embedded build made no ${file}")
  endif()
endforeach()
message(STATUS "the embedded build made QvCalc and its catalogue")
