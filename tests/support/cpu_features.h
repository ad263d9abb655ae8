#ifndef KVADRATNA_TESTS_SUPPORT_CPU_FEATURES_H
#define KVADRATNA_TESTS_SUPPORT_CPU_FEATURES_H

// What this CPU runs, asked of it directly, apart from the library's own
// answer that the tests hold to it: CPUID's flags, and the system saving
// the registers that FMA, AVX2 and AVX-512 instructions use.

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>

inline bool os_saves_avx()
{
    unsigned eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE))
        return false;
    unsigned lo, hi;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (lo & 6) == 6;
}

inline bool cpu_runs_fma()
{
    unsigned eax, ebx, ecx, edx;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) && (ecx & bit_FMA) && os_saves_avx();
}

inline bool cpu_runs_avx2_and_fma()
{
    unsigned eax, ebx, ecx, edx;
    return cpu_runs_fma() && __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit_AVX2);
}

// AVX-512's foundation and its doubleword and quadword instructions, with the
// system saving the mask registers and the upper halves of all 32 vector
// registers (XCR0 bits 5 to 7).
inline bool cpu_runs_avx512_dq()
{
    unsigned eax, ebx, ecx, edx;
    if (!os_saves_avx() || !__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) || !(ebx & bit_AVX512F) ||
        !(ebx & bit_AVX512DQ))
        return false;
    unsigned lo, hi;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (lo & 0xe0) == 0xe0;
}
#endif

#endif
