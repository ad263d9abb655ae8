# 32-bit x86 Linux; tests under qemu-i386, since a host kernel may not run
# 32-bit binaries itself.
set(KVADRATNA_LINUX_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KVADRATNA_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
