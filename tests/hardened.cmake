# SPDX-License-Identifier: GPL-3.0-or-later
# The program is hardened: a position-independent executable, its relocations read-only
# (RELRO) and all bound at start (BIND_NOW), its stack protected, and, when FORTIFIED, its
# sources compiled optimised with _FORTIFY_SOURCE. (Whether a fortified call shows in the
# program depends on the code: a call whose bounds the compiler proves stays a plain one.)
#   -DREADELF=… -DPROGRAM=… -DFORTIFIED=0|1 -DCOMPILE_COMMANDS=<build>/compile_commands.json
#   -DSOURCE_DIR=…

execute_process(COMMAND ${READELF} -W --file-header --program-headers --dynamic --dyn-syms ${PROGRAM}
                OUTPUT_VARIABLE elf RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()

function(expect what regex)
  if(elf MATCHES "${regex}")
    message(STATUS "${what}: yes")
  else()
    message(SEND_ERROR "${PROGRAM}: not ${what} (nothing in readelf's output matches ${regex})")
  endif()
endfunction()

expect("position-independent" "Type: +DYN[^\n]*\n")
expect("position-independent (PIE flag)" "\\(FLAGS_1\\)[^\n]* PIE")
expect("read-only after relocation" "\n +GNU_RELRO ")
expect("bound at start" "\\(BIND_NOW\\)|\\(FLAGS\\)[^\n]* BIND_NOW|\\(FLAGS_1\\)[^\n]* NOW")
expect("stack-protected" " __stack_chk_fail(@|\n)")
if(FORTIFIED)
  file(READ ${COMPILE_COMMANDS} commands)
  string(JSON count LENGTH "${commands}")
  math(EXPR last "${count} - 1")
  set(checked 0)
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    string(JSON command GET "${commands}" ${i} command)
    if(file MATCHES "^${SOURCE_DIR}/src/.*\\.cpp$")
      math(EXPR checked "${checked} + 1")
      if(NOT command MATCHES " -D_FORTIFY_SOURCE=[1-9]( |$)" OR NOT command MATCHES " -O[1-3s]( |$)")
        message(SEND_ERROR "not compiled optimised with _FORTIFY_SOURCE: ${file}\n${command}")
      endif()
    endif()
  endforeach()
  if(checked EQUAL 0)
    message(SEND_ERROR "${COMPILE_COMMANDS} names no source of the program")
  endif()
  message(STATUS "${checked} sources compiled optimised with _FORTIFY_SOURCE")
endif()
