# IBM Z Linux, big-endian; tests under qemu-s390x. Like aarch64 it has fused
# multiply-add, which GCC uses by default.
set(KVADRATNA_LINUX_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(KVADRATNA_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
