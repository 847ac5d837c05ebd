#pragma once

#include <cstdio>
#include <cstdlib>

// Ends the run when a promise of the code under test does not hold. The abort
// makes libFuzzer report a crash and keep the input that broke the promise.
inline void FuzzCheck(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}
