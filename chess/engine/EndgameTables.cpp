/*
 * Answers whether a few-men ending is won or drawn by looking up one bit per position. An index
 * function mirrors the squares into the stored half of the board and packs them into a bit number,
 * or returns a negative number for a position the table does not cover; the probe then reads that
 * bit. Six tables are compiled in and unpacked together on first use. The rook and pawn against
 * rook table comes from a file and has to be loaded before its probe can answer 0 or 1.
 */
#include "EndgameTables.h"

#include <zlib.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

#include <unistd.h>

#include "Position.h"

namespace korvane::chess {

namespace {

constexpr int FileIndex(int q) { return q & 7; }
constexpr int RankIndex(int q) { return q >> 3; }

// The index of a pawn on files a-d and ranks 2-7: 4 x (rank - 2) + (3 - file).
constexpr std::int64_t PawnIndex(int pawn) {
    return 4 * (RankIndex(pawn) - 1) + (3 - FileIndex(pawn));
}
constexpr bool OnPawnRanks(int q) { return RankIndex(q) >= 1 && RankIndex(q) <= 6; }

// Any negative square makes the OR negative, so one comparison rejects them all, including the -1
// of an absent man.
constexpr bool ValidSquares(int a, int b, int c, int d = 0, int e = 0) {
    return (a | b | c | d | e) >= 0 && a < 64 && b < 64 && c < 64 && d < 64 && e < 64;
}

// a1 0, b1 1, c1 2, d1 3, b2 4, c2 5, d2 6, c3 7, d3 8, d4 9.
constexpr int TriangleIndex(int q) {
    constexpr int kIndex[32] = {0, 1, 2, 3, -1, -1, -1, -1, -1, 4, 5, 6, -1, -1, -1, -1,
                                -1, -1, 7, 8, -1, -1, -1, -1, -1, -1, -1, 9, -1, -1, -1, -1};
    return q < 32 ? kIndex[q] : -1;
}

// Square colour: 0 for a1's colour, 1 for the other.
constexpr int SquareColour(int q) { return (RankIndex(q) + FileIndex(q)) & 1; }

}  // namespace

// Kings take 64 values each and the pawn 24, so the positions with the weaker side to move start
// at 4096 x 24 = 98304. King c6 (42), pawn d5 (index 12), king d8 (59), pawn side to move: 42 +
// 3776 + 49152 = 52970.
std::int64_t KpkIndex(int strongKing, int pawn, int weakKing, bool pawnSideToMove) {
    if (!ValidSquares(strongKing, pawn, weakKing)) return -1;
    if (FileIndex(pawn) >= 4) {
        strongKing = MirrorFile(strongKing);
        pawn = MirrorFile(pawn);
        weakKing = MirrorFile(weakKing);
    }
    if (!OnPawnRanks(pawn)) return -1;
    return strongKing + 64 * weakKing + 4096 * PawnIndex(pawn) + (pawnSideToMove ? 0 : 98304);
}

std::int64_t KbpkIndex(int strongKing, int pawn, int bishop, int weakKing) {
    if (!ValidSquares(strongKing, pawn, bishop, weakKing)) return -1;
    if (FileIndex(pawn) >= 4) {
        strongKing = MirrorFile(strongKing);
        pawn = MirrorFile(pawn);
        bishop = MirrorFile(bishop);
        weakKing = MirrorFile(weakKing);
    }
    int pawnCode;
    if (FileIndex(pawn) == 0 && OnPawnRanks(pawn)) pawnCode = RankIndex(pawn) - 1;
    else if (pawn == 41) pawnCode = 6;  // b6
    else return -1;
    // The bishop must not control the queening square.
    if (SquareColour(bishop) == SquareColour(56 + FileIndex(pawn))) return -1;
    // Ranks 4 to 8 on files a to f fill 0 to 29 (f8 is 0, a4 is 29); e3 and d3 take the last two
    // of the 32 codes.
    int weakIndex;
    if (RankIndex(weakKing) >= 3 && FileIndex(weakKing) <= 5)
        weakIndex = 6 * (7 - RankIndex(weakKing)) + (5 - FileIndex(weakKing));
    else if (weakKing == 19) weakIndex = 31;  // d3
    else if (weakKing == 20) weakIndex = 30;  // e3
    else return -1;
    // The bishop is known to be on one colour, and squares 2k and 2k + 1 differ in colour, so
    // bishop / 2 loses nothing.
    return weakIndex + 32 * (bishop / 2) + 1024 * strongKing + 65536 * pawnCode;
}

std::int64_t KrkpIndex(int rookKing, int rook, int weakKing, int pawn) {
    if (!ValidSquares(rookKing, rook, weakKing, pawn)) return -1;
    if (FileIndex(pawn) >= 4) {
        rookKing = MirrorFile(rookKing);
        rook = MirrorFile(rook);
        weakKing = MirrorFile(weakKing);
        pawn = MirrorFile(pawn);
    }
    if (!OnPawnRanks(pawn)) return -1;
    return rookKing + 64 * weakKing + 4096 * rook + 262144 * PawnIndex(pawn);
}

std::int64_t KqkpIndex(int queenKing, int queen, int weakKing, int pawn) {
    if (!ValidSquares(queenKing, queen, weakKing, pawn)) return -1;
    if (FileIndex(pawn) >= 4) {
        queenKing = MirrorFile(queenKing);
        queen = MirrorFile(queen);
        weakKing = MirrorFile(weakKing);
        pawn = MirrorFile(pawn);
    }
    // After mirroring, c2 also stands for f2 and a2 for h2: the bishop's and rook's pawns one step
    // from promotion, which can hold out against a queen.
    int pawnCode;
    if (pawn == 10) pawnCode = 0;      // c2
    else if (pawn == 8) pawnCode = 1;  // a2
    else return -1;
    return queenKing + 64 * weakKing + 4096 * queen + 262144 * pawnCode;
}

std::int64_t KpkpIndex(int whiteKing, int whitePawn, int blackKing, int blackPawn) {
    if (!ValidSquares(whiteKing, whitePawn, blackKing, blackPawn)) return -1;
    if (FileIndex(whitePawn) >= 4) {
        whiteKing = MirrorFile(whiteKing);
        whitePawn = MirrorFile(whitePawn);
        blackKing = MirrorFile(blackKing);
        blackPawn = MirrorFile(blackPawn);
    }
    if (!OnPawnRanks(whitePawn) || !OnPawnRanks(blackPawn)) return -1;
    // Just the white pawn is folded onto files a to d (24 values); the black one keeps all 48
    // squares from a2 to h7, hence the - 8.
    return whiteKing + 64 * blackKing + 4096 * PawnIndex(whitePawn) + 98304 * (blackPawn - 8);
}

std::int64_t KrknIndex(int rookKing, int rook, int knightKing, int knight) {
    if (!ValidSquares(rookKing, rook, knightKing, knight)) return -1;
    // The knight's king leads the mapping and must land in the a1-d1-d4 triangle, the ten squares
    // for which TriangleIndex has a number; 640 is 64 x 10.
    NormaliseForSymmetry(knightKing, rookKing, rook, knight);
    return rookKing + 64 * TriangleIndex(knightKing) + 640 * rook + 40960 * knight;
}

std::int64_t KrpkrIndex(int strongKing, int strongRook, int pawn, int weakRook, int weakKing) {
    if (!ValidSquares(strongKing, strongRook, pawn, weakRook, weakKing)) return -1;
    if (FileIndex(pawn) >= 4) {
        strongKing = MirrorFile(strongKing);
        strongRook = MirrorFile(strongRook);
        pawn = MirrorFile(pawn);
        weakRook = MirrorFile(weakRook);
        weakKing = MirrorFile(weakKing);
    }
    if (RankIndex(pawn) < 3 || RankIndex(pawn) > 6) return -1;
    const int df = FileIndex(strongKing) - FileIndex(pawn);
    const int dr = RankIndex(strongKing) - RankIndex(pawn);
    if (df < -1 || df > 1 || dr < -1 || dr > 1 || (df == 0 && dr == 0)) return -1;
    // 0..7: below-left, below, below-right, left, right, above-left, above, above-right.
    int kingCode = 3 * (dr + 1) + (df + 1);
    // Code 4 would be the pawn's own square, already refused, so the codes above it close the gap:
    // a king straight above the pawn goes from 7 to 6.
    if (kingCode > 4) --kingCode;
    // Tested last, so -2 implies a covered pawn and an adjacent strong king. ScoreEndgame treats
    // it as a win, unlike -1.
    if (RankIndex(weakKing) < 2) return -2;
    return kingCode + 8 * (weakKing - 16) + 384 * strongRook + 24576 * weakRook +
           1572864 * (4 * (6 - RankIndex(pawn)) + (3 - FileIndex(pawn)));
}

// ---------------------------------------------------------------- storage --

// The blobs themselves are generated source (EmbedTables.cmake).
namespace blobs {
extern const std::uint8_t kKpk[], kKbpk[], kKrkp[], kKqkp[], kKpkp[], kKrkn[];
extern const std::size_t kKpkLength, kKbpkLength, kKrkpLength, kKqkpLength, kKpkpLength, kKrknLength;
}  // namespace blobs

const EmbeddedTable kEmbeddedTables[kEmbeddedTableCount] = {
    {"kpk", blobs::kKpk, blobs::kKpkLength, kKpkBits},
    {"kbpk", blobs::kKbpk, blobs::kKbpkLength, kKbpkBits},
    {"krkp", blobs::kKrkp, blobs::kKrkpLength, kKrkpBits},
    {"kqkp", blobs::kKqkp, blobs::kKqkpLength, kKqkpBits},
    {"kpkp", blobs::kKpkp, blobs::kKpkpLength, kKpkpBits},
    {"krkn", blobs::kKrkn, blobs::kKrknLength, kKrknBits},
};

namespace {

struct Tables {
    std::string bits[kEmbeddedTableCount];
    bool ok = false;
};

Tables& Embedded() {
    static Tables tables;
    static std::once_flag once;
    std::call_once(once, [] {
        bool ok = true;
        for (int i = 0; i < kEmbeddedTableCount; ++i) {
            const EmbeddedTable& t = kEmbeddedTables[i];
            if (!InflateExact(t.data, t.length, static_cast<std::size_t>(t.bits / 8), tables.bits[i])) {
                // A failed unpacking can leave part of a table behind. Zeros of the full size
                // replace it, so each probe of that table answers false.
                tables.bits[i].assign(static_cast<std::size_t>(t.bits / 8), '\0');
                ok = false;
            }
        }
        tables.ok = ok;
    });
    return tables;
}

// These index kEmbeddedTables and the unpacked strings, so their order must match that array.
enum { kTableKpk, kTableKbpk, kTableKrkp, kTableKqkp, kTableKpkp, kTableKrkn };

bool Bit(const std::string& table, std::int64_t n) {
    // Negative numbers from the index functions end here as false. Otherwise bits count from the
    // low end of each byte: 52970 is bit 2 of byte 6621.
    if (n < 0 || static_cast<std::size_t>(n / 8) >= table.size()) return false;
    return (static_cast<unsigned char>(table[static_cast<std::size_t>(n / 8)]) >> (n % 8)) & 1;
}

bool EmbeddedBit(int table, std::int64_t n) { return Bit(Embedded().bits[table], n); }

std::mutex krpkrMutex;
std::string krpkrTable;  // empty until loaded; read only afterwards

}  // namespace

// The output buffer has exactly the expected size, so a longer stream can't finish, a shorter one
// fails the total_out test, and bytes left after the stream fail the avail_in test. On false, out
// may hold partial data. The length limit is there because zlib counts input in a uInt.
bool InflateExact(const std::uint8_t* data, std::size_t length, std::size_t size, std::string& out) {
    out.assign(size, '\0');
    if (data == nullptr || length == 0 || length > UINT_MAX) return false;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(length);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(size);
    int rc = inflate(&z, Z_FINISH);
    // The whole input one stream, ending exactly when the table is full.
    const bool ok = rc == Z_STREAM_END && z.total_out == size && z.avail_in == 0;
    inflateEnd(&z);
    return ok;
}

// Calling this early unpacks the tables before a first probe has to wait for it; false means at
// least one was replaced by zeros.
bool InitEndgameTables() { return Embedded().ok; }

bool ProbeKpk(int strongKing, int pawn, int weakKing, bool pawnSideToMove) {
    return EmbeddedBit(kTableKpk, KpkIndex(strongKing, pawn, weakKing, pawnSideToMove));
}
bool ProbeKbpk(int strongKing, int pawn, int bishop, int weakKing) {
    return EmbeddedBit(kTableKbpk, KbpkIndex(strongKing, pawn, bishop, weakKing));
}
bool ProbeKrkp(int rookKing, int rook, int weakKing, int pawn) {
    return EmbeddedBit(kTableKrkp, KrkpIndex(rookKing, rook, weakKing, pawn));
}
bool ProbeKqkp(int queenKing, int queen, int weakKing, int pawn) {
    return EmbeddedBit(kTableKqkp, KqkpIndex(queenKing, queen, weakKing, pawn));
}
bool ProbeKpkp(int whiteKing, int whitePawn, int blackKing, int blackPawn) {
    return EmbeddedBit(kTableKpkp, KpkpIndex(whiteKing, whitePawn, blackKing, blackPawn));
}
bool ProbeKrkn(int rookKing, int rook, int knightKing, int knight) {
    return EmbeddedBit(kTableKrkn, KrknIndex(rookKing, rook, knightKing, knight));
}

int ProbeKrpkr(int strongKing, int strongRook, int pawn, int weakRook, int weakKing) {
    const std::int64_t n = KrpkrIndex(strongKing, strongRook, pawn, weakRook, weakKing);
    // Negative codes pass through before the table is looked at, so -2 is returned even with no
    // table loaded.
    if (n < 0) return static_cast<int>(n);
    if (krpkrTable.size() != kKrpkrBytes) return -1;
    return Bit(krpkrTable, n) ? 1 : 0;
}

bool LoadKrpkrTableFrom(const std::string& path) {
    // No zlib stream of the table is larger than the table itself plus its
    // block headers: a bigger file is refused unread.
    constexpr std::streamoff kLargest = static_cast<std::streamoff>(kKrpkrBytes) + (1 << 16);
    std::string bytes;
    {
        // Opened at the end so that tellg gives the length, then rewound for reading.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return false;
        const std::streamoff length = in.tellg();
        if (length <= 0 || length > kLargest) return false;
        bytes.resize(static_cast<std::size_t>(length));
        in.seekg(0);
        if (!in.read(bytes.data(), length)) return false;
    }
    std::string table;
    // Unpacked into a local string first, so a file that fails leaves the table already loaded in
    // place.
    if (!InflateExact(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), kKrpkrBytes, table))
        return false;
    // The lock orders loaders among themselves; probes read without it, so loading has to be done
    // before they start.
    std::lock_guard<std::mutex> lock(krpkrMutex);
    krpkrTable = std::move(table);
    return true;
}

bool LoadKrpkrTable() {
    // The program's folder: the folder of the running executable.
    std::vector<char> buffer(4096);
    // readlink adds no terminating zero, so the path is built from the returned length. If it
    // fails, the current directory is used.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    std::string folder = ".";
    if (n > 0) {
        std::string exe(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t slash = exe.rfind('/');
        if (slash != std::string::npos) folder = exe.substr(0, slash);
    }
    return LoadKrpkrTableFrom(folder + "/Chess.bin");
}

bool KrpkrTableLoaded() { return krpkrTable.size() == kKrpkrBytes; }

}  // namespace korvane::chess
