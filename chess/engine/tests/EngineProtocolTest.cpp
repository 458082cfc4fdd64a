// The engine thread and its text protocol, driven as the chess program and
// the console driver drive it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Book.h"
#include "Chess.h"
#include "ChessThread.h"
#include "EngineMailbox.h"
#include "EngineProtocol.h"
#include "MoveGen.h"
#include "Notation.h"
#include "Position.h"

namespace korvane::chess {
namespace {

using namespace std::chrono_literals;

const std::string kStartBoard = "rnbqkbnrpppppppp................................PPPPPPPPRNBQKBNR";

bool IsThinkingLine(const std::string& reply) {
    return !reply.empty() && (std::isdigit(static_cast<unsigned char>(reply[0])) || reply[0] == '-');
}

// An engine thread with a test's view of it. Without a folder it reads no
// opening book, so every GO searches.
class Engine {
public:
    explicit Engine(std::string folder = EmptyFolder()) : thread_(std::move(folder)) {}

    static std::string EmptyFolder() {
        // One empty folder per test process, removed when the process ends.
        struct Folder {
            std::filesystem::path path = std::filesystem::temp_directory_path() /
                                         ("korvane-chess-protocol-empty-" + std::to_string(::getpid()));
            Folder() { std::filesystem::create_directories(path); }
            ~Folder() {
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
        };
        static const Folder folder;
        return folder.path.string();
    }

    void Send(const std::string& command) { thread_.SendToEngine(command); }

    // The next reply that is not a thinking line ("<none>" after 10 s).
    std::string Next() {
        std::string reply;
        while (thread_.WaitForReply(reply, 10000ms)) {
            if (!IsThinkingLine(reply)) return reply;
            thinking_.push_back(reply);
        }
        return "<none>";
    }
    // Every reply (thinking lines left out) up to and including the first
    // beginning with `prefix`.
    std::vector<std::string> Until(const std::string& prefix) {
        std::vector<std::string> replies;
        for (;;) {
            replies.push_back(Next());
            if (replies.back().rfind(prefix, 0) == 0 || replies.back() == "<none>") return replies;
        }
    }
    // No reply comes within `wait`.
    bool Quiet(std::chrono::milliseconds wait = 150ms) {
        std::string reply;
        while (thread_.WaitForReply(reply, wait)) {
            if (!IsThinkingLine(reply)) {
                unexpected_ = reply;
                return false;
            }
            thinking_.push_back(reply);
        }
        return true;
    }
    const std::string& Unexpected() const { return unexpected_; }
    std::vector<std::string>& Thinking() { return thinking_; }
    TChessThread& Thread() { return thread_; }

private:
    TChessThread thread_;
    std::vector<std::string> thinking_;
    std::string unexpected_;
};

// ------------------------------------------------------------ text helpers --
TEST(EngineProtocolText, LevelArguments) {
    const struct {
        const char* text;
        bool read;
        int moves, baseMs, incrementMs;
    } cases[] = {
        {"0 2:30 5", true, 0, 150000, 5000},
        {"40 5 0", true, 40, 300000, 0},
        {"40 5", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"30 0:20 1", true, 30, 20000, 1000},
        {"1 2 3 4 5", true, 1, 123000, 4000},  // a fifth number is not read
        {"0 99999999999 0", true, 0, 2000000000, 0},  // saturates, no overflow
    };
    for (const auto& c : cases) {
        TLevel level;
        EXPECT_EQ(ParseLevel(c.text, level), c.read) << c.text;
        if (!c.read) continue;
        EXPECT_EQ(level.moves, c.moves) << c.text;
        EXPECT_EQ(level.baseMs, c.baseMs) << c.text;
        EXPECT_EQ(level.incrementMs, c.incrementMs) << c.text;
    }
}

TEST(EngineProtocolText, NumbersPingAndFeatureLine) {
    EXPECT_EQ(ReadWholeNumber(" 1600", 0), 1600);
    EXPECT_EQ(ReadWholeNumber("-3 ", 7), -3);
    EXPECT_EQ(ReadWholeNumber("16x", 7), 7);
    EXPECT_EQ(ReadWholeNumber("-", 7), 7);
    EXPECT_EQ(ReadWholeNumber("abc", 7), 7);
    EXPECT_EQ(ReadWholeNumber("", 16), 16);
    EXPECT_EQ(PingReply("PING 12"), "PONG 12");
    EXPECT_EQ(PingReply("ping 7"), "pong 7");
    EXPECT_EQ(FeatureLine(),
              "feature myname=\"QX Chess 1.0\" variants=\"normal\" usermove=1 setboard=1 ping=1 done=1");
}

// ------------------------------------------------ the interpreter itself --
// The interpreter on this thread, over an engine object without a book.
class Interpreter : public ::testing::Test {
protected:
    Interpreter() : chess_("", random_), interpreter_(chess_, mailbox_, random_) {}

    bool Run(const std::string& command) {
        return interpreter_.ExecuteEngineCommand(command, interpreter_.Replies());
    }
    std::vector<std::string> Replies() {
        std::vector<std::string> replies;
        for (std::string reply; mailbox_.ReceiveFromEngine(reply);) replies.push_back(reply);
        return replies;
    }

    korvane::Random random_{5};
    TEngineMailbox mailbox_;
    TChess chess_;
    TChessInterpreter interpreter_;
};

TEST_F(Interpreter, ClockSettings) {
    EXPECT_TRUE(Run("LEVEL 0 2:30 5"));
    EXPECT_EQ(chess_.Clock(), 149000);
    EXPECT_EQ(chess_.Increment(), 5000);
    EXPECT_EQ(chess_.MovesPerPeriod(), -1);  // the whole game is one period

    EXPECT_TRUE(Run("level 40 5"));  // recognised, but too few numbers
    EXPECT_EQ(chess_.Clock(), 149000);
    EXPECT_EQ(chess_.Increment(), 5000);

    EXPECT_TRUE(Run("LEVEL 40 5 0"));
    EXPECT_EQ(chess_.Clock(), 299000);
    EXPECT_EQ(chess_.Increment(), 0);
    EXPECT_EQ(chess_.MovesPerPeriod(), 40);

    EXPECT_TRUE(Run("TIME 1000"));
    EXPECT_EQ(chess_.Clock(), 9000);
    EXPECT_EQ(chess_.MovesPerPeriod(), 40);  // TIME keeps the rest
    EXPECT_TRUE(Run("time 50"));
    EXPECT_EQ(chess_.Clock(), 0);
    EXPECT_TRUE(Replies().empty());
}

TEST_F(Interpreter, SettingsWithUnreadableNumbers) {
    EXPECT_TRUE(Run("SKILL 1600"));
    EXPECT_EQ(chess_.Skill(), 1600);
    EXPECT_TRUE(Run("skill strong"));
    EXPECT_EQ(chess_.Skill(), 0);
    EXPECT_TRUE(Run("RESIGN lots"));
    EXPECT_EQ(chess_.ResignThreshold(), 700);
    EXPECT_TRUE(Run("RESIGN 2"));
    EXPECT_EQ(chess_.ResignThreshold(), 300);
    EXPECT_TRUE(Run("HASHSIZE 32"));
    EXPECT_EQ(chess_.HashSize(), 32);
    EXPECT_TRUE(Run("hashsize ?"));
    EXPECT_EQ(chess_.HashSize(), 16);
    EXPECT_FALSE(Run("SKILL"));  // the word without its blank is no command
    EXPECT_TRUE(Replies().empty());
}

TEST_F(Interpreter, ModesAndSideToMove) {
    EXPECT_TRUE(chess_.forceMode);
    EXPECT_TRUE(Run("new"));
    EXPECT_FALSE(chess_.forceMode);
    EXPECT_TRUE(Run("force"));
    EXPECT_TRUE(chess_.forceMode);
    // SETBOARD sets the position and the side only.
    EXPECT_TRUE(Run("SETBOARD 4k3/8/8/8/8/8/8/4K2R b K - 0 1"));
    EXPECT_TRUE(chess_.forceMode);
    EXPECT_EQ(chess_.SideToMove(), kBlack);
    EXPECT_TRUE(Run("white"));
    EXPECT_EQ(chess_.SideToMove(), kWhite);
    EXPECT_TRUE(Run("Black"));
    EXPECT_EQ(chess_.SideToMove(), kBlack);
    EXPECT_TRUE(Run("hard"));
    EXPECT_TRUE(chess_.pondering);
    EXPECT_TRUE(Run("easy"));
    EXPECT_FALSE(chess_.pondering);
    EXPECT_TRUE(Run("nopost"));
    EXPECT_FALSE(chess_.posting);
    EXPECT_FALSE(Run("forced"));
    EXPECT_EQ(Replies(), (std::vector<std::string>{"UPD" + kStartBoard}));
}

// ------------------------------------------------------------- the thread --
TEST(EngineThread, PingFeatureLineAndUnknownCommands) {
    Engine engine;
    for (const char* command : {"PING 12", "ping 7", "xyzzy", "protover 2", "exit", "?", "  Ping 3  "})
        engine.Send(command);
    EXPECT_EQ(engine.Next(), "PONG 12");
    EXPECT_EQ(engine.Next(), "pong 7");
    EXPECT_EQ(engine.Next(), FeatureLine());
    EXPECT_EQ(engine.Next(), "Pong 3");  // trimmed before it is answered
    EXPECT_TRUE(engine.Quiet()) << engine.Unexpected();
}

TEST(EngineThread, UserMovesWithoutAnAnswerUntilGo) {
    Engine engine;
    engine.Send("new");
    EXPECT_EQ(engine.Next(), "UPD" + kStartBoard);
    engine.Send("usermove e2e5");
    EXPECT_EQ(engine.Next(), "BADe2e5");
    EXPECT_EQ(engine.Next(), "UPD" + kStartBoard);
    engine.Send("usermove E2e4x");
    EXPECT_EQ(engine.Next(), "BADE2e4x");  // echoed as it came
    EXPECT_EQ(engine.Next(), "UPD" + kStartBoard);
    engine.Send("usermove e2e4");
    EXPECT_EQ(engine.Next(), "SANe4");
    EXPECT_EQ(engine.Next(), "UPDrnbqkbnrpppppppp....................P...........PPPP.PPPRNBQKBNR");
    EXPECT_TRUE(engine.Quiet(300ms)) << engine.Unexpected();  // no move of its own
    engine.Send("USERMOVE e7e5");
    EXPECT_EQ(engine.Next(), "SANe5");
    EXPECT_EQ(engine.Next().substr(0, 3), "UPD");
    engine.Send("board");
    EXPECT_EQ(engine.Next(), "UPDrnbqkbnrpppp.ppp............p.......P...........PPPP.PPPRNBQKBNR");
}

TEST(EngineThread, MateByTheUserEndsTheGame) {
    Engine engine;
    engine.Send("new");
    for (const char* move : {"f2f3", "e7e5", "g2g4", "d8h4"}) engine.Send(std::string("usermove ") + move);
    const auto replies = engine.Until("END");
    ASSERT_GE(replies.size(), 3u);
    EXPECT_EQ(replies[replies.size() - 3], "SANQh4#");
    EXPECT_EQ(replies.back(), "END0-1 {Black mates}");
    engine.Send("go");  // no legal move: no reply at all
    EXPECT_TRUE(engine.Quiet()) << engine.Unexpected();
}

TEST(EngineThread, GoRepliesSanMovUpdInOrderAndEndWhenItMates) {
    Engine engine;
    // Black to mate in one (the back rank).
    engine.Send("setfen r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1");
    engine.Send("time 200");
    EXPECT_EQ(engine.Next().substr(0, 3), "UPD");
    engine.Send("go");
    const auto replies = engine.Until("END");
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0], "SANRa1#");
    EXPECT_EQ(replies[1], "MOVa8a1");
    EXPECT_EQ(replies[2], "UPD......k......ppp" + std::string(32, '.') + ".....PPPr.....K.");
    EXPECT_EQ(replies[3], "END0-1 {Black mates}");
}

TEST(EngineThread, GoInTheStartPositionPlaysABookMove) {
    TChessBook book;
    book.LoadOpeningBook(std::string(KORVANE_KINGSIDE_DIR) + "/Chess.obk");
    if (book.Empty()) GTEST_SKIP() << "no opening book in the build";
    std::vector<std::string> bookMoves;
    korvane::Random random(3);
    const TChessPosition start = StartPosition();
    for (int i = 0; i < 300; ++i)
        bookMoves.push_back(MoveToText(book.ChooseBookMove(start, 0, kWhite, 0, random)));

    Engine engine(KORVANE_KINGSIDE_DIR);
    engine.Send("new");
    EXPECT_EQ(engine.Next(), "UPD" + kStartBoard);
    engine.Send("go");
    const auto replies = engine.Until("UPD");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].substr(0, 3), "SAN");
    ASSERT_EQ(replies[1].substr(0, 3), "MOV");
    EXPECT_NE(std::find(bookMoves.begin(), bookMoves.end(), replies[1].substr(3)), bookMoves.end())
        << replies[1];
    EXPECT_TRUE(engine.Thinking().empty());  // no search
}

TEST(EngineThread, TakebacksFenAndStatus) {
    Engine engine;
    engine.Send("new");
    engine.Send("undo");  // nothing to take back: the board unchanged
    EXPECT_EQ(engine.Next(), "UPD" + kStartBoard);
    EXPECT_EQ(engine.Next(), "UPD" + kStartBoard);
    for (const char* move : {"e2e4", "e7e5", "g1f3"}) engine.Send(std::string("usermove ") + move);
    engine.Until("UPD");
    engine.Until("UPD");
    engine.Until("UPD");
    engine.Send("GETFEN");
    EXPECT_EQ(engine.Next(), "FENrnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    engine.Send("remove");
    EXPECT_EQ(engine.Next(), "UPDrnbqkbnrpppp.ppp............p.......P...........PPPP.PPPRNBQKBNR");
    EXPECT_EQ(engine.Next(), "UPDrnbqkbnrpppppppp....................P...........PPPP.PPPRNBQKBNR");
    engine.Send(".");
    const std::string status = engine.Next();
    int numbers[5];
    char tail = 0;
    EXPECT_EQ(std::sscanf(status.c_str(), "stat01:  %d %d %d %d %d%c", &numbers[0], &numbers[1],
                          &numbers[2], &numbers[3], &numbers[4], &tail),
              5)
        << status;

    engine.Send("setfen this is no position");  // refused, still answered
    EXPECT_EQ(engine.Next(), "UPDrnbqkbnrpppppppp....................P...........PPPP.PPPRNBQKBNR");
    engine.Send("clear");
    EXPECT_EQ(engine.Next(), "UPD" + std::string(64, '.'));
}

TEST(EngineThread, QuitWhileIdleGivesOneQit) {
    Engine engine;
    engine.Send("ping 1");
    EXPECT_EQ(engine.Next(), "pong 1");
    engine.Send("QUIT");
    engine.Send("ping 2");  // never read
    EXPECT_EQ(engine.Next(), "QIT");
    engine.Thread().Join();
    EXPECT_TRUE(engine.Thread().Finished());
    EXPECT_TRUE(engine.Quiet(50ms)) << engine.Unexpected();
}

// Answered at once during a search: PING and the status line. The others
// wait for the move and are then carried out in the order they came.
TEST(EngineThread, CommandsDuringASearch) {
    Engine engine;
    engine.Send("setfen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    const std::string before = engine.Next();
    engine.Send("go");
    engine.Send("BOARD");
    engine.Send("GETFEN");
    engine.Send("ping 5");
    engine.Send("undo");
    engine.Send(".");
    EXPECT_EQ(engine.Next(), "pong 5");  // before the move
    EXPECT_EQ(engine.Next().substr(0, 9), "stat01:  ");
    const auto replies = engine.Until("FEN");
    ASSERT_EQ(replies.size(), 5u);
    EXPECT_EQ(replies[0].substr(0, 3), "SAN");
    EXPECT_EQ(replies[1].substr(0, 3), "MOV");
    EXPECT_EQ(replies[2].substr(0, 3), "UPD");
    EXPECT_EQ(replies[3], replies[2]);  // BOARD
    EXPECT_NE(replies[4].find(" b KQkq"), std::string::npos) << replies[4];
    EXPECT_EQ(engine.Next(), before);  // the undo
}

// NEW stops the search, then starts the new game; "?" stops a search that
// has a move to make, which is played at once. (An analysis never ends by
// itself: a reply proves the stop.)
TEST(EngineThread, NewAndMoveNowStopASearch) {
    Engine engine;
    engine.Send("setfen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    EXPECT_EQ(engine.Next().substr(0, 3), "UPD");
    engine.Send("analyze");
    engine.Send("new");
    EXPECT_EQ(engine.Next(), "UPD" + kStartBoard);

    engine.Send("level 0 60 0");  // a minute a move: only "?" can end it soon
    engine.Send("usermove e2e4");
    engine.Until("UPD");
    engine.Send("go");
    engine.Send("?");
    const auto replies = engine.Until("UPD");
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].substr(0, 3), "SAN");
    EXPECT_EQ(replies[1].substr(0, 3), "MOV");
}

TEST(EngineThread, QuitStopsAnAnalysisAndQitIsLast) {
    Engine engine;
    engine.Send("new");
    EXPECT_EQ(engine.Next().substr(0, 3), "UPD");
    engine.Send("analyze");
    engine.Send("ping 9");
    EXPECT_EQ(engine.Next(), "pong 9");
    for (int i = 0; i < 100 && engine.Thinking().empty(); ++i) engine.Quiet(20ms);
    ASSERT_FALSE(engine.Thinking().empty());  // the analysis runs
    engine.Send("quit");
    EXPECT_EQ(engine.Next(), "QIT");
    engine.Thread().Join();
    EXPECT_TRUE(engine.Quiet(50ms)) << engine.Unexpected();
}

// A user move or an undo stops the analysis, is carried out and the analysis
// starts again; EXIT ends it and the engine is idle again.
TEST(EngineThread, AnalysisFollowsTheMovesAndExitEndsIt) {
    Engine engine;
    engine.Send("new");
    engine.Send("analyze");
    engine.Send("usermove e2e4");
    engine.Send("undo");
    engine.Send("exit");
    engine.Send("ping 1");
    const auto replies = engine.Until("pong");
    const std::vector<std::string> expected = {
        "UPD" + kStartBoard, "SANe4",
        "UPDrnbqkbnrpppppppp....................P...........PPPP.PPPRNBQKBNR", "UPD" + kStartBoard,
        "pong 1"};
    EXPECT_EQ(replies, expected);
    engine.Thinking().clear();
    EXPECT_TRUE(engine.Quiet(200ms)) << engine.Unexpected();
    EXPECT_TRUE(engine.Thinking().empty());  // no search runs any more
}

// The predicted reply from the thinking lines of a ponder search, as a move
// of the position `p` (side to move `side`).
std::uint32_t PredictedMove(Engine& engine, TChessPosition& p, int side) {
    std::string san;
    for (int i = 0; san.empty() && i < 200; ++i) {
        for (const std::string& line : engine.Thinking()) {
            const auto open = line.find(" [");
            const auto close = line.find(']', open);
            if (open != std::string::npos && close != std::string::npos && line.find("ELO") == std::string::npos)
                san = line.substr(open + 2, close - open - 2);
        }
        if (san.empty()) engine.Quiet(20ms);
    }
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
    for (int i = 0; i < n; ++i)
        if (MoveSan(p, moves[i]) == san) return moves[i];
    ADD_FAILURE() << "no predicted move: " << san;
    return 0;
}

std::uint32_t OtherMove(TChessPosition& p, int side, std::uint32_t not_this) {
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
    for (int i = 0; i < n; ++i)
        if (!SameMove(moves[i], not_this)) return moves[i];
    return 0;
}

// Sets up the ponder tests' position with pondering on, lets the engine make
// its first move and plays that move on p too.
void StartPonderGame(Engine& engine, TChessPosition& p) {
    const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    bool white = true;
    ASSERT_TRUE(ReadFen(p, fen, white));
    engine.Send("setfen " + fen);
    engine.Send("hard");
    engine.Send("go");
    engine.Until("UPD");
    const auto replies = engine.Until("UPD");
    ASSERT_EQ(replies.size(), 3u);
    ASSERT_EQ(replies[1].substr(0, 3), "MOV");
    MakeMove(p, static_cast<std::uint32_t>(TextToMove(replies[1].substr(3))));
}

// With pondering on, the engine plays the predicted reply quietly and thinks
// on; the player's move is answered as always (SAN, UPD), then the engine's
// move follows. A different move is a miss: taken back, the player's move is
// played and the engine waits for GO.
TEST(EngineThread, PonderHitAndMiss) {
    Engine engine;
    TChessPosition p;
    ASSERT_NO_FATAL_FAILURE(StartPonderGame(engine, p));
    std::vector<std::string> replies;

    engine.Thinking().clear();
    const std::uint32_t predicted = PredictedMove(engine, p, kBlack);
    ASSERT_NE(predicted, 0u);
    const std::string san = MoveSan(p, predicted);
    engine.Send("USERMOVE " + MoveToText(predicted));
    EXPECT_EQ(engine.Next(), "SAN" + san);
    MakeMove(p, predicted);
    EXPECT_EQ(engine.Next(), "UPD" + BoardToString(p));
    replies = engine.Until("UPD");
    ASSERT_EQ(replies.size(), 3u) << replies[0];
    EXPECT_EQ(replies[0].substr(0, 3), "SAN");
    ASSERT_EQ(replies[1].substr(0, 3), "MOV");
    bool hitShown = false;
    for (const std::string& line : engine.Thinking()) hitShown |= line.find("]*") != std::string::npos;
    EXPECT_TRUE(hitShown);
    MakeMove(p, static_cast<std::uint32_t>(TextToMove(replies[1].substr(3))));

    engine.Thinking().clear();
    const std::uint32_t other = OtherMove(p, kBlack, PredictedMove(engine, p, kBlack));
    engine.Send("usermove " + MoveToText(other));
    EXPECT_EQ(engine.Next(), "SAN" + MoveSan(p, other));
    MakeMove(p, other);
    EXPECT_EQ(engine.Next(), "UPD" + BoardToString(p));
    EXPECT_TRUE(engine.Quiet(300ms)) << engine.Unexpected();
    engine.Send("quit");
    EXPECT_EQ(engine.Next(), "QIT");
}

// A command that comes while the engine thinks on after a ponder hit waits
// for the engine's move and is then answered: no new ponder search starts
// in front of it.
TEST(EngineThread, ACommandAfterAPonderHitIsAnsweredAfterTheMove) {
    Engine engine;
    TChessPosition p;
    ASSERT_NO_FATAL_FAILURE(StartPonderGame(engine, p));
    std::vector<std::string> replies;

    engine.Thinking().clear();
    const std::uint32_t predicted = PredictedMove(engine, p, kBlack);
    ASSERT_NE(predicted, 0u);
    engine.Send("usermove " + MoveToText(predicted));
    engine.Send("getfen");
    replies = engine.Until("FEN");
    ASSERT_EQ(replies.size(), 6u) << replies.back();
    EXPECT_EQ(replies[2].substr(0, 3), "SAN");
    ASSERT_EQ(replies[3].substr(0, 3), "MOV");
    MakeMove(p, predicted);
    MakeMove(p, static_cast<std::uint32_t>(TextToMove(replies[3].substr(3))));
    EXPECT_EQ(replies[5], "FEN" + WriteFen(p, false, 2));
    engine.Send("quit");
    EXPECT_EQ(engine.Next(), "QIT");
}

TEST(EngineThread, AThousandPingsAreAnsweredInOrder) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) engine.Send("ping " + std::to_string(i));
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(engine.Next(), "pong " + std::to_string(i));
}

TEST(EngineThread, TheIdleThreadSleeps) {
    Engine engine;
    engine.Send("ping 1");
    ASSERT_EQ(engine.Next(), "pong 1");
    auto cpuMs = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    };
    const double before = cpuMs();
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(cpuMs() - before, 5.0);  // under 1% of a core
}

// ------------------------------------------------------- the console driver --
struct DriverRun {
    int status = -1;
    std::string out;
    std::string err;
};

DriverRun RunDriver(const std::string& args, const std::string& input) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("korvane-chessdriver-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto in = dir / "in.txt";
    const auto out = dir / "out.txt";
    const auto err = dir / "err.txt";
    std::ofstream(in) << input;
    const std::string command = std::string("\"") + KORVANE_CHESSDRIVER + "\" " + args + " < \"" +
                                in.string() + "\" > \"" + out.string() + "\" 2> \"" + err.string() + "\"";
    DriverRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    run.out = slurp(out);
    run.err = slurp(err);
    std::filesystem::remove_all(dir);
    return run;
}

TEST(ChessDriver, PrintsEveryReplyAndQuitsAtTheEndOfInput) {
    const DriverRun run = RunDriver("", "PING 12\nprotover 2\nnonsense\nnew\nusermove e2e4\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "PONG 12\n" + FeatureLine() + "\nUPD" + kStartBoard +
                           "\nSANe4\nUPDrnbqkbnrpppppppp....................P...........PPPP.PPPRNBQKBNR\nQIT\n");
}

TEST(ChessDriver, TimestampsAndAQuitInTheMiddle) {
    const DriverRun run = RunDriver("--timestamps \"" KORVANE_KINGSIDE_DIR "\"", "ping 1\nquit\nping 2\n");
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> replies;
    for (std::string line; std::getline(lines, line);) {
        std::size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        ASSERT_GT(digits, 0u) << line;
        ASSERT_EQ(line[digits], ' ') << line;
        replies.push_back(line.substr(digits + 1));
    }
    EXPECT_EQ(replies, (std::vector<std::string>{"pong 1", "QIT"}));
}

TEST(ChessDriver, AMissingOrDamagedEndgameFileIsAnError) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("korvane-chessdriver-fixture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    DriverRun run = RunDriver("\"" + dir.string() + "\"", "ping 1\n");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Cannot find the file \"Chess.bin\""), std::string::npos) << run.err;

    // A file of the right length that is no table.
    std::ofstream(dir / "Chess.bin", std::ios::binary) << std::string(240000, 'x');
    run = RunDriver("\"" + dir.string() + "\"", "ping 1\n");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Chess.bin"), std::string::npos) << run.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace korvane::chess
