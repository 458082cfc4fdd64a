// The commentator's lines on sixes, fours and no-balls; one is drawn at
// random for each. They are spoken exactly as they stand, doubled blanks and
// all.
#pragma once

#include <array>

namespace korvane::oversmatch {

// The size is written out, so it must change with the list: a line too many does not compile,
// while a line too few compiles and leaves a null pointer at the end for a draw to hit. Valid
// indexes are 0 to 17.
inline constexpr std::array<const char*, 18> kSixLines = {
    "Runs down the wicket and drives imperiously for 6!",
    "That's a top edge... and carries all the way for 6!",
    "He's down on one knee and sweeping all the way for 6!",
    "No foot movement, just pure strength. Straight 6!",
    "Goes for the switch-hit and nails it into the crowd! 6 runs.",
    "He's got all of that!  High in the air for 6!",
    "Its straight into the pavilion for 6!",
    "Ramp shot high over the keeper for 6!",
    "Its gone huge!  Its gone high over the roof for 6!",
    "Hoisted away for maximum runs.",
    "You don't want to bowl it there!  Its thumped away for 6.",
    "Its massive!  Out of the ground for 6!",
    "Enormous blow!  High into the top tier for 6!",
    "Stands and delivers!  6 runs!",
    "Right out of the top drawer! 6 runs!",
    "Slog shot, high and long for 6.",
    "In the air!  Sails over the fence for 6!",
    "Big hit 6! Into the stands.",
};

// Each line says that four runs were scored, because whichever one is drawn may be all the
// listener hears of the stroke; a new line should do the same. Valid indexes are 0 to 20, and the
// size must match the list here too.
inline constexpr std::array<const char*, 21> kFourLines = {
    "Goes for the reverse sweep... gets all of it, 4 runs!",
    "It's a huge outside edge, flies through the vacant slip area for 4!",
    "Straight back over the bowlers head. 4 runs!",
    "Tickles that down the leg side for 4.",
    "Flat batted down the ground for 4!",
    "Its gone high in the air!  Over the fielders head for 4!",
    "Cut shot!  In the air, 1 bounce 4 runs!",
    "Lovely timing!  Dispatched to the boundary for 4!",
    "That's been punished!  Smashed away for 4!",
    "Straight drive, down the ground for 4!",
    "Smashed into the air and over the fielder for 4!",
    "Out of the middle of the bat! 4 runs!",
    "Comes down the wicket!  Hit high and handsome! 4 runs!",
    "Good shot, through the covers for 4!",
    "Punched, races to the boundary for 4!",
    "Wristy shot, over gully for 4!",
    "Can't fault the placement there! 4 runs!",
    "Reverse sweep! Races to the boundary for 4.",
    "Four runs! Trickles to the boundary.",
    "Super shot four! Just bounced inside the boundary rope.",
    "Straight drive! Over the bowlers head for 4.",
};

// Every line announces the free hit, so that news does not depend on the draw. The reason does:
// two lines give one and the middle line gives none, so the spoken reason says nothing about the
// state of the match.
inline constexpr std::array<const char*, 3> kNoBallLines = {
    "No ball. Above waist height. Next stroke is a free hit.",
    "No ball. Next stroke is a free hit.",
    "No ball. Overstepped the bowling crease. Next stroke is a free hit.",
};

}  // namespace korvane::oversmatch
