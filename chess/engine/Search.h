// The engine's search: the stack of positions of the game and of the search,
// iterative deepening under a time budget, a principal-variation search at
// the root, an alpha-beta node search (null move, internal iterative
// deepening, killers and history, reductions, extensions, frontier pruning)
// and a capture search with static exchange pruning.
//
// Scores are centipawns for the side to move at each node; a mate found at
// ply p scores 10000 - p for the winner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "HashTable.h"
#include "MoveGen.h"
#include "Position.h"
#include "PositionStack.h"

namespace korvane::chess {

// The engine object as the search sees it. The search calls it after every
// 500 moves played in the main search (post false), on every new best root
// move from the second iteration on (post true: show the thinking line
// first), and again and again after a finished ponder search while the
// search state stays "pondering". From inside the call the engine may set
// the search state and stop the search (TChessBoardList::SetSearchState,
// StopSearch).
class TSearchHost {
public:
    virtual ~TSearchHost() = default;
    virtual void PollEngineInput(bool post) = 0;
};

// Where the search reads the time: milliseconds from any fixed start. The
// search reads it at the start, after every iteration and at every poll.
class TSearchClock {
public:
    virtual ~TSearchClock() = default;
    virtual std::int64_t NowMs() = 0;
};
// The monotonic clock of the machine.
TSearchClock& SystemClock();

// The engine's one transposition table (4 MB at first).
THashTable& EngineHashTable();

// Best lines: row p holds the best line from ply p, ended by 0.
class TPrincipalVar {
public:
    static constexpr int kRows = 35;
    static constexpr int kLengthEntry = 36;

    TPrincipalVar() { Clear(); }
    void Clear();
    // Row 0 := the one move; row 1 emptied.
    void SetMove(std::uint32_t move);
    // Row p := move followed by row p + 1 (p above 33 ignored).
    void Update(int ply, std::uint32_t move);
    // Row p emptied (p of 35 or more ignored).
    void Truncate(int ply);
    int Length() const { return static_cast<int>(rows_[0][kLengthEntry]); }
    std::uint32_t Move(int i) const { return i >= 0 && i < Length() ? rows_[0][i] : 0; }
    // Row 0, ended by 0.
    const std::uint32_t* Line() const { return rows_[0]; }
    const std::uint32_t* Row(int ply) const { return rows_[ply]; }

private:
    std::uint32_t rows_[kRows][37];
};

constexpr int kSearchInfinity = 999999999;
constexpr int kMateScore = 10000;

// Search states.
constexpr int kSearchNormal = 0;
constexpr int kSearchPondering = 1;
constexpr int kSearchPonderMiss = 2;
constexpr int kSearchPonderHit = 3;

class TChessBoardList {
public:
    explicit TChessBoardList(THashTable& table = EngineHashTable());

    // ------------------------------------------------- the position stack --
    // Index 0 is the position set up last; the game's moves push above it,
    // the search pushes and pops above the game's index. The stack grows
    // with the game, so a push always works and pushes and pops pair up.
    bool SetBoardListPosition(std::string_view fen, bool& whiteToMove) {
        if (!stack_.SetBoardListPosition(fen, whiteToMove)) return false;
        rootIndex_ = 0;
        pv_.Clear();
        return true;
    }
    // 0 = the null move.
    void PushPosition(std::uint32_t move) { stack_.PushPosition(move); }
    void PopPosition() { stack_.PopPosition(); }
    // Search rule (gameRule false): one earlier occurrence within the
    // half-move clock's reach; game rule: two, anywhere back to index 0.
    bool IsRepetition(bool gameRule) const { return stack_.IsRepetition(gameRule); }
    int Index() const { return stack_.Index(); }
    TChessPosition& Current() { return stack_.Current(); }
    const TChessPosition& Current() const { return stack_.Current(); }
    const TChessPosition& At(int index) const { return stack_.At(index); }
    TPositionStack& Stack() { return stack_; }

    // ------------------------------------------------------------ linking --
    void SetHost(TSearchHost* host) { host_ = host; }
    void SetClock(TSearchClock* clock) { clock_ = clock != nullptr ? clock : &SystemClock(); }
    THashTable& Table() { return table_; }

    // ------------------------------------------------------------- search --
    // Finds the move for side in the current position. moveTime: ms for
    // this move (negative: no limit); clock: the ms left on the engine's
    // clock; maxDepth 0 (or outside 1..40): 40. Returns the final score;
    // the move is BestMove() (0 when there is no legal move).
    int ThinkIteratively(int moveTime, int clock, bool ponder, int side, int skill, int maxDepth);
    // One iteration at the root: depth index i (iteration depth i + 1).
    int SearchRoot(int depthIndex, int side);
    int SearchNode(int depth, int alpha, int check, bool afterNull, int side, int beta);
    int SearchCaptures(int alpha, int beta, int side);
    // Scores moves[0..count) into scores and brings the best to the front.
    void OrderMoves(std::uint32_t* moves, int* scores, int side, int count);

    std::uint32_t BestMove() const { return pv_.Move(0); }
    const TPrincipalVar& Pv() const { return pv_; }

    // "depth score centiseconds nodes[ [skill ELO]][ [ponder move]*] line"
    std::string ThinkingLine() const;
    // "stat01:  centiseconds nodes depth moves-left root-moves"
    std::string StatusLine() const;

    // ------------------------------------------------ state for the host --
    int SearchState() const { return searchState_; }
    void SetSearchState(int state) { searchState_ = state; }
    void StopSearch() { stop_ = true; }
    bool Stopped() const { return stop_; }
    // Thinking lines give the score from White's side.
    void SetScoreFromWhite(bool on) { scoreFromWhite_ = on; }
    // The predicted move's SAN text while pondering (empty otherwise).
    void SetPonderSan(std::string san) { ponderSan_ = std::move(san); }

    // ------------------------------------------------------- observation --
    std::uint64_t Nodes() const { return nodes_; }
    int IterationDepth() const { return iterationDepth_; }
    int BestScore() const { return bestScore_; }
    int RootMoveCount() const { return rootCount_; }
    std::uint32_t RootMove(int i) const { return rootMoves_[i]; }
    // ms the last search took (while searching: since it began).
    std::int64_t ElapsedMs() const;
    // The easy move of the last search (0 = none).
    std::uint32_t EasyMove() const { return easyMove_; }
    int RootIndex() const { return rootIndex_; }
    std::uint64_t RootNodes(int i) const { return rootNodes_[i]; }
    // Null moves tried since the board list was made.
    std::uint64_t NullMovesTried() const { return nullMoves_; }

private:
    void ClearKillers();
    void Poll();
    int Ply() const { return stack_.Index() - rootIndex_; }

    TPositionStack stack_;
    THashTable& table_;
    TPrincipalVar pv_;
    TSearchHost* host_ = nullptr;
    TSearchClock* clock_;

    int searchState_ = kSearchNormal;
    bool stop_ = false;
    std::uint64_t nodes_ = 0;
    std::uint64_t nullMoves_ = 0;
    int pollCount_ = 0;

    int rootCount_ = 0;
    int rootNumber_ = 0;   // 1-based number of the root move being searched
    int iterationDepth_ = 0;
    int bestScore_ = 0;
    bool rootInCheck_ = false;
    std::uint32_t rootMoves_[kMaxMoves] = {};
    std::uint64_t rootNodes_[kMaxMoves] = {};
    std::uint32_t easyMove_ = 0;

    std::int64_t startMs_ = 0;
    std::int64_t deadlineMs_ = 0;
    std::int64_t tookMs_ = 0;
    bool searching_ = false;

    int side_ = kWhite;
    int skill_ = 0;
    bool scoreFromWhite_ = false;
    int rootIndex_ = 0;
    int maxPly_ = 0;
    std::string ponderSan_;

    static constexpr int kKillerPlies = 64;
    std::uint32_t mateKiller_[kKillerPlies + 1] = {};
    std::uint32_t quietKiller_[kKillerPlies + 1] = {};
};

}  // namespace korvane::chess
