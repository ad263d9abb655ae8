# Shared by the Linux cross toolchain files: set KVADRATNA_LINUX_TRIPLET,
# CMAKE_SYSTEM_PROCESSOR and KVADRATNA_QEMU, then include this. Debian's cross
# compilers (g++-<triplet>) install side by side, and qemu-user runs the tests
# against the target's libraries in /usr/<triplet>.
set(CMAKE_SYSTEM_NAME Linux)
# GoogleTest built from source enables C as well.
set(CMAKE_C_COMPILER ${KVADRATNA_LINUX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${KVADRATNA_LINUX_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${KVADRATNA_LINUX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(KVADRATNA_QEMU_PROGRAM ${KVADRATNA_QEMU})
if(KVADRATNA_QEMU_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KVADRATNA_QEMU_PROGRAM};-L;/usr/${KVADRATNA_LINUX_TRIPLET}")
endif()
