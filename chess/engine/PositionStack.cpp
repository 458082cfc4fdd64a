/*
 * Walks a line of chess positions by whole-record copies, keeping an index and a cached pointer
 * that change together, and finds repetitions by comparing earlier slots with the current one.
 */
#include "PositionStack.h"

#include <algorithm>

namespace korvane::chess {

TPositionStack::TPositionStack() {
    blocks_.push_back(std::make_unique<Block>());
    current_ = &At(0);
    *current_ = StartPosition();
}

bool TPositionStack::SetBoardListPosition(std::string_view fen, bool& whiteToMove) {
    if (!ReadFen(At(0), fen, whiteToMove)) return false;
    index_ = 0;
    current_ = &At(0);
    return true;
}

void TPositionStack::PushPosition(std::uint32_t move) {
    const int next = index_ + 1;
    // With index 511 the next slot is 512, in block 1, so a second block must exist before
    // At(next) reaches into it.
    if ((next >> kBlockShift) >= static_cast<int>(blocks_.size())) blocks_.push_back(std::make_unique<Block>());
    TChessPosition& slot = At(next);
    slot = *current_;
    MakeMove(slot, move);
    index_ = next;
    current_ = &slot;
}

void TPositionStack::PopPosition() {
    if (index_ == 0) return;
    --index_;
    current_ = &At(index_);
}

bool TPositionStack::IsRepetition(bool gameRule) const {
    const TChessPosition& now = *current_;
    // A clock of 7 allows 3 comparisons: 2, 4 and 6 half-moves back.
    int limit = gameRule ? index_ : std::min(now.halfMoveClock / 2, 20);
    int matches = 0;
    for (int back = 2, n = 0; back <= index_ && n < limit; back += 2, ++n) {
        const TChessPosition& then = At(index_ - back);
        if (then.key[0] == now.key[0] && then.pawnKey[0] == now.pawnKey[0]) {
            if (!gameRule || ++matches == 2) return true;
        }
    }
    return false;
}

}  // namespace korvane::chess
