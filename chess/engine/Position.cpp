/*
 * Sets up, changes and prints chess positions on a 0x88 board, where a square is 16 x rank + file.
 * Keys, material, signatures, king squares, men lists and line counts are all derived from the men
 * on the board. RecomputeDerived builds them from scratch for ReadFen and MirrorPosition, while
 * MakeMove updates them step by step, so a new derived field needs handling in both. MakeMove
 * keeps nothing for taking a move back: whoever needs the old position copies it first. Whose turn
 * it is travels separately, as an argument of ReadFen and WriteFen.
 */
#include "Position.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvane::chess {

const char* const kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

namespace {

constexpr std::uint8_t kManCodes[2][8] = {
    {0, 0, kWhiteKing, kWhitePawn, kWhiteKnight, kWhiteBishop, kWhiteRook, kWhiteQueen},
    {0, 0, kBlackKing, kBlackPawn, kBlackKnight, kBlackBishop, kBlackRook, kBlackQueen},
};

// Trade classes: knights and bishops, rooks, queens; 0 = never an even trade.
constexpr int kTradeClass[8] = {0, 0, 0, 0, 1, 1, 2, 3};

// Holds the rights that survive when a square is left or entered: each corner clears one, other
// squares keep all. Applying it to both ends of a move covers a rook that moves away and one that
// is captured.
struct CastleMaskTable {
    std::uint32_t mask[128];
    constexpr CastleMaskTable() : mask() {
        for (auto& m : mask) m = ~0u;
        mask[0x07] = ~kWhiteKingSide;
        mask[0x00] = ~kWhiteQueenSide;
        mask[0x77] = ~kBlackKingSide;
        mask[0x70] = ~kBlackQueenSide;
    }
};
constexpr CastleMaskTable kCastleMask;

// Index of sq in the 16 bytes of list, or -1. The vector form sets one mask bit per equal byte, so
// a match in byte 5 gives mask 32 with 5 trailing zeros. Both forms return the first match.
inline int FindSlot(const std::uint8_t* list, int sq) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(list));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(sq))));
    return mask ? __builtin_ctz(static_cast<unsigned>(mask)) : -1;
#else
    for (int i = 0; i < 16; ++i)
        if (list[i] == sq) return i;
    return -1;
#endif
}

// Xor undoes itself, so the same call puts a man into the keys and takes him out. He must be taken
// out with the code and square he was entered with, or the keys no longer fit the board.
inline void ToggleKeys(TChessPosition& p, int sq, std::uint8_t man) {
    const int i = 16 * ToPlain(sq) + (man & 15);
    p.key[0] ^= kKeyTable[i];
    p.key[1] ^= kKeyTable[i + 2];
    if (KindOf(man) == kPawn) {
        p.pawnKey[0] ^= kKeyTable[i];
        p.pawnKey[1] ^= kKeyTable[i + 2];
    }
}

// Counts rooks and queens in four bits per file and per rank. A rook on d1 adds 1 << 12 to the
// file word and 1 to the rank word. A line has eight squares, so a field cannot overflow.
inline void AddLines(TChessPosition& p, int side, int sq) {
    p.lines[side][0] += 1u << (4 * FileOf(sq));
    p.lines[side][1] += 1u << (4 * RankOf(sq));
}
// Call this only for a man that was added, or the subtraction borrows from the next field.
inline void RemoveLines(TChessPosition& p, int side, int sq) {
    p.lines[side][0] -= 1u << (4 * FileOf(sq));
    p.lines[side][1] -= 1u << (4 * RankOf(sq));
}

void ClearRecord(TChessPosition& p) {
    std::memset(static_cast<void*>(&p), 0, sizeof p);
    p.enPassant = kNoSquare;
    p.evenTrade = kNoSquare;
    // Every byte starts as off the board and the 64 squares are then opened, so a look past a side
    // edge finds kOffBoard.
    std::memset(p.board, kOffBoard, sizeof p.board);
    for (int q = 0; q < 64; ++q) p.At(ToSquare(q)) = kEmpty;
}

int ManFromLetter(char c) {
    switch (c) {
        case 'K': return kWhiteKing;
        case 'Q': return kWhiteQueen;
        case 'R': return kWhiteRook;
        case 'B': return kWhiteBishop;
        case 'N': return kWhiteKnight;
        case 'P': return kWhitePawn;
        case 'k': return kBlackKing;
        case 'q': return kBlackQueen;
        case 'r': return kBlackRook;
        case 'b': return kBlackBishop;
        case 'n': return kBlackKnight;
        case 'p': return kBlackPawn;
        default: return -1;
    }
}

char LetterOf(std::uint8_t man) {
    static const char kLetters[] = "..KPNBRQ";
    if (man == kEmpty || man == kOffBoard) return '.';
    const char c = kLetters[KindOf(man)];
    return IsWhiteMan(man) ? c : static_cast<char>(c - 'A' + 'a');
}

}  // namespace

std::uint8_t ManCode(int side, int kind) { return kManCodes[side & 1][kind & 7]; }

// Plays a move without testing it. The side is taken from the man on the from-square, so that
// square must hold one. The captured man leaves the keys before his byte is overwritten, and the
// mover is entered last, as a promotion may have changed him.
void MakeMove(TChessPosition& p, std::uint32_t move) {
    if (move == 0) {
        p.enPassant = kNoSquare;
        p.evenTrade = kNoSquare;
        p.halfMoveClock = 0;
        p.lastMove = 0;
        return;
    }
    const int from = MoveFrom(move);
    const int to = MoveTo(move);
    std::uint8_t* b = p.Squares();
    const std::uint8_t man = b[from];
    const int side = IsWhiteMan(man) ? kWhite : kBlack;
    const int enemy = side ^ 1;
    const int kind = KindOf(man);

    // This can be cleared first, since en passant is recognised below by a pawn's diagonal step to
    // an empty square.
    p.enPassant = kNoSquare;
    p.evenTrade = kNoSquare;
    p.lastMove = move;
    p.halfMoveClock++;

    if (kind != kKing) {
        const int slot = FindSlot(p.men[side], from);
        if (slot >= 0) p.men[side][slot] = static_cast<std::uint8_t>(to);
    }

    const std::uint8_t victim = b[to];
    if (victim != kEmpty) {
        const int vk = KindOf(victim);
        p.halfMoveClock = 0;
        ToggleKeys(p, to, victim);
        // Knight and bishop share a class, so a bishop taking a knight marks the square, while
        // pawn takes pawn, class 0, does not.
        if (kTradeClass[kind] != 0 && kTradeClass[kind] == kTradeClass[vk]) p.evenTrade = to;
        const int slot = FindSlot(p.men[enemy], to);
        // The slot is marked, not closed up, so the other men keep their places in the list.
        if (slot >= 0) p.men[enemy][slot] = kSlotCaptured;
        p.material[enemy] -= kManValue[vk];
        p.signature[enemy] -= kSignatureOf[vk];
        if (vk >= kRook) RemoveLines(p, enemy, to);
    }

    ToggleKeys(p, from, man);
    b[from] = kEmpty;

    std::uint8_t placed = man;
    switch (kind) {
        case kKing: {
            p.king[side] = to;
            p.castling &= side == kWhite ? ~(kWhiteKingSide | kWhiteQueenSide)
                                         : ~(kBlackKingSide | kBlackQueenSide);
            const int home = side == kWhite ? 0x04 : 0x74;
            if (from == home && (to == home + 2 || to == home - 2)) {
                // From e1 to g1, 0x04 to 0x06, the rook goes from 0x07 to 0x05. To c1, 0x02, it
                // goes from 0x00 to 0x03.
                const int rookFrom = to > from ? home + 3 : home - 4;
                const int rookTo = to > from ? home + 1 : home - 1;
                const std::uint8_t rook = ManCode(side, kRook);
                if (b[rookFrom] == rook && b[rookTo] == kEmpty) {
                    const int slot = FindSlot(p.men[side], rookFrom);
                    if (slot >= 0) p.men[side][slot] = static_cast<std::uint8_t>(rookTo);
                    ToggleKeys(p, rookFrom, rook);
                    ToggleKeys(p, rookTo, rook);
                    b[rookFrom] = kEmpty;
                    b[rookTo] = rook;
                    RemoveLines(p, side, rookFrom);
                    AddLines(p, side, rookTo);
                }
                p.halfMoveClock = 0;
            }
            break;
        }
        case kPawn: {
            p.halfMoveClock = 0;
            const int diff = to - from;
            if (diff == 32 || diff == -32) {
                const std::uint8_t enemyPawn = ManCode(enemy, kPawn);
                // The square is recorded only when an enemy pawn stands beside the target. For e2
                // to e4 it is (0x14 + 0x34) / 2 = 0x24, e3.
                if (b[to - 1] == enemyPawn || b[to + 1] == enemyPawn) p.enPassant = (from + to) / 2;
            } else if ((diff & 1) != 0 && victim == kEmpty) {
                // An odd difference is a diagonal step, and to an empty square that means en
                // passant. The pawn taken stands one rank behind the target: e5 to d6 ends on
                // 0x53, and 0x53 - 16 = 0x43 is d5.
                const int taken = side == kWhite ? to - 16 : to + 16;
                const std::uint8_t pawn = b[taken];
                if (pawn == ManCode(enemy, kPawn)) {
                    ToggleKeys(p, taken, pawn);
                    b[taken] = kEmpty;
                    const int slot = FindSlot(p.men[enemy], taken);
                    if (slot >= 0) p.men[enemy][slot] = kSlotCaptured;
                    p.material[enemy] -= kManValue[kPawn];
                    p.signature[enemy] -= kSignatureOf[kPawn];
                }
            }
            if (move & kMovePromotion) {
                const int pk = PromotionKind(move);
                // The men list needs no change, as it holds squares and not kinds. The pawn was
                // not in the line counts, so a new rook or queen is only added.
                placed = ManCode(side, pk);
                p.material[side] += kManValue[pk] - kManValue[kPawn];
                p.signature[side] += kSignatureOf[pk] - kSignatureOf[kPawn];
                if (pk >= kRook) AddLines(p, side, to);
            }
            break;
        }
        case kRook:
        case kQueen:
            RemoveLines(p, side, from);
            AddLines(p, side, to);
            break;
        default:
            break;
    }

    b[to] = placed;
    ToggleKeys(p, to, placed);
    // A rook on a1 taking one on a8 clears both queen-side rights, one through each mask.
    if (p.castling != 0) p.castling &= kCastleMask.mask[from] & kCastleMask.mask[to];
}

// Reads only the board bytes. Castling rights, en passant, the clock and the last move are not
// touched.
void RecomputeDerived(TChessPosition& p) {
    p.key[0] = p.key[1] = 0;
    p.pawnKey[0] = p.pawnKey[1] = 0;
    p.king[0] = p.king[1] = kNoKing;
    for (int s = 0; s < 2; ++s) {
        p.material[s] = 0;
        p.signature[s] = 0;
        p.lines[s][0] = p.lines[s][1] = 0;
        std::memset(p.men[s], kSlotEnd, sizeof p.men[s]);
    }
    int count[2] = {0, 0};
    auto add = [&](int sq) {
        const std::uint8_t man = p.At(sq);
        if (man == kEmpty) return;
        const int side = IsWhiteMan(man) ? kWhite : kBlack;
        const int kind = KindOf(man);
        ToggleKeys(p, sq, man);
        p.material[side] += kManValue[kind];
        p.signature[side] += kSignatureOf[kind];
        if (kind >= kRook) AddLines(p, side, sq);
        if (kind == kKing) {
            p.king[side] = sq;
        } else if (count[side] < 16) {
            // The king has his own field and takes no slot, which is why MakeMove skips the list
            // for king moves.
            p.men[side][count[side]++] = static_cast<std::uint8_t>(sq);
        }
    };
    // White's list from a1 upward, Black's from h8 downward.
    for (int q = 0; q < 64; ++q)
        if (IsWhiteMan(p.At(ToSquare(q)))) add(ToSquare(q));
    for (int q = 63; q >= 0; --q)
        if (IsBlackMan(p.At(ToSquare(q)))) add(ToSquare(q));
}

// Builds into a local record, so out and whiteToMove keep their values when false is returned. A
// text under 12 characters stands for the starting position.
bool ReadFen(TChessPosition& out, std::string_view text, bool& whiteToMove) {
    if (text.size() < 12) text = kStartFen;
    TChessPosition p;
    ClearRecord(p);

    std::size_t i = 0;
    int q = 56;  // plain square, starting at a8
    for (; i < text.size() && text[i] != ' '; ++i) {
        const char c = text[i];
        const int man = ManFromLetter(c);
        if (man >= 0) {
            if (q < 0 || q > 63) break;
            p.At(ToSquare(q)) = static_cast<std::uint8_t>(man);
            ++q;
        } else if (c >= '1' && c <= '8') {
            q += c - '0';
        } else if (c == '/') {
            // A finished rank leaves q one rank too high, so the slash goes back two ranks: after
            // h8 it is 64, and 64 - 16 = 48 is a7.
            q -= 16;
        }
        if (q < 0 || q > 64) break;  // left the board
    }
    i = text.find(' ', i);
    if (i == std::string_view::npos) return false;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || (text[i] != 'w' && text[i] != 'b')) return false;
    const bool white = text[i] == 'w';
    ++i;

    // Gives an empty field at the end of the text, so missing castling and en passant fields mean
    // none.
    auto nextField = [&]() -> std::string_view {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        return text.substr(start, i - start);
    };
    for (char c : nextField()) {
        if (c == 'K') p.castling |= kWhiteKingSide;
        else if (c == 'Q') p.castling |= kWhiteQueenSide;
        else if (c == 'k') p.castling |= kBlackKingSide;
        else if (c == 'q') p.castling |= kBlackQueenSide;
        else break;
    }
    const std::string_view epField = nextField();
    const int ep = epField.size() >= 2 ? TextToSquare(epField.substr(0, 2)) : -1;
    if (ep >= 0) {
        // Only a square a pawn of the side that just moved can have passed:
        // on the right rank, empty, with that pawn in front of it and its
        // starting square empty. Anything else is ignored.
        const int ahead = white ? -16 : 16;
        const std::uint8_t pawn = white ? kBlackPawn : kWhitePawn;
        // With White to move and e6 (0x54) given, e7 (0x64) must be empty and e5 (0x44) must hold
        // a Black pawn.
        if (RankOf(ep) == (white ? 5 : 2) && p.At(ep) == kEmpty && p.At(ep - ahead) == kEmpty &&
            p.At(ep + ahead) == pawn)
            p.enPassant = ep;
    }

    RecomputeDerived(p);
    out = p;
    whiteToMove = white;
    return true;
}

// Returns the first problem found, or an empty text. The king counts among the 16 men, and a side
// without a king is not reported.
std::string PositionProblem(const TChessPosition& p) {
    int men[2] = {0, 0}, kings[2] = {0, 0};
    for (int q = 0; q < 64; ++q) {
        const std::uint8_t man = p.At(ToSquare(q));
        if (man == kEmpty) continue;
        const int side = IsWhiteMan(man) ? kWhite : kBlack;
        ++men[side];
        if (KindOf(man) == kKing) ++kings[side];
        if (KindOf(man) == kPawn && (q < 8 || q >= 56)) return "a pawn on the first or last rank";
    }
    for (int side = 0; side < 2; ++side) {
        const std::string name = side == kWhite ? "White" : "Black";
        if (kings[side] > 1) return name + " has more than one king";
        if (men[side] > 16) return name + " has more than 16 men";
    }
    return {};
}

TChessPosition StartPosition() {
    TChessPosition p;
    bool white = true;
    ReadFen(p, kStartFen, white);
    return p;
}

// Writes one letter per square from a8 to h1, the order WriteFen relies on when it takes its rank
// 0 as the eighth rank.
std::string BoardToString(const TChessPosition& p) {
    std::string s;
    s.reserve(64);
    for (int rank = 7; rank >= 0; --rank)
        for (int file = 0; file < 8; ++file) s += LetterOf(p.At(16 * rank + file));
    return s;
}

std::string WriteFen(const TChessPosition& p, bool whiteToMove, int fullMoveNumber) {
    const std::string board = BoardToString(p);
    std::string fen;
    for (int rank = 0; rank < 8; ++rank) {
        int run = 0;
        for (int file = 0; file < 8; ++file) {
            const char c = board[8 * rank + file];
            if (c == '.') {
                ++run;
                continue;
            }
            if (run) fen += static_cast<char>('0' + run);
            run = 0;
            fen += c;
        }
        if (run) fen += static_cast<char>('0' + run);
        if (rank < 7) fen += '/';
    }
    fen += whiteToMove ? " w " : " b ";
    if (p.castling & kWhiteKingSide) fen += 'K';
    if (p.castling & kWhiteQueenSide) fen += 'Q';
    if (p.castling & kBlackKingSide) fen += 'k';
    if (p.castling & kBlackQueenSide) fen += 'q';
    if ((p.castling & (kWhiteKingSide | kWhiteQueenSide | kBlackKingSide | kBlackQueenSide)) == 0) fen += '-';
    fen += ' ';
    fen += p.enPassant == kNoSquare ? std::string("-") : SquareToText(p.enPassant);
    fen += ' ' + std::to_string(p.halfMoveClock) + ' ' + std::to_string(fullMoveNumber);
    return fen;
}

void MirrorPosition(TChessPosition& p) {
    std::uint8_t squares[128];
    for (int sq = 0; sq < 128; ++sq) squares[sq] = OnBoard(sq) ? p.At(sq) : kOffBoard;
    for (int sq = 0; sq < 128; ++sq) {
        if (!OnBoard(sq)) continue;
        // Xor with 0x70 flips the rank: e2, 0x14, takes the man from e7, 0x64, in the other
        // colour. Reading from the copy matters, as e7 is itself rewritten later in the loop.
        const std::uint8_t man = squares[sq ^ 0x70];
        p.At(sq) = man == kEmpty ? kEmpty : ManCode(IsWhiteMan(man) ? kBlack : kWhite, KindOf(man));
    }
    const std::uint32_t c = p.castling;
    p.castling = ((c & 3u) << 4) | ((c >> 4) & 3u);
    if (p.enPassant != kNoSquare) p.enPassant ^= 0x70;
    if (p.evenTrade != kNoSquare) p.evenTrade ^= 0x70;
    RecomputeDerived(p);
}

std::string SquareToText(int sq) {
    if (sq < 0 || sq > 119 || !OnBoard(sq)) return {};
    return {static_cast<char>('a' + FileOf(sq)), static_cast<char>('1' + RankOf(sq))};
}

int TextToSquare(std::string_view text) {
    if (text.size() != 2) return -1;
    const int file = text[0] - 'a';
    const int rank = text[1] - '1';
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return -1;
    return 16 * rank + file;
}

std::string MoveToText(std::uint32_t move) {
    std::string s = SquareToText(MoveFrom(move)) + SquareToText(MoveTo(move));
    if (move & kMovePromotion) s += "nbrq"[(move >> kPromotionShift) & 3];
    return s;
}

// The result is signed so that -1 can report unreadable squares. The word carries squares and
// promotion only; IsLegalMove can supply the generated move with its other flags. An unknown fifth
// character is ignored.
std::int32_t TextToMove(std::string_view text) {
    if (text.size() < 4) return -1;
    const int from = TextToSquare(text.substr(0, 2));
    const int to = TextToSquare(text.substr(2, 2));
    if (from < 0 || to < 0) return -1;
    std::uint32_t move = MoveWord(from, to);
    if (text.size() >= 5) {
        switch (text[4]) {
            case 'n': case 'N': move |= PromotionFlags(kKnight); break;
            case 'b': case 'B': move |= PromotionFlags(kBishop); break;
            case 'r': case 'R': move |= PromotionFlags(kRook); break;
            case 'q': case 'Q': move |= PromotionFlags(kQueen); break;
            default: break;
        }
    }
    return static_cast<std::int32_t>(move);
}

// Counts king steps between two plain squares: a1 (0) to h3 (23) is max(7, 2) = 7.
int SquareDistance(int q1, int q2) {
    return std::max(std::abs((q1 & 7) - (q2 & 7)), std::abs((q1 >> 3) - (q2 >> 3)));
}

// Mirrors the reference square into the triangle a1, d1, d4 and moves the other three squares by
// the same mirrors, so their relation to it holds. The diagonal step comes last because it needs
// file and rank already within 0..3. f7, square 53, becomes 13 and then 10, c2.
void NormaliseForSymmetry(int& reference, int& a, int& b, int& c) {
    if ((reference >> 3) >= 4) {
        reference = MirrorRank(reference); a = MirrorRank(a); b = MirrorRank(b); c = MirrorRank(c);
    }
    if ((reference & 7) >= 4) {
        reference = MirrorFile(reference); a = MirrorFile(a); b = MirrorFile(b); c = MirrorFile(c);
    }
    if ((reference & 7) < (reference >> 3)) {
        reference = MirrorDiagonal(reference); a = MirrorDiagonal(a); b = MirrorDiagonal(b); c = MirrorDiagonal(c);
    }
}

}  // namespace korvane::chess
