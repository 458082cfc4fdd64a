// Builds the opening book from our own text of opening lines.
//
// The text holds one line of play per text line, in standard algebraic
// notation from the start position ("e4 e5 Nf3 Nc6 Bb5 a6"). Move numbers
// ("1." or "1...") may stand in front of a move and are skipped. A move
// without a mark is good; "?!" marks a fair move and "?" a weak one ("!"
// may mark a good move explicitly). Blank lines and lines whose first
// character other than a blank is "#" are ignored.
//
// Each move is replayed with the engine's own position code; positions with
// Black to move are stored mirrored, with their moves mirrored too, so that
// every entry is a position with White to move. A position and move that
// occur in several lines make one entry, in the order of first appearance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Book.h"
#include "Position.h"

namespace korvane::chess {

// Where an entry came from: the position it was stored for (White to move)
// and the move (a flagged legal move word of that position).
struct TBookSource {
    TChessPosition position;
    std::uint32_t move;
    int line;  // 1-based text line of its first appearance
};

struct TBookBuild {
    std::vector<TBookEntry> entries;
    std::vector<TBookSource> sources;  // one per entry
    int lines = 0;                     // lines of play read
    int errorLine = 0;                 // 0 when the build succeeded
    std::string error;                 // what went wrong on errorLine
};

// Replays the text. On the first move that cannot be read or is not legal,
// or a position and move marked differently than before, the build stops
// with errorLine and error set.
TBookBuild BuildOpeningBook(std::string_view text);

// The bytes of a book file holding the entries.
std::vector<std::uint8_t> BookFileBytes(const std::vector<TBookEntry>& entries);

// The SAN text of a move with the check and mate marks removed, as the
// lines file writes it.
std::string PlainSan(const TChessPosition& p, std::uint32_t move);

}  // namespace korvane::chess
