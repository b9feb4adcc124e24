# cmake -P CheckTestNames.cmake PROGRAM...
# Lists the tests of each GoogleTest program twice and fails when a test's name or its printed
# parameter holds an address, or when the two listings differ. GoogleTest prints a case it has
# no printer for as its raw bytes ("16-byte object <...>", the addresses of its texts among
# them) and a pointer as 0x...: such a name changes on every run, so it can be neither picked
# out with -R nor compared between runs.

set(hex "[0-9a-fA-F]")
set(address_forms "[0-9]+-byte object <|0x${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}")

# Each fault on a line of its own (errors from message() would be wrapped), then one error.
set(faults 0)
function(fault text)
  message(NOTICE "${text}")
  math(EXPR count "${faults} + 1")
  set(faults ${count} PARENT_SCOPE)
endfunction()

math(EXPR last "${CMAKE_ARGC} - 1")
if(last LESS 3)
  message(FATAL_ERROR "no test program given")
endif()
foreach(i RANGE 3 ${last})
  set(program "${CMAKE_ARGV${i}}")
  get_filename_component(program_name "${program}" NAME)
  foreach(run first second)
    execute_process(COMMAND "${program}" --gtest_list_tests
                    OUTPUT_VARIABLE ${run} ERROR_QUIET RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      fault("${program_name} could not list its tests: ${status}")
    endif()
  endforeach()
  if(NOT first STREQUAL second)
    fault("${program_name}: the test names differ from one run to the next")
  endif()

  # "Suite." lines, each followed by its "  Test  # GetParam() = ..." lines.
  string(REPLACE ";" "," listing "${first}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^  ")
      string(STRIP "${line}" test)
      if("${suite}.${test}" MATCHES "${address_forms}")
        fault("${program_name}: a test name holds an address: ${suite}.${test}")
      endif()
    else()
      string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) in the test names")
endif()
