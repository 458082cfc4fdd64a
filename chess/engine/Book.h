// The opening book: entries read from "Chess.obk", looked up before every
// engine move. Every position is stored as if White were to move; a
// position with Black to move is looked up through its mirror image and the
// move found is mirrored back.
//
// File layout (little-endian): a 32-bit signed count, then the entries,
// 12 bytes each: pawn key low word, position key low word, value (bits 0-5
// to-square, 6-11 from-square, plain squares; bits 29-31 the class).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Position.h"
#include "Random.h"

namespace korvane::chess {

struct TBookEntry {
    std::uint32_t pawnKey;      // low word of the pawn key
    std::uint32_t positionKey;  // low word of the position key
    std::int32_t value;         // move and class, see above
};

enum class BookClass { Good, Fair, Weak };

// Class bits of an entry's value: good when bit 31 is set or bits 29 and 30
// are both clear; otherwise weak when bit 30 is set; otherwise fair.
BookClass ClassOfValue(std::int32_t value);
// The value the builder writes for a 12-bit move of a class.
std::int32_t BookValue(int move12, BookClass cls);

constexpr int kBookRoom = 166333;
constexpr int kBookEntryBytes = 12;
constexpr int kMaxBookCandidates = 53;  // up to 50 before an entry, plus its 3 copies

class TChessBook {
public:
    // Reads the book file. A missing or unreadable file leaves the book
    // empty without a message. The usable entries are the least of the
    // count word, the whole entries present in the file and the room; a
    // negative count gives an empty book.
    void LoadOpeningBook(const std::string& path);
    // The same from the bytes of a book file.
    void LoadFromBytes(const std::uint8_t* data, std::size_t size);

    // A book move for the position (from-square x 128 + to-square, 0x88,
    // no flags), or 0. halfMoves: half-moves played since the position was
    // set up; skill 600..2300, or 0 for none.
    std::uint32_t ChooseBookMove(const TChessPosition& position, int halfMoves, int side, int skill,
                                 korvane::Random& random) const;

    int Count() const { return count_; }   // the count word as read
    int Usable() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const TBookEntry& Entry(int i) const { return entries_[static_cast<std::size_t>(i)]; }

private:
    std::int32_t count_ = 0;
    std::vector<TBookEntry> entries_;
};

}  // namespace korvane::chess
