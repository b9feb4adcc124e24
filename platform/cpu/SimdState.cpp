/*
 * On x86 builds the upper halves are cleared only when the CPU reports AVX; on any other
 * architecture the call does nothing.
 */
#include "platform/cpu/SimdState.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace {

// The target attribute lets this one function use AVX without the whole file requiring it; it is
// called only after hasAvx returns true.
__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

bool hasAvx()
{
    // Checked once per process, on the first call.
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}

} // namespace

void SimdState::clearUpperHalves()
{
    if (hasAvx())
        zeroUpper();
}

#else

void SimdState::clearUpperHalves() {}

#endif
