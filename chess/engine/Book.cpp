/*
 * Turns the raw bytes of a book into a list of entries and picks a move from that list for a
 * position. LoadOpeningBook passes what it read to LoadFromBytes, which does the parsing.
 * ChooseBookMove brings the position to White's view, gathers the matching entries in a weighted
 * list, draws one and turns it back for Black.
 */
#include "Book.h"

#include <algorithm>
#include <fstream>

#include "MoveGen.h"

namespace korvane::chess {

namespace {

constexpr std::uint32_t kClassBit29 = 1u << 29;
constexpr std::uint32_t kClassBit30 = 1u << 30;
constexpr std::uint32_t kClassBit31 = 1u << 31;

std::uint32_t ReadWord(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

BookClass ClassOfValue(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    if ((v & kClassBit31) != 0 || (v & (kClassBit29 | kClassBit30)) == 0) return BookClass::Good;
    if ((v & kClassBit30) != 0) return BookClass::Weak;
    return BookClass::Fair;
}

std::int32_t BookValue(int move12, BookClass cls) {
    std::uint32_t v = static_cast<std::uint32_t>(move12) & 0xFFF;
    if (cls == BookClass::Fair) v |= kClassBit29;
    if (cls == BookClass::Weak) v |= kClassBit30;
    return static_cast<std::int32_t>(v);
}

void TChessBook::LoadFromBytes(const std::uint8_t* data, std::size_t size) {
    count_ = 0;
    entries_.clear();
    if (data == nullptr || size < 4) return;
    count_ = static_cast<std::int32_t>(ReadWord(data));
    if (count_ <= 0) return;
    // The division drops a cut-off last entry: 30 bytes leave 26 after the count, so two entries.
    // The size test above keeps the subtraction from wrapping.
    const std::size_t present = (size - 4) / kBookEntryBytes;
    const std::size_t usable =
        std::min({static_cast<std::size_t>(count_), present, static_cast<std::size_t>(kBookRoom)});
    entries_.resize(usable);
    const std::uint8_t* p = data + 4;
    for (std::size_t i = 0; i < usable; ++i, p += kBookEntryBytes) {
        entries_[i].pawnKey = ReadWord(p);
        entries_[i].positionKey = ReadWord(p + 4);
        entries_[i].value = static_cast<std::int32_t>(ReadWord(p + 8));
    }
}

void TChessBook::LoadOpeningBook(const std::string& path) {
    count_ = 0;
    entries_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    // Never read more than the count word and the room.
    std::vector<std::uint8_t> bytes(4 + static_cast<std::size_t>(kBookRoom) * kBookEntryBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    LoadFromBytes(bytes.data(), got);
}

std::uint32_t TChessBook::ChooseBookMove(const TChessPosition& position, int halfMoves, int side, int skill,
                                         korvane::Random& random) const {
    const bool strong = skill >= 1000 && skill <= 2300;
    // At skill 1500 the limit is 15 half-moves plus the draw; at a skill outside 1000 to 2300,
    // zero included, it is a flat 50.
    const int depth = strong ? random.below(10) + skill / 100 : 50;
    if (entries_.empty() || halfMoves >= depth) return 0;

    TChessPosition probe = position;
    if (side == kBlack) MirrorPosition(probe);
    else RecomputeDerived(probe);
    const std::uint32_t key = probe.key[0];
    const std::uint32_t pawnKey = probe.pawnKey[0];

    int candidates[kMaxBookCandidates];
    int count = 0;
    for (const TBookEntry& e : entries_) {
        if (e.positionKey != key || e.pawnKey != pawnKey) continue;
        // Tested before the copies go in, so count can be 50 here and still take three more, which
        // just fills the 53 places of candidates.
        if (count > 50) break;
        int copies = 0;
        switch (ClassOfValue(e.value)) {
            case BookClass::Good: copies = 3; break;
            case BookClass::Fair: copies = strong ? 2 : 1; break;
            case BookClass::Weak: copies = strong ? 1 : 0; break;
        }
        // The copies are the move's weight in the draw: one good and one fair move stand 3 to 2
        // when strong is set, otherwise 3 to 1.
        for (int c = 0; c < copies; ++c) candidates[count++] = e.value & 0xFFF;
    }
    if (count == 0) return 0;

    int move12 = candidates[random.below(count)];
    if (side == kBlack) move12 = FlipMoveRanks(move12);
    const std::uint32_t move = MoveWord(ToSquare(move12 >> 6), ToSquare(move12 & 63));
    TChessPosition legal = position;
    // Keys are compared by their low words only, so a different position can match. The legality
    // test, run on a copy, turns a move that does not fit the position into 0.
    return IsLegalMove(legal, move, side) ? move : 0;
}

}  // namespace korvane::chess
