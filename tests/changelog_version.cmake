# Fails unless the first line of CHANGELOG is "kvadratna (VERSION) ...".
file(STRINGS "${CHANGELOG}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^kvadratna \\(([^)]*)\\) ")
  message(FATAL_ERROR "${CHANGELOG}: the first line is not a Debian changelog entry: ${first}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGELOG}: the newest entry is ${CMAKE_MATCH_1}, the project is ${VERSION}")
endif()
