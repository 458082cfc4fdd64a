// The console driver: the engine thread behind standard input and output.
//
//     chessdriver [--timestamps] [FOLDER]
//
// Starts the engine thread as the chess program does, reads one command per
// line from standard input, and prints every reply on a line of its own as
// soon as the engine posts it. With --timestamps each line starts with the
// milliseconds since the last command was sent. At the end of the input it
// sends "quit" and ends after "QIT".
//
// "Chess.obk" and "Chess.bin" are read from FOLDER, by default the chess
// program's folder of the build (../games/kingside beside this tool). A
// missing or bad "Chess.bin" is reported on standard error, exit status 1.
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "ChessThread.h"
#include "EndgameTables.h"

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

std::string DefaultFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "../games/kingside";
    return (self.parent_path().parent_path() / "games" / "kingside").string();
}

// The endgame tables: six built in, the seventh read from "Chess.bin", which
// must be there and whole, as the chess program demands at its start.
bool LoadEndgameFile(const std::string& folder, std::string& problem) {
    const std::string path = (std::filesystem::path(folder) / "Chess.bin").string();
    if (!korvane::chess::InitEndgameTables() || !korvane::chess::LoadKrpkrTableFrom(path)) {
        problem = "Cannot find the file \"Chess.bin\" (" + path + ")";
        return false;
    }
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: chessdriver [--timestamps] [FOLDER]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool timestamps = false;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timestamps") == 0) {
            timestamps = true;
        } else if (argv[i][0] == '-' || !folder.empty()) {
            return Usage();
        } else {
            folder = argv[i];
        }
    }
    if (folder.empty()) folder = DefaultFolder();

    std::string problem;
    if (!LoadEndgameFile(folder, problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    korvane::chess::TChessThread engine(folder);
    std::atomic<std::int64_t> lastCommand{NowMs()};
    std::atomic<bool> ended{false};

    std::thread printer([&] {
        std::string reply;
        while (!ended.load()) {
            if (!engine.WaitForReply(reply, std::chrono::milliseconds(1000))) continue;
            if (timestamps)
                std::printf("%lld %s\n", static_cast<long long>(NowMs() - lastCommand.load()),
                            reply.c_str());
            else
                std::printf("%s\n", reply.c_str());
            std::fflush(stdout);
            if (reply == "QIT") ended.store(true);
        }
    });

    auto send = [&](const std::string& line) {
        lastCommand.store(NowMs());
        engine.SendToEngine(line);
    };

    // Standard input is read in chunks between short waits, so that a "quit"
    // typed in the middle ends the driver without waiting for more input.
    std::string pending;
    char buffer[4096];
    bool inputOpen = true;
    while (inputOpen && !ended.load()) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = poll(&input, 1, 100);
        if (ready < 0) break;
        if (ready == 0) continue;
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            inputOpen = false;
        } else {
            pending.append(buffer, static_cast<std::size_t>(got));
        }
        std::size_t start = 0;
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
            std::string line = pending.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            send(line);
        }
        pending.erase(0, start);
    }
    if (!ended.load()) {
        if (!pending.empty()) send(pending);
        send("quit");
    }
    printer.join();
    engine.Join();
    return 0;
}
