/*
 * Builds the prompts from the kind of game, the list of choices and the verbose setting, and turns
 * a pressed key back into a place in the list. The prompt and the key lookup need the same list,
 * or the letters offered and the answers drift apart.
 */
#include "CardPrompts.h"

namespace korvane::cards {

namespace {

std::string NewGame(const std::string& kind) { return kind.empty() ? "a new game" : "a new " + kind + " game"; }

}  // namespace

std::string IdlePrompt(const std::string& kind, bool savedGame) {
    return std::string(savedGame ? "Hit R to rezoom your saved game. " : "") + "Hit N to start " + NewGame(kind) +
           ". Hit Q to quit the program.";
}

std::string ConfirmNewGamePrompt(const std::string& kind, bool verbose) {
    const std::string again = "Hit N again to start " + NewGame(kind) + ". Hit Escape to continue playing. ";
    return verbose ? "Are you sure you want to start a new game? " + again : again;
}

std::string ChooseStatisticsPrompt(const StatisticsChoices& choices, bool reset, bool verbose) {
    std::string keys;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The separator precedes each entry but the first: E, M and H give "E, M, or H".
        if (i > 0) keys += i + 1 == choices.size() ? ", or " : ", ";
        keys += choices[i].first;
        if (verbose) keys += " for " + choices[i].second;
    }
    return std::string("Which statistics do you want to ") + (reset ? "reset" : "hear") + "? Enter " + keys +
           ". Hit Escape to cancel. ";
}

// The first match wins if a letter occurs twice.
int StatisticsChoiceOfKey(const StatisticsChoices& choices, int key) {
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].first == key) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace korvane::cards
