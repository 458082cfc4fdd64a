/*
 * Scores dice against the card's rows, keeps the card's totals and builds the sentences spoken
 * about both. CategoryScore works from face counts and changes nothing, so it serves to preview a
 * row as well as to fill it through ScoreCategory. Filling a row leaves the totals stale until
 * UpdateTotals is called. An empty card entry means not scored, while a stored 0 is a used row;
 * the searches for unscored rows rest on that difference. Options are written and read at fixed
 * byte offsets.
 */
#include "Fivedice.h"

#include <utility>

namespace fivedice {

using korvane::RecordBuffer;

bool IsCategory(int row) {
    return row >= 1 && row <= CardRows && row != rwBonus && row != rwTopTotal && row != rwBottomTotal &&
           row != rwTotalScore;
}

std::string RowCaption(int row) {
    // Indexed by row number, so the blank first entry keeps row 1 at index 1.
    static const char* const kCaptions[] = {"",          "Ones",           "Twos",           "Threes",
                                            "Fours",     "Fives",          "Sixes",          "Bonus",
                                            "Top Total", "3 of a kind",    "4 of a kind",    "Full House",
                                            "Small Straight", "Large Straight", "Fivedice", "Chance",
                                            "Bottom Total", "Total Score"};
    return row >= 1 && row <= CardRows ? kCaptions[row] : "";
}

// Two rows are spoken differently from what the card shows; a row outside 1..17 gives just a full
// stop.
std::string RowName(int row) {
    if (row == rwBonus) return "Top Bonus.";
    if (row == rwTotalScore) return "TotalScore.";
    return RowCaption(row) + ".";
}

namespace {

// The endings of the scoring message and of the report differ for rows 12, 13 and 15.
const char* ScoringEnding(int row) {
    static const char* const kEndings[] = {"",
                                           " against Ones.",
                                           " against Twos.",
                                           " against Threes.",
                                           " against Fours.",
                                           " against Fives.",
                                           " against Sixes.",
                                           "",
                                           "",
                                           " for Three of a kind.",
                                           " for Four of a kind.",
                                           " for a Full House.",
                                           " for a Small Straight.",
                                           " for a Large Straight.",
                                           " for a Fivedice.",
                                           " against Chance."};
    return row >= 1 && row <= 15 ? kEndings[row] : "";
}

// Listens for the rows whose wording differs from the scoring message and takes the rest from
// ScoringEnding, so a changed text there also changes the report.
const char* ReportEnding(int row) {
    switch (row) {
    case 12: return " for a Small straight.";
    case 13: return " for a Large straight.";
    case 15: return " for a Chance.";
    default: return ScoringEnding(row);
    }
}

// The row indexes the table unchecked, so it must be 15 or less; AttributesText calls this after
// its IsCategory test.
std::string NotYetText(int row) {
    static const char* const kNames[] = {"",   "Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "", "",
                                         "Three of a kind", "Four of a kind", "a Full House", "a Small straight",
                                         "a Large straight", "a Fivedice", "a Chance"};
    return std::string("You have not yet scored ") + kNames[row] + ".";
}

// Entry f holds how many dice show face f: 2, 2, 3, 3, 3 gives c[2] = 2 and c[3] = 3. Unrolled
// dice hold 0 and are left out, so they cannot match a face or a run.
std::array<int, 7> Counts(const TDice& d) {
    std::array<int, 7> c{};
    for (int v : d.Value)
        if (v >= 1 && v <= 6) ++c[std::size_t(v)];
    return c;
}

// True when each face of the run is present at least once. The run must end at face 6 or lower, or
// the index leaves the array.
bool Runs(const std::array<int, 7>& c, int from, int length) {
    for (int f = from; f < from + length; ++f)
        if (c[std::size_t(f)] == 0) return false;
    return true;
}

}  // namespace

// ---- dice ------------------------------------------------------------------------------

void TDice::Clear() {
    Value.fill(0);
    Fixed.fill(false);
}

void TDice::Roll(korvane::Random& random) {
    for (std::size_t i = 0; i < 5; ++i)
        if (!Fixed[i]) Value[i] = random.below(6) + 1;
}

// The strict comparison leaves equal dice alone; swapping them would keep the loop going forever.
// From 5, 3, 5, 1, 2 with the 3 fixed, the result is 1, 2, 3, 5, 5 and the fixed flag lands on the
// third die.
void TDice::SortAscending() {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < 5; ++i)
            if (Value[i] > Value[i + 1]) {
                std::swap(Value[i], Value[i + 1]);
                std::swap(Fixed[i], Fixed[i + 1]);
                swapped = true;
            }
    }
}

std::string TDice::Text() const {
    std::string t;
    for (std::size_t i = 0; i < 5; ++i) t += std::to_string(Value[i]) + (i < 4 ? ", " : ".");
    return t;
}

int TDice::Sum() const {
    int s = 0;
    for (int v : Value) s += v;
    return s;
}

int CategoryScore(int row, const TDice& dice) {
    const std::array<int, 7> c = Counts(dice);
    int most = 0;
    bool three = false, two = false;
    for (int f = 1; f <= 6; ++f) {
        most = std::max(most, c[std::size_t(f)]);
        // Exactly three and exactly two, not at least: five equal dice set neither flag and so
        // score 0 as a Full House.
        three = three || c[std::size_t(f)] == 3;
        two = two || c[std::size_t(f)] == 2;
    }
    if (row >= 1 && row <= 6) return row * c[std::size_t(row)];
    switch (row) {
    case 9: return most >= 3 ? dice.Sum() : 0;
    case 10: return most >= 4 ? dice.Sum() : 0;
    case 11: return three && two ? 25 : 0;
    // A small run can start at 1, 2 or 3. Dice 1, 2, 3, 4, 6 pass on the first test, and a run of
    // five passes here too.
    case 12: return Runs(c, 1, 4) || Runs(c, 2, 4) || Runs(c, 3, 4) ? 30 : 0;
    case 13: return Runs(c, 1, 5) || Runs(c, 2, 5) ? 40 : 0;
    case 14: return most == 5 ? 50 : 0;
    case 15: return dice.Sum();
    default: return 0;
    }
}

// ---- the card ------------------------------------------------------------------------------

void TScoreCard::Clear() {
    // Empty rather than 0, so that Scored sees the rows as open again.
    Value.fill(std::nullopt);
    Bonus = false;
}

// Unscored rows count as 0. With 63 in rows 1 to 6 and 25 below, the bonus is 35, the top total 98
// and the total score 123.
bool TScoreCard::UpdateTotals() {
    int top = 0, bottom = 0;
    for (int r = 1; r <= 6; ++r) top += At(r);
    for (int r = 9; r <= 15; ++r) bottom += At(r);
    // Must be worked out before the flag is set, since the flag is what makes later calls return
    // false.
    const bool earned = top >= 63 && !Bonus;
    if (earned) Bonus = true;
    Value[rwBonus] = top >= 63 ? 35 : 0;
    Value[rwTopTotal] = *Value[rwBonus] + top;
    Value[rwBottomTotal] = bottom;
    Value[rwTotalScore] = *Value[rwTopTotal] + bottom;
    return earned;
}

// Overwrites whatever the row holds and does not check that it is a category, so the caller must
// do both checks. A score of 0 still uses up the row.
int TScoreCard::ScoreCategory(int row, const TDice& dice) {
    const int score = CategoryScore(row, dice);
    Value[std::size_t(row)] = score;
    return score;
}

// Steps down the card, jumping from 6 to 9 and from 15 to 1. Starting on row 16 or 17 also leads
// to row 1.
int TScoreCard::NextUnscoredRow(int row) const {
    int r = row;
    for (int step = 0; step < CardRows; ++step) {
        ++r;
        if (r > 15) r = 1;
        if (r == rwBonus || r == rwTopTotal) r = 9;
        // Back at the start after a full circle. A start on a computed row is never met again, and
        // there the step limit ends the loop.
        if (r == row) return row;
        if (!Scored(r)) return r;
    }
    return row;
}

// The mirror of NextUnscoredRow: 9 goes to 6, and 1, 16 or 17 go to 15.
int TScoreCard::PreviousUnscoredRow(int row) const {
    int r = row;
    for (int step = 0; step < CardRows; ++step) {
        --r;
        if (r < 1 || r > 15) r = 15;
        if (r == rwBonus || r == rwTopTotal) r = 6;
        if (r == row) return row;
        if (!Scored(r)) return r;
    }
    return row;
}

std::string ScoringText(int row, int score) { return "You have scored " + std::to_string(score) + ScoringEnding(row); }

// Computed rows are answered first, from the card alone. For a category, a filled row reports its
// stored score whatever the dice show; an open one is previewed from the dice if they were rolled.
std::string AttributesText(int row, const TScoreCard& card, const TDice& dice, bool rolled) {
    switch (row) {
    case rwBonus:
        return card.Bonus ? "You have scored a top bonus of 35 points." : "You have not yet scored a top bonus.";
    case rwTopTotal: return "The top total is " + std::to_string(card.At(row)) + " points.";
    case rwBottomTotal: return "The bottom total is " + std::to_string(card.At(row)) + " points.";
    case rwTotalScore: return "The total score is " + std::to_string(card.At(row)) + " points.";
    default: break;
    }
    if (!IsCategory(row)) return "";
    if (rolled)
        return card.Scored(row) ? "You have already scored " + std::to_string(card.At(row)) + ReportEnding(row)
                                : "You could score " + std::to_string(CategoryScore(row, dice)) + ReportEnding(row);
    return card.Scored(row) ? "You have scored " + std::to_string(card.At(row)) + ReportEnding(row) : NotYetText(row);
}

// ---- options ---------------------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(68, Reserved);
    b.setInteger(72, HighestScore);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    // The size is checked first because the reads below use fixed offsets up to the end of the
    // record.
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    o.Reserved = b.getByte(68);
    o.HighestScore = b.getInteger(72);
    if (o.HighestScore < 0 || o.HighestScore > MostPoints) return std::nullopt;
    return o;
}

}  // namespace fivedice
