/* Preloaded into Wine's 32-bit loader when it runs under qemu-i386
 * (cmake/wine32.sh). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/types.h>

#ifndef MAP_FIXED_NOREPLACE
#define MAP_FIXED_NOREPLACE 0x100000
#endif

/* qemu-user 7.2 takes MAP_FIXED_NOREPLACE as a hint: where the range is
 * taken it maps elsewhere instead of failing with EEXIST, as the kernel
 * does. Wine reserves its address space by that failure, and without it a
 * start takes about 45 s instead of 0.3 s. Undo a mapping that did not land where asked and fail the
 * way the kernel would. */
static void *checked(void *want, void *got, size_t len, int flags)
{
    if ((flags & MAP_FIXED_NOREPLACE) && got != MAP_FAILED && got != want) {
        munmap(got, len);
        errno = EEXIST;
        return MAP_FAILED;
    }
    return got;
}

void *mmap(void *addr, size_t len, int prot, int flags, int fd, off_t off)
{
    static void *(*real)(void *, size_t, int, int, int, off_t);
    if (!real)
        *(void **)&real = dlsym(RTLD_NEXT, "mmap");  /* POSIX's way to take a function */
    return checked(addr, real(addr, len, prot, flags, fd, off), len, flags);
}

void *mmap64(void *addr, size_t len, int prot, int flags, int fd, off64_t off)
{
    static void *(*real)(void *, size_t, int, int, int, off64_t);
    if (!real)
        *(void **)&real = dlsym(RTLD_NEXT, "mmap64");
    return checked(addr, real(addr, len, prot, flags, fd, off), len, flags);
}

/* Loaded already; a child (a 64-bit Wine process among them) must not
 * inherit it. */
__attribute__((constructor)) static void forget_preload(void)
{
    unsetenv("LD_PRELOAD");
}
