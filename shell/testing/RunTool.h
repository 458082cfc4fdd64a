// Runs a command-line tool as its own process for a test: its exit status,
// standard output and standard error, and whether it had to be stopped for
// running longer than it was given.
#pragma once

#include <string>
#include <vector>

namespace korvane::testing {

struct ToolRun {
    int status = -1;        // the exit status; -1 when it did not exit by itself (a crash or the time limit)
    bool timedOut = false;  // stopped after the time given
    std::string out;        // standard output
    std::string err;        // standard error
};

// Runs `path` with `args` (no shell in between), standard input empty, for
// at most `seconds`.
ToolRun RunTool(const std::string& path, const std::vector<std::string>& args, double seconds = 20);

}  // namespace korvane::testing
