# 32-bit Windows with MinGW-w64: the console the program was first made for.
# Built, not run: that needs 32-bit Wine.
set(KVADRATNA_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
