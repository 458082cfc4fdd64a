// search [--depth N] [--time MS] [--hash MB] FEN: searches a position as the
// engine would and prints the thinking lines, the best move, the nodes and
// the time. Without --time the search is unbounded (stopped by the depth,
// 40 by default).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Notation.h"
#include "Search.h"

using namespace korvane::chess;

namespace {

class TPrintingHost final : public TSearchHost {
public:
    explicit TPrintingHost(TChessBoardList& list) : list_(list) {}
    void PollEngineInput(bool post) override {
        if (post) std::printf("%s\n", list_.ThinkingLine().c_str());
    }

private:
    TChessBoardList& list_;
};

int Usage() {
    std::fprintf(stderr, "usage: search [--depth N] [--time MS] [--hash MB] \"FEN\"\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int depth = 0, timeMs = -1, hashMb = 16;
    std::string fen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--depth") == 0 && i + 1 < argc) depth = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--time") == 0 && i + 1 < argc) timeMs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--hash") == 0 && i + 1 < argc) hashMb = std::atoi(argv[++i]);
        else if (argv[i][0] == '-' && argv[i][1] == '-') return Usage();
        else fen = argv[i];
    }
    if (depth == 0 && timeMs < 0) depth = 40;

    THashTable& table = EngineHashTable();
    table.SetHashSize(hashMb);
    table.NewSearch(true);
    TChessBoardList list(table);
    bool white = true;
    if (!list.SetBoardListPosition(fen, white)) {
        std::fprintf(stderr, "search: cannot read the position \"%s\"\n", fen.c_str());
        return 1;
    }
    TPrintingHost host(list);
    list.SetHost(&host);
    list.SetScoreFromWhite(true);
    // With a time, the whole of it is the move's time and the clock.
    const int moveTime = timeMs < 0 ? -1 : timeMs;
    const int clock = timeMs < 0 ? 0 : timeMs;
    const int score = list.ThinkIteratively(moveTime, clock, false, white ? kWhite : kBlack, 0, depth);
    const std::uint32_t best = list.BestMove();
    std::printf("%s\n", list.ThinkingLine().c_str());
    std::printf("best %s (%s) score %d\n", best != 0 ? MoveToText(best).c_str() : "none",
                best != 0 ? MoveSan(list.Current(), best).c_str() : "-", score);
    const double seconds = static_cast<double>(list.ElapsedMs()) / 1000.0;
    std::printf("nodes %llu time %.3f s", static_cast<unsigned long long>(list.Nodes()), seconds);
    if (seconds > 0) std::printf(" %.0f nodes/s", static_cast<double>(list.Nodes()) / seconds);
    std::printf("\n%s\n", list.StatusLine().c_str());
    return 0;
}
