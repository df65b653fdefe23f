// The one time limit a test may carry: it stops a hung step and nothing else.
// It lies far above any sound run under the sanitizers on a busy two-core
// machine; how fast a step runs is measured in bench/.
#pragma once
#include <chrono>

constexpr std::chrono::seconds HangLimit{120};

// Whether the time since `start` stayed below the hang limit.
inline bool WithinHangLimit(std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start < HangLimit;
}
