# Writes OUTPUT as a Windows text file: plain ASCII with CR LF line endings,
# which every Windows program shows as lines. With GROFF set, INPUT is a
# manual page and OUTPUT its rendering; otherwise INPUT is copied.
#   cmake -DINPUT=... -DOUTPUT=... [-DGROFF=...] -P windows_text.cmake
if(GROFF)
  # No bold or underline by overstriking, which a text editor would show
  # as letters and backspaces.
  execute_process(COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u -P-o "${INPUT}"
    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff could not render ${INPUT} as plain ASCII:\n${warnings}")
  endif()
else()
  file(READ "${INPUT}" text)
endif()
if(NOT text MATCHES "^[\t\n\r -~]*$")
  message(FATAL_ERROR "${INPUT} would not be plain ASCII text")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
