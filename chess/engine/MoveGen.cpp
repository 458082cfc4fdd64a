/*
 * Generates moves on a board with 16 squares to the rank, and tells whether a square is attacked,
 * a move is legal or a move gives check. Generate has two paths: out of check it finds the pins
 * first, so that moves of unpinned men need no test; in check it filters the candidates and plays
 * the survivors on the board. Checks looks at the position after a move and returns a code that
 * lets Generate narrow down the replies. Legality tests change the caller's squares for a moment
 * and restore them, so nothing else may read the position meanwhile. Captures tests no legality at
 * all.
 */
#include "MoveGen.h"

namespace korvane::chess {

namespace {

#if defined(__GNUC__)
#define KV_INLINE inline __attribute__((always_inline))
#else
#define KV_INLINE inline
#endif

// Every routine below is written once for White; the Black member is the
// same with colours swapped and ranks mirrored through this table.
template <int Side>
struct Traits;

template <>
struct Traits<kWhite> {
    static constexpr int kUp = 16;
    static constexpr int kLeft = 15;   // forward and one file left
    static constexpr int kRight = 17;  // forward and one file right
    static constexpr int kSecondRank = 1;
    static constexpr int kSixthRank = 5;
    static constexpr int kSeventhRank = 6;
    static constexpr int kFirstRank = 0;
    static constexpr std::uint8_t kOwnBit = kWhiteBit;
    static constexpr std::uint8_t kEnemyBit = kBlackBit;
    static constexpr std::uint8_t kPawnMan = kWhitePawn;
    static constexpr std::uint8_t kKnightMan = kWhiteKnight;
    static constexpr std::uint8_t kBishopMan = kWhiteBishop;
    static constexpr std::uint8_t kRookMan = kWhiteRook;
    static constexpr std::uint8_t kQueenMan = kWhiteQueen;
    static constexpr std::uint8_t kKingMan = kWhiteKing;
    static constexpr std::uint32_t kKingSideRight = kWhiteKingSide;
    static constexpr std::uint32_t kQueenSideRight = kWhiteQueenSide;
    static constexpr int kHome = 0x04;
    // The order of the rays sets the order of the moves in the list. Black's rays are these with
    // the rank part reversed (17 becomes -15), so slider moves of a mirrored position come out in
    // mirrored order.
    static constexpr int kBishopRays[4] = {17, -17, -15, 15};
    static constexpr int kRookRays[4] = {16, -16, -1, 1};
};

template <>
struct Traits<kBlack> {
    static constexpr int kUp = -16;
    // Left means towards the lower files for Black as well: -16 - 1.
    static constexpr int kLeft = -17;
    static constexpr int kRight = -15;
    static constexpr int kSecondRank = 6;
    static constexpr int kSixthRank = 2;
    static constexpr int kSeventhRank = 1;
    static constexpr int kFirstRank = 7;
    static constexpr std::uint8_t kOwnBit = kBlackBit;
    static constexpr std::uint8_t kEnemyBit = kWhiteBit;
    static constexpr std::uint8_t kPawnMan = kBlackPawn;
    static constexpr std::uint8_t kKnightMan = kBlackKnight;
    static constexpr std::uint8_t kBishopMan = kBlackBishop;
    static constexpr std::uint8_t kRookMan = kBlackRook;
    static constexpr std::uint8_t kQueenMan = kBlackQueen;
    static constexpr std::uint8_t kKingMan = kBlackKing;
    static constexpr std::uint32_t kKingSideRight = kBlackKingSide;
    static constexpr std::uint32_t kQueenSideRight = kBlackQueenSide;
    static constexpr int kHome = 0x74;
    static constexpr int kBishopRays[4] = {-15, 15, 17, -17};
    static constexpr int kRookRays[4] = {-16, 16, -1, 1};
};

// Rook or queen of the side (rook | 1 == queen); bishop or queen likewise.
template <int Side>
constexpr bool IsStraightSlider(std::uint8_t man) {
    return (man | 1) == Traits<Side>::kQueenMan;
}
template <int Side>
constexpr bool IsDiagonalSlider(std::uint8_t man) {
    return (man | 2) == Traits<Side>::kQueenMan;
}

// Is sq attacked by the men of Attacker?
template <int Attacker>
bool Attacked(const TChessPosition& p, int sq, bool slidersOnly) {
    using A = Traits<Attacker>;
    // The search runs outward from sq, so it does not matter what stands there. The walks have no
    // bounds test: they rely on squares off the board not reading as kEmpty.
    const std::uint8_t* b = p.Squares();
    if (!slidersOnly) {
        // An attacking pawn stands one capture step behind sq: for White and sq 0x34 that is 0x25
        // or 0x23.
        if (b[sq - A::kLeft] == A::kPawnMan || b[sq - A::kRight] == A::kPawnMan) return true;
        if (p.signature[Attacker] & kSigKnights) {
            for (int step : kKnightSteps)
                if (b[sq + step] == A::kKnightMan) return true;
        }
        if (Adjacent(sq - p.king[Attacker])) return true;
    }
    // The count is only a gate, and zero skips both walks. It may be too high, as when TestLegal
    // has just covered a captured rook, because the man found on the board decides; too low a
    // count would hide an attack.
    if (LineCount(p.lines[Attacker][0], FileOf(sq))) {
        int s = sq + 16;
        while (b[s] == kEmpty) s += 16;
        if (IsStraightSlider<Attacker>(b[s])) return true;
        s = sq - 16;
        while (b[s] == kEmpty) s -= 16;
        if (IsStraightSlider<Attacker>(b[s])) return true;
    }
    if (LineCount(p.lines[Attacker][1], RankOf(sq))) {
        int s = sq + 1;
        while (b[s] == kEmpty) ++s;
        if (IsStraightSlider<Attacker>(b[s])) return true;
        s = sq - 1;
        while (b[s] == kEmpty) --s;
        if (IsStraightSlider<Attacker>(b[s])) return true;
    }
    if (p.signature[Attacker] & (kSigBishops | kSigQueens)) {
        for (int ray : {17, -17, 15, -15}) {
            int s = sq + ray;
            while (b[s] == kEmpty) s += ray;
            if (IsDiagonalSlider<Attacker>(b[s])) return true;
        }
    }
    return false;
}

// Plays the move on the squares alone, asks whether the own king is attacked, and takes it back.
// King square, men lists and counts are not updated meanwhile, which is why a king move hands its
// target square to Attacked.
template <int Side>
bool TestLegal(TChessPosition& p, std::uint32_t m, bool inCheck) {
    constexpr int kEnemy = Side ^ 1;
    std::uint8_t* b = p.Squares();
    const int from = MoveFrom(m);
    const int to = MoveTo(m);
    const std::uint8_t man = b[from];
    const bool kingMove = KindOf(man) == kKing;
    if (!kingMove && b[p.king[Side]] != Traits<Side>::kKingMan) return true;  // no king to expose
    const std::uint8_t victim = b[to];
    int taken = -1;
    std::uint8_t takenMan = kEmpty;
    if (m & kMoveEnPassant) {
        // The captured pawn stands one step behind the target: White moving to 0x55 takes the man
        // on 0x45. It must be gone before the test, since its square may open a line to the king.
        taken = to - Traits<Side>::kUp;
        takenMan = b[taken];
        b[taken] = kEmpty;
    }
    b[to] = man;
    // Emptying the square also matters for the king: stepping from 0x34 to 0x24 away from a rook
    // on 0x74, it would otherwise shield itself and the move would pass.
    b[from] = kEmpty;
    // If the side was not in check, moving another man can only open a line, so sliders are
    // enough. In check, a pawn or knight may still be attacking and everything is tested.
    const bool attacked = kingMove ? Attacked<kEnemy>(p, to, false)
                                   : Attacked<kEnemy>(p, p.king[Side], !inCheck);
    b[from] = man;
    b[to] = victim;
    if (taken >= 0) b[taken] = takenMan;
    return !attacked;
}

// Where generated moves go when the side is not in check: straight into the
// list, except that a pinned man keeps only its moves along the pin line.
struct FreeSink {
    std::uint32_t* out;
    int n;
    int king;
    int pinLine;  // line kind the current man is pinned on, 0 when free
    KV_INLINE void Add(std::uint32_t m) {
        // With the king on 0x04 and a rook pinned on 0x24, the move to 0x54 stays on the file and
        // is kept, while 0x25 is dropped. A pinned knight loses all its moves, as no jump stays on
        // the line.
        if (pinLine != 0 && LineKind(MoveTo(m) - king) != pinLine) return;
        out[n++] = m;
    }
};

// Where generated moves go when the side is in check: only a move that can
// meet the check is tested, and only a legal one is kept.
template <int Side>
struct CheckSink {
    TChessPosition* p;
    std::uint32_t* out;
    int n;
    int king;
    // The kinds of line from the king on which an answer may land. Kinds are separate bits, so
    // several can be allowed at once.
    int lineBits;
    void Add(std::uint32_t m) {
        const int dT = LineKind(MoveTo(m) - king);
        // A capture of the checker or a block must land on a line the check can come along.
        if ((dT & lineBits) == 0) return;
        if ((m & kMoveCapture) == 0) {
            // Nothing can be put between a knight and the king, so on such a square only a capture
            // helps.
            if (dT == kLineKnight) return;
            // A man already on that line stands behind the king or beyond the checker, and a quiet
            // move along the line cannot bring it between them.
            if (LineKind(MoveFrom(m) - king) == dT) return;
        }
        // The filters above only save work. This test decides, and it also rejects moves of pinned
        // men and answers that meet just one half of a double check.
        if (TestLegal<Side>(*p, m, true)) out[n++] = m;
    }
};

// The four promotions differ only in the new man, and the queen comes first in the list.
template <int Side, class Sink>
KV_INLINE void AddPromotions(Sink& sink, int from, int to, std::uint32_t flags) {
    sink.Add(MoveWord(from, to, flags | PromotionFlags(kQueen)));
    sink.Add(MoveWord(from, to, flags | PromotionFlags(kRook)));
    sink.Add(MoveWord(from, to, flags | PromotionFlags(kBishop)));
    sink.Add(MoveWord(from, to, flags | PromotionFlags(kKnight)));
}

template <int Side, class Sink>
KV_INLINE void PawnMoves(const std::uint8_t* b, int s, Sink& sink) {
    using T = Traits<Side>;
    const int rank = RankOf(s);
    if (rank == T::kSeventhRank) {
        if (b[s + T::kUp] == kEmpty) AddPromotions<Side>(sink, s, s + T::kUp, 0);
        // The colour bit alone guards the board edge here: squares off the board must carry
        // neither colour's bit.
        if (b[s + T::kLeft] & T::kEnemyBit) AddPromotions<Side>(sink, s, s + T::kLeft, kMoveCapture);
        if (b[s + T::kRight] & T::kEnemyBit) AddPromotions<Side>(sink, s, s + T::kRight, kMoveCapture);
        return;
    }
    // Marks pawn moves that start on the sixth rank, captures included, and so arrive on the
    // seventh.
    const std::uint32_t flags = rank == T::kSixthRank ? kMoveSixthRank : 0;
    const int ahead = s + T::kUp;
    if (b[ahead] == kEmpty) {
        sink.Add(MoveWord(s, ahead, flags));
        // Nested in the single step, so a man directly ahead stops both moves.
        if (rank == T::kSecondRank && b[ahead + T::kUp] == kEmpty) sink.Add(MoveWord(s, ahead + T::kUp, flags));
    }
    if (b[s + T::kLeft] & T::kEnemyBit) sink.Add(MoveWord(s, s + T::kLeft, flags | kMoveCapture));
    if (b[s + T::kRight] & T::kEnemyBit) sink.Add(MoveWord(s, s + T::kRight, flags | kMoveCapture));
}

template <int Side, class Sink>
KV_INLINE void StepMoves(const std::uint8_t* b, int s, const int (&steps)[8], Sink& sink) {
    for (int step : steps) {
        const int t = s + step;
        const std::uint8_t man = b[t];
        if (man == kEmpty) sink.Add(MoveWord(s, t));
        else if (man & Traits<Side>::kEnemyBit) sink.Add(MoveWord(s, t, kMoveCapture));
    }
}

template <int Side, class Sink>
KV_INLINE void RayMoves(const std::uint8_t* b, int s, const int (&rays)[4], Sink& sink) {
    for (int ray : rays) {
        int t = s + ray;
        while (b[t] == kEmpty) {
            sink.Add(MoveWord(s, t));
            t += ray;
        }
        // The walk ended on a man or off the board. Only an enemy man has this bit, so own men and
        // the edge add nothing.
        if (b[t] & Traits<Side>::kEnemyBit) sink.Add(MoveWord(s, t, kMoveCapture));
    }
}

template <int Side, class Sink>
KV_INLINE void ManMoves(const std::uint8_t* b, int s, Sink& sink) {
    using T = Traits<Side>;
    switch (KindOf(b[s])) {
        case kPawn: PawnMoves<Side>(b, s, sink); break;
        case kKnight: StepMoves<Side>(b, s, kKnightSteps, sink); break;
        case kBishop: RayMoves<Side>(b, s, T::kBishopRays, sink); break;
        case kRook: RayMoves<Side>(b, s, T::kRookRays, sink); break;
        case kQueen:
            RayMoves<Side>(b, s, T::kBishopRays, sink);
            RayMoves<Side>(b, s, T::kRookRays, sink);
            break;
        // Kings are skipped here because Generate adds their moves itself, with a different test.
        default: break;
    }
}

// En-passant candidates, from the square behind-left, then behind-right of
// the en-passant square.
template <int Side, class Add>
KV_INLINE void EnPassantCandidates(const TChessPosition& p, Add add) {
    using T = Traits<Side>;
    const int ep = p.enPassant;
    if (ep == kNoSquare) return;
    const std::uint8_t* b = p.Squares();
    // For White and en-passant square 0x55 these are 0x44 and 0x46.
    for (int from : {ep - T::kRight, ep - T::kLeft})
        if (b[from] == T::kPawnMan) add(MoveWord(from, ep, kMoveCapture | kMoveEnPassant));
}

// The men of Side that can capture on target, in the order pawns, knights,
// bishops and queens, rooks and queens (the nearest man on each ray).
template <int Side, class Sink>
void CapturesOfChecker(const TChessPosition& p, int target, Sink& sink) {
    using T = Traits<Side>;
    // Searches backwards from the target instead of generating every man's moves. Pinned men are
    // found too, and the sink has to refuse them. King captures and en passant are not covered:
    // Generate adds the former and does not come here while an en-passant square is set.
    const std::uint8_t* b = p.Squares();
    for (int from : {target - T::kRight, target - T::kLeft}) {
        if (b[from] != T::kPawnMan) continue;
        if (RankOf(from) == T::kSeventhRank) {
            AddPromotions<Side>(sink, from, target, kMoveCapture);
        } else {
            const std::uint32_t flags = RankOf(from) == T::kSixthRank ? kMoveSixthRank : 0;
            sink.Add(MoveWord(from, target, flags | kMoveCapture));
        }
    }
    if (p.signature[Side] & kSigKnights) {
        for (int step : kKnightSteps)
            if (b[target + step] == T::kKnightMan) sink.Add(MoveWord(target + step, target, kMoveCapture));
    }
    if (p.signature[Side] & (kSigBishops | kSigQueens)) {
        for (int ray : T::kBishopRays) {
            int s = target + ray;
            while (b[s] == kEmpty) s += ray;
            if (IsDiagonalSlider<Side>(b[s])) sink.Add(MoveWord(s, target, kMoveCapture));
        }
    }
    if (p.signature[Side] & (kSigRooks | kSigQueens)) {
        for (int ray : T::kRookRays) {
            int s = target + ray;
            while (b[s] == kEmpty) s += ray;
            if (IsStraightSlider<Side>(b[s])) sink.Add(MoveWord(s, target, kMoveCapture));
        }
    }
}

template <int Side>
int Generate(TChessPosition& p, std::uint32_t* out, int check, bool full) {
    using T = Traits<Side>;
    // Writes the moves to out and returns their number, or kStalemated or kMated when there are
    // none. The position is not const because TestLegal plays moves on it.
    constexpr int kEnemy = Side ^ 1;
    std::uint8_t* b = p.Squares();
    const int king = p.king[Side];
    const bool hasKing = b[king] == T::kKingMan;
    int n = 0;

    // A side without a king cannot be in check, so the check code is then ignored and no pins are
    // sought.
    if (check == 0 || !hasKing) {
        // Pins: for each line from the king, an own man followed by an enemy
        // slider that moves along that line.
        int pinSquare[8];
        // Eight entries suffice: each of the eight directions from the king yields at most one
        // pin.
        int pinKind[8];
        int pins = 0;
        if (hasKing) {
            auto probe = [&](int dir, int kind, bool straight) {
                int s = king + dir;
                while (b[s] == kEmpty) s += dir;
                // The nearest man must be the side's own. An enemy man or the edge ends the
                // search, since nothing of ours is pinned there.
                if ((b[s] & T::kOwnBit) == 0) return;
                int x = s + dir;
                while (b[x] == kEmpty) x += dir;
                if (straight ? IsStraightSlider<kEnemy>(b[x]) : IsDiagonalSlider<kEnemy>(b[x])) {
                    pinSquare[pins] = s;
                    pinKind[pins++] = kind;
                }
            };
            // As in Attacked, an enemy without rooks or queens on the line costs no walk.
            if (LineCount(p.lines[kEnemy][0], FileOf(king))) {
                probe(16, kLineFile, true);
                probe(-16, kLineFile, true);
            }
            if (LineCount(p.lines[kEnemy][1], RankOf(king))) {
                probe(1, kLineRank, true);
                probe(-1, kLineRank, true);
            }
            if (p.signature[kEnemy] & (kSigBishops | kSigQueens)) {
                probe(17, kLineDiagonal, false);
                probe(-17, kLineDiagonal, false);
                probe(15, kLineAntiDiagonal, false);
                probe(-15, kLineAntiDiagonal, false);
            }
        }

        FreeSink sink{out, 0, king, 0};
        // An en-passant capture takes two men off their squares; it is
        // always tested.
        EnPassantCandidates<Side>(p, [&](std::uint32_t m) {
            if (TestLegal<Side>(p, m, false)) sink.out[sink.n++] = m;
        });
        // Captured men leave a marked slot that is passed over; kSlotEnd closes the list before 16
        // when fewer slots are in use.
        const std::uint8_t* list = p.men[Side];
        for (int i = 0; i < 16; ++i) {
            const int s = list[i];
            if (s == kSlotEnd) break;
            if (s == kSlotCaptured) continue;
            // Must be cleared for each man, or the pin of the one before would filter this man's
            // moves too.
            sink.pinLine = 0;
            for (int k = 0; k < pins; ++k)
                if (pinSquare[k] == s) sink.pinLine = pinKind[k];
            ManMoves<Side>(b, s, sink);
        }
        n = sink.n;
        if (hasKing) {
            for (int step : kKingSteps) {
                const int t = king + step;
                const std::uint8_t man = b[t];
                std::uint32_t m;
                if (man == kEmpty) m = MoveWord(king, t);
                else if (man & T::kEnemyBit) m = MoveWord(king, t, kMoveCapture);
                else continue;
                // Without full the king's moves go out untested but flagged, and the caller has to
                // test them before relying on them. They count as moves, so kStalemated may then
                // go unreported.
                if (!full) out[n++] = m | kMoveKingUntested;
                else if (TestLegal<Side>(p, m, false)) out[n++] = m;
            }
            // Castling gets the same flag although the squares the king crosses and reaches are
            // tested right here. The king's own square needs no test, because this path is taken
            // only when the side is not in check.
            const std::uint32_t untested = full ? 0 : kMoveKingUntested;
            const int home = T::kHome;
            if ((p.castling & T::kKingSideRight) && king == home && b[home + 1] == kEmpty &&
                b[home + 2] == kEmpty && b[home + 3] == T::kRookMan &&
                !Attacked<kEnemy>(p, home + 1, false) && !Attacked<kEnemy>(p, home + 2, false))
                out[n++] = MoveWord(home, home + 2, kMoveCastle | untested);
            // Three squares must be empty, but only the two the king uses must be free of attack;
            // the one beside the rook may be attacked.
            if ((p.castling & T::kQueenSideRight) && king == home && b[home - 1] == kEmpty &&
                b[home - 2] == kEmpty && b[home - 3] == kEmpty && b[home - 4] == T::kRookMan &&
                !Attacked<kEnemy>(p, home - 1, false) && !Attacked<kEnemy>(p, home - 2, false))
                out[n++] = MoveWord(home, home - 2, kMoveCastle | untested);
        }
        return n > 0 ? n : kStalemated;
    }

    // Keeps only the line kinds of the check code. With the plain kCheckFull from InCheck all of
    // them stay allowed.
    CheckSink<Side> sink{&p, out, 0, king, check & kCheckFull};
    // A contact check leaves no square to block, so besides king moves only captures of the
    // checker are tried. With an en-passant square set the full generation runs, because the
    // checking pawn might be taken from a different square.
    if (check >= kCheckContact && p.enPassant == kNoSquare) {
        CapturesOfChecker<Side>(p, ContactSquare(check), sink);
    } else {
        EnPassantCandidates<Side>(p, [&](std::uint32_t m) { sink.Add(m); });
        const std::uint8_t* list = p.men[Side];
        for (int i = 0; i < 16; ++i) {
            const int s = list[i];
            if (s == kSlotEnd) break;
            if (s == kSlotCaptured) continue;
            ManMoves<Side>(b, s, sink);
        }
    }
    n = sink.n;
    for (int step : kKingSteps) {
        const int t = king + step;
        const std::uint8_t man = b[t];
        std::uint32_t m;
        if (man == kEmpty) m = MoveWord(king, t);
        else if (man & T::kEnemyBit) m = MoveWord(king, t, kMoveCapture);
        else continue;
        // Tested whatever full says, so in check the list holds legal moves only and kMated is
        // reliable.
        if (TestLegal<Side>(p, m, true)) out[n++] = m;
    }
    return n > 0 ? n : kMated;
}

template <int Side>
int Checks(const TChessPosition& p, std::uint32_t m) {
    using T = Traits<Side>;
    // Takes the position after the move m of Side. Returns 0 for no check, kCheckFull for a check
    // of unspecified kind, a line kind for one from a distance, or a contact code with the
    // checker's square. A double check is reported by its direct part alone.
    constexpr int kEnemy = Side ^ 1;
    const std::uint8_t* b = p.Squares();
    const int king = p.king[kEnemy];
    if (b[king] != Traits<kEnemy>::kKingMan) return 0;
    const int from = MoveFrom(m);
    const int to = MoveTo(m);
    const std::uint8_t man = b[to];
    const int kind = KindOf(man);
    // These moves change more than one square's worth of lines, or the man itself, so the whole
    // board is asked. A king step of two files counts as castling even without the flag.
    if ((m & (kMoveCastle | kMoveEnPassant | kMovePromotion)) ||
        (kind == kKing && (to - from == 2 || from - to == 2)))
        return Attacked<Side>(p, king, false) ? kCheckFull : 0;

    const int dF = LineKind(from - king);
    const int dT = LineKind(to - king);
    // Neither square lies on a line with the enemy king, so no direct or discovered check is
    // possible.
    if (dF == 0 && dT == 0) return 0;
    // A capture leaves the half-move clock at 0; a pawn captures diagonally.
    const bool capture = (m & kMoveCapture) != 0 ||
                         (kind == kPawn ? ((to - from) & 1) != 0 : p.halfMoveClock == 0);
    // A quiet move along a line through the king opens nothing new. A capture may: a rook going
    // from 0x04 to take on 0x44 removes the man that shielded a king on 0x74.
    if (!capture && dT == dF) return 0;
    // Off every line the moved man cannot check by itself, and a discovered check needs a slider.
    if (dT == 0 && (p.signature[Side] & (kSigBishops | kSigRooks | kSigQueens)) == 0) return 0;

    bool slider = false;
    switch (kind) {
        case kPawn:
            // kLineKnight is added for the en-passant reply. A pawn going from 0x14 to 0x34 checks
            // a king on 0x43; the en-passant square 0x24 lies 31 below the king, a knight's jump,
            // and CheckSink would otherwise drop that capture.
            if (to + T::kLeft == king || to + T::kRight == king)
                return kCheckContact + 1024 * to + kLineKnight + dT;
            break;
        case kKnight:
            if (dT == kLineKnight) return kCheckContact + 1024 * to + kLineKnight;
            break;
        case kBishop: slider = dT == kLineDiagonal || dT == kLineAntiDiagonal; break;
        case kRook: slider = dT == kLineFile || dT == kLineRank; break;
        case kQueen: slider = dT != 0 && dT != kLineKnight; break;
        default: break;
    }
    if (slider) {
        if (Adjacent(to - king)) return kCheckContact + 1024 * to + dT;
        // LineStep gives the positive step, so the sign comes from which square is higher. The
        // walk runs from the king towards the moved man.
        const int step = to > king ? LineStep(dT) : -LineStep(dT);
        int s = king + step;
        while (s != to && b[s] == kEmpty) s += step;
        // Reaching the man means the line is open. If something blocks it, the code goes on to
        // look for a discovered check.
        if (s == to) return dT;
    }

    // From here on only a check through the vacated square is left, which requires that square to
    // lie on a straight or diagonal line from the king.
    if (dF == 0 || dF == kLineKnight) return 0;
    // Behind a king that leaves its first rank there is no board along a file or diagonal, so no
    // slider of ours can have stood there.
    if (kind == kKing && RankOf(from) == T::kFirstRank && dF != kLineRank) return 0;
    const int step = from > king ? LineStep(dF) : -LineStep(dF);
    int s = king + step;
    while (b[s] == kEmpty) s += step;
    // The first man beyond the vacated square decides; it must be ours and move along this line.
    const std::uint8_t found = b[s];
    if ((found & T::kOwnBit) == 0) return 0;
    const int fk = KindOf(found);
    // No contact code is needed: the vacated square lies between this slider and the king, so the
    // check can be blocked.
    if (fk == kQueen) return dF;
    if (fk == kBishop && (dF == kLineDiagonal || dF == kLineAntiDiagonal)) return dF;
    if (fk == kRook && (dF == kLineFile || dF == kLineRank)) return dF;
    return 0;
}

template <int Side>
int Captures(const TChessPosition& p, std::uint32_t* out) {
    using T = Traits<Side>;
    // Pins and checks are ignored, so the caller must test each move. The position stays
    // untouched, and the return is a plain count that may be 0.
    const std::uint8_t* b = p.Squares();
    int n = 0;
    EnPassantCandidates<Side>(p, [&](std::uint32_t m) { out[n++] = m | kMoveCaptureGenPawn; });
    const std::uint8_t* list = p.men[Side];
    for (int i = 0; i < 16; ++i) {
        const int s = list[i];
        if (s == kSlotEnd) break;
        if (s == kSlotCaptured) continue;
        switch (KindOf(b[s])) {
            case kPawn: {
                const bool promotes = RankOf(s) == T::kSeventhRank;
                // Promotions are generated as a queen only, unlike in Generate.
                const std::uint32_t flags =
                    kMoveCapture | kMoveCaptureGenPawn | (promotes ? PromotionFlags(kQueen) : 0);
                if (b[s + T::kLeft] & T::kEnemyBit) out[n++] = MoveWord(s, s + T::kLeft, flags);
                if (b[s + T::kRight] & T::kEnemyBit) out[n++] = MoveWord(s, s + T::kRight, flags);
                // The one quiet move in the list: a promotion straight ahead, which carries no
                // kMoveCapture.
                if (promotes && b[s + T::kUp] == kEmpty)
                    out[n++] = MoveWord(s, s + T::kUp, kMoveCaptureGenPawn | PromotionFlags(kQueen));
                break;
            }
            case kKnight:
                for (int step : kKnightSteps)
                    if (b[s + step] & T::kEnemyBit) out[n++] = MoveWord(s, s + step, kMoveCapture);
                break;
            case kBishop:
            case kRook:
            case kQueen: {
                const int kind = KindOf(b[s]);
                auto rays = [&](const int(&dirs)[4]) {
                    for (int ray : dirs) {
                        int t = s + ray;
                        while (b[t] == kEmpty) t += ray;
                        if (b[t] & T::kEnemyBit) out[n++] = MoveWord(s, t, kMoveCapture);
                    }
                };
                // A queen passes both tests and gets diagonal rays first; a bishop or rook passes
                // just one.
                if (kind != kRook) rays(T::kBishopRays);
                if (kind != kBishop) rays(T::kRookRays);
                break;
            }
            default: break;
        }
    }
    const int king = p.king[Side];
    // The check guards positions without a king, where p.king does not point at one.
    if (b[king] == T::kKingMan)
        for (int step : kKingSteps)
            if (b[king + step] & T::kEnemyBit) out[n++] = MoveWord(king, king + step, kMoveCapture);
    return n;
}

}  // namespace

int GenerateWhiteMoves(TChessPosition& p, std::uint32_t* moves, int check, bool full) {
    return Generate<kWhite>(p, moves, check, full);
}
int GenerateBlackMoves(TChessPosition& p, std::uint32_t* moves, int check, bool full) {
    return Generate<kBlack>(p, moves, check, full);
}
int GenerateMoves(TChessPosition& p, int side, std::uint32_t* moves, int check, bool full) {
    return side == kWhite ? Generate<kWhite>(p, moves, check, full) : Generate<kBlack>(p, moves, check, full);
}

// Passes on Generate's return value, so a side without a legal move yields kMated or kStalemated
// here.
int CountLegalMoves(TChessPosition& p, int side) {
    std::uint32_t moves[kMaxMoves];
    return GenerateMoves(p, side, moves, InCheck(p, side), true);
}

// Finds the move in the full legal list. On success legal, if not null, receives the generator's
// word with its flags; on failure it is left alone.
bool IsLegalMove(TChessPosition& p, std::uint32_t move, int side, std::uint32_t* legal) {
    std::uint32_t moves[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
    for (int i = 0; i < n; ++i) {
        if (!SameMove(moves[i], move)) continue;
        std::uint32_t found = moves[i];
        if (found & kMovePromotion) {
            // A pawn reaching the last rank must say what it becomes.
            if ((move & kMovePromotion) == 0) return false;
            // The matching entry may name another man than the one asked for, so the caller's
            // choice replaces it. Legality does not depend on it, since every promotion fills the
            // same square.
            found = (found & ~(3u << kPromotionShift)) | (move & (3u << kPromotionShift));
        }
        if (legal) *legal = found;
        return true;
    }
    return false;
}

int InCheck(const TChessPosition& p, int side) {
    const std::uint8_t kingMan = side == kWhite ? kWhiteKing : kBlackKing;
    if (p.At(p.king[side]) != kingMan) return 0;
    const bool attacked = side == kWhite ? Attacked<kBlack>(p, p.king[side], false)
                                         : Attacked<kWhite>(p, p.king[side], false);
    // Says nothing about the checker's place or line, so evasions generated from this value are
    // filtered less sharply than with a code from GivesCheck.
    return attacked ? kCheckFull : 0;
}

bool IsAttackedByBlack(const TChessPosition& p, int sq, bool slidersOnly) {
    return Attacked<kBlack>(p, sq, slidersOnly);
}
bool IsAttackedByWhite(const TChessPosition& p, int sq, bool slidersOnly) {
    return Attacked<kWhite>(p, sq, slidersOnly);
}
bool IsAttackedBy(const TChessPosition& p, int attacker, int sq, bool slidersOnly) {
    return attacker == kWhite ? Attacked<kWhite>(p, sq, slidersOnly) : Attacked<kBlack>(p, sq, slidersOnly);
}

// The side is read from the man on the starting square, so the move must not have been played yet.
bool TestMoveLegal(TChessPosition& p, std::uint32_t move, bool inCheck) {
    return IsWhiteMan(p.At(MoveFrom(move))) ? TestLegal<kWhite>(p, move, inCheck)
                                            : TestLegal<kBlack>(p, move, inCheck);
}

// The reverse of TestMoveLegal: the move must already be played, as the side is read from the man
// on the target square. A zero move gives no check.
int GivesCheck(const TChessPosition& after, std::uint32_t move) {
    if (move == 0) return 0;
    return IsWhiteMan(after.At(MoveTo(move))) ? Checks<kWhite>(after, move) : Checks<kBlack>(after, move);
}

int GenerateWhiteCaptures(const TChessPosition& p, std::uint32_t* moves) { return Captures<kWhite>(p, moves); }
int GenerateBlackCaptures(const TChessPosition& p, std::uint32_t* moves) { return Captures<kBlack>(p, moves); }

}  // namespace korvane::chess
