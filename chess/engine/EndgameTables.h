// The endgame bit tables: their indexes, their probes and their loading.
//
// Seven tables say, for every position of one material balance, whether it
// is won (two of them: whether the strong side cannot win). Our own
// retrograde solver (tablegen/) makes them; six are embedded in the engine
// compressed and inflated once, the seventh (king, rook and pawn against king
// and rook) is read from the file "Chess.bin" beside the program.
//
// Every function here takes plain squares (a1 = 0 .. h8 = 63) of the position
// already turned so that the strong side is White (for king and pawn against
// king and pawn: so that the side to move is White). The probes mirror the
// files themselves where the table wants it. The index functions are shared
// with the solver, so the tables and the probes cannot disagree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane::chess {

// Sizes of the tables in bits.
constexpr std::int64_t kKpkBits = 2 * 98304;
constexpr std::int64_t kKbpkBits = 458752;
constexpr std::int64_t kKrkpBits = 6291456;
constexpr std::int64_t kKqkpBits = 524288;
constexpr std::int64_t kKpkpBits = 4718592;
constexpr std::int64_t kKrknBits = 2621440;
constexpr std::int64_t kKrpkrBits = 25165824;
constexpr std::size_t kKrpkrBytes = kKrpkrBits / 8;  // 3,145,728: "Chess.bin" inflated

// ------------------------------------------------------------- indexes --
// Each returns the bit number, or -1 when the table does not cover the
// position (ProbeKrpkr's index also -2, see below). Squares may coincide:
// such impossible positions have an index and a clear bit.

// King and pawn against king. Files mirrored when the pawn is on files e-h;
// pawn on ranks 2-7. The first half holds the positions with the pawn's side
// to move, the second half the others.
std::int64_t KpkIndex(int strongKing, int pawn, int weakKing, bool pawnSideToMove);
// King, bishop and pawn against king: only a rook-file pawn on ranks 2-7 or
// a pawn on b6 (after mirroring), a bishop that does not control the pawn's
// queening square, the weak king on ranks 4-8 and files a-f or on d3, e3.
std::int64_t KbpkIndex(int strongKing, int pawn, int bishop, int weakKing);
// King and rook (White) against king and pawn (Black): the pawn on ranks 2-7.
std::int64_t KrkpIndex(int rookKing, int rook, int weakKing, int pawn);
// King and queen (White) against king and pawn (Black): only a pawn on c2 or
// a2 after mirroring. Queen side's king + 64 weak king + 4096 queen + 262144
// pawn code (c2 0, a2 1).
std::int64_t KqkpIndex(int queenKing, int queen, int weakKing, int pawn);
// King and pawn against king and pawn, White to move: mirrored by the White
// pawn's file; White pawn on ranks 2-7, Black pawn on ranks 2-7.
std::int64_t KpkpIndex(int whiteKing, int whitePawn, int blackKing, int blackPawn);
// King and rook against king and knight: NormaliseForSymmetry with the
// knight side's king as reference, then rook side's king + 64 triangle index
// + 640 rook + 40960 knight. Always covered.
std::int64_t KrknIndex(int rookKing, int rook, int knightKing, int knight);
// King, rook and pawn against king and rook: pawn on files a-d (after
// mirroring) and ranks 4-7, the strong king next to the pawn (king code 0..7
// for below-left, below, below-right, left, right, above-left, above,
// above-right), the weak king on ranks 3-8. -1 when the pawn or the strong
// king is elsewhere, -2 when they are covered but the weak king stands on
// rank 1 or 2 (the probe's "won").
std::int64_t KrpkrIndex(int strongKing, int strongRook, int pawn, int weakRook, int weakKing);

// ----------------------------------------------------------------- probes --
// The table's bit; InitEndgameTables runs first if nobody called it yet.
bool ProbeKpk(int strongKing, int pawn, int weakKing, bool pawnSideToMove);  // pawn's side wins
bool ProbeKbpk(int strongKing, int pawn, int bishop, int weakKing);  // covered and strong side cannot win
bool ProbeKrkp(int rookKing, int rook, int weakKing, int pawn);      // rook side, to move, wins
bool ProbeKqkp(int queenKing, int queen, int weakKing, int pawn);    // covered and queen side cannot win
bool ProbeKpkp(int whiteKing, int whitePawn, int blackKing, int blackPawn);  // White, to move, wins
bool ProbeKrkn(int rookKing, int rook, int knightKing, int knight);  // rook side, to move, wins
// Pawn's side, to move: 1 wins, 0 does not, -1 not covered (also while no
// table is loaded), -2 weak king on ranks 1-2 (counted as won).
int ProbeKrpkr(int strongKing, int strongRook, int pawn, int weakRook, int weakKing);

// ---------------------------------------------------------------- loading --
// Inflates the six embedded tables (once; later calls do nothing). False if
// an embedded blob is damaged, which the build makes impossible.
bool InitEndgameTables();
// Reads the whole "Chess.bin" from the program's folder and inflates it;
// accepted only when it inflates to exactly kKrpkrBytes. False when the file
// is missing, unreadable, larger than any stream of the table could be, not
// one whole zlib stream or of another size inflated; a table loaded
// before stays. Call it at start, before any probe runs.
bool LoadKrpkrTable();
// The same from a given file.
bool LoadKrpkrTableFrom(const std::string& path);
bool KrpkrTableLoaded();

// Inflates a whole zlib stream that must give exactly `size` bytes into out
// (resized); false otherwise.
bool InflateExact(const std::uint8_t* data, std::size_t length, std::size_t size, std::string& out);

// The committed compressed tables, in the order KPK, KBPK, KRKP, KQKP, KPKP,
// KRKN (generated source made by the build from tables/).
struct EmbeddedTable {
    const char* name;
    const std::uint8_t* data;
    std::size_t length;
    std::int64_t bits;
};
constexpr int kEmbeddedTableCount = 6;
extern const EmbeddedTable kEmbeddedTables[kEmbeddedTableCount];

}  // namespace korvane::chess
