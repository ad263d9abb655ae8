# 64-bit ARM Linux; tests under qemu-aarch64. GCC contracts a*b + c into a
# fused multiply-add by default here, which the build must switch off.
set(KVADRATNA_LINUX_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KVADRATNA_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
