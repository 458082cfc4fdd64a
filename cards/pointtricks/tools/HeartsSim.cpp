// hearts-sim SEED ROUNDS: plays ROUNDS rounds of hearts with South choosing
// by the computer players' rules (a new game follows a finished one) and
// prints one line a step:
//   deal left|right|across|none
//   pass SEAT: CARD, CARD, CARD
//   void SEAT
//   trick LEADER: CARD, CARD, CARD, CARD -> WINNER
//   points S W N E      (the round)
//   scores S W N E
//   game won|lost
#include <cstdio>
#include <iostream>
#include <string>

#include "HeartsModel.h"
#include "ToolArgs.h"

using namespace korvane;
using namespace korvane::pointtricks;

namespace {

constexpr std::string_view kTool = "hearts-sim";

// The separator goes in once the string has content, so one card gives no comma and an empty span
// gives an empty string.
std::string Cards(std::span<const TDeckCard> cards) {
    std::string s;
    for (const TDeckCard& c : cards) s += (s.empty() ? "" : ", ") + GetCardName(c);
    return s;
}

std::string Four(const SeatInts& v) {
    return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " +
           std::to_string(v[3]);
}

// Turns the model's callbacks into output lines, and carries the two values that end the loop in
// main: scored and failed.
class SimTable : public HeartsTable {
public:
    int scored = 0;
    void CardsPassed(TSeat s, std::span<const TDeckCard> c) override {
        std::cout << "pass " << tricks::SeatName(s) << ": " << Cards(c) << "\n";
    }
    void RoundVoid(TSeat s) override { std::cout << "void " << tricks::SeatName(s) << "\n"; }
    void TrickTaken(TSeat leader, std::span<const TDeckCard> c, TSeat winner) override {
        std::cout << "trick " << tricks::SeatName(leader) << ": " << Cards(c) << " -> " << tricks::SeatName(winner)
                  << "\n";
    }
    void RoundScored(const SeatInts& points) override {
        std::cout << "points " << Four(points) << "\n";
        // Counts finished rounds over all games. RoundVoid leaves it alone.
        ++scored;
    }
    void GameResult(bool won) override { std::cout << "game " << (won ? "won" : "lost") << "\n"; }
    void InternalError(const std::string& shown) override {
        // Goes to the error stream, so standard output holds nothing but the step lines. The flag
        // stops the loop after the current step and makes the exit code 1.
        std::cerr << "hearts-sim: " << shown << "\n";
        failed = true;
    }
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
    const auto args = tools::Arguments(argc, argv, kTool);
    if (!args) return tools::kRefused;
    if (args->size() != 2) return tools::Refuse(kTool, "usage: hearts-sim SEED ROUNDS");
    const auto seed = tools::WholeNumber((*args)[0], 0, 4'000'000'000LL);
    if (!seed) return tools::Refuse(kTool, "seed " + tools::Quoted((*args)[0]) + " is not a whole number from 0");
    const auto rounds = tools::WholeNumber((*args)[1], 1, 100000);
    if (!rounds)
        return tools::Refuse(kTool, "rounds " + tools::Quoted((*args)[1]) + " is not a whole number from 1 to 100000");

    Random rng(static_cast<std::uint64_t>(*seed));
    SimTable table;
    tricks::SilentVoice voice;
    // The model is declared after the voice, table and generator it works with, so it is destroyed
    // before them.
    Hearts h(voice, table, rng);
    h.InitDeck();
    h.StartNewGame();
    static const char* const kDirections[] = {"left", "right", "across", "none"};
    while (table.scored < *rounds && !table.failed) {
        const std::uint8_t state = h.State();
        if (state == gs_WaitingToDeal) {
            // Works on a copy: the coming deal's direction is printed before the deal, without
            // moving the model's own PassDirection.
            std::uint8_t d = h.game.PassDirection;
            Hearts::NextPassDirection(d);
            std::cout << "deal " << kDirections[d] << "\n";
        } else if (state == gs_GameOver) {
            // Printed before AutoStep, which leaves the finished game behind and goes on to a new
            // one.
            std::cout << "scores " << Four(h.game.Scores) << "\n";
        }
        if (!h.AutoStep()) {
            std::cerr << "hearts-sim: South could not go on in state " << int(h.State()) << "\n";
            return 1;
        }
        // A round that does not end the game leads here from gs_RoundComplete. The previous state
        // is checked because a new game also waits to deal, with no round to report.
        if (h.State() == gs_WaitingToDeal && h.PreviousState() == gs_RoundComplete)
            std::cout << "scores " << Four(h.game.Scores) << "\n";
    }
    // When the last requested round also ends the game, the loop stops before its own game-over
    // branch can run, so the scores and the closing call are made up for here.
    if (h.State() == gs_GameOver) {
        std::cout << "scores " << Four(h.game.Scores) << "\n";
        h.GameOver();
    }
    return table.failed ? 1 : 0;
}
