// The whole-program tests' watchdog: a program that runs on when it should
// have ended says so and ends with status 3.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace korvane::testing {

inline void EndWhenRunningOn(std::chrono::seconds after) {
    std::thread([after] {
        std::this_thread::sleep_for(after);
        std::printf("the program did not end\n");
        std::fflush(stdout);
        std::_Exit(3);
    }).detach();
}

}  // namespace korvane::testing
