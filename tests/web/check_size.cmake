# The page stays one small file: PAGE may be at most LIMIT bytes.
file(SIZE "${PAGE}" size)
message(STATUS "${PAGE}: ${size} bytes, of at most ${LIMIT}")
if(size GREATER LIMIT)
  message(FATAL_ERROR "the page has grown to ${size} bytes, past ${LIMIT}")
endif()
