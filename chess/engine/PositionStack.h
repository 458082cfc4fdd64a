// The stack of positions of a game and of the search above it: index 0 is
// the position set up last; pushing copies the current record into the next
// slot and plays a move on the copy; popping steps back one slot.
//
// The first 512 slots are allocated up front; a longer game takes further
// blocks of 512 as it needs them, so a push never fails and records already
// on the stack never move (references to them stay valid).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Position.h"

namespace korvane::chess {

class TPositionStack {
public:
    TPositionStack();

    // Restarts from a FEN text (index 0). Returns the reader's result; the
    // stack is unchanged when the text is refused.
    bool SetBoardListPosition(std::string_view fen, bool& whiteToMove);

    // Copies the current position to the next slot and plays move on it
    // (0: the null move).
    void PushPosition(std::uint32_t move);
    // Steps back one slot; nothing at index 0.
    void PopPosition();

    int Index() const { return index_; }
    TChessPosition& Current() { return *current_; }
    const TChessPosition& Current() const { return *current_; }
    TChessPosition& At(int index) { return blocks_[index >> kBlockShift]->slot[index & kBlockMask]; }
    const TChessPosition& At(int index) const { return blocks_[index >> kBlockShift]->slot[index & kBlockMask]; }

    // Has the current position occurred before? Compares the key and pawn
    // key low words with the positions 2, 4, 6 ... half-moves back.
    // Search rule (gameRule false): at most min(half-move clock / 2, 20)
    // comparisons, one match is enough. Game rule: back to index 0, two
    // matches needed.
    bool IsRepetition(bool gameRule) const;

private:
    static constexpr int kBlockShift = 9;
    static constexpr int kBlockSize = 1 << kBlockShift;
    static constexpr int kBlockMask = kBlockSize - 1;
    struct Block {
        TChessPosition slot[kBlockSize];
    };
    std::vector<std::unique_ptr<Block>> blocks_;
    int index_ = 0;
    TChessPosition* current_ = nullptr;
};

}  // namespace korvane::chess
