#include "CardSavedGame.h"

namespace korvane::cards {

SavedGameWording LaterCardWording(const std::string& refusalSound) {
    constexpr const char* kCannotOpen = "Error. Cannot open your saved game file!";
    SavedGameWording w;
    w.olderFormat = {"Your saved game is in an older format and cannot be opened."};
    w.cannotOpen = {kCannotOpen};
    w.saved = {"Your current game has been saved.", "Game saved.", "", false};
    w.notSaved = {"Error. Your game could not be saved!"};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "Old version. Cannot rezoom.",
                    refusalSound, false};
    w.rezoomError = {kCannotOpen, "", refusalSound, false};
    w.rezoomed = {};
    return w;
}

}  // namespace korvane::cards
