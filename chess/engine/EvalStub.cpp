// TEMPORARY material-only evaluation until the real one lands.
#include "SearchEval.h"
namespace korvane::chess {
// Scores a position by material alone, limited to 7000 either way, and rates a move by the man on
// its target square; no ending is recognised.
int StaticExchange(TChessPosition& p, std::uint32_t move, int) {
    static const int v[8] = {0, 0, 8192, 95, 320, 336, 512, 1008};
    const int victim = v[KindOf(p.At(MoveTo(move)))];
    if (victim == 0) return 47;
    return victim;
}
int EvaluatePosition(const TChessPosition& p, int, int side, bool* lazy) {
    if (lazy) *lazy = false;
    // A pawn adds 1 to material and pieces multiples of 16, so the remainder counts pawns and
    // lifts each to 100.
    const int w = p.material[0] + (p.material[0] % 16) * 99;
    const int b = p.material[1] + (p.material[1] % 16) * 99;
    int e = w - b; if (e > 7000) e = 7000; if (e < -7000) e = -7000;
    return side == kWhite ? e : -e;
}
bool EndgameSignature(std::uint32_t) { return false; }
int ScoreEndgame(const TChessPosition&, int, bool& noAnswer) { noAnswer = true; return 0; }
}
