# Windows x86-64 with MinGW-w64; tests run under Wine when it is installed,
# through wine64.sh, which gives them the prefix and environment they need.
set(KVADRATNA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

find_program(KVADRATNA_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(KVADRATNA_WINE64 NAMES wine64)
if(KVADRATNA_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../wine64.sh")
endif()
