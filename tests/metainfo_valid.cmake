# SPDX-License-Identifier: GPL-3.0-or-later
# The metainfo passes `appstreamcli validate --no-net --pedantic` without a single finding.
# AppStream before 1.0 (Debian 12 has 0.16) does not know <developer> yet, which replaced
# <developer_name> in 1.0: only there is its "unknown-tag developer" let pass.
#   -DAPPSTREAMCLI=… -DMETAINFO=…

execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic --no-color ${METAINFO}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE failed)
execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE version)
message(STATUS "${out}")
string(REGEX MATCHALL "(^|\n)[EWIP]: [^\n]*" findings "${out}")
set(left "")
foreach(finding IN LISTS findings)
  string(STRIP "${finding}" finding)
  if(version MATCHES "version: 0\\." AND finding MATCHES "^I: [^ ]+ unknown-tag developer$")
    continue()
  endif()
  list(APPEND left "${finding}")
endforeach()
if(failed OR left)
  message(FATAL_ERROR "appstreamcli finds: ${left}")
endif()
