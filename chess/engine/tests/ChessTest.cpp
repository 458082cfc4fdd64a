/*
 * Drives TChess through its public calls and checks game results, resigning, time allocation,
 * setting positions, moves and the search. The fixture joins an engine without a book to a channel
 * that records replies and to a clock that moves only when a test changes it. Within a test the
 * engine is shared: SetPosition starts a new game, while settings such as the resign threshold
 * stay until set again, so the order of steps matters. The thinking tests at the end create their
 * own engines and leave the fake clock out, since a search needs time that really passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chess.h"
#include "MoveGen.h"
#include "Random.h"

namespace korvane::chess {
namespace {

// No file exists there, so the engine starts with an empty book and has to search for its moves.
constexpr const char* kNoBook = "/nonexistent/folder/Chess.obk";

// Keeps the replies in the order they arrive. Each starts with a three-letter tag such as SAN,
// MOV, UPD, END or RES, directly followed by its text.
struct Replies : TEngineReplyChannel {
    std::vector<std::string> said;
    void PostEngineReply(const std::string& reply) override { said.push_back(reply); }
};

// Time stands still until a test writes to now, which makes the allocated times exact numbers.
struct FakeClock : TSearchClock {
    std::int64_t now = 1000;
    std::int64_t NowMs() override { return now; }
};

class Engine : public ::testing::Test {
protected:
    // Declared before the engine, which is constructed with it.
    korvane::Random random{5};
    TChess chess{kNoBook, random};
    Replies replies;
    FakeClock clock;
    void SetUp() override {
        chess.SetReplyChannel(&replies);
        chess.SetClock(&clock);
    }
    // A failing ASSERT_TRUE returns from this helper only; the calling test goes on with the
    // position reached so far.
    void Play(const std::vector<const char*>& moves) {
        for (const char* m : moves) ASSERT_TRUE(chess.MakeUserMove(m)) << m;
    }
};

// ------------------------------------------------------------ results --

TEST_F(Engine, GameResultTexts) {
    // An empty fen means the initial position, and an empty result means that the game goes on.
    struct Case { const char* fen; std::vector<const char*> moves; const char* result; };
    const Case cases[] = {
        {"", {"f2f3", "e7e5", "g2g4", "d8h4"}, "0-1 {Black mates}"},
        {"", {"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}, "1-0 {White mates}"},
        {"7k/5Q2/6K1/8/8/8/8/8 b - -", {}, "1/2-1/2 {Stalemate}"},
        {"8/8/4k3/8/8/8/8/3BK3 b - -", {}, "1/2-1/2 {Insufficient material}"},
        {"8/8/4k3/8/8/8/8/3NK3 w - -", {}, "1/2-1/2 {Insufficient material}"},
        {"8/8/4k3/8/8/8/8/4K3 w - -", {}, "1/2-1/2 {Insufficient material}"},
        {"3bk3/8/8/8/8/8/8/3BK3 w - -", {}, ""},
        {"8/8/4k3/8/8/8/4P3/4K3 w - -", {}, ""},
        {"", {"g1f3", "g8f6", "f3g1", "f6g8"}, ""},  // twice only
        {"", {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}, "1/2-1/2 {Triple repetition}"},
        {"", {"e2e4"}, ""},
    };
    for (const Case& c : cases) {
        // Each case depends on this clearing the earlier game. Four knight moves bring the initial
        // position back for the second time, eight for the third, and repetitions left over from
        // another case would spoil that count.
        ASSERT_TRUE(chess.SetPosition(c.fen)) << c.fen;
        Play(c.moves);
        EXPECT_EQ(chess.GameResultText(), c.result) << c.fen << " " << c.moves.size();
    }
    // Mate comes before the other rules: a bare king mated by a queen is not
    // a material draw, a mate on the hundredth half-move is a mate.
    ASSERT_TRUE(chess.SetPosition("7k/5Q2/6K1/8/8/8/8/8 w - -"));
    ASSERT_TRUE(chess.MakeUserMove("f7g7"));
    // Written after the mating move, so that both endings hold at once and the mate has to win.
    // Current() is the live position, which spares the test playing a hundred half-moves.
    chess.BoardList().Current().halfMoveClock = 100;
    EXPECT_EQ(chess.GameResultText(), "1-0 {White mates}");
}

TEST_F(Engine, FiftyMoveRuleAtAHalfMoveClockOfHundred) {
    ASSERT_TRUE(chess.SetPosition("4k3/8/8/8/8/8/8/R3K3 w - -"));
    chess.BoardList().Current().halfMoveClock = 99;
    EXPECT_EQ(chess.GameResultText(), "");
    chess.BoardList().Current().halfMoveClock = 100;
    EXPECT_EQ(chess.GameResultText(), "1/2-1/2 {50 Moves rule}");
    // Reached by playing: a rook move at 99 makes it 100.
    chess.BoardList().Current().halfMoveClock = 99;
    // A rook move that captures nothing adds one to the clock instead of clearing it: 99 + 1 =
    // 100.
    ASSERT_TRUE(chess.MakeUserMove("a1a2"));
    EXPECT_EQ(chess.GameResultText(), "1/2-1/2 {50 Moves rule}");
}

// ------------------------------------------------- skill and resigning --

TEST_F(Engine, SkillAndThresholdSettings) {
    // The input is multiplied by 100 after being held between 3 and 1000000, so 1 gives 300 and 7
    // gives 700; 0 and below give 0. Without the upper limit, 2000000000 times 100 would not fit
    // in an int.
    const std::pair<int, int> thresholds[] = {{-1, 0}, {0, 0}, {1, 300}, {2, 300}, {3, 300}, {7, 700}, {2000000000, 100000000}};
    for (auto [in, out] : thresholds) {
        chess.SetResignThreshold(in);
        EXPECT_EQ(chess.ResignThreshold(), out) << in;
    }
    // Values from 600 to 2300 are kept and anything else becomes 0. The pairs 599 / 600 and 2300 /
    // 2301 test both edges.
    const std::pair<int, int> skills[] = {{0, 0}, {599, 0}, {600, 600}, {1600, 1600}, {2300, 2300}, {2301, 0}, {-600, 0}};
    for (auto [in, out] : skills) {
        chess.SetSkill(in);
        EXPECT_EQ(chess.Skill(), out) << in;
    }
}

TEST_F(Engine, ResignsOnTheThirdSearchInARowAtTheThreshold) {
    // Stored as 700, so a score of -700 already counts and -699 does not.
    chess.SetResignThreshold(7);
    ASSERT_TRUE(chess.SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -"));
    EXPECT_EQ(chess.CheckResign(-700), "");
    EXPECT_EQ(chess.CheckResign(-900), "");
    EXPECT_EQ(chess.CheckResign(-700), "1-0 {Black resigns}");
    // Resigning clears the counter, so the next resignation again needs three searches.
    EXPECT_EQ(chess.ResignCounter(), 0);

    // A search above the threshold, or a book move's 0, starts the count again.
    for (int reset : {-699, 0}) {
        // Two low scores bring the count to 2. The reset then has to take it back to 0, or the
        // next -800 would already resign.
        chess.CheckResign(-800);
        chess.CheckResign(-800);
        EXPECT_EQ(chess.CheckResign(reset), "");
        EXPECT_EQ(chess.CheckResign(-800), "");
        EXPECT_EQ(chess.CheckResign(-800), "");
        EXPECT_EQ(chess.CheckResign(-800), "1-0 {Black resigns}");
    }

    // The side to move is the one that resigns, so the result changes from 1-0 to 0-1.
    chess.SetSideToMove(kWhite);
    Replies out;
    // Works as CheckResign does, but sends the text with a RES tag and returns true when it
    // resigns. The first two calls must send nothing, since only one reply is expected at the end.
    EXPECT_FALSE(chess.EmitResignation(-1000, out));
    EXPECT_FALSE(chess.EmitResignation(-1000, out));
    EXPECT_TRUE(chess.EmitResignation(-1000, out));
    EXPECT_EQ(out.said, std::vector<std::string>{"RES0-1 {White resigns}"});

    // Skill 600..1299 never resigns; nor does a threshold of 0.
    for (int skill : {1000, 600, 1299}) {
        // Five calls go well past the three that would otherwise bring a resignation.
        chess.SetSkill(skill);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(chess.CheckResign(-5000), "") << skill;
    }
    // 1300 lies just above the range that never resigns, so the threshold of 0 alone has to hold
    // the resignation back.
    chess.SetSkill(1300);
    chess.SetResignThreshold(0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chess.CheckResign(-5000), "");
}

TEST_F(Engine, NoResignationOnceTheGameIsOver) {
    chess.SetResignThreshold(3);
    ASSERT_TRUE(chess.SetPosition("7k/5Q2/6K1/8/8/8/8/8 b - -"));  // stalemate
    // The fourth call shows that the finished game prevents the resignation, not a count that is
    // still short of three.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chess.CheckResign(-9000), "");
}

// --------------------------------------------------------------- time --

TEST_F(Engine, TimeForAMoveWithTheCreationValues) {
    // The divisor is 61 minus the full moves played, but at least 36, and the division drops the
    // remainder. After 48 half-moves it is 61 - 24 = 37, after 50 it is 36, and there it stays.
    EXPECT_EQ(chess.AllocateMoveTime(), 491);  // 30000 / 61
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    // The knights go back and forth far beyond a triple repetition; moves are still accepted after
    // such a draw.
    for (int i = 0; i < 48; ++i) ASSERT_TRUE(chess.MakeUserMove(shuffle[i % 4]));
    EXPECT_EQ(chess.AllocateMoveTime(), 810);  // move 25: 30000 / 37
    for (int i = 48; i < 50; ++i) ASSERT_TRUE(chess.MakeUserMove(shuffle[i % 4]));
    EXPECT_EQ(chess.AllocateMoveTime(), 833);  // 30000 / 36 from here on
    for (int i = 50; i < 80; ++i) ASSERT_TRUE(chess.MakeUserMove(shuffle[i % 4]));
    EXPECT_EQ(chess.AllocateMoveTime(), 833);
}

TEST_F(Engine, ClockSettings) {
    // One second is taken off the given clock: 10000 becomes 9000, and 500 becomes 0, not a
    // negative number. An argument of -1 leaves the increment or the period as it was.
    chess.SetTimeControl(10000, -1, -1);  // TIME 1000
    EXPECT_EQ(chess.Clock(), 9000);
    EXPECT_EQ(chess.MovesToGo(), -1);
    EXPECT_EQ(chess.Increment(), 0);
    EXPECT_EQ(chess.MovesPerPeriod(), 0);
    chess.SetTimeControl(500, -1, -1);  // TIME 50
    EXPECT_EQ(chess.Clock(), 0);
    EXPECT_EQ(chess.AllocateMoveTime(), 0);
    // A period of 0 moves is stored as -1, unlike the 0 the engine starts with.
    chess.SetTimeControl(150000, 5000, 0);  // LEVEL 0 2:30 5
    EXPECT_EQ(chess.Clock(), 149000);
    EXPECT_EQ(chess.Increment(), 5000);
    EXPECT_EQ(chess.MovesPerPeriod(), -1);
    chess.SetTimeControl(300000, -1, -5);  // negative: both unchanged
    EXPECT_EQ(chess.Increment(), 5000);
    EXPECT_EQ(chess.MovesPerPeriod(), -1);
}

TEST_F(Engine, TimeWithAControlPeriodAndTheElapsedClock) {
    chess.SetTimeControl(300000, 0, 40);  // LEVEL 40 5 0
    const char* shuffle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    // Twenty half-moves are ten full moves, so the divisor is 40 - 10 + 1 = 31.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(chess.MakeUserMove(shuffle[i % 4]));
    EXPECT_EQ(chess.AllocateMoveTime(), 299000 / 31);
    clock.now += 3000;  // 3 s since the clock was set
    EXPECT_EQ(chess.AllocateMoveTime(), 296000 / 31);
    // The steps add up: 3000 + 3600000 = 3603000 ms have passed, just over the hour. The next step
    // takes the total to -97000.
    clock.now += 3600000;  // beyond an hour: the elapsed time is not used
    EXPECT_EQ(chess.AllocateMoveTime(), 299000 / 31);
    clock.now -= 3700000;  // a clock that went backwards: the same
    EXPECT_EQ(chess.AllocateMoveTime(), 299000 / 31);

    // No period, an increment: the increment x 0.91 plus the clock / 36
    // (less than 15 s left) or / (61 - moves: 10 played here), at most a third of the clock.
    chess.SetTimeControl(60000, 2000, 0);
    EXPECT_EQ(chess.AllocateMoveTime(), 1820 + 59000 / 51);
    // 12000 ms are left, under the 15 s mark, so the divisor is 36 whatever the move number: 2730
    // + 333 = 3063, still below a third of the clock, 4000.
    chess.SetTimeControl(13000, 3000, 0);
    EXPECT_EQ(chess.AllocateMoveTime(), 2730 + 12000 / 36);
    // Without the cap this would be 2730 + 3000 / 36 = 2813 ms, nearly all of the 3000 left.
    chess.SetTimeControl(4000, 3000, 0);
    EXPECT_EQ(chess.AllocateMoveTime(), 1000);  // a third of 3000
}

// ----------------------------------------------------------- positions --

TEST_F(Engine, SetPositionRefusesWhatTheRecordCannotHold) {
    // One move is played first so that a refused position which still altered the board, the side
    // to move or the move count would be noticed.
    Play({"e2e4"});
    const std::string before = chess.Fen();
    const char* refused[] = {
        "4k3/8/8/8/8/N7/PPPPPPPP/RNBQKBNR w - -",       // seventeen white men
        "rnbqkbnr/pppppppp/n7/8/8/8/8/4K3 b - -",      // seventeen black men
        "4k3/8/8/8/8/8/8/K3K3 w - -",                  // two white kings
        "k3k3/8/8/8/8/8/8/4K3 w - -",                  // two black kings
        "4k2P/8/8/8/8/8/8/4K3 w - -",                  // a pawn on the last rank
        "4k3/8/8/8/8/8/8/p3K3 b - -",                  // a pawn on the first rank
        "4k3/8/8/8/8/8/8/4K3 x - -",                   // no readable side
    };
    for (const char* fen : refused) {
        // Refusal is all or nothing: the game in progress stays exactly as it was.
        EXPECT_FALSE(chess.SetPosition(fen)) << fen;
        EXPECT_EQ(chess.Fen(), before) << fen;
        EXPECT_EQ(chess.SideToMove(), kBlack);
        EXPECT_EQ(chess.HalfMovesPlayed(), 1);
    }
    EXPECT_TRUE(chess.SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -"));
    EXPECT_EQ(chess.SideToMove(), kBlack);
    // Counts the half-moves played since the position was set, so it is 0 even with Black to move.
    EXPECT_EQ(chess.HalfMovesPlayed(), 0);
    EXPECT_TRUE(chess.SetPosition(""));
    EXPECT_EQ(chess.SideToMove(), kWhite);
}

TEST_F(Engine, AnEnPassantSquareNoPawnPassedIsDropped) {
    // Only the pawn on d2 exists, so nothing can have passed e3. The position is still accepted,
    // without the square.
    ASSERT_TRUE(chess.SetPosition("4k3/8/8/8/8/8/3P4/4K3 w - e3"));
    EXPECT_EQ(chess.Position().enPassant, kNoSquare);
    ASSERT_TRUE(chess.SetPosition("4k3/8/8/3pP3/8/8/8/4K3 w - d6"));
    EXPECT_EQ(chess.Position().enPassant, TextToSquare("d6"));
    EXPECT_TRUE(chess.MakeUserMove("e5d6"));
    // The captured pawn stood on d5, not on the target square d6. It was Black's only one, so no
    // 'p' may be left on the board.
    EXPECT_EQ(chess.BoardText().find('p'), std::string::npos);
}

// A saved game's position: only what the engine plays on from.
TEST(PlayableFen, RefusesPositionsNoGameReachesAndDropsStaleCastlingRights) {
    // Stricter than SetPosition, which takes a board without kings. A refused text gives a result
    // that tests false; otherwise the result compares equal to the fen to play on from.
    const char* refused[] = {
        "8/8/8/8/8/8/4P3/8 w - - 0 1",       // no kings
        "4k3/8/8/8/8/8/8/8 w - - 0 1",       // no white king
        "4k3/8/8/8/8/8/8/K3K3 w - - 0 1",    // two white kings
        "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",   // Black, not to move, in check
        "4k3/8/8/8/8/8/4r3/4K3 b - - 0 1",   // White, not to move, in check
        "4k2P/8/8/8/8/8/8/4K3 w - - 0 1",    // a pawn on the last rank
        "4k3/8/8/8/8/8/8/4K3 x - - 0 1",     // no side to move
        "k6K w",                              // too short: the reader's initial position
    };
    for (const char* fen : refused) EXPECT_FALSE(PlayableFen(fen)) << fen;

    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    EXPECT_EQ(PlayableFen(start), start);
    // Comes back unchanged, the counters 3 9 included. Where castling rights are dropped, as in
    // the next case, 5 20 is replaced by 0 1.
    EXPECT_EQ(PlayableFen("4k3/8/8/8/8/8/4R3/4K3 b - - 3 9"), "4k3/8/8/8/8/8/4R3/4K3 b - - 3 9");
    // Rights whose king or rook has moved go; the others stay.
    EXPECT_EQ(PlayableFen("r3k3/8/8/8/8/8/8/4K2R w KQkq - 5 20"), "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1");
    // The king on d1 costs White both rights, although the rook on h1 is still at home.
    EXPECT_EQ(PlayableFen("r3k2r/8/8/8/8/8/8/3K3R b KQkq - 0 1"), "r3k2r/8/8/8/8/8/8/3K3R b kq - 0 1");
}

TEST_F(Engine, NoMovesOrSearchWhereTheEngineDoesNotPlay) {
    // SetPosition accepts all of these, so the board can be shown, but CanPlay() is false and
    // moving and searching are refused.
    const char* held[] = {
        "8/8/8/8/8/8/4P3/4K3 w - -",    // no black king
        "4k3/8/8/8/8/8/4P3/8 w - -",    // no white king
        "8/8/8/8/8/8/8/8 w",            // empty board
        "4k3/8/8/8/8/8/4R3/4K3 w - -",  // the side not to move is in check
    };
    for (const char* fen : held) {
        ASSERT_TRUE(chess.SetPosition(fen)) << fen;
        EXPECT_FALSE(chess.CanPlay()) << fen;
        // Apart from the empty board, each position has a white man that could make one of these
        // two moves, so the refusal comes from the position and not from the move.
        EXPECT_FALSE(chess.MakeUserMove("e2e4")) << fen;
        EXPECT_FALSE(chess.MakeUserMove("e1d1")) << fen;
        EXPECT_EQ(chess.ThinkForMove(), 0);
        EXPECT_EQ(chess.PvMove(0), 0u);
        EXPECT_EQ(chess.AnalyzeSearch(), 0);
        EXPECT_EQ(chess.PvMove(0), 0u);
        // No node was visited, so the zero scores come from a refusal to search and not from a
        // search that found equality.
        EXPECT_EQ(chess.BoardList().Nodes(), 0u) << fen;
        EXPECT_EQ(chess.HalfMovesPlayed(), 0);
    }
    // Refusals are silent: nothing was sent in any of the four positions.
    EXPECT_TRUE(replies.said.empty());
}

// --------------------------------------------------------------- moves --

TEST_F(Engine, UserMovesAndTakebacks) {
    EXPECT_FALSE(chess.MakeUserMove("e2e5"));
    EXPECT_FALSE(chess.MakeUserMove("e2"));
    EXPECT_FALSE(chess.MakeUserMove("e7e5"));  // not White's man
    EXPECT_TRUE(replies.said.empty());
    // Blanks and line ends around the move are ignored.
    EXPECT_TRUE(chess.MakeUserMove("  e2e4\r\n"));
    EXPECT_TRUE(chess.MakeUserMove("g8f6"));
    // An accepted user move is answered with its SAN only; MOV and UPD belong to EmitComputerMove.
    EXPECT_EQ(replies.said, (std::vector<std::string>{"SANe4", "SANNf6"}));
    EXPECT_EQ(chess.SideToMove(), kWhite);
    EXPECT_EQ(chess.HalfMovesPlayed(), 2);

    EXPECT_TRUE(chess.TakeBackMove());
    EXPECT_EQ(chess.SideToMove(), kBlack);
    EXPECT_TRUE(chess.TakeBackMove());
    EXPECT_FALSE(chess.TakeBackMove());
    EXPECT_EQ(chess.SideToMove(), kWhite);
    // The comparison covers castling rights and both counters too, so taking back restores more
    // than the men.
    EXPECT_EQ(chess.Fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

TEST_F(Engine, APromotionNeedsItsPiece) {
    ASSERT_TRUE(chess.SetPosition("8/4P3/8/8/8/8/k7/4K3 w - -"));
    // Without a piece letter the move is refused; no queen is assumed.
    EXPECT_FALSE(chess.MakeUserMove("e7e8"));
    EXPECT_EQ(chess.HalfMovesPlayed(), 0);
    EXPECT_TRUE(chess.MakeUserMove("e7e8n"));
    // The board text starts with a8 and runs along the eighth rank, so e8 is the fifth character.
    EXPECT_EQ(chess.BoardText().substr(0, 8), "....N...");
    EXPECT_EQ(replies.said.back(), "SANe8=N");
}

TEST_F(Engine, EmitComputerMoveRepliesInOrder) {
    Replies out;
    // Plays the move and returns whether the game goes on. The UPD text holds the 64 squares after
    // the move, from a8 to h1.
    EXPECT_TRUE(chess.EmitComputerMove(MoveWord(TextToSquare("e2"), TextToSquare("e4")), out));
    EXPECT_EQ(out.said, (std::vector<std::string>{
                            "SANe4", "MOVe2e4",
                            "UPDrnbqkbnrpppppppp................" "....P...........PPPP.PPPRNBQKBNR"}));
    out.said.clear();
    ASSERT_TRUE(chess.SetPosition(""));
    // The replies to these user moves go to the fixture's channel, so out holds only the four of
    // the computer move that follows.
    Play({"f2f3", "e7e5", "g2g4"});
    // False because the move ends the game, which adds END as the last reply.
    EXPECT_FALSE(chess.EmitComputerMove(MoveWord(TextToSquare("d8"), TextToSquare("h4")), out));
    ASSERT_EQ(out.said.size(), 4u);
    EXPECT_EQ(out.said[0], "SANQh4#");
    EXPECT_EQ(out.said[1], "MOVd8h4");
    EXPECT_EQ(out.said[3], "END0-1 {Black mates}");
}

// -------------------------------------------------------------- thinking --

TEST(EngineThinking, WithoutABookTheEngineSearches) {
    korvane::Random random(1);
    TChess chess(kNoBook, random);
    EXPECT_TRUE(chess.Book().Empty());
    // 3000 less one second is 2000 ms, and 2000 / 61 gives 32 ms for the first move.
    chess.SetTimeControl(3000, 0, 0);  // a few tens of ms for the move
    EXPECT_LT(chess.AllocateMoveTime(), 100);
    chess.ThinkForMove();
    TChessPosition p = chess.Position();
    EXPECT_TRUE(IsLegalMove(p, chess.PvMove(0), kWhite));
    EXPECT_GT(chess.BoardList().Nodes(), 0u);
    // ThinkForMove only chooses; the move stays in PvMove(0) until EmitComputerMove plays it.
    EXPECT_EQ(chess.HalfMovesPlayed(), 0);
}

TEST(EngineThinking, TheSearchFindsAndPlaysAMateForEitherSide) {
    korvane::Random random(4);
    TChess chess(kNoBook, random);
    struct Case { const char* fen; const char* move; const char* end; };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - -", "a1a8", "END1-0 {White mates}"},
        {"r5k1/8/8/8/8/8/5PPP/6K1 b - -", "a8a1", "END0-1 {Black mates}"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(chess.SetPosition(c.fen));
        chess.SetTimeControl(3000, 0, 0);
        // High for Black's mate as well as for White's, so the score is seen from the side to
        // move.
        EXPECT_GT(chess.ThinkForMove(), 9000) << c.fen;
        ASSERT_EQ(MoveToText(chess.PvMove(0)), c.move);
        Replies out;
        EXPECT_FALSE(chess.EmitComputerMove(chess.PvMove(0), out));
        ASSERT_EQ(out.said.size(), 4u);
        EXPECT_EQ(out.said[1], std::string("MOV") + c.move);
        EXPECT_EQ(out.said[3], c.end);
    }
}

TEST(EngineThinking, OurBookAnswersTheOpeningAndResetsTheResignCount) {
    korvane::Random random(2);
    TChess chess(CHESS_BOOK_FILE, random);
    ASSERT_FALSE(chess.Book().Empty());
    chess.SetResignThreshold(7);
    Replies out;
    chess.SetReplyChannel(&out);
    // Two low scores leave the count one short of a resignation, so the first book move has to
    // clear it.
    chess.CheckResign(-800);
    chess.CheckResign(-800);
    for (int ply = 0; ply < 6; ++ply) {
        const int score = chess.ThinkForMove();
        EXPECT_EQ(score, 0);
        EXPECT_EQ(chess.BoardList().Nodes(), 0u);  // no search
        EXPECT_EQ(chess.PvMove(1), 0u);
        EXPECT_EQ(chess.CheckResign(score), "");
        EXPECT_EQ(chess.ResignCounter(), 0);
        // Plays the chosen move, so the book answers for White and Black in turn and the position
        // advances on every pass.
        ASSERT_TRUE(chess.EmitComputerMove(chess.PvMove(0), out)) << ply;
    }
    EXPECT_EQ(chess.HalfMovesPlayed(), 6);
}

TEST(EngineThinking, ThinkingLinesGoOutOnlyWhilePosting) {
    korvane::Random random(3);
    TChess chess(kNoBook, random);
    Replies out;
    chess.SetReplyChannel(&out);
    // Records the flag of each poll, to show that the host is asked whether or not a line goes
    // out.
    struct Poll : TSearchHost {
        std::vector<bool> calls;
        void PollEngineInput(bool post) override { calls.push_back(post); }
    } poll;
    chess.SetCommandPoll(&poll);
    // Of the three calls only this one sends a line: the second passes false, and before the
    // third, posting is turned off.
    chess.PollEngineInput(true);
    chess.PollEngineInput(false);
    chess.posting = false;
    chess.PollEngineInput(true);
    EXPECT_EQ(out.said.size(), 1u);
    EXPECT_EQ(poll.calls, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace korvane::chess
