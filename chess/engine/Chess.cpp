/*
 * Runs one game for the engine: it keeps the side to move beside the board list, checks and plays
 * moves, sets the time for a search and judges the result. User and computer moves both pass
 * through PlayMove, which pushes the position and flips side_; TakeBackMove undoes both together.
 * A think first clears bookMove_ and searched_, then sets at most one of them, and PvMove uses
 * these to tell where its answer comes from. Results reach the reply channel as text with a
 * three-letter prefix.
 */
#include "Chess.h"

#include <algorithm>
#include <cmath>

#include "MoveGen.h"
#include "Notation.h"

namespace korvane::chess {

namespace {

// The cast matters where char is signed: bytes from 0x80 up would be negative, compare below a
// blank and be trimmed too.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// Could a pawn have just passed over the en-passant square with a double
// step, with an enemy pawn beside it? Otherwise the square is dropped.
bool EnPassantPossible(const TChessPosition& p, int side) {
    const int ep = p.enPassant;
    if (ep < 0 || ep > 119 || !OnBoard(ep)) return false;
    const bool white = side == kWhite;
    // With White to move and the square on f6 (0x55), the black pawn must stand on f5 (0x45), f7
    // (0x65) must be empty, and a white pawn must be on e5 or g5.
    if (RankOf(ep) != (white ? 5 : 2)) return false;
    const int arrival = white ? ep - 16 : ep + 16;
    const int origin = white ? ep + 16 : ep - 16;
    const std::uint8_t passer = white ? kBlackPawn : kWhitePawn;
    const std::uint8_t taker = white ? kWhitePawn : kBlackPawn;
    if (p.At(ep) != kEmpty || p.At(origin) != kEmpty || p.At(arrival) != passer) return false;
    return p.At(arrival - 1) == taker || p.At(arrival + 1) == taker;
}

}  // namespace

TChess::TChess(const std::string& bookPath, korvane::Random& random, THashTable& table)
    : random_(random), boardList_(table), clockSource_(&SystemClock()) {
    book_.LoadOpeningBook(bookPath);
    boardList_.SetHost(this);
    boardList_.SetScoreFromWhite(true);
}

void TChess::SetClock(TSearchClock* clock) {
    clockSource_ = clock != nullptr ? clock : &SystemClock();
    boardList_.SetClock(clockSource_);
}

bool TChess::CanPlay() const {
    const TChessPosition& p = boardList_.Current();
    if (p.At(p.king[kWhite]) != kWhiteKing || p.At(p.king[kBlack]) != kBlackKing) return false;
    // The side that has just moved may not be in check, as its king could be captured now.
    return InCheck(p, side_ ^ 1) == 0;
}

bool TChess::PlayMove(std::string_view text, TEngineReplyChannel* reply) {
    if (!CanPlay()) return false;
    const std::int32_t move = TextToMove(Trim(text));
    if (move < 0) return false;
    std::uint32_t legal = 0;
    if (!IsLegalMove(boardList_.Current(), static_cast<std::uint32_t>(move), side_, &legal)) return false;
    // The SAN text needs the position before the move, so it is posted ahead of PushPosition.
    if (reply != nullptr) reply->PostEngineReply("SAN" + MoveSan(boardList_.Current(), legal));
    boardList_.PushPosition(legal);
    side_ ^= 1;
    return true;
}

bool TChess::MakeUserMove(std::string_view text) { return PlayMove(text, reply_); }

bool TChess::TakeBackMove() {
    if (boardList_.Index() == 0) return false;
    boardList_.PopPosition();
    side_ ^= 1;
    return true;
}

int TChess::CountLegalMoves() { return chess::CountLegalMoves(boardList_.Current(), side_); }

bool PositionAcceptable(std::string_view fen) {
    TChessPosition probe;
    bool white = true;
    return ReadFen(probe, fen, white) && PositionProblem(probe).empty();
}

std::optional<std::string> PlayableFen(std::string_view fen) {
    TChessPosition p;
    bool white = true;
    // The order counts: PositionProblem looks at p only once ReadFen has filled it.
    if (fen.size() < 12 || !ReadFen(p, fen, white) || !PositionProblem(p).empty()) return std::nullopt;
    int kings[2] = {0, 0};
    for (int q = 0; q < 64; ++q) {
        const std::uint8_t man = p.At(ToSquare(q));
        if (man != kEmpty && KindOf(man) == kKing) ++kings[IsWhiteMan(man) ? kWhite : kBlack];
    }
    if (kings[kWhite] != 1 || kings[kBlack] != 1) return std::nullopt;
    if (InCheck(p, white ? kBlack : kWhite)) return std::nullopt;

    constexpr int e1 = 4, a1 = 0, h1 = 7, e8 = 0x74, a8 = 0x70, h8 = 0x77;
    const struct {
        std::uint32_t right;
        int king, rook;
        std::uint8_t kingMan, rookMan;
    } rights[] = {{kWhiteKingSide, e1, h1, kWhiteKing, kWhiteRook},
                  {kWhiteQueenSide, e1, a1, kWhiteKing, kWhiteRook},
                  {kBlackKingSide, e8, h8, kBlackKing, kBlackRook},
                  {kBlackQueenSide, e8, a8, kBlackKing, kBlackRook}};
    const std::uint32_t castling = p.castling;
    // A castling right survives only with king and rook on their home squares: without a rook on
    // h1 White loses the king side right and keeps the other. If nothing is dropped, the caller's
    // text is returned unchanged.
    for (const auto& r : rights)
        if ((p.castling & r.right) && (p.At(r.king) != r.kingMan || p.At(r.rook) != r.rookMan))
            p.castling &= ~r.right;
    if (p.castling == castling) return std::string(fen);
    // The clocks are not read back, so the text is written anew.
    return WriteFen(p, white, 1);
}

bool TChess::SetPosition(std::string_view fen) {
    bool white = true;
    // Tested on a separate position first, so a refused text leaves the current game untouched.
    if (!PositionAcceptable(fen)) return false;
    if (!boardList_.SetBoardListPosition(fen, white)) return false;
    side_ = white ? kWhite : kBlack;
    TChessPosition& p = boardList_.Current();
    if (p.enPassant != kNoSquare && !EnPassantPossible(p, side_)) p.enPassant = kNoSquare;
    bookMove_ = 0;
    return true;
}

void TChess::SetTimeControl(int clockMs, int incrementMs, int moves) {
    startTick_ = Now();
    movesToGo_ = -1;
    // One second is held back: 60000 ms become 59000, and anything under a second becomes 0. The
    // 64-bit subtraction cannot overflow for very negative input. A negative increment or move
    // count keeps the earlier setting.
    clock_ = static_cast<int>(std::max<std::int64_t>(std::int64_t{clockMs} - 1000, 0));
    if (incrementMs >= 0) increment_ = incrementMs;
    if (moves == 0) movesPerPeriod_ = -1;
    else if (moves > 0) movesPerPeriod_ = moves;
}

int TChess::AllocateMoveTime() {
    std::int64_t e = startTick_ ? Now() - *startTick_ : 0;
    // An elapsed time that is negative or above an hour is taken as a wrong reading and counted as
    // none.
    if (e < 0 || e > 3600000) e = 0;
    const std::int64_t r = std::max<std::int64_t>(clock_ - e, 0);
    const int m = HalfMovesPlayed() / 2;
    // With 40 moves per period and 20 half-moves played, m is 10 and k is 30, so the move gets
    // 1/31 of the time left. At m = 40 the remainder is 0 and a new period of 40 starts.
    int k = movesPerPeriod_;
    if (k <= 0) k = movesToGo_;
    else k -= m % k;
    if (k > 0) return static_cast<int>(r / (k + 1));
    // Without a move count, 300000 ms left at m = 10 give d = 51 and a share of 5882 ms; an
    // increment of 2000 adds 1820, making 7702. From m = 25 on, or below 15 seconds, d is 36. The
    // result never exceeds a third of the time left.
    int d = 61 - m;
    if (d < 36 || r < 15000) d = 36;
    const std::int64_t withIncrement = std::llround(increment_ * 0.91) + r / d;
    return static_cast<int>(std::min(r / 3, withIncrement));
}

bool TChess::ProbeBook() {
    const std::uint32_t move = book_.ChooseBookMove(boardList_.Current(), HalfMovesPlayed(), side_, skill_, random_);
    if (move == 0) return false;
    bookMove_ = move;
    return true;
}

int TChess::ThinkForMove() {
    bookMove_ = 0;
    searched_ = false;
    if (!CanPlay()) return 0;
    // A book move also returns 0, as an unplayable position does; PvMove(0) tells them apart.
    if (ProbeBook()) return 0;
    searched_ = true;
    return boardList_.ThinkIteratively(AllocateMoveTime(), clock_, false, side_, skill_, 0);
}

int TChess::PonderSearch() {
    bookMove_ = 0;
    searched_ = false;
    if (!CanPlay()) return 0;
    searched_ = true;
    return boardList_.ThinkIteratively(AllocateMoveTime(), clock_, true, side_, skill_, 0);
}

int TChess::AnalyzeSearch() {
    bookMove_ = 0;
    searched_ = false;
    if (!CanPlay()) return 0;
    searched_ = true;
    // Analysis passes -1 as its time and skill 0, whatever skill is set, and does not consult the
    // book.
    return boardList_.ThinkIteratively(-1, clock_, false, side_, 0, 0);
}

std::uint32_t TChess::PvMove(int i) const {
    if (bookMove_ != 0) return i == 0 ? bookMove_ : 0;
    // The test of searched_ keeps a line left by an earlier search from being given out after a
    // think that did not search.
    return searched_ ? boardList_.Pv().Move(i) : 0;
}

void TChess::SetSkill(int n) { skill_ = n >= 600 && n <= 2300 ? n : 0; }

void TChess::SetResignThreshold(int pawns) {
    if (pawns < 0) pawns = 0;
    if (pawns == 1 || pawns == 2) pawns = 3;
    // Far beyond any score already: more would overflow the centipawns.
    if (pawns > kMaxResignPawns) pawns = kMaxResignPawns;
    resignThreshold_ = pawns * 100;
}

void TChess::SetHashSize(int megabytes) {
    hashSize_ = megabytes;
    boardList_.Table().SetHashSize(megabytes);
}

std::string TChess::CheckResign(int score) {
    if (resignThreshold_ > 0 && score <= -resignThreshold_) {
        // A finished game is not resigned, nor does skill 600 to 1299 ever resign.
        if (!GameResultText().empty() || (skill_ >= 600 && skill_ <= 1299)) {
            resignCounter_ = 0;
            return {};
        }
        // Three bad scores in a row are needed; a better one in between sets the counter back to
        // zero.
        if (++resignCounter_ < 3) return {};
        resignCounter_ = 0;
        return side_ == kBlack ? "1-0 {Black resigns}" : "0-1 {White resigns}";
    }
    resignCounter_ = 0;
    return {};
}

std::string TChess::GameResultText() {
    const int moves = CountLegalMoves();
    if (moves == kStalemated) return "1/2-1/2 {Stalemate}";
    if (moves == kMated) return side_ == kBlack ? "1-0 {White mates}" : "0-1 {Black mates}";
    if (boardList_.IsRepetition(true)) return "1/2-1/2 {Triple repetition}";
    const TChessPosition& p = boardList_.Current();
    const int material = p.material[kWhite] + p.material[kBlack];
    // The sum covers both sides, so this means bare kings or a single knight or bishop on the
    // board; one minor man on each side does not count as a draw here.
    if (material == 0 || material == kManValue[kKnight] || material == kManValue[kBishop])
        return "1/2-1/2 {Insufficient material}";
    // 100 half-moves are 50 by each side. Mate is tested earlier, so a mating move that reaches
    // 100 still wins.
    if (p.halfMoveClock >= 100) return "1/2-1/2 {50 Moves rule}";
    return {};
}

bool TChess::EmitComputerMove(std::uint32_t move, TEngineReplyChannel& reply) {
    const std::string text = MoveToText(move);
    // PlayMove posts the SAN reply first; MOV, UPD and perhaps END follow. It also flips side_, so
    // the result below is judged for the opponent. False means either a refused move or a finished
    // game.
    if (!PlayMove(text, &reply)) return false;
    reply.PostEngineReply("MOV" + text);
    reply.PostEngineReply("UPD" + BoardText());
    const std::string result = GameResultText();
    if (result.empty()) return true;
    reply.PostEngineReply("END" + result);
    return false;
}

bool TChess::EmitResignation(int score, TEngineReplyChannel& reply) {
    const std::string text = CheckResign(score);
    if (text.empty()) return false;
    reply.PostEngineReply("RES" + text);
    return true;
}

void TChess::PollEngineInput(bool post) {
    if (post && posting && reply_ != nullptr) reply_->PostEngineReply(boardList_.ThinkingLine());
    if (poll_ != nullptr) {
        poll_->PollEngineInput(post);
    } else if (boardList_.SearchState() == kSearchPondering) {
        // Nobody can bring a ponder hit or miss: search on as for a move.
        boardList_.SetSearchState(kSearchNormal);
    }
}

std::string TChess::Fen() const {
    // Half-moves 0 and 1 give move number 1, 2 and 3 give 2.
    return WriteFen(boardList_.Current(), side_ == kWhite, HalfMovesPlayed() / 2 + 1);
}

}  // namespace korvane::chess
