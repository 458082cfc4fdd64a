/*
 * Passes the refusal sound on to the shared later-game wording.
 */
#include "CardSavedGame.h"

namespace korvane::cards {

SavedGameWording LaterCardWording(const std::string& refusalSound) { return LaterSavedGameWording(refusalSound); }

}  // namespace korvane::cards
