# Shared by the MinGW-w64 toolchain files: set KVADRATNA_MINGW_TRIPLET and
# CMAKE_SYSTEM_PROCESSOR, then include this. Debian's -posix thread model:
# GoogleTest needs std::mutex, which the -win32 one lacks. The program uses
# no threads, so its .exe is the same either way.
set(CMAKE_SYSTEM_NAME Windows)
# GoogleTest built from source enables C as well.
set(CMAKE_C_COMPILER ${KVADRATNA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVADRATNA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KVADRATNA_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KVADRATNA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One self-contained .exe: no libstdc++, libgcc or winpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
