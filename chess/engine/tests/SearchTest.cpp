#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "MoveGen.h"
#include "Notation.h"
#include "Search.h"
#include "platform/Random.h"

using namespace korvane::chess;

namespace {

std::uint32_t M(const char* text) { return static_cast<std::uint32_t>(TextToMove(text)); }

// A clock the test sets by hand, or that runs with the nodes searched.
class TTestClock final : public TSearchClock {
public:
    std::int64_t NowMs() override { return source ? source() : now; }
    std::int64_t now = 0;
    std::function<std::int64_t()> source;
};

struct RecordPost {
    int depth = 0;
    std::uint32_t move = 0;
    int score = 0;
};

// Records every call of the search into the engine object.
class TRecordingHost final : public TSearchHost {
public:
    explicit TRecordingHost(TChessBoardList& list) : list_(list) {}
    void PollEngineInput(bool post) override {
        if (post) {
            posts.push_back({list_.IterationDepth(), list_.BestMove(), list_.BestScore()});
            lines.push_back(list_.ThinkingLine());
        } else {
            ++polls;
        }
        if (onPoll) onPoll(post);
    }
    std::vector<RecordPost> posts;
    std::vector<std::string> lines;
    int polls = 0;
    std::function<void(bool)> onPoll;

private:
    TChessBoardList& list_;
};

// One search set-up: its own table, a still clock and a recording host.
struct Rig {
    THashTable table;
    TChessBoardList list{table};
    TTestClock clock;
    TRecordingHost host{list};
    int side = kWhite;

    explicit Rig(const char* fen = "") {
        list.SetClock(&clock);
        list.SetHost(&host);
        Set(fen);
    }
    void Set(const char* fen) {
        bool white = true;
        EXPECT_TRUE(list.SetBoardListPosition(fen, white)) << fen;
        side = white ? kWhite : kBlack;
        table.NewSearch(true);
    }
    void Play(const char* move) {
        list.PushPosition(M(move));
        side ^= 1;
    }
    // A timed search (the clock stands still unless the test moves it).
    int Timed(int moveTime, int clockMs, int skill = 0, int maxDepth = 0) {
        return list.ThinkIteratively(moveTime, clockMs, false, side, skill, maxDepth);
    }
    int ToDepth(int depth) { return list.ThinkIteratively(-1, 0, false, side, 0, depth); }
};

}  // namespace

TEST(Search, MatesAreFoundAndTimedSearchesStopAfterFourIterations) {
    // Mate in one: scored 9999 from the first iteration on.
    Rig one("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4");
    EXPECT_EQ(one.Timed(100000, 100000, 1500), 9999);
    EXPECT_TRUE(SameMove(one.list.BestMove(), M("h5f7")));
    EXPECT_EQ(one.list.IterationDepth(), 4);
    // The last new best of each iteration (a skill posts from the first).
    std::vector<RecordPost> lastOf(5);
    for (const auto& post : one.host.posts) lastOf[post.depth] = post;
    for (int d = 1; d <= 4; ++d) {
        EXPECT_EQ(lastOf[d].score, 9999) << d;
        EXPECT_TRUE(SameMove(lastOf[d].move, M("h5f7"))) << d;
    }

    // Mate in two on the back rank.
    Rig two("2r3k1/5ppp/8/8/8/8/4RPPP/4R1K1 w - - 0 1");
    EXPECT_EQ(two.Timed(100000, 100000), 9997);
    EXPECT_EQ(two.list.IterationDepth(), 4);
    EXPECT_TRUE(SameMove(two.list.BestMove(), M("e2e8")));

    // Black mates: the score stays with the side to move.
    Rig black("rnb1k1nr/pppp1ppp/8/2b1p3/2B1P2q/2N2N2/PPPP1PPP/R1BQK2R b KQkq - 5 4");
    EXPECT_EQ(black.Timed(100000, 100000), 9999);
    EXPECT_TRUE(SameMove(black.list.BestMove(), M("h4f2")));

    // One legal move: four iterations, however much time is left.
    Rig single("7k/8/8/8/8/8/1q6/K7 w - - 0 1");
    TChessPosition p = single.list.Current();
    ASSERT_EQ(CountLegalMoves(p, kWhite), 1);
    single.Timed(100000, 100000);
    EXPECT_EQ(single.list.IterationDepth(), 4);
    EXPECT_TRUE(SameMove(single.list.BestMove(), M("a1b2")));

    // Without a time limit the search goes on to its depth.
    Rig deep("7k/8/8/8/8/8/1q6/K7 w - - 0 1");
    deep.ToDepth(7);
    EXPECT_EQ(deep.list.IterationDepth(), 7);
}

TEST(Search, NoLegalMoveAtTheRoot) {
    const struct {
        const char* fen;
        int score;
    } cases[] = {
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", -10000},  // mated
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", -1},                                     // stalemate
    };
    for (const auto& c : cases) {
        Rig rig(c.fen);
        EXPECT_EQ(rig.Timed(1000, 10000), c.score) << c.fen;
        EXPECT_EQ(rig.list.BestMove(), 0u) << c.fen;
        EXPECT_EQ(rig.list.RootMoveCount(), 0) << c.fen;
        EXPECT_EQ(rig.list.Index(), 0) << c.fen;
    }
}

TEST(Search, RepetitionScoresZero) {
    // A queen down, Black can repeat the position once: the search takes the
    // draw rather than any other king move.
    Rig rig("7k/8/8/8/8/8/8/1Q5K w - - 0 1");
    for (const char* m : {"h1g1", "h8g8", "g1h1", "g8h8", "h1g1"}) rig.Play(m);
    ASSERT_EQ(rig.side, kBlack);
    EXPECT_EQ(rig.ToDepth(4), 0);
    EXPECT_TRUE(SameMove(rig.list.BestMove(), M("h8g8")));
    EXPECT_EQ(rig.list.Pv().Length(), 1);  // the line ends with the repetition
    EXPECT_EQ(rig.list.Index(), 5);

    // The same inside the search: at a node above the root.
    Rig node("7k/8/8/8/8/8/8/1Q5K w - - 0 1");
    for (const char* m : {"b1c1", "h8g8", "c1b1"}) node.Play(m);
    node.ToDepth(1);
    node.table.NewSearch(true);
    EXPECT_EQ(node.list.SearchNode(2, -kSearchInfinity, 0, false, kBlack, kSearchInfinity), 0);
    EXPECT_TRUE(SameMove(node.list.Pv().Row(0)[0], M("g8h8")));

    // Without the earlier moves the same position is simply lost.
    Rig fresh("6k1/8/8/8/8/8/8/1Q4K1 b - - 0 1");
    EXPECT_LT(fresh.ToDepth(4), -500);
}

TEST(Search, NullMoveNeverInCheckNorWithLittleMaterial) {
    // A null-window node at depth 1: only the node itself is deep enough for
    // the null move (its children stand at depth 0).
    const struct {
        const char* fen;
        int depth;
        bool tried;
    } cases[] = {
        {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 1, true},
        // In check: depth 0 becomes 1 by the check extension, no null move.
        {"rnbqkbnr/ppp2ppp/3p4/1B2p3/4P3/8/PPPP1PPP/RNBQK1NR b KQkq - 1 3", 0, false},
    };
    for (const auto& c : cases) {
        Rig rig(c.fen);
        rig.ToDepth(1);  // sets the search up
        rig.table.NewSearch(true);
        const std::uint64_t before = rig.list.NullMovesTried();
        const int check = InCheck(rig.list.Current(), rig.side);
        rig.list.SearchNode(c.depth, -1, check, false, rig.side, 0);
        EXPECT_EQ(rig.list.NullMovesTried() > before, c.tried) << c.fen;
    }

    // 550 material in all: never, at any depth.
    Rig ending("8/5k2/3p2p1/8/2P1P3/8/5K2/6R1 w - - 0 1");
    ASSERT_EQ(ending.list.Current().material[0] + ending.list.Current().material[1], 512 + 2 + 2);
    ending.ToDepth(6);
    EXPECT_EQ(ending.list.NullMovesTried(), 0u);
    Rig more("8/5k2/3p2p1/8/2P1P3/8/5K2/5NR1 w - - 0 1");
    more.ToDepth(6);
    EXPECT_GT(more.list.NullMovesTried(), 0u);
}

TEST(Search, ThinkingAndStatusLines) {
    // Black to move mates: the thinking line shows White's view.
    Rig rig("rnb1k1nr/pppp1ppp/8/2b1p3/2B1P2q/2N2N2/PPPP1PPP/R1BQK2R b KQkq - 5 4");
    rig.list.SetScoreFromWhite(true);
    rig.clock.now = 5000;
    rig.host.onPoll = [&](bool) { rig.clock.now = 5123; };  // 12 centiseconds in
    rig.list.ThinkIteratively(-1, 0, false, kBlack, 0, 3);
    ASSERT_FALSE(rig.host.lines.empty());
    const std::string first = rig.host.lines.front();
    const std::regex shape(R"((\d+) (-?\d+) (\d+) (\d+)( \S+)+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(first, m, shape)) << first;
    EXPECT_EQ(m[1], "2");
    EXPECT_EQ(m[2], "-9999");
    EXPECT_EQ(m[3], "0");  // the first post comes before the clock moved
    EXPECT_EQ(first.substr(first.size() - 7), " Qxf2#.");
    const std::string last = rig.list.ThinkingLine();
    ASSERT_TRUE(std::regex_match(last, m, shape)) << last;
    EXPECT_EQ(m[3], "12");
    EXPECT_EQ(m[4], std::to_string(rig.list.Nodes()));

    // From the side's own view, with a skill and a ponder move.
    rig.list.SetScoreFromWhite(false);
    rig.list.SetPonderSan("Nd5");
    rig.list.ThinkIteratively(-1, 0, false, kBlack, 1800, 1);
    EXPECT_EQ(rig.list.ThinkingLine().substr(0, 7), "1 9999 ");
    EXPECT_NE(rig.list.ThinkingLine().find(" [1800 ELO] [Nd5] Qxf2#."), std::string::npos)
        << rig.list.ThinkingLine();
    rig.list.SetSearchState(kSearchPonderHit);
    EXPECT_NE(rig.list.ThinkingLine().find(" [Nd5]* Qxf2#."), std::string::npos);

    // A longer line: "." after each of Black's moves.
    Rig two("2r3k1/5ppp/8/8/8/8/4RPPP/4R1K1 w - - 0 1");
    two.ToDepth(4);
    const std::string line = two.list.ThinkingLine();
    EXPECT_NE(line.find(" 9997 "), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 17), " Re8+ Rxe8. Rxe8#") << line;

    // Status: centiseconds, nodes, depth, root moves left, root moves.
    const std::regex status(R"(stat01:  (\d+) (\d+) (\d+) (\d+) (\d+))");
    const std::string text = rig.list.StatusLine();
    ASSERT_TRUE(std::regex_match(text, m, status)) << text;
    EXPECT_EQ(m[2], std::to_string(rig.list.Nodes()));
    EXPECT_EQ(m[3], "1");
    EXPECT_EQ(m[4], "0");
    EXPECT_EQ(m[5], std::to_string(rig.list.RootMoveCount()));
}

TEST(Search, IterationsStartOnlyWithinTheTarget) {
    // The clock runs with the nodes: 1 ms per 100 nodes. The same search to
    // a fixed depth tells how long each iteration takes.
    const char* fen = "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R w KQkq - 1 5";
    std::vector<std::int64_t> endOf(8, 0);
    for (int d = 1; d <= 7; ++d) {
        Rig rig(fen);
        rig.clock.source = [&] { return static_cast<std::int64_t>(rig.list.Nodes() / 100); };
        rig.ToDepth(d);
        endOf[d] = rig.list.ElapsedMs();
    }
    ASSERT_LT(endOf[4], endOf[5]);
    for (int moveTime : {static_cast<int>(endOf[3] / 0.68) + 1, static_cast<int>(endOf[5] / 0.68) - 1}) {
        Rig rig(fen);
        rig.clock.source = [&] { return static_cast<std::int64_t>(rig.list.Nodes() / 100); };
        rig.Timed(moveTime, 1000000);
        const int depth = rig.list.IterationDepth();
        const double target = std::llround(moveTime * 0.68);
        // The last iteration began before the target and ended at or after it.
        EXPECT_LT(static_cast<double>(endOf[depth - 1]), target) << moveTime;
        EXPECT_GE(static_cast<double>(endOf[depth]), target) << moveTime;
    }
}

TEST(Search, EasyMoveShortensTheSearch) {
    // A free queen: taking it is far better than anything else, and the
    // search stops once 0.3 of its target has passed.
    Rig easy("rnb1kbnr/pppp1ppp/8/4p3/3qP3/2N2N2/PPPP1PPP/R1BQKB1R w KQkq - 0 1");
    easy.clock.source = [&] { return static_cast<std::int64_t>(easy.list.Nodes() / 100); };
    easy.Timed(200, 100000);
    EXPECT_TRUE(SameMove(easy.list.EasyMove(), M("f3d4")));
    EXPECT_TRUE(SameMove(easy.list.BestMove(), M("f3d4")));
    EXPECT_LT(easy.list.ElapsedMs(), 136);  // 0.68 x 200
}

TEST(Search, HardDeadlineStopsWithinOnePoll) {
    Rig rig("r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R w KQkq - 1 5");
    // Clock 10 s with a long move time: the deadline is 8 s after the start.
    rig.host.onPoll = [&](bool post) {
        if (!post && rig.host.polls == 3) rig.clock.now = 8001;
    };
    rig.Timed(1000000, 10000);
    EXPECT_EQ(rig.host.polls, 4);
    EXPECT_TRUE(rig.list.Stopped());
    EXPECT_NE(rig.list.BestMove(), 0u);
    EXPECT_EQ(rig.list.Index(), 0);

    // At the deadline itself the search goes on.
    Rig edge("r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQK2R w KQkq - 1 5");
    edge.host.onPoll = [&](bool post) {
        if (!post && edge.host.polls == 3) edge.clock.now = 8000;
    };
    edge.Timed(1000000, 10000, 0, 5);
    EXPECT_FALSE(edge.list.Stopped());
    EXPECT_EQ(edge.list.IterationDepth(), 5);
}

TEST(Search, EveryRootMoveOfAPositionWithMoreThanAHundred) {
    Rig rig("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    rig.ToDepth(2);
    ASSERT_EQ(rig.list.RootMoveCount(), 218);
    for (int i = 0; i < 218; ++i) EXPECT_GT(rig.list.RootNodes(i), 0u) << i;
    EXPECT_EQ(rig.list.BestScore(), 9999);
}

TEST(Search, LongGameWithASearchBeforeEveryMove) {
    // 600 half-moves, each after a shallow search; the search returns to the
    // game's index every time, and the game unwinds to its start.
    korvane::Random random(11);
    Rig rig;
    std::vector<std::uint32_t> keys{rig.list.Current().key[0]};
    for (int ply = 0; ply < 600; ++ply) {
        rig.ToDepth(2);
        ASSERT_EQ(rig.list.Index(), ply);
        ASSERT_EQ(rig.list.Current().key[0], keys.back());
        ASSERT_NE(rig.list.BestMove(), 0u) << ply;
        // A random move that does not end the game, to keep it going.
        TChessPosition p = rig.list.Current();
        std::uint32_t moves[kMaxMoves];
        const int n = GenerateMoves(p, rig.side, moves, InCheck(p, rig.side), true);
        ASSERT_GT(n, 0) << ply;
        std::uint32_t pick = moves[random.below(n)];
        for (int tries = 0; tries < n; ++tries) {
            TChessPosition q = p;
            MakeMove(q, pick);
            if (CountLegalMoves(q, rig.side ^ 1) > 0 && q.halfMoveClock < 90) break;
            pick = moves[(random.below(n))];
        }
        rig.list.PushPosition(pick);
        rig.side ^= 1;
        keys.push_back(rig.list.Current().key[0]);
    }
    EXPECT_EQ(rig.list.Index(), 600);
    for (int ply = 600; ply > 0; --ply) {
        ASSERT_EQ(rig.list.Current().key[0], keys[ply]) << ply;
        rig.list.PopPosition();
    }
    EXPECT_EQ(rig.list.Index(), 0);
    EXPECT_EQ(rig.list.Current().key[0], keys[0]);
}

TEST(Search, CaptureSearchSeesAKingLeftEnPrise) {
    // White to move can take the king: the move before was illegal.
    Rig rig("4k3/8/8/8/8/8/4R3/4K3 w - - 0 1");
    rig.ToDepth(1);
    EXPECT_EQ(rig.list.SearchCaptures(-kSearchInfinity, kSearchInfinity, kWhite), 9900);
}

TEST(PrincipalVar, UpdateTruncateAndLimits) {
    TPrincipalVar pv;
    pv.Update(2, 3);
    pv.Update(1, 2);
    pv.Update(0, 1);
    EXPECT_EQ(pv.Length(), 3);
    EXPECT_EQ(pv.Move(0), 1u);
    EXPECT_EQ(pv.Move(2), 3u);
    EXPECT_EQ(pv.Move(3), 0u);
    EXPECT_EQ(pv.Line()[3], 0u);
    pv.Truncate(1);
    pv.Update(0, 7);
    EXPECT_EQ(pv.Length(), 1);
    pv.SetMove(9);
    EXPECT_EQ(pv.Length(), 1);
    EXPECT_EQ(pv.Move(0), 9u);
    // The deepest rows: 33 is the last one updated, 34 the last one cleared.
    pv.Update(34, 5);
    pv.Update(33, 4);
    EXPECT_EQ(pv.Row(33)[0], 4u);
    EXPECT_EQ(pv.Row(33)[1], 0u);
    pv.Truncate(35);
    pv.Truncate(40);
    for (int p = 32; p >= 0; --p) pv.Update(p, 100 + p);
    EXPECT_EQ(pv.Length(), 34);
    EXPECT_EQ(pv.Move(33), 4u);
    EXPECT_EQ(pv.Line()[34], 0u);
}

TEST(Search, OrderMovesScoresCapturesPromotionsAndPawnPushes) {
    Rig rig("4k3/1P6/4p2P/1p1q4/p3P3/2N5/8/4K3 w - - 0 1");
    rig.ToDepth(1);  // sets the search up
    rig.table.ClearHistory();
    TChessPosition p = rig.list.Current();
    std::uint32_t moves[kMaxMoves];
    int scores[kMaxMoves];
    const int n = GenerateMoves(p, kWhite, moves, 0, false);
    rig.list.OrderMoves(moves, scores, kWhite, n);
    EXPECT_TRUE(SameMove(moves[0], M("e4d5")));
    auto scoreOf = [&](std::uint32_t move) {
        for (int i = 0; i < n; ++i)
            if ((moves[i] & 0x3FFFF) == move) return scores[i];
        ADD_FAILURE() << MoveToText(move);
        return 0;
    };
    const std::uint32_t kCap = kMoveCapture;
    const struct {
        std::uint32_t move;
        int score;
    } cases[] = {
        {M("e4d5") | kCap, 1008 * 256 + 9999999},                      // pawn takes queen
        {M("b7b8") | PromotionFlags(kQueen), (47 + 700) * 256 + 9999999},  // queen promotion
        {M("b7b8") | PromotionFlags(kKnight), 47 * 256 + 9999999},
        {M("c3a4") | kCap, -170},  // a knight takes a pawn that a pawn defends
        {M("h6h7"), 1000},         // a pawn leaving its sixth rank
        {M("e1d2"), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(scoreOf(c.move), c.score) << MoveToText(c.move);

    // History counts on top: a quiet move with a cut-off at depth 3.
    rig.table.CreditHistory(M("e1d2"), 3, p, true);
    rig.list.OrderMoves(moves, scores, kWhite, n);
    EXPECT_EQ(scoreOf(M("e1d2")), 9);
}

TEST(Search, FinishedPonderSearchWaitsForTheHost) {
    Rig rig("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    rig.host.onPoll = [&](bool post) {
        EXPECT_EQ(rig.list.SearchState(), kSearchPondering);
        if (!post && rig.host.polls == 1000) rig.list.SetSearchState(kSearchPonderHit);
    };
    rig.list.ThinkIteratively(100000, 100000, true, kWhite, 0, 2);
    EXPECT_EQ(rig.host.polls, 1000);
    EXPECT_EQ(rig.list.SearchState(), kSearchPonderHit);
    EXPECT_NE(rig.list.BestMove(), 0u);
}
