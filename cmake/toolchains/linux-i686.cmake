# 32-bit x86 Linux on an x86-64 host (g++-multilib); tests run under
# qemu-i386, since a host kernel may not run 32-bit binaries itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
find_program(KVADRATNA_QEMU_I386 qemu-i386)
if(KVADRATNA_QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${KVADRATNA_QEMU_I386}")
endif()
