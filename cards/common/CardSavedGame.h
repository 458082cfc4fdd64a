// What the later card games (the spider, elevens, pyramid, cribbage and
// poker solitaires) say about their tagged saved game: one set of
// wordings, with or without a refusal sound on R.
#pragma once

#include <string>

#include "GameFiles.h"

namespace korvane::cards {

// "Your current game has been saved." / "Game saved.", "There is no saved
// game to rezoom." / "No game to rezoom.", "The saved game is an old
// version, and cannot be rezoomed." / "Old version. Cannot rezoom.",
// "Error. Cannot open your saved game file!" ...; the R refusals play
// `refusalSound` first (none when empty). `rezoomed` is left empty: each
// game announces its rezoom with words of its own.
SavedGameWording LaterCardWording(const std::string& refusalSound = "IllegalAction");

}  // namespace korvane::cards
