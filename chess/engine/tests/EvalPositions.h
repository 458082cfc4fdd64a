// A fixed set of positions for the evaluation's tests and benchmark:
// openings, middle games (some from random play) and endings.
#pragma once

namespace korvane::chess {

// Supplies FEN strings that TestSet in EvaluationTest.cpp parses in array order, so an entry
// ReadFen rejects fails the tests that use the set. TestSet then plays 30 random games from entry
// i % 25, which starts the first five entries twice. Its random generator has a fixed seed and is
// shared by these games, so adding, removing or reordering entries changes the positions reached.
// No score is stored beside an entry: the tests compare each position with its colour mirror, and
// its score without caches with the cached one.
inline constexpr const char* kEvalPositions[] = {
    // openings
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 1 6",
    "rnbq1rk1/ppp1bppp/4pn2/3p2B1/2PP4/2N1P3/PP3PPP/R2QKBNR w KQ - 0 6",
    "rnbqkb1r/1p2pppp/p2p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 6",
    "rnbq1rk1/ppp1ppbp/3p1np1/8/2PPP3/2N2N2/PP3PPP/R1BQKB1R w KQ - 0 6",
    "rnbqk1nr/pp3ppp/4p3/2ppP3/1b1P4/2N5/PPP2PPP/R1BQKBNR w KQkq - 0 5",
    "rnbqkb1r/ppp2ppp/8/3np3/8/2N3P1/PP1PPPBP/R1BQK1NR b KQkq - 1 5",
    // middle games
    "r2q1rk1/ppp2ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPP2PPP/R2Q1RK1 w - - 0 9",
    "r4rk1/pp3ppp/2n5/3p4/3P4/2N5/PP3PPP/R4RK1 w - - 0 15",
    "rnbqr3/pppk1pp1/7p/4pn2/4P3/1QP2NP1/PP1PKb1P/RNB1R3 w - - 1 11",
    "rnbqk2r/4ppbp/1pp3p1/p1PpN3/3P4/1P6/P1QNPP1P/R1B1KB1R w KQkq - 1 12",
    "r1bqk1nr/pp1p2b1/1Qn2p1p/2p1p3/4P3/N1P2pPP/PP1P1P2/R1B1KB1R b KQkq - 0 12",
    "rn2kb1r/p1ppq1pp/1p2N3/1bP2p1n/P2p2PP/3BP3/1P3P2/RNBQK2R w KQkq - 0 14",
    "3r1b1r/pp2kp2/n4N1p/2p1pb2/4q1n1/8/P1PPNPPP/B1RQKB1R w K - 4 16",
    "1rb1kb2/pp1n2rp/4p1p1/P1p1Np2/P3p1n1/3P2P1/1BP2P1P/RNQ2RKB b - - 3 15",
    // endings
    "2r3k1/5pp1/p3p2p/1p6/3P4/P3P1P1/1P3P1P/2R3K1 b - - 0 30",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 40",
    "6k1/5p2/6p1/8/3Q4/8/2q2PPP/6K1 w - - 0 45",
    "8/5pk1/6p1/3b4/8/4B3/5PPP/6K1 w - - 0 41",
    "8/pp3k2/2p5/3p4/3P4/2P5/PP3K2/8 w - - 0 35",
    "8/3k4/8/2pP4/2P5/8/6K1/8 w - - 0 50",
    "8/2k5/8/8/3K4/8/1R2P3/5r2 w - - 0 60",
    "8/8/4k3/8/2R5/8/3K1n2/8 w - - 0 70",
    "8/8/8/4k3/8/8/8/2B1K1N1 w - - 0 80",
    "8/5k2/8/3K4/8/8/4P3/8 w - - 0 60",
};

}  // namespace korvane::chess
