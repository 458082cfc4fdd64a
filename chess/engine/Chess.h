// The engine object behind the engine thread's commands: user moves,
// takebacks, positions, the clock and the time for a move, the skill, the
// resignation rule, game results and the opening book. It owns the board
// list with its search and the book; the thread drives it through these
// operations and gives it two small seams: where replies go and how
// commands are looked at while the engine searches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Book.h"
#include "HashTable.h"
#include "Random.h"
#include "Search.h"

namespace korvane::chess {

// Where the engine's replies go: the reply slot of the engine thread. One
// call per reply ("SAN" + text, "MOV" + move, thinking lines ...).
class TEngineReplyChannel {
public:
    virtual ~TEngineReplyChannel() = default;
    virtual void PostEngineReply(const std::string& reply) = 0;
};

// Whether SetPosition would take this FEN text: the reader accepts it, no
// colour has more than 16 men or two kings, and no pawn stands on the first
// or last rank. (The chess program checks a saved game's position with it.)
bool PositionAcceptable(std::string_view fen);

// The position of a saved game, as the engine can play on from it: what
// PositionAcceptable takes, one king of each colour, and the side not to
// move not in check. A castling right whose king or rook has left its
// square is dropped (the text comes back rewritten; the reader itself drops
// an en-passant square that no pawn can just have passed). nullopt for any
// other text, and for one too short to be a position (the reader would take
// the initial position instead).
std::optional<std::string> PlayableFen(std::string_view fen);

class TChess : public TSearchHost {
public:
    // bookPath: the book file beside the program ("Chess.obk"); a missing
    // file gives an empty book. random draws the book's choices.
    TChess(const std::string& bookPath, korvane::Random& random, THashTable& table = EngineHashTable());
    TChess(const TChess&) = delete;
    TChess& operator=(const TChess&) = delete;

    // ------------------------------------------------------------- seams --
    // Where MakeUserMove's "SAN" reply and the thinking lines go (null:
    // nowhere).
    void SetReplyChannel(TEngineReplyChannel* reply) { reply_ = reply; }
    // The thread's command polling while the engine searches: called by
    // PollEngineInput after the thinking line was posted.
    void SetCommandPoll(TSearchHost* poll) { poll_ = poll; }
    // The time source of AllocateMoveTime and the search (null: the
    // machine's clock).
    void SetClock(TSearchClock* clock);

    // -------------------------------------------------------- operations --
    // Plays a move given in coordinates ("e2e4", "e7e8q") for the side to
    // move; posts "SAN" + its SAN text. False, with nothing changed, for an
    // unreadable or illegal text, a promotion without its piece, or a
    // position the engine does not play in (see CanPlay).
    bool MakeUserMove(std::string_view text);
    // Takes back one half-move played since the position was set up;
    // false when there is none.
    bool TakeBackMove();
    // Legal moves of the side to move, or kMated (-1) / kStalemated (-2).
    int CountLegalMoves();
    // Sets up a position from a FEN text (shorter than 12 characters: the
    // start position). A text the reader refuses, or a position the record
    // cannot hold (more than 16 men of a colour, two kings of a colour, a
    // pawn on the first or last rank) is refused and the previous position
    // stays. An en-passant square that no pawn could have passed is dropped.
    bool SetPosition(std::string_view fen);
    // clockMs less a 1000 ms margin (at least 0); incrementMs negative:
    // unchanged; moves 0: the whole game is one period, negative: unchanged.
    void SetTimeControl(int clockMs, int incrementMs, int moves);
    // ms for the next move.
    int AllocateMoveTime();
    // The engine's move for the side to move: a book move (score 0) or a
    // search. The move is PvMove(0) (0 when there is none).
    int ThinkForMove();
    // The search with the pondering flag, without the book.
    int PonderSearch();
    // An unbounded search without skill, until it is stopped.
    int AnalyzeSearch();
    // True when the book gave a move; it becomes the whole line.
    bool ProbeBook();
    void SetSkill(int n);
    // Negative: 0 (never resign); 1 and 2: 3; at most kMaxResignPawns.
    void SetResignThreshold(int pawns);
    static constexpr int kMaxResignPawns = 1000000;
    void SetHashSize(int megabytes);
    // The resignation text after a search that scored score for the side
    // to move, or empty.
    std::string CheckResign(int score);
    // "1-0 {White mates}" ... or empty while the game goes on.
    std::string GameResultText();
    // Plays the engine's move and replies "SAN", "MOV", "UPD" and, when
    // the game is over, "END" + the result. True when the game goes on.
    bool EmitComputerMove(std::uint32_t move, TEngineReplyChannel& reply);
    // Replies "RES" + the text when the resignation rule fires; true then.
    bool EmitResignation(int score, TEngineReplyChannel& reply);

    // The search's callback: posts the thinking line when asked to and
    // posting is on, then lets the thread look at its commands.
    void PollEngineInput(bool post) override;

    // Does the engine search and move here? Both kings are on the board and
    // the side not to move is not in check.
    bool CanPlay() const;

    // ------------------------------------------------------------ state --
    // The line of the last think: a book move alone, or the search's line.
    std::uint32_t PvMove(int i) const;
    int SideToMove() const { return side_; }
    // WHITE and BLACK: the board is not changed.
    void SetSideToMove(int side) { side_ = side == kBlack ? kBlack : kWhite; }
    int HalfMovesPlayed() const { return boardList_.Index(); }
    const TChessPosition& Position() const { return boardList_.Current(); }
    // 64 characters for "UPD".
    std::string BoardText() const { return BoardToString(boardList_.Current()); }
    // The position's FEN with the full-move number from the half-moves played.
    std::string Fen() const;

    int Clock() const { return clock_; }
    int Increment() const { return increment_; }
    int MovesToGo() const { return movesToGo_; }
    int MovesPerPeriod() const { return movesPerPeriod_; }
    int ResignThreshold() const { return resignThreshold_; }
    int ResignCounter() const { return resignCounter_; }
    int Skill() const { return skill_; }
    int HashSize() const { return hashSize_; }

    const std::string& ExpectedCommand() const { return expectedCommand_; }
    void SetExpectedCommand(std::string command) { expectedCommand_ = std::move(command); }
    bool forceMode = true;
    bool posting = true;
    bool analysisMode = false;
    bool pondering = false;

    TChessBoardList& BoardList() { return boardList_; }
    const TChessBook& Book() const { return book_; }

private:
    bool PlayMove(std::string_view text, TEngineReplyChannel* reply);
    std::int64_t Now() { return clockSource_->NowMs(); }

    korvane::Random& random_;
    TChessBoardList boardList_;
    TChessBook book_;
    TEngineReplyChannel* reply_ = nullptr;
    TSearchHost* poll_ = nullptr;
    TSearchClock* clockSource_;

    int clock_ = 30000;
    int increment_ = 0;
    int movesToGo_ = 0;
    int movesPerPeriod_ = 0;
    int resignThreshold_ = 0;
    int resignCounter_ = 0;
    std::optional<std::int64_t> startTick_;
    int skill_ = 0;
    int hashSize_ = 16;
    std::string expectedCommand_;
    int side_ = kWhite;
    std::uint32_t bookMove_ = 0;   // the book move of the last think, or 0
    bool searched_ = false;        // the last think searched: its line is the search's
};

}  // namespace korvane::chess
