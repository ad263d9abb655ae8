# Runs PROGRAM (behind EMULATOR, '|'-separated, if set) with INPUT_FILE on
# standard input; compares standard output with EXPECTED_STDOUT and standard
# error with EXPECTED_STDERR byte for byte, and the exit status as a string,
# so that a crash, reported as text, fails too. With STDOUT_TO, standard
# output goes to that file instead and is not compared.
string(REPLACE "|" ";" emulator "${EMULATOR}")

if(DEFINED STDOUT_TO)
  execute_process(COMMAND ${emulator} "${PROGRAM}"
    INPUT_FILE "${INPUT_FILE}" OUTPUT_FILE "${STDOUT_TO}"
    ERROR_VARIABLE err RESULT_VARIABLE status)
else()
  execute_process(COMMAND ${emulator} "${PROGRAM}"
    INPUT_FILE "${INPUT_FILE}" OUTPUT_VARIABLE out
    ERROR_VARIABLE err RESULT_VARIABLE status)
  file(READ "${EXPECTED_STDOUT}" expected_out)
endif()
file(READ "${EXPECTED_STDERR}" expected_err)

# Windows C libraries end lines with CR LF; nothing else may differ.
if(NORMALIZE_CRLF)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REPLACE "\r\n" "\n" err "${err}")
endif()

if(NOT "${status}" STREQUAL "${EXPECTED_STATUS}")
  message(SEND_ERROR "exit status: expected [${EXPECTED_STATUS}], got [${status}]")
endif()
if(NOT DEFINED STDOUT_TO AND NOT "${out}" STREQUAL "${expected_out}")
  message(SEND_ERROR "standard output:\nexpected [${expected_out}]\ngot      [${out}]")
endif()
if(NOT "${err}" STREQUAL "${expected_err}")
  message(SEND_ERROR "standard error:\nexpected [${expected_err}]\ngot      [${err}]")
endif()
