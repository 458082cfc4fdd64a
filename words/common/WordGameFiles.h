// The saved-game wordings that the word builder (lettercraft), the anagram
// game (anagrammer) and the letter-grid solitaire (lettertableau) share: the
// probe's messages, R's refusals and S's long and short wordings. Each game
// sets whether S waits and what a good R says.
#pragma once

#include "GameFiles.h"

namespace korvane::words {

inline SavedGameWording WordGameSavedWording() {
    SavedGameWording w;
    w.olderFormat = {"Your saved game is in an older format and cannot be opened."};
    w.cannotOpen = {"Error. Cannot open your saved game file!"};
    w.saved = {"Your current game has been saved.", "Game saved."};
    w.notSaved = {"Error. Your game could not be saved!"};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "Old version. Cannot rezoom.",
                    "IllegalAction"};
    w.rezoomError = {"Error. Cannot open your saved game file!", "", "IllegalAction"};
    w.rezoomed = {};
    return w;
}

}  // namespace korvane::words
