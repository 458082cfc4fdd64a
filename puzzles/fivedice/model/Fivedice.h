// The five-dice game's model: the score card of seventeen rows with its
// category scores, totals and upper bonus, the spoken texts of scoring and
// of the card's report, the moves to the next or previous unscored
// category, the five dice with their fixed flags, rolls and the sorted
// report, and the byte layout of the options record. Plain C++; random
// numbers come from the generator it is given.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace fivedice {

enum TGameState : std::uint8_t { gs_None = 0, gs_Playing = 1, gs_GameOver = 2, gs_Startup = 3 };

constexpr int CardRows = 17;
constexpr int rwBonus = 7, rwTopTotal = 8, rwBottomTotal = 16, rwTotalScore = 17;
constexpr int Rounds = 13;
// The most a game can score: five of each face on the top (105) with its
// bonus (35), then 30, 30, 25, 30, 40, 50 and 30 below.
constexpr int MostPoints = 375;

// Rows 7, 8, 16 and 17 are computed; the others are categories.
bool IsCategory(int row);
// "Ones" .. "Total Score", as the card shows them.
std::string RowCaption(int row);
// "Ones." .. "TotalScore.", as the card speaks them.
std::string RowName(int row);

struct TDice {
    std::array<int, 5> Value{};   // 0 before the first roll of a round, else 1..6
    std::array<bool, 5> Fixed{};

    void Clear();
    // Every die that is not fixed gets a new face.
    void Roll(korvane::Random& random);
    // Ascending by neighbour exchanges; a die's fixed flag moves with it.
    void SortAscending();
    // "1, 2, 3, 5, 5."
    std::string Text() const;
    int Sum() const;
};

// The score a category row would give for these dice.
int CategoryScore(int row, const TDice& dice);

struct TScoreCard {
    std::array<std::optional<int>, CardRows + 1> Value{};  // [row]; empty: not scored (or totals not shown)
    bool Bonus = false;  // the upper bonus earned in this game

    void Clear();
    bool Scored(int row) const { return IsCategory(row) && Value[std::size_t(row)].has_value(); }
    int At(int row) const { return Value[std::size_t(row)].value_or(0); }
    // Rows 7, 8, 16 and 17 from the scored rows; true when the bonus was
    // earned just now (once a game).
    bool UpdateTotals();
    // The row's score for the dice, written and marked scored.
    int ScoreCategory(int row, const TDice& dice);
    // The first category row not scored after (before) `row`, wrapping
    // over the categories; `row` itself when there is none.
    int NextUnscoredRow(int row) const;
    int PreviousUnscoredRow(int row) const;
};

// "You have scored 25 for a Full House."
std::string ScoringText(int row, int score);
// The report of a row (A, F3): `rolled` when the dice were rolled this round.
std::string AttributesText(int row, const TScoreCard& card, const TDice& dice, bool rolled);

// fivedice.opt, 76 bytes.
struct TOptions : korvane::RecordShellFields {
    static constexpr std::size_t kSize = 76;
    static constexpr korvane::ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .voiceRate = 4,
                                                            .normalWidth = 8, .normalHeight = 12,
                                                            .actualWidth = 16, .actualHeight = 20};
    static constexpr std::size_t kSchemeAt = 24;
    static constexpr int kSchemeColours = 4;
    std::uint8_t Reserved = 1;
    std::int32_t HighestScore = 0;

    korvane::RecordBuffer write() const;
    // Nothing for a highest score no game can make (below 0, above 375).
    // The reserved byte is kept as it was stored.
    static std::optional<TOptions> read(const korvane::RecordBuffer& record);
};

}  // namespace fivedice
