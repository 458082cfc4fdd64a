/*
 * Exercises the stack of positions that records a game: pushing a move adds the position after it,
 * popping returns to the one before, and setting up a FEN starts afresh. Repetition is tested by
 * shuffling knights out and home, which brings back an earlier position at a known distance. A
 * long game then checks that growth neither moves nor loses older entries.
 */
#include <gtest/gtest.h>

#include "MoveGen.h"
#include "PositionStack.h"

using namespace korvane::chess;

namespace {

std::uint32_t M(const char* text) { return static_cast<std::uint32_t>(TextToMove(text)); }

// Four plies bring both knights home, so the board and the side to move are as before while the
// half-move clock is 4 higher.
void Dance(TPositionStack& stack) {
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"}) stack.PushPosition(M(m));
}

}  // namespace

TEST(PositionStack, PushPopAndSetUp) {
    TPositionStack stack;
    EXPECT_EQ(stack.Index(), 0);
    // Popping at index 0 does nothing, so the first position stays.
    stack.PopPosition();
    EXPECT_EQ(stack.Index(), 0);
    stack.PushPosition(M("e2e4"));
    EXPECT_EQ(stack.Index(), 1);
    EXPECT_EQ(stack.Current().At(TextToSquare("e4")), kWhitePawn);
    EXPECT_EQ(stack.At(0).At(TextToSquare("e2")), kWhitePawn);
    stack.PushPosition(0);  // null move
    EXPECT_EQ(stack.Current().lastMove, 0u);
    // A null move moves no man, and key[0] stays the same.
    EXPECT_EQ(stack.Current().key[0], stack.At(1).key[0]);
    stack.PopPosition();
    stack.PopPosition();
    EXPECT_EQ(stack.Current().key[0], StartPosition().key[0]);

    bool white = true;
    stack.PushPosition(M("e2e4"));
    // The side letter x is refused, and the game on the stack must survive: the index is still 1.
    EXPECT_FALSE(stack.SetBoardListPosition("8/8/8/8/8/8/8/8 x", white));
    EXPECT_EQ(stack.Index(), 1);
    EXPECT_TRUE(stack.SetBoardListPosition("4k3/8/8/8/8/8/8/4K3 b - - 0 1", white));
    EXPECT_FALSE(white);
    EXPECT_EQ(stack.Index(), 0);
}

TEST(PositionStack, RepetitionBySearchAndGameRules) {
    TPositionStack stack;
    Dance(stack);
    EXPECT_TRUE(stack.IsRepetition(false));   // one earlier occurrence is enough
    EXPECT_FALSE(stack.IsRepetition(true));   // the game needs two
    Dance(stack);
    EXPECT_TRUE(stack.IsRepetition(true));
    // The search looks back no further than the half-move clock allows.
    stack.PushPosition(M("e2e4"));
    stack.PushPosition(M("e7e5"));
    // Both pawn moves reset the clock, so there is nothing to look back on.
    EXPECT_FALSE(stack.IsRepetition(false));
}

TEST(PositionStack, LongGamesKeepEveryPosition) {
    TPositionStack stack;
    stack.PushPosition(M("e2e4"));
    const TChessPosition* early = &stack.At(1);
    // Black is to move after e2e4, yet each round begins with White's knight: the stack plays
    // moves without asking whose turn it is.
    for (int i = 0; i < 400; ++i) Dance(stack);  // 1601 positions
    EXPECT_EQ(stack.Index(), 1601);
    // Growing must not relocate entries, or pointers taken earlier would dangle.
    EXPECT_EQ(&stack.At(1), early);
    EXPECT_EQ(stack.Current().key[0], early->key[0]);
    // e2e4 sets the clock to 0 and 400 rounds of 4 knight moves add 1600, far more than 8 bits
    // hold.
    EXPECT_EQ(stack.Current().halfMoveClock, 1600);
    for (int i = 0; i < 1601; ++i) stack.PopPosition();
    EXPECT_EQ(stack.Index(), 0);
    EXPECT_EQ(stack.Current().key[0], StartPosition().key[0]);
}
