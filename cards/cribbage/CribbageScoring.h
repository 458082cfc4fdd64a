// Cribbage scoring shared by both cribbage programs: the counting value of a
// card, the show (a four-card hand with the starter), the pegging play, and
// the exact phrases in which a score is announced.
//
// Nothing here speaks: the phrase builders return the texts, and the game
// speaks them (piece by piece, waiting for each, where the game does so).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Cards.h"

namespace korvane::cribbage {

// A card as far as scoring is concerned: rank 1 (ace) .. 13 (king), suit
// 1 clubs, 2 diamonds, 3 hearts, 4 spades. Rank 0 marks no card (an empty
// place of the solitaire grid).
struct ScoreCard {
    int rank = 0;
    int suit = 0;
};

// The saved-game card records of the two programs, as scoring sees them.
inline ScoreCard ToScoreCard(const cards::TCard& c) { return {c.Rank, c.Suit}; }
inline ScoreCard ToScoreCard(const cards::CribbageCard& c) { return {c.Rank, c.Suit}; }

using Hand = std::array<ScoreCard, 4>;
// Positions 0..3 hold the hand in the caller's order, position 4 the starter.
using ShowArray = std::array<ScoreCard, 5>;

// The two programs score alike except where noted.
enum class Variant {
    Pegboard,  // against the computer: crib flush rule, pieces spoken one by one
    Handgrid,  // solitaire grid: thirty-one bonus, one text joined by ". "
};

// Ranks 1 to 9 count their rank, ten and the court cards 10. A rank outside
// 1..13 counts itself.
int CardValue(int rank);

int CountFifteens(const ShowArray& show);
int CountPairs(const ShowArray& show);
int CountRuns(const ShowArray& show);
int CountFlush(const ShowArray& show, bool isCrib);
int CountNobs(const ShowArray& show);
// 2 when the four hand cards (never the starter) count exactly 31.
int CountThirtyOne(const ShowArray& show);

struct ShowParts {
    int fifteens = 0;
    int pairs = 0;
    int runs = 0;
    int flush = 0;
    int nob = 0;
    int thirtyOne = 0;  // Handgrid only
    int total = 0;
};

// Scores the hand with the starter. The Handgrid variant never applies the
// crib rule (every line is a hand) and adds the thirty-one bonus.
ShowParts ScoreCribbageHand(const Hand& hand, const ScoreCard& starter, bool isCrib,
                            Variant variant = Variant::Pegboard);

// The announcement of a show score. Pegboard: each returned piece is spoken
// by itself; a special phrase is a single piece. Handgrid: one piece, the
// whole text (breakdown pieces each followed by ". ").
std::vector<std::string> HandScorePieces(const ShowParts& parts, Variant variant);
std::string HandScoreText(const ShowParts& parts);  // the Handgrid text

// One row or column of the solitaire grid, scored.
struct LineScore {
    static constexpr std::size_t kMaxText = 255;  // stored as a short string
    std::string text;
    int score = 0;
    int emptyCount = 0;  // empty cells counted from the start of the line
};

// Scores a line of the grid (cards in line order) with the starter. A line
// that begins with an empty cell (rank 0) cannot be evaluated.
LineScore ScoreGridLine(const Hand& line, const ScoreCard& starter);

// Appends to a line's text, keeping it within the short string's length.
void AppendLineText(LineScore& line, const std::string& more);

// --- Pegging ---------------------------------------------------------------

// The cards played since the count was last reset to zero, oldest first.
struct PeggingSequence {
    static constexpr int kSlots = 8;
    std::array<int, kSlots> playedRanks{};
    int playedCount = 0;
    int roundTotal = 0;
    int sequenceStart = 0;

    // Appends a card: its rank is recorded and the count increased by its
    // counting value. Returns false (and changes nothing) when all slots
    // are taken or the rank is not a card.
    bool play(int rank);
    void reset();  // the count goes back to zero
};

struct PeggingParts {
    int fifteen = 0;
    int pairs = 0;
    int run = 0;
    int thirtyOne = 0;
    int go = 0;
    int total = 0;
};

int PeggingFifteen(const PeggingSequence& seq);
int PeggingPairs(const PeggingSequence& seq);
int PeggingRun(const PeggingSequence& seq);
int PeggingThirtyOne(const PeggingSequence& seq);
// 1 when neither side can play another card under 31 (the caller tells,
// from both hands); never together with thirty-one.
int PeggingGo(const PeggingSequence& seq, bool playerCannotPlay, bool computerCannotPlay);

// Points earned by the card just played (already appended to the sequence).
PeggingParts ScorePegging(const PeggingSequence& seq, bool playerCannotPlay,
                          bool computerCannotPlay);

enum class Who { Player = 1, Computer = 2 };

// "You score 2 for fifteen." ... and "making 8" when more than one part
// scored; each piece is spoken by itself.
std::vector<std::string> PeggingScorePieces(Who who, const PeggingParts& parts);

// "Round total is: 24" and, for 21 to 29, the rhyme naming what makes 31.
std::vector<std::string> RoundTotalPieces(int roundTotal);

}  // namespace korvane::cribbage
