#pragma once
// BQ_AVX2_CLONES before a hot loop's function builds it twice on x86-64, for
// AVX2 and for the baseline, picked when the program loads. Elsewhere (the
// browser's WebAssembly, ARM) the one plain build is all there is.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__EMSCRIPTEN__)
#define BQ_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BQ_AVX2_CLONES
#endif
