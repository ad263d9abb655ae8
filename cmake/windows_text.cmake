# Writes OUTPUT as a Windows text file: INPUT, which must be plain ASCII,
# with CR LF line endings, which every Windows program shows as lines.
#   cmake -DINPUT=... -DOUTPUT=... -P windows_text.cmake
file(READ "${INPUT}" text)
if(NOT text MATCHES "^[\t\n\r -~]*$")
  message(FATAL_ERROR "${INPUT} would not be plain ASCII text")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
