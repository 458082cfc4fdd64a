// The prompts the later card games word alike: the idle prompt with its
// offer of the saved game, the confirmations of a new game, of quitting and
// of ending, and the choice of the statistics of a difficulty or scoring
// system.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace korvane::cards {

// "Hit R to rezoom your saved game. " when there is one, then "Hit N to
// start a new <kind> game. Hit Q to quit the program." ("a new game" when
// `kind` is empty).
std::string IdlePrompt(const std::string& kind, bool savedGame);
// "Are you sure you want to start a new game? Hit N again to start a new
// <kind> game. Hit Escape to continue playing. " (short: from "Hit N").
std::string ConfirmNewGamePrompt(const std::string& kind, bool verbose);
inline constexpr const char* kConfirmQuitPrompt =
    "Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.";
// For the games whose quit does not keep the game for later.
inline constexpr const char* kConfirmQuitUnsavedPrompt =
    "Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to continue playing.";
inline constexpr const char* kConfirmEndPrompt =
    "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.";

// The keys and names of the statistics records: {'E', "Easier"}, {'H', "Harder"}.
using StatisticsChoices = std::vector<std::pair<char, std::string>>;
// "Which statistics do you want to hear? Enter E for Easier, or H for
// Harder. Hit Escape to cancel. " (`reset`: "... to reset?"); short:
// "Enter E, or H.".
std::string ChooseStatisticsPrompt(const StatisticsChoices& choices, bool reset, bool verbose);
// The answer of a key (an upper-case letter's key number) in that choice:
// its place 1.. in the list, 0 for a key that is none of them.
int StatisticsChoiceOfKey(const StatisticsChoices& choices, int key);

}  // namespace korvane::cards
