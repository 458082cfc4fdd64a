// Runs a command-line tool as its own process for a test: its exit status,
// standard output and standard error, and whether it had to be stopped for
// running longer than it was given.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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

// A refusal as every tool gives one: it ended by itself with status 2,
// printed nothing on standard output, and one line on standard error that
// contains `named`.
::testing::AssertionResult Refused(const ToolRun& run, const std::string& named);

// A fresh folder for a test's files, removed with it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    // The full name of a file in it, written with `text` when given.
    std::string file(const std::string& name) const;
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace korvane::testing
