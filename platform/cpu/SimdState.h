#pragma once

// The state of the CPU's vector registers, as number-heavy code needs it.
//
// Qt's string hash (its AES code path, on CPUs with VAES) returns with the upper halves of the AVX
// registers still in use. From then on every SSE instruction of the thread (all double
// arithmetic of code built for plain x86-64, and much of libm) waits on those halves, until
// something clears them: code that runs after a QHash lookup of a string, as everything in a GUI
// process does, takes up to twice as long. A number-heavy entry point clears them first.
namespace SimdState {

// Marks the upper halves of the AVX registers unused (vzeroupper); nothing on a CPU without AVX.
void clearUpperHalves();

} // namespace SimdState
