/*
 * Starts a program directly with posix_spawn, its output and error streams sent to temporary
 * files, and polls until it ends or its time is up. The files are then read back and deleted, and
 * Refused judges the collected result. Files rather than pipes mean that a tool printing a lot
 * cannot block on a full pipe while the parent only waits. ScratchFolder separately gives a test a
 * directory that lives as long as the object.
 */
#include "RunTool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace korvane::testing {

namespace {

// The name is the same for each call in one process, so two runs must not overlap.
std::string TempName(const char* what) {
    return "/tmp/korvane-runtool-" + std::to_string(::getpid()) + "-" + what;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::remove(path.c_str());
    return s.str();
}

}  // namespace

ToolRun RunTool(const std::string& path, const std::vector<std::string>& args, double seconds) {
    ToolRun run;
    const std::string outPath = TempName("out"), errPath = TempName("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The pointers borrow from path and args, which outlive the spawn; the list must end in a null
    // pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = "cannot start " + path;
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &wstatus, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A tool ended by a signal has no exit code, so status keeps its -1.
    if (!run.timedOut && WIFEXITED(wstatus)) run.status = WEXITSTATUS(wstatus);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

::testing::AssertionResult Refused(const ToolRun& run, const std::string& named) {
    if (run.timedOut) return ::testing::AssertionFailure() << "ran out of time";
    if (run.status != 2) return ::testing::AssertionFailure() << "exit status " << run.status << ", not 2: " << run.err;
    if (!run.out.empty()) return ::testing::AssertionFailure() << "printed " << run.out;
    // For "bad x\n" the first newline is at 5 and 5 + 1 equals the size, 6. Text after that
    // newline, or none at all in a non-empty text, breaks the equality. Empty text passes, since
    // npos + 1 wraps to 0, and is left to the name check below.
    if (run.err.find('\n') + 1 != run.err.size())
        return ::testing::AssertionFailure() << "not one line: " << run.err;
    if (run.err.find(named) == std::string::npos)
        return ::testing::AssertionFailure() << "does not name " << named << ": " << run.err;
    return ::testing::AssertionSuccess();
}

ScratchFolder::ScratchFolder() {
    static int count = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("korvane-scratch-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    // Process ids are reused, so an earlier process may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string ScratchFolder::file(const std::string& name) const { return (path_ / name).string(); }

std::string ScratchFolder::write(const std::string& name, const std::string& text) const {
    const std::filesystem::path p = path_ / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

}  // namespace korvane::testing
