/*
 * Checks the cribbage scoring rules from two sides: the show, where four cards and a starter are
 * scored together, and pegging, where the card just played is scored against those before it. Both
 * are driven by tables, so a new rule case is usually a new row rather than a new test. Show rows
 * are written as card names, parsed into a Hand and a starter, and scored as a pegboard hand and
 * as a grid line. Pegging rows are played card by card into a fresh PeggingSequence and then
 * scored once. The small tests after each table cover limits and side effects that the rows can't
 * express.
 */
#include "CribbageScoring.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace korvane::cribbage;

namespace {

// "5C" -> five of clubs, "10H", "JS", "AD" ...
ScoreCard Parse(const std::string& token) {
    // The suit is the last character and the rank is all that comes before it, which lets "10H"
    // split into "10" and 'H' with no special case. The token must not be empty.
    const std::string rank = token.substr(0, token.size() - 1);
    const char suitLetter = token.back();
    ScoreCard c;
    if (rank == "A") c.rank = 1;
    else if (rank == "J") c.rank = 11;
    else if (rank == "Q") c.rank = 12;
    else if (rank == "K") c.rank = 13;
    else c.rank = std::stoi(rank);
    // The position in "CDHS" plus one gives clubs 1, diamonds 2, hearts 3 and spades 4. A letter
    // that isn't found yields npos, and adding one wraps it to 0, which is none of the four suits.
    c.suit = std::string("CDHS").find(suitLetter) + 1;
    return c;
}

// Reads one token for each card of the Hand, in the order written, so the text must name four
// cards. Further tokens are ignored.
Hand ParseHand(const std::string& text) {
    std::istringstream in(text);
    Hand h;
    for (auto& c : h) {
        std::string t;
        in >> t;
        c = Parse(t);
    }
    return h;
}

// One row serves both variants: the same cards are expected to give one set of pieces on the
// pegboard and one joined text on the grid, and the two can differ in wording and in points.
struct ShowCase {
    const char* hand;
    const char* starter;
    bool crib;
    // These are points, not counts: eight fifteens are written as 16. The thirtyOne value is
    // compared with the grid result alone, because the pegboard pass expects 0 there.
    int fifteens, pairs, runs, flush, nob, thirtyOne;
    std::vector<std::string> pegboardPieces;  // the announcement, piece by piece
    std::string handgridText;                 // the grid's one text (flush and nob as a hand)
};

// The number in a piece is the running total. For 7C 8D 8H 9S with 9C, 7+8 twice gives 4, the two
// pairs bring it to 8, and the twelve points of runs end at "12 for runs is 20". Grid texts are
// compared to the last character, and some phrases end in a space while others don't, so copy that
// detail exactly when adding a row.
const std::vector<ShowCase> kShows = {
    // The best hand: four fives and the jack of the starter's suit.
    {"5C 5D 5H JS", "5S", false, 16, 12, 0, 0, 1, 0,
     {"Fifteen 2", "Fifteen 4", "Fifteen 6", "Fifteen 8", "Fifteen 10", "Fifteen 12", "Fifteen 14",
      "Fifteen 16", "Twelve for Double Pairs Royal is, 28", "One for his nob is 29"},
     "Fifteen 2. Fifteen 4. Fifteen 6. Fifteen 8. Fifteen 10. Fifteen 12. Fifteen 14. "
     "Fifteen 16. Twelve for Double Pairs Royal is, 28. One for his nob is 29. "},
    // A turned-up jack is no nob.
    {"5C 5D 5H 5S", "JS", false, 16, 12, 0, 0, 0, 0,
     {"Fifteen 2", "Fifteen 4", "Fifteen 6", "Fifteen 8", "Fifteen 10", "Fifteen 12", "Fifteen 14",
      "Fifteen 16", "Twelve for Double Pairs Royal is, 28"},
     "Fifteen 2. Fifteen 4. Fifteen 6. Fifteen 8. Fifteen 10. Fifteen 12. Fifteen 14. "
     "Fifteen 16. Twelve for Double Pairs Royal is, 28. "},
    {"3C 3D 3H 3S", "9C", false, 12, 12, 0, 0, 0, 0,
     {"Fifteen 2", "Fifteen 4", "Fifteen 6", "Fifteen 8", "Fifteen 10", "Fifteen 12",
      "Twelve for Double Pairs Royal is, 24"},
     "Fifteen 2. Fifteen 4. Fifteen 6. Fifteen 8. Fifteen 10. Fifteen 12. "
     "Twelve for Double Pairs Royal is, 24. "},
    // Double run of four: 3 x 2 x 2 runs, two pairs.
    {"7C 8D 8H 9S", "9C", false, 4, 4, 12, 0, 0, 0,
     {"Fifteen 2", "Fifteen 4", "Two for a pairs, 6", "Two for a pairs, 8", "12 for runs is 20"},
     "Fifteen 2. Fifteen 4. Two for a pairs, 6. Two for a pairs, 8. 12 for runs is 20. "},
    // Double double run.
    {"3C 3D 4H 4S", "5C", false, 4, 4, 12, 0, 0, 0,
     {"Fifteen 2", "Fifteen 4", "Two for a pairs, 6", "Two for a pairs, 8", "12 for runs is 20"},
     "Fifteen 2. Fifteen 4. Two for a pairs, 6. Two for a pairs, 8. 12 for runs is 20. "},
    // Triple run with pairs royal.
    {"3C 3D 3H 4S", "5C", false, 6, 6, 9, 0, 0, 0,
     {"Fifteen 2", "Fifteen 4", "Fifteen 6", "Six for Pairs Royal is, 12", "9 for runs is 21"},
     "Fifteen 2. Fifteen 4. Fifteen 6. Six for Pairs Royal is, 12. 9 for runs is 21. "},
    // Three and two of a kind.
    {"2C 2D 2H KS", "KC", false, 0, 8, 0, 0, 0, 0,
     {"Two for a pairs, 2", "Six for Pairs Royal is, 8"},
     "Two for a pairs, 2. Six for Pairs Royal is, 8. "},
    // Run of five and its one fifteen.
    {"AC 2D 3H 4S", "5C", false, 2, 0, 5, 0, 0, 0,
     {"Fifteen 2", "5 for a run is 7"}, "Fifteen 2. 5 for a run is 7. "},
    // The walk stops at the gap after the 5.
    {"3C 4D 5H 7S", "9C", false, 2, 0, 3, 0, 0, 0,
     {"Fifteen 2", "3 for a run is 5"}, "Fifteen 2. 3 for a run is 5. "},
    // A pair beside a run (not part of it).
    {"AC 2D 3H KS", "KC", false, 4, 2, 3, 0, 0, 0,
     {"Fifteen 2", "Fifteen 4", "Two for a pairs, 6", "3 for a run is 9"},
     "Fifteen 2. Fifteen 4. Two for a pairs, 6. 3 for a run is 9. "},
    // Flush: four in the hand, not in the crib; five in both.
    {"2H 4H 6H 8H", "KS", false, 0, 0, 0, 4, 0, 0, {"4 for a flush is 4"}, "4 for a flush is 4. "},
    {"2H 4H 6H 8H", "KS", true, 0, 0, 0, 0, 0, 0, {"The cards score nothing."}, "4 for a flush is 4. "},
    {"2H 4H 6H JH", "8H", true, 0, 0, 0, 5, 1, 0,
     {"5 for a flush is 5", "One for his nob is 6"}, "5 for a flush is 5. One for his nob is 6. "},
    {"2C 4D 6H JS", "8S", false, 0, 0, 0, 0, 1, 0, {"One for his nob is 1"}, "One for his nob is 1. "},
    // The special phrases.
    {"2C 4D 6H 8S", "JC", false, 0, 0, 0, 0, 0, 0, {"The cards score nothing."}, "The cards score nothing."},
    {"10C 5D 2H 4S", "7C", false, 2, 0, 0, 0, 0, 0,
     {"Fifteen two, and the rest won't do."}, "Fifteen two, and the rest won't do. "},
    {"2C 2D 6H 8S", "KC", false, 0, 2, 0, 0, 0, 0,
     {"Two for a pair, that's all that's there."}, "Two for a pair, that's all that's there. "},
    {"10C 5D 2H 8S", "AC", false, 4, 0, 0, 0, 0, 0,
     {"Fifteen two, fifteen four, and the rest won't score."},
     "Fifteen two, fifteen four, and the rest won't score. "},
    {"5C 10D KH QS", "7C", false, 6, 0, 0, 0, 0, 0,
     {"Fifteen two, fifteen four, fifteen six and the rest won't mix."},
     "Fifteen two, fifteen four, fifteen six and the rest won't mix. "},
    {"5C 5D KH 4S", "2C", false, 4, 2, 0, 0, 0, 0,
     {"Fifteen two, fifteen four, two for a pair's six, and the rest won't mix."},
     "Fifteen two, fifteen four, two for a pair's six, and the rest won't mix."},
    // A line counting 31 (the starter never counts toward it).
    {"KC QD 10H AS", "8C", false, 0, 0, 0, 0, 0, 2,
     {"The cards score nothing."}, "Thirty-one for two and the rest won't do"},
    {"KC QD 10H AS", "5C", false, 6, 0, 0, 0, 0, 2,
     {"Fifteen two, fifteen four, fifteen six and the rest won't mix."},
     "Fifteen 2. Fifteen 4. Fifteen 6. Two for 31 is 8. "},
    {"KC QD 9H AS", "2C", false, 0, 0, 0, 0, 0, 0, {"The cards score nothing."}, "The cards score nothing."},
    // Every piece in its order: fifteens, run, flush, nob, then the bonus for 31.
    {"5H 6H 10H JH", "4H", false, 6, 0, 3, 5, 1, 2,
     {"Fifteen 2", "Fifteen 4", "Fifteen 6", "3 for a run is 9", "5 for a flush is 14", "One for his nob is 15"},
     "Fifteen 2. Fifteen 4. Fifteen 6. 3 for a run is 9. 5 for a flush is 14. One for his nob is 15. "
     "Two for 31 is 17. "},
};

// Scores each row twice, first as the pegboard hand or crib it describes and then as a grid line.
TEST(CribbageScoring, ShowHandsScoreTheirPartsAndPhrases) {
    for (const auto& c : kShows) {
        // All rows share the same assertions, so the trace is what tells a failing row from the
        // others.
        SCOPED_TRACE(std::string(c.hand) + " | " + c.starter + (c.crib ? " (crib)" : ""));
        const Hand hand = ParseHand(c.hand);
        const ScoreCard starter = Parse(c.starter);

        // The crib flag matters here: 2H 4H 6H 8H with KS earns 4 for the flush as a hand and
        // nothing as a crib.
        const ShowParts p = ScoreCribbageHand(hand, starter, c.crib, Variant::Pegboard);
        EXPECT_EQ(p.fifteens, c.fifteens);
        EXPECT_EQ(p.pairs, c.pairs);
        EXPECT_EQ(p.runs, c.runs);
        EXPECT_EQ(p.flush, c.flush);
        EXPECT_EQ(p.nob, c.nob);
        // The pegboard gives no bonus for 31, even for KC QD 10H AS, whose four cards count
        // 10+10+10+1.
        EXPECT_EQ(p.thirtyOne, 0);
        // The sum leaves out c.thirtyOne because it belongs to the grid variant. For the first row
        // it is 16+12+0+0+1 = 29.
        EXPECT_EQ(p.total, c.fifteens + c.pairs + c.runs + c.flush + c.nob);
        EXPECT_EQ(HandScorePieces(p, Variant::Pegboard), c.pegboardPieces);

        // The grid scores every line as a hand, with the thirty-one bonus.
        const LineScore line = ScoreGridLine(hand, starter);
        // The crib flag is false whatever the row says, since a grid line is never a crib. That is
        // why the crib row of four hearts expects "The cards score nothing." as pieces but a flush
        // of 4 in its grid text.
        const ShowParts g = ScoreCribbageHand(hand, starter, false, Variant::Handgrid);
        EXPECT_EQ(g.thirtyOne, c.thirtyOne);
        // ScoreGridLine must agree with the general scorer run in the Handgrid variant, so the
        // line's number and its parts can't drift apart.
        EXPECT_EQ(line.score, g.total);
        EXPECT_EQ(line.emptyCount, 0);
        EXPECT_EQ(line.text, c.handgridText);
    }
}

// Values differ from ranks from the jack on: ranks 10 to 13 all count ten towards fifteens and 31,
// while runs still need the rank itself.
TEST(CribbageScoring, CardValueCountsCourtCardsAsTen) {
    EXPECT_EQ(CardValue(1), 1);
    EXPECT_EQ(CardValue(9), 9);
    for (int r = 10; r <= 13; ++r) EXPECT_EQ(CardValue(r), 10);
}

TEST(CribbageScoring, ScoringLeavesTheCallersCardsAlone) {
    // The cards are deliberately out of order. Scoring that sorted the caller's hand in place
    // would turn 9 7 8 8 into 7 8 8 9 and fail the comparison below.
    const Hand hand = ParseHand("9S 7C 8H 8D");
    const Hand copy = hand;
    ScoreCribbageHand(hand, Parse("9C"), false);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hand[i].rank, copy[i].rank);
        EXPECT_EQ(hand[i].suit, copy[i].suit);
    }
}

// The two fives left over would score with the jack, 2 for the pair and 4 for two fifteens, so a
// score of 0 shows that a line with gaps isn't evaluated at all.
TEST(CribbageScoring, GridLineWithLeadingEmptyCellsCannotBeEvaluated) {
    Hand line = ParseHand("5C 5D 5H 5S");
    // A default ScoreCard stands for an empty cell.
    line[0] = {};
    line[1] = {};
    const LineScore r = ScoreGridLine(line, Parse("JS"));
    EXPECT_EQ(r.emptyCount, 2);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.text, "Cannot evaluate empty hand.");
}

// A line's text holds at most 255 characters, and appending more drops the excess instead of
// failing.
TEST(CribbageScoring, LineTextIsCutToAShortString) {
    LineScore r = ScoreGridLine(ParseHand("5C 5D 5H JS"), Parse("5S"));
    AppendLineText(r, std::string(300, 'x'));
    EXPECT_EQ(r.text.size(), 255u);
    // The beginning must survive, so the cut is made at the end. Searching backwards from position
    // 0 can match nowhere but at the start.
    EXPECT_EQ(r.text.rfind("Fifteen 2. ", 0), 0u);
}

// --- Pegging ---------------------------------------------------------------

struct PegCase {
    std::vector<int> ranks;  // played in order since the count was reset
    bool bothCannotPlay;     // after the last card
    // Points again, not counts. The five values add up to the total that the test expects.
    int fifteen, pairs, run, thirtyOne, go;
    std::vector<std::string> playerPieces;
};

// Rows score the last card alone, not points made earlier in the sequence. In 4 6 5 the five
// brings the count to 15 for 2 and completes 4-5-6 for 3, hence "making 5"; that closing piece
// appears when two or more scores are named. In 7 3 1 2 the last four cards are no run, but the
// last three are, so it scores 3.
const std::vector<PegCase> kPegging = {
    {{5}, false, 0, 0, 0, 0, 0, {}},
    {{7, 8}, false, 2, 0, 0, 0, 0, {"You score 2 for fifteen."}},
    {{9, 9}, false, 0, 2, 0, 0, 0, {"You score 2 for a pair."}},
    {{5, 5, 5}, false, 2, 6, 0, 0, 0,
     {"You score 2 for fifteen.", "You score 6 for pairs royal.", "making 8"}},
    {{2, 2, 2, 2}, false, 0, 12, 0, 0, 0, {"You score 12 for double pairs royal."}},
    {{3, 2, 2}, false, 0, 2, 0, 0, 0, {"You score 2 for a pair."}},
    {{2, 3, 2}, false, 0, 0, 0, 0, 0, {}},  // the 3 between breaks the pair; a duplicate is no run
    // Runs formed out of order by the latest cards.
    {{4, 6, 5}, false, 2, 0, 3, 0, 0,
     {"You score 2 for fifteen.", "You score 3 for a run.", "making 5"}},
    {{4, 6, 5, 5}, false, 0, 2, 0, 0, 0, {"You score 2 for a pair."}},
    {{3, 4, 6, 5}, false, 0, 0, 4, 0, 0, {"You score 4 for a run."}},
    {{7, 3, 1, 2}, false, 0, 0, 3, 0, 0, {"You score 3 for a run."}},
    {{4, 4, 5, 6}, false, 0, 0, 3, 0, 0, {"You score 3 for a run."}},
    {{1, 2, 3, 4, 5, 6}, false, 0, 0, 6, 0, 0, {"You score 6 for a run."}},
    // Thirty-one, never with the go point.
    {{13, 12, 11, 1}, true, 0, 0, 0, 2, 0, {"You score 2 for thirty-one."}},
    {{13, 12, 6, 5}, true, 0, 0, 0, 2, 0, {"You score 2 for thirty-one."}},
    // The last card.
    {{10, 10, 5}, true, 0, 0, 0, 0, 1, {"You score 1 for the last card."}},
    {{10, 10, 5}, false, 0, 0, 0, 0, 0, {}},
    {{10, 5, 4, 4, 4}, true, 0, 6, 0, 0, 1,
     {"You score 6 for pairs royal.", "You score 1 for the last card.", "making 7"}},
};

TEST(CribbageScoring, PeggingSequencesScoreTheLastCard) {
    for (const auto& c : kPegging) {
        std::string name;
        for (int r : c.ranks) name += std::to_string(r) + " ";
        SCOPED_TRACE(name);
        PeggingSequence seq;
        // A refused card would leave a different sequence from the one in the row, so the test
        // stops there instead of checking its score.
        for (int r : c.ranks) ASSERT_TRUE(seq.play(r));
        // One flag is passed for both sides, so rows cover both able or both unable to play. The
        // mixed cases have their own test below.
        const PeggingParts p = ScorePegging(seq, c.bothCannotPlay, c.bothCannotPlay);
        EXPECT_EQ(p.fifteen, c.fifteen);
        EXPECT_EQ(p.pairs, c.pairs);
        EXPECT_EQ(p.run, c.run);
        EXPECT_EQ(p.thirtyOne, c.thirtyOne);
        EXPECT_EQ(p.go, c.go);
        EXPECT_EQ(p.total, c.fifteen + c.pairs + c.run + c.thirtyOne + c.go);
        EXPECT_EQ(PeggingScorePieces(Who::Player, p), c.playerPieces);
    }
}

// The count stands at 20, so the point can't be lost to a thirty-one. One side being stuck isn't
// enough, whichever side it is.
TEST(CribbageScoring, PeggingGoNeedsBothSidesUnableToPlay) {
    PeggingSequence seq;
    seq.play(10);
    seq.play(10);
    EXPECT_EQ(PeggingGo(seq, true, false), 0);
    EXPECT_EQ(PeggingGo(seq, false, true), 0);
    EXPECT_EQ(PeggingGo(seq, true, true), 1);
}

TEST(CribbageScoring, PeggingLooksOnlyAtTheCurrentCount) {
    PeggingSequence seq;
    for (int r : {5, 4, 5, 6}) seq.play(r);
    // Starting at index 2 leaves 5 and 6: the first 5 is out of reach for a pair, and the 4 is out
    // of reach for a run. Moving the start back to 1 brings in the 4 and gives 4-5-6 for 3.
    seq.sequenceStart = 2;  // the current count began with the second 5
    EXPECT_EQ(PeggingPairs(seq), 0);
    EXPECT_EQ(PeggingRun(seq), 0);
    seq.sequenceStart = 1;
    EXPECT_EQ(PeggingRun(seq), 3);
}

// Ranks run from 1 to 13, so 0 and 14 are the nearest values outside on either side.
TEST(CribbageScoring, PeggingSequenceRefusesANinthCardOrANonCard) {
    PeggingSequence seq;
    EXPECT_FALSE(seq.play(0));
    EXPECT_FALSE(seq.play(14));
    // Aces keep the count at 8, far below 31, so the ninth card is refused for want of a slot and
    // not because of the count.
    for (int i = 0; i < PeggingSequence::kSlots; ++i) ASSERT_TRUE(seq.play(1));
    EXPECT_FALSE(seq.play(1));
    // Refused cards must leave no trace in either the number of cards or the count.
    EXPECT_EQ(seq.playedCount, 8);
    EXPECT_EQ(seq.roundTotal, 8);
    seq.reset();
    EXPECT_EQ(seq.playedCount, 0);
    EXPECT_EQ(seq.roundTotal, 0);
}

TEST(CribbageScoring, ComputerPiecesAndRoundTotalRhymes) {
    PeggingParts p;
    p.run = 3;
    p.total = 3;
    // One score alone gets no "making" piece. The computer's wording differs in its subject, "I"
    // in place of "You".
    EXPECT_EQ(PeggingScorePieces(Who::Computer, p), std::vector<std::string>{"I score 3 for a run."});

    EXPECT_EQ(RoundTotalPieces(20), std::vector<std::string>{"Round total is: 20"});
    // The added phrase names the value that reaches 31: ten from 21, seven from 24, two from 29.
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(RoundTotalPieces(21), (std::vector<std::string>{"Round total is: 21", "Tens done."}));
    EXPECT_EQ(RoundTotalPieces(24), (std::vector<std::string>{"Round total is: 24", "Seven to score."}));
    EXPECT_EQ(RoundTotalPieces(29), (std::vector<std::string>{"Round total is: 29", "Two is fine."}));
    EXPECT_EQ(RoundTotalPieces(30), std::vector<std::string>{"Round total is: 30"});
}

}  // namespace
