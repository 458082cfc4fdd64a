/*
 * Scores the pawns of both sides and collects facts about them for the rest of the evaluation.
 * ComputePawnInfo finds the outermost pawns of each file, turns them into one view per side with
 * ranks counted from that side's own first rank, and then runs the same scoring loop for White and
 * Black. EvaluatePawns puts TPawnCache in front of this: a hit unpacks an entry, a miss computes
 * and stores. A stored result serves every position with the same pawn key, so it must depend on
 * the pawns alone.
 */
#include "PawnStructure.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace korvane::chess {

// By plain square, White's view; ranks 1 and 8 hold no pawn.
const std::int16_t kPassedPawnValue[64] = {
    0,   0,   0,   0,   0,   0,   0,   0,
    22,  21,  18,  16,  16,  18,  21,  22,
    22,  21,  18,  16,  16,  18,  21,  22,
    36,  34,  31,  28,  28,  31,  34,  36,
    58,  56,  52,  48,  48,  52,  56,  58,
    82,  80,  76,  72,  72,  76,  80,  82,
    110, 108, 104, 100, 100, 104, 108, 110,
    0,   0,   0,   0,   0,   0,   0,   0,
};

namespace {

// Indexed by the rank counted 0..7 from the side's own first rank.
constexpr int kPawnValue[8] = {0, 96, 96, 98, 100, 102, 104, 0};
constexpr int kCentreValue[8] = {0, 2, 8, 18, 17, 10, 4, 0};
constexpr int kPassedExtra[8] = {0, 2, 2, 4, 12, 35, 90, 0};
constexpr int kWeak[8] = {0, 23, 20, 12, 6, 1, 0, 0};
constexpr int kIsolated[8] = {6, 11, 13, 16, 16, 13, 11, 6};
// Indexed by three base-4 digits, bishop file x 16 + knight file x 4 + rook file, as ShelterCode
// builds them.
constexpr std::uint8_t kShelter[64] = {
    9, 9, 8, 7, 9, 8, 6, 6, 7, 6, 5, 4, 5, 5, 4, 2,
    9, 8, 8, 7, 7, 7, 6, 6, 6, 5, 4, 4, 5, 4, 3, 2,
    8, 7, 7, 7, 7, 6, 5, 5, 5, 4, 3, 2, 5, 4, 3, 2,
    7, 6, 6, 6, 6, 6, 5, 5, 5, 4, 2, 2, 4, 2, 1, 0,
};

// Both sentinels lie far outside 0..7, so the comparisons below need no extra test: 99 is above
// every rank, and -99 never stops a passed pawn.
constexpr int kNoOwn = 99;     // no own pawn on the file
constexpr int kNoEnemy = -99;  // no enemy pawn on the file

// Per side, files -1..8 (index f + 1; the two outer files hold no pawns):
// the lowest own pawn and the highest enemy pawn, in ranks counted from
// the side's own first rank.
struct FileView {
    int ownLow[10];
    int enemyHigh[10];
};

inline int ActualRank(int side, int relRank) { return side == kWhite ? relRank : 7 - relRank; }

// The storm value of a side on the wing of files rook, knight, bishop.
int StormValue(const std::uint8_t* b, int side, unsigned files, int rook, int knight, int bishop) {
    const std::uint8_t pawn = side == kWhite ? kWhitePawn : kBlackPawn;
    auto home = [&](int file) {
        return b[16 * ActualRank(side, 1) + file] == pawn || b[16 * ActualRank(side, 2) + file] == pawn;
    };
    // Each of the three files takes points off for holding an own pawn, and again for one on
    // relative rank 1 or 2. All three at home give 10 - 5 - 5 = 0, three empty files give 10.
    int v = 10;
    if (files & (1u << rook)) v -= 2;
    if (files & (1u << knight)) v -= 2;
    if (files & (1u << bishop)) v -= 1;
    if (home(rook)) v -= 2;
    if (home(knight)) v -= 2;
    if (home(bishop)) v -= 1;
    return v;
}

int ShelterCode(const std::uint8_t* b, int side, int rook, int knight, int bishop) {
    const std::uint8_t pawn = side == kWhite ? kWhitePawn : kBlackPawn;
    auto at = [&](int file, int relRank) { return b[16 * ActualRank(side, relRank) + file] == pawn; };
    // A digit is 3 for a pawn on relative rank 1, 2 for rank 2, 1 for rank 3, else 0; the rearmost
    // pawn decides. White pawns on f2, g3 and h2 give 48 + 8 + 3 = 59, which is code 2.
    int index = 0;
    if (at(bishop, 1)) index += 48;
    else if (at(bishop, 2)) index += 32;
    else if (at(bishop, 3)) index += 16;
    if (at(knight, 1)) index += 12;
    else if (at(knight, 2)) index += 8;
    else if (at(knight, 3)) index += 4;
    if (at(rook, 1)) index += 3;
    else if (at(rook, 2)) index += 2;
    else if (at(rook, 3)) index += 1;
    return kShelter[index];
}

}  // namespace

void ComputePawnInfo(const TChessPosition& p, TPawnInfo& info) {
    info = TPawnInfo{};
    const std::uint8_t* b = p.Squares();

    int lowWhite[8], highBlack[8];
    unsigned files[2] = {0, 0};
    for (int f = 0; f < 8; ++f) {
        lowWhite[f] = kNoOwn;
        highBlack[f] = kNoEnemy;
        for (int r = 1; r <= 6; ++r) {
            const std::uint8_t man = b[16 * r + f];
            if (man == kWhitePawn) {
                if (r < lowWhite[f]) lowWhite[f] = r;
                files[kWhite] |= 1u << f;
            } else if (man == kBlackPawn) {
                highBlack[f] = r;
                files[kBlack] |= 1u << f;
            }
        }
    }
    FileView view[2];
    for (int i = 0; i < 10; ++i) {
        view[kWhite].ownLow[i] = view[kBlack].ownLow[i] = kNoOwn;
        view[kWhite].enemyHigh[i] = view[kBlack].enemyHigh[i] = kNoEnemy;
    }
    for (int f = 0; f < 8; ++f) {
        view[kWhite].ownLow[f + 1] = lowWhite[f];
        view[kWhite].enemyHigh[f + 1] = highBlack[f];
        // Black's highest pawn on the board is its least advanced: e7, board rank 6, becomes 7 - 6
        // = 1. The sentinels must be exchanged, not subtracted.
        view[kBlack].ownLow[f + 1] = highBlack[f] == kNoEnemy ? kNoOwn : 7 - highBlack[f];
        view[kBlack].enemyHigh[f + 1] = lowWhite[f] == kNoOwn ? kNoEnemy : 7 - lowWhite[f];
    }
    const unsigned anyFiles = files[kWhite] | files[kBlack];
    if (anyFiles != 0) {
        info.lowFile = static_cast<std::uint8_t>(__builtin_ctz(anyFiles));
        info.highFile = static_cast<std::uint8_t>(31 - __builtin_clz(anyFiles));
    }
    info.files[kWhite] = static_cast<std::uint8_t>(files[kWhite]);
    info.files[kBlack] = static_cast<std::uint8_t>(files[kBlack]);

    int score[2] = {0, 0}, middle[2] = {0, 0};
    int closure = 0;
    for (int side = kWhite; side <= kBlack; ++side) {
        const FileView& v = view[side];
        const std::uint8_t pawn = side == kWhite ? kWhitePawn : kBlackPawn;
        const std::uint8_t enemyPawn = side == kWhite ? kBlackPawn : kWhitePawn;
        const int forward = side == kWhite ? 16 : -16;
        int listed = 0;
        if (files[side] == 0xFF) score[side] -= 4;
        // Most advanced first, so that the first four passed pawns listed
        // are the most advanced ones.
        for (int rel = 6; rel >= 1; --rel) {
            const int r = ActualRank(side, rel);
            for (int f = 0; f < 8; ++f) {
                const int sq = 16 * r + f;
                if (b[sq] != pawn) continue;
                const int plain = 8 * r + f;
                const int own = f + 1;
                int s = 0, m = 0;
                // Blocked pairs are counted in White's pass only, so each enters once. a1 has f +
                // r = 0 and is dark, hence even sums go to index 1.
                if (side == kWhite && b[sq + 16] == kBlackPawn) {
                    ++info.blocked[((f + r) & 1) ? 0 : 1];
                    if (f == 3 || f == 4) ++closure;
                }
                s += kPawnValue[rel];
                if (rel == v.ownLow[own - 1] || rel == v.ownLow[own + 1]) s += 2;
                // Only pawns in front of the rearmost one on a file count as doubled, so a pair is
                // charged once.
                const bool doubled = rel != v.ownLow[own];
                if (doubled) s -= 6;
                if (f == 3 || f == 4) m += kCentreValue[rel];
                const bool neighbours = v.ownLow[own - 1] != kNoOwn || v.ownLow[own + 1] != kNoOwn;
                // No enemy pawn on the three files may stand further ahead; one level with the
                // pawn does not matter. A White pawn on e5 (rank 4) is passed beside a Black pawn
                // on d5, but not with one on d6.
                const bool passed = v.enemyHigh[own - 1] <= rel && v.enemyHigh[own] <= rel &&
                                    v.enemyHigh[own + 1] <= rel;
                if (passed) {
                    if (rel >= 3 && listed < 4) info.passed[side][listed++] = static_cast<std::uint8_t>(plain);
                    // The xor with 56 flips the rank for Black: a pawn on d3, square 19, is looked
                    // up as 43, d6, and gets 72.
                    int value = kPassedPawnValue[side == kWhite ? plain : plain ^ 56];
                    const int dl = v.ownLow[own - 1] - rel, dr = v.ownLow[own + 1] - rel;
                    // White pawns on e6 and d5 give the e-pawn 72 + 35 = 107, as d5 is one rank
                    // behind. The middle-game term then loses 107 / 8 = 13.
                    if ((dl >= -1 && dl <= 1) || (dr >= -1 && dr <= 1)) value += kPassedExtra[rel];
                    s += value;
                    m -= value / 8;
                    if (!neighbours) s -= kIsolated[f];
                    if (doubled) s -= 30;
                } else if (!neighbours) {
                    s -= kIsolated[f];
                    if (v.enemyHigh[own] == kNoEnemy) s -= 8;
                    if (doubled) s -= 8;
                } else if (v.enemyHigh[own] == kNoEnemy) {
                    // The file ahead is free but the pawn is not passed, so at least one
                    // neighbouring file holds an enemy pawn. If the other is free and an own pawn
                    // stands level, the pawn earns part of its passed value: on d4 (28 - 10) / 2 =
                    // 9.
                    const int freeNeighbours = (v.enemyHigh[own + 1] == kNoEnemy) + (v.enemyHigh[own - 1] == kNoEnemy);
                    if (freeNeighbours == 1 && (v.ownLow[own + 1] == rel || v.ownLow[own - 1] == rel)) {
                        const int c = (kPassedPawnValue[side == kWhite ? plain : plain ^ 56] - 10) / 2;
                        s += c;
                        m -= c / 4;
                    }
                    // Both neighbours' rearmost pawns are ahead or missing, so neither can come up
                    // in support. An enemy pawn two ranks ahead on a next file guards the square
                    // this pawn would step to.
                    if (v.ownLow[own - 1] > rel && v.ownLow[own + 1] > rel &&
                        (b[sq + 2 * forward - 1] == enemyPawn || b[sq + 2 * forward + 1] == enemyPawn)) {
                        s -= kWeak[rel];
                    }
                }
                score[side] += s;
                middle[side] += m;
            }
        }
    }

    const int pawns[2] = {p.material[kWhite] % 16, p.material[kBlack] % 16};
    // The side with more pawns gives back 8 for each pawn of its lead after the first: 7 against 4
    // costs 8 x (3 - 1) = 16.
    if (pawns[kWhite] - pawns[kBlack] >= 2) score[kWhite] -= 8 * (pawns[kWhite] - pawns[kBlack] - 1);
    if (pawns[kBlack] - pawns[kWhite] >= 2) score[kBlack] -= 8 * (pawns[kBlack] - pawns[kWhite] - 1);

    // Two blocked pairs in the centre count as 3. Otherwise one is added when both sides have
    // pawns on both the d and e files, bits 3 and 4 of the masks.
    if (closure == 2) closure = 3;
    else if ((files[kWhite] & files[kBlack] & 0x18) == 0x18) ++closure;
    info.closure = static_cast<std::uint8_t>(closure);

    for (int side = kWhite; side <= kBlack; ++side) {
        info.shelter[side][0] = ShelterCode(b, side, 7, 6, 5);
        info.shelter[side][1] = ShelterCode(b, side, 0, 1, 2);
        info.storm[side][0] = static_cast<std::uint8_t>(StormValue(b, side, files[side], 7, 6, 5));
        info.storm[side][1] = static_cast<std::uint8_t>(StormValue(b, side, files[side], 0, 1, 2));
    }
    info.score = static_cast<std::int16_t>(score[kWhite] - score[kBlack]);
    info.middle = static_cast<std::int16_t>(middle[kWhite] - middle[kBlack]);
}

// ------------------------------------------------------------ the cache --

struct TPawnCache::Entry {
    std::uint32_t high;
    // The index uses the low 17 bits of the low word. With bits 16 to 31 kept here and high kept
    // in full, the whole 64-bit key is compared.
    std::uint16_t lowTop;
    std::int16_t score;
    std::int16_t middle;
    std::uint8_t used;
    std::uint8_t closure;
    std::uint8_t files[2];
    std::uint8_t passed[8];
    std::uint8_t blocked[2];
    std::uint8_t shelter[2];   // low nibble king side, high nibble queen side
    std::uint8_t storm[2];     // likewise
    std::uint8_t fileSpan;     // low nibble lowest file, high nibble highest
    std::uint8_t spare[3];
};
static_assert(sizeof(TPawnCache::Entry) == 32, "pawn cache entries are 32 bytes");

TPawnCache::TPawnCache() {
    entries_ = static_cast<Entry*>(::operator new(sizeof(Entry) * kEntries, std::align_val_t(256)));
    // used = 0 marks an entry as empty, so the zero fill is what makes early lookups miss.
    std::memset(static_cast<void*>(entries_), 0, sizeof(Entry) * kEntries);
}

// The alignment must match the one given to operator new.
TPawnCache::~TPawnCache() { ::operator delete(entries_, std::align_val_t(256)); }

// On a miss info is left untouched, so the caller has to compute it.
bool TPawnCache::Find(std::uint32_t low, std::uint32_t high, TPawnInfo& info) const {
    const std::uint32_t index = low % kEntries;
    // Slot 0 is not used: Store skips it too, so keys that fall there are computed each time.
    if (index == 0) return false;
    const Entry& e = entries_[index];
    if (!e.used || e.high != high || e.lowTop != static_cast<std::uint16_t>(low >> 16)) return false;
    info.score = e.score;
    info.middle = e.middle;
    info.closure = e.closure;
    info.files[0] = e.files[0];
    info.files[1] = e.files[1];
    std::memcpy(info.passed, e.passed, 8);
    info.blocked[0] = e.blocked[0];
    info.blocked[1] = e.blocked[1];
    for (int s = 0; s < 2; ++s) {
        info.shelter[s][0] = e.shelter[s] & 15;
        info.shelter[s][1] = e.shelter[s] >> 4;
        info.storm[s][0] = e.storm[s] & 15;
        info.storm[s][1] = e.storm[s] >> 4;
    }
    info.lowFile = e.fileSpan & 15;
    info.highFile = e.fileSpan >> 4;
    return true;
}

void TPawnCache::Store(std::uint32_t low, std::uint32_t high, const TPawnInfo& info) {
    const std::uint32_t index = low % kEntries;
    if (index == 0) return;
    Entry& e = entries_[index];
    e.high = high;
    e.lowTop = static_cast<std::uint16_t>(low >> 16);
    e.used = 1;
    e.score = info.score;
    e.middle = info.middle;
    e.closure = info.closure;
    e.files[0] = info.files[0];
    e.files[1] = info.files[1];
    std::memcpy(e.passed, info.passed, 8);
    e.blocked[0] = info.blocked[0];
    e.blocked[1] = info.blocked[1];
    for (int s = 0; s < 2; ++s) {
        e.shelter[s] = static_cast<std::uint8_t>(info.shelter[s][0] | info.shelter[s][1] << 4);
        e.storm[s] = static_cast<std::uint8_t>(info.storm[s][0] | info.storm[s][1] << 4);
    }
    e.fileSpan = static_cast<std::uint8_t>(info.lowFile | info.highFile << 4);
}

void EvaluatePawns(const TChessPosition& p, TPawnInfo& info, TPawnCache* cache) {
    const std::uint32_t low = p.pawnKey[0], high = p.pawnKey[1];
    // Both words are 0 without pawns, as RecomputeDerived starts them at 0 and toggles in pawns
    // only.
    if (low == 0 && high == 0) {
        info = TPawnInfo{};
        return;
    }
    if (cache && cache->Find(low, high, info)) return;
    ComputePawnInfo(p, info);
    if (cache) cache->Store(low, high, info);
}

}  // namespace korvane::chess
