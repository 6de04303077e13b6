#pragma once
// Stamps of the program's start, on stdout, when GLOWGRID_STARTUP_TRACE is set: the start-up
// benchmark reads them and the game closes after its first drawn frame. Otherwise they cost a test.

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace eng::sdl {

inline bool startupTracing() {
    static const bool on = std::getenv("GLOWGRID_STARTUP_TRACE") != nullptr;
    return on;
}

// "startup STAGE NANOSECONDS" on the monotonic clock, which the launching process shares.
inline void startupMark(const char* stage) {
    if (!startupTracing()) return;
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("startup %s %lld\n", stage, static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    std::fflush(stdout);
}

}  // namespace eng::sdl
