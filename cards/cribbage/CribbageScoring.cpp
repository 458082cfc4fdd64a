/*
 * Scores cribbage hands and pegging plays, and turns the scores into the phrases that announce
 * them. For a show, ScoreCribbageHand packs hand and starter into one array, the Count functions
 * each read it independently, and the resulting ShowParts goes to HandScorePieces for its wording;
 * ScoreGridLine chains both steps for one line of the grid. For pegging, play() and reset() change
 * a PeggingSequence owned by the caller, and the Pegging functions only read it. A card must be
 * played before ScorePegging is called, because the tests look at the newest rank and the raised
 * total.
 */
#include "CribbageScoring.h"

#include <algorithm>

namespace korvane::cribbage {

int CardValue(int rank) {
    return (rank < 10 || rank > 13) ? rank : 10;
}

int CountFifteens(const ShowArray& show) {
    int values[5];
    for (int i = 0; i < 5; ++i) values[i] = CardValue(show[i].rank);
    // Every non-empty combination of the five cards; single cards never
    // reach 15, so this is the 26 combinations of two or more.
    int count = 0;
    // Bit i of mask puts card i in the sum. With 5, 10, 10, 2, 3 the fifteens are 5+10 twice and
    // 10+2+3 twice, so count is 4 and the score 8.
    for (int mask = 1; mask < 32; ++mask) {
        int sum = 0;
        for (int i = 0; i < 5; ++i)
            if (mask & (1 << i)) sum += values[i];
        if (sum == 15) ++count;
    }
    return 2 * count;
}

// Scoring by couples gives the larger groups their value without special cases: three of a rank
// hold 3 couples for 6, four hold 6 for 12.
int CountPairs(const ShowArray& show) {
    int points = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (show[i].rank == show[j].rank) points += 2;
    return points;
}

// Scores runs in one pass over the sorted ranks, as length times the number of ways to choose one
// card of each rank. For 3, 3, 4, 5, 5 the length is 3, product ends at 2 and mult at 2, giving 3
// * 2 * 2 = 12. The pairs inside are left to CountPairs.
int CountRuns(const ShowArray& show) {
    int ranks[5];
    for (int i = 0; i < 5; ++i) ranks[i] = show[i].rank;
    std::sort(ranks, ranks + 5);

    int current = ranks[0];
    int mult = 1;     // cards of the current rank
    int len = 1;      // distinct consecutive ranks so far
    int product = 1;  // multiplicities of the earlier ranks of the run
    for (int i = 1; i < 5; ++i) {
        const int r = ranks[i];
        if (r == current) {
            ++mult;
        } else if (r == current + 1) {
            // The rank just finished is folded in only when the next one follows it, so the last
            // rank's mult is still outstanding and is applied at the return.
            product *= mult;
            mult = 1;
            ++len;
            current = r;
        } else {
            // A finished run must survive a later gap: in 2, 3, 4, 9, 9 going on would reset len
            // to 1 and lose the 3 points. Five cards cannot hold a second run after it.
            if (len >= 3) break;
            product = 1;
            mult = 1;
            len = 1;
            current = r;
        }
    }
    return len < 3 ? 0 : len * product * mult;
}

// The four hand cards must share a suit before the starter matters; three of them plus a matching
// starter score nothing.
int CountFlush(const ShowArray& show, bool isCrib) {
    int same = 1;
    for (int i = 1; i < 4; ++i)
        if (show[i].suit == show[0].suit) ++same;
    if (same != 4) return 0;
    const bool starterToo = show[4].suit == show[0].suit;
    if (isCrib) return starterToo ? 5 : 0;
    return starterToo ? 5 : 4;
}

// The loop stops before place 4, since a jack turned up as starter would match its own suit.
int CountNobs(const ShowArray& show) {
    for (int i = 0; i < 4; ++i)
        if (show[i].rank == 11 && show[i].suit == show[4].suit) return 1;
    return 0;
}

int CountThirtyOne(const ShowArray& show) {
    int sum = 0;
    for (int i = 0; i < 4; ++i) sum += CardValue(show[i].rank);
    return sum == 31 ? 2 : 0;
}

ShowParts ScoreCribbageHand(const Hand& hand, const ScoreCard& starter, bool isCrib,
                            Variant variant) {
    ShowArray show{hand[0], hand[1], hand[2], hand[3], starter};
    if (variant == Variant::Handgrid) isCrib = false;
    ShowParts p;
    p.fifteens = CountFifteens(show);
    p.pairs = CountPairs(show);
    p.runs = CountRuns(show);
    p.flush = CountFlush(show, isCrib);
    p.nob = CountNobs(show);
    if (variant == Variant::Handgrid) p.thirtyOne = CountThirtyOne(show);
    // thirtyOne is still 0 for Pegboard, so one sum serves both variants.
    p.total = p.fifteens + p.pairs + p.runs + p.flush + p.nob + p.thirtyOne;
    return p;
}

namespace {

// The special phrases that replace the breakdown; empty when none applies.
std::string SpecialPhrase(const ShowParts& p, Variant variant) {
    const bool grid = variant == Variant::Handgrid;
    const std::string end = grid ? " " : "";
    const int t = p.total;
    if (t == 0) return "The cards score nothing.";
    if (t == 2 && p.fifteens == 2) return "Fifteen two, and the rest won't do." + end;
    if (grid && t == 2 && p.thirtyOne == 2) return "Thirty-one for two and the rest won't do";
    // With fifteens and thirty-one ruled out above, a total of 2 can only come from a pair.
    if (t == 2) return "Two for a pair, that's all that's there." + end;
    if (t == 4 && p.fifteens == 4) return "Fifteen two, fifteen four, and the rest won't score." + end;
    if (t == 6 && p.fifteens == 6)
        return "Fifteen two, fifteen four, fifteen six and the rest won't mix." + end;
    if (t == 6 && p.fifteens == 4 && p.pairs == 2)
        return "Fifteen two, fifteen four, two for a pair's six, and the rest won't mix.";
    return {};
}

// s is the running total spoken at the end of each piece, so the order of the blocks is part of
// the wording. Two fifteens and a pair of fours count up 2, 4, 6.
std::vector<std::string> Breakdown(const ShowParts& p, Variant variant) {
    std::vector<std::string> pieces;
    int s = 0;
    auto pairPiece = [&] {
        s += 2;
        pieces.push_back("Two for a pairs, " + std::to_string(s));
    };
    auto royalPiece = [&] {
        s += 6;
        pieces.push_back("Six for Pairs Royal is, " + std::to_string(s));
    };
    for (int i = 0; i < p.fifteens / 2; ++i) {
        s += 2;
        pieces.push_back("Fifteen " + std::to_string(s));
    }
    // These are the pair totals five cards can give: one pair, two pairs, three alike, three alike
    // with a pair (6 + 2), and four alike.
    switch (p.pairs) {
    case 2: pairPiece(); break;
    case 4: pairPiece(); pairPiece(); break;
    case 6: royalPiece(); break;
    case 8: pairPiece(); royalPiece(); break;
    case 12:
        s += 12;
        pieces.push_back("Twelve for Double Pairs Royal is, " + std::to_string(s));
        break;
    default: break;
    }
    if (p.runs > 0) {
        s += p.runs;
        // A single run scores 3 to 5, while the smallest doubled run scores 3 * 2 = 6, so 6 is
        // where the plural starts.
        pieces.push_back(std::to_string(p.runs) + (p.runs < 6 ? " for a run is " : " for runs is ") +
                         std::to_string(s));
    }
    if (p.flush > 0) {
        s += p.flush;
        pieces.push_back(std::to_string(p.flush) + " for a flush is " + std::to_string(s));
    }
    if (p.nob > 0) {
        s += 1;
        pieces.push_back("One for his nob is " + std::to_string(s));
    }
    if (variant == Variant::Handgrid && p.thirtyOne > 0) {
        s += 2;
        pieces.push_back("Two for 31 is " + std::to_string(s));
    }
    return pieces;
}

}  // namespace

std::vector<std::string> HandScorePieces(const ShowParts& parts, Variant variant) {
    std::string special = SpecialPhrase(parts, variant);
    if (!special.empty()) return {special};
    std::vector<std::string> pieces = Breakdown(parts, variant);
    if (variant == Variant::Pegboard) return pieces;
    std::string text;
    for (const auto& piece : pieces) text += piece + ". ";
    return {text};
}

std::string HandScoreText(const ShowParts& parts) {
    // front() relies on the Handgrid path returning exactly one piece, whether special phrase or
    // joined breakdown.
    return HandScorePieces(parts, Variant::Handgrid).front();
}

void AppendLineText(LineScore& line, const std::string& more) {
    line.text += more;
    if (line.text.size() > LineScore::kMaxText) line.text.resize(LineScore::kMaxText);
}

// An empty first cell ends the evaluation early, with score left at 0 and emptyCount telling how
// many leading cells are empty. The limit of 4 is tested before the cell is read, so a wholly
// empty line stops in range.
LineScore ScoreGridLine(const Hand& line, const ScoreCard& starter) {
    LineScore result;
    while (result.emptyCount < 4 && line[result.emptyCount].rank == 0) ++result.emptyCount;
    if (result.emptyCount > 0) {
        result.text = "Cannot evaluate empty hand.";
        return result;
    }
    const ShowParts parts = ScoreCribbageHand(line, starter, false, Variant::Handgrid);
    result.score = parts.total;
    AppendLineText(result, HandScoreText(parts));
    return result;
}

// --- Pegging ---------------------------------------------------------------

bool PeggingSequence::play(int rank) {
    // The 31 limit is not checked here; the caller decides whether a card may be played.
    if (rank < 1 || rank > 13 || playedCount >= kSlots) return false;
    playedRanks[playedCount++] = rank;
    roundTotal += CardValue(rank);
    return true;
}

void PeggingSequence::reset() {
    playedRanks.fill(0);
    playedCount = 0;
    roundTotal = 0;
    sequenceStart = 0;
}

namespace {
// The sequence's slots clamped to what can be read safely.
int SafeCount(const PeggingSequence& seq) {
    // The fields are public and may hold any value, so the count is clamped before it is used as
    // an index. SafeStart builds on it, which keeps start at or below count.
    return std::clamp(seq.playedCount, 0, PeggingSequence::kSlots);
}
int SafeStart(const PeggingSequence& seq) {
    return std::clamp(seq.sequenceStart, 0, SafeCount(seq));
}
}  // namespace

int PeggingFifteen(const PeggingSequence& seq) {
    return seq.roundTotal == 15 ? 2 : 0;
}

int PeggingPairs(const PeggingSequence& seq) {
    const int n = SafeCount(seq);
    const int start = SafeStart(seq);
    if (n - start < 2) return 0;
    const int r = seq.playedRanks[n - 1];
    int k = 0;
    // Counts back from the newest card and stops at the first different rank, so 7, 9, 7 is no
    // pair. For 7, 7, 7, k is 2 and the score 6.
    for (int i = n - 2; i >= start && seq.playedRanks[i] == r; --i) ++k;
    switch (k) {
    case 1: return 2;
    case 2: return 6;
    case 3: return 12;
    default: return 0;
    }
}

int PeggingRun(const PeggingSequence& seq) {
    const int n = SafeCount(seq);
    const int m = n - SafeStart(seq);
    // Tries the longest tail first, so the first match is the best run. After 2, 4, 6, 5 the
    // four-card tail fails and 4, 5, 6 scores 3.
    for (int k = m; k >= 3; --k) {
        // A copy is sorted because the sequence must keep its playing order for later calls.
        std::array<int, PeggingSequence::kSlots> ranks{};
        std::copy(seq.playedRanks.begin() + (n - k), seq.playedRanks.begin() + n, ranks.begin());
        std::sort(ranks.begin(), ranks.begin() + k);
        int steps = 0;
        for (int i = 1; i < k; ++i)
            if (ranks[i] - ranks[i - 1] == 1) ++steps;
        // A repeated rank makes a step of 0 and a gap a larger one, so only k distinct
        // neighbouring ranks reach k - 1 steps.
        if (steps == k - 1) return k;
    }
    return 0;
}

int PeggingThirtyOne(const PeggingSequence& seq) {
    return seq.roundTotal == 31 ? 2 : 0;
}

int PeggingGo(const PeggingSequence& seq, bool playerCannotPlay, bool computerCannotPlay) {
    if (PeggingThirtyOne(seq) > 0) return 0;
    return (playerCannotPlay && computerCannotPlay) ? 1 : 0;
}

PeggingParts ScorePegging(const PeggingSequence& seq, bool playerCannotPlay,
                          bool computerCannotPlay) {
    PeggingParts p;
    p.fifteen = PeggingFifteen(seq);
    p.pairs = PeggingPairs(seq);
    p.run = PeggingRun(seq);
    p.thirtyOne = PeggingThirtyOne(seq);
    p.go = PeggingGo(seq, playerCannotPlay, computerCannotPlay);
    p.total = p.fifteen + p.pairs + p.run + p.thirtyOne + p.go;
    return p;
}

std::vector<std::string> PeggingScorePieces(Who who, const PeggingParts& parts) {
    const std::string prefix = who == Who::Player ? "You score " : "I score ";
    std::vector<std::string> pieces;
    auto piece = [&](int points, const char* tail) {
        pieces.push_back(prefix + std::to_string(points) + tail);
    };
    if (parts.fifteen > 0) piece(parts.fifteen, " for fifteen.");
    if (parts.run > 0) piece(parts.run, " for a run.");
    if (parts.pairs == 2) piece(2, " for a pair.");
    else if (parts.pairs == 6) piece(6, " for pairs royal.");
    else if (parts.pairs == 12) piece(12, " for double pairs royal.");
    if (parts.go > 0) piece(parts.go, " for the last card.");
    if (parts.thirtyOne > 0) piece(parts.thirtyOne, " for thirty-one.");
    const int scored = (parts.fifteen > 0) + (parts.pairs > 0) + (parts.run > 0) +
                       (parts.go > 0) + (parts.thirtyOne > 0);
    // A total is announced only when there is something to add up: 4, 5, 6 gives 2 for fifteen, 3
    // for a run, then "making 5".
    if (scored > 1) pieces.push_back("making " + std::to_string(parts.total));
    return pieces;
}

std::vector<std::string> RoundTotalPieces(int roundTotal) {
    static const char* const kRhymes[] = {
        "Tens done.",       "Nine will do.",    "Eights a spree.",
        "Seven to score.",  "Six alive.",       "Fives a fix.",
        "Fours in heaven.", "Threes great.",    "Two is fine.",
    };
    std::vector<std::string> pieces{"Round total is: " + std::to_string(roundTotal)};
    // The range must match the nine rhymes: 21 picks the first, as 10 more makes 31, and 29 the
    // last.
    if (roundTotal >= 21 && roundTotal <= 29) pieces.push_back(kRhymes[roundTotal - 21]);
    return pieces;
}

}  // namespace korvane::cribbage
