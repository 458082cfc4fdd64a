/*
 * Holds the rules, scoring and wording of a poker solitaire played on a square grid. A game runs
 * from NewGame to CompleteLayout, which evaluates the lines of the grid into results_, and the
 * score texts and the total are then read from there. The scoring system in force for a game is
 * the one in its record, rec_.Option, while scoringOption is what the prompt offers for the next
 * game. Speech and state changes are queued in an Output for the caller to carry out in order.
 */
#include "HandsquareModel.h"

#include "CardPrompts.h"
#include "CardSavedGame.h"

namespace korvane::handsquare {

using Kind = Utterance::Kind;

namespace {
// Words the statistics prompts. The form passes an equal table of its own to the key handling, so
// a changed letter or name must be changed in both.
const cards::StatisticsChoices kScoringChoices{{'A', "American"}, {'B', "British"}};
}  // namespace

// Whatever is not kBritish counts as American, here and in the other scoring functions below.
std::string ScoringName(int scoring) { return scoring == kBritish ? "British" : "American"; }

// The threshold that CompleteLayout hands to RecordGameResult along with the total.
int WinAbove(int scoring) { return scoring == kBritish ? 75 : 200; }

// Rows plus columns, times the top entry of the score table: with a grid of 5 that is 1000
// American or 300 British. It must follow kTable if the royal flush score changes.
int MostPoints(int scoring) { return 2 * kGridSize * (scoring == kBritish ? 30 : 100); }

// ---- hands --------------------------------------------------------------------

THandResult EvaluatePokerHand(std::vector<TCard> cards, int scoring) {
    // Repeated passes exchanging neighbours until a pass exchanges nothing.
    for (bool swapped = true; swapped;) {
        // The vector is a by-value copy, so sorting leaves the caller's cards in their order.
        // Ranks 9, 2, 9, 2, 5 end up as 2, 2, 5, 9, 9, which brings equal ranks side by side for
        // the tests below.
        swapped = false;
        // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an
        // empty vector.
        for (std::size_t i = 0; i + 1 < cards.size(); ++i)
            if (cards[i].Rank > cards[i + 1].Rank) {
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
    }
    THandResult result;
    for (const TCard& c : cards)
        if (c.Rank == 0) result.EmptyCount += 1;
    // Rank 0 marks an empty cell. Leaving here also protects the five fixed indexes below from a
    // vector of another length.
    if (result.EmptyCount > 0 || cards.size() != 5) {
        result.Name = "Cannot evaluate empty hand.";
        return result;
    }
    const int r0 = cards[0].Rank, r1 = cards[1].Rank, r2 = cards[2].Rank, r3 = cards[3].Rank, r4 = cards[4].Rank;
    bool flush = true;
    for (const TCard& c : cards) flush = flush && c.Suit == cards[0].Suit;
    // The ace has rank 1 and sorts to the front, so ten to ace appears as 1, 10, 11, 12, 13 and
    // needs its own test. Ace to five is found by the consecutive test that follows.
    bool straight = r0 == 1 && r1 == 10 && r2 == 11 && r3 == 12 && r4 == 13;
    if (!straight) straight = r1 == r0 + 1 && r2 == r1 + 1 && r3 == r2 + 1 && r4 == r3 + 1;

    struct Row {
        const char* name;
        int american;
        int british;
    };
    // The tests below pick an entry by its position, so entries can't be reordered alone. Position
    // doesn't follow value: a British straight earns 12 and a flush 5.
    static constexpr Row kTable[] = {
        {"Royal flush.", 100, 30}, {"Straight flush.", 75, 30}, {"Flush.", 20, 5},         {"Straight.", 15, 12},
        {"Four of a kind.", 50, 16}, {"Full house.", 25, 10},  {"Three of a kind.", 10, 6}, {"Two pairs.", 5, 3},
        {"One pair.", 2, 1},         {"No score", 0, 0},
    };
    // Stays at 9, no score, if no test matches. The order of tests matters: 4, 4, 4, 8, 8 would
    // also pass as three of a kind, so the full house is tried first. Sorted ranks 2, 2, 5, 9, 9
    // fail down to two pairs, row 7, worth 5 American or 3 British.
    int row = 9;
    if (straight && flush && r0 == 1 && r4 == 13)
        row = 0;
    else if (straight && flush)
        row = 1;
    else if (flush)
        row = 2;
    else if (straight)
        row = 3;
    else if (r1 == r2 && r2 == r3 && (r0 == r1 || r3 == r4))
        row = 4;
    else if ((r0 == r1 && r2 == r3 && r3 == r4) || (r0 == r1 && r1 == r2 && r3 == r4))
        row = 5;
    else if ((r0 == r1 && r1 == r2) || (r1 == r2 && r2 == r3) || (r2 == r3 && r3 == r4))
        row = 6;
    else if ((r0 == r1 && r2 == r3) || (r0 == r1 && r3 == r4) || (r1 == r2 && r3 == r4))
        row = 7;
    else if (r0 == r1 || r1 == r2 || r2 == r3 || r3 == r4)
        row = 8;
    result.Name = kTable[row].name;
    result.Score = scoring == kBritish ? kTable[row].british : kTable[row].american;
    return result;
}

// ---- records ---------------------------------------------------------------------

std::optional<TPokerGame> TPokerGame::read(const RecordBuffer& b) {
    // The lambda limits the stored option to the two known scoring systems; a record that fails
    // the reading gives nullopt.
    auto g = TPlacingGame::read(b, kGridSize, kSavedGameTag, gs_Playing,
                                [](std::uint8_t s) { return s == kAmerican || s == kBritish; });
    if (!g) return std::nullopt;
    return TPokerGame(*g);
}

bool IsValidSavedGame(const RecordBuffer& b) { return TPokerGame::read(b).has_value(); }

SavedGameFormat SavedGameFormatOfHandsquare() {
    SavedGameFormat f;
    f.file = "handsquare.gam";
    f.tag = kSavedGameTag;
    // Offset and size come from the record types, so the format follows a change in their layout.
    f.gameOffset = cards::TPlacingGame::kStateOffset;
    f.size = TPokerGame::kSize;
    f.check = IsValidSavedGame;
    f.wording = cards::LaterCardWording("");
    return f;
}

// ---- texts ------------------------------------------------------------------------

std::string StatisticsText(int scoring, const TGameStatistics& s) {
    return ScoringName(scoring) + " scoring system selected. " + cards::StatisticsFigures(s);
}

std::string KeyHelpText(int vk, bool verbose) {
    // The shared help comes first, so a key it answers doesn't reach the switch, even if it has a
    // case there.
    if (std::string common = cards::PlacingKeyHelp(vk); !common.empty()) return common;
    switch (vk) {
    case '1': case '2': case '3': case '4': case '5':
        return "Hit 1, 2, 3, 4 or 5 to hear the contents of that row. Hit Shift 1, Shift 2, Shift 3, Shift 4 or "
               "Shift 5 to hear the contents of that column.";
    // From here the cases are Windows virtual-key codes, where F1 is 112 and F11 is 122.
    case 112: return "Hit F 1 to display the KV Poker Solitaire reference manual.";
    case 114: return "Hit F 3 during a game, to hear how many cards you have played.";
    case 115:
        return "Hit F 4 during a game, to hear the cards in the active row. Hit Shift F 4 during a game, to hear "
               "the cards in the active column.";
    case 116:
        return "Hit F 5 after the game is over, to hear the score for the current row. Hit Shift F 5 after the "
               "game is over, to hear the score for the current column. Hit Alt F 5 after the game is over, to "
               "hear the scores for all ten hands. ";
    case 118:
        return "Hit F 7 to hear the statistics for the currently selected scoring system. Hit Shift F 7 to reset "
               "the statistics for the currently selected scoring system. ";
    case 122:
        return "Hit F 11 to hear the current setting of the Scoring system. Hit F 11 again to toggle the scoring "
               "system to the other setting. You can only change the scoring system when you are not playing a "
               "game. ";
    default: break;
    }
    return verbose ? "This key is not used by KV Poker Solitaire." : "Not used.";
}

// ---- the game --------------------------------------------------------------------------

HandsquareGame::HandsquareGame(std::string savedGamePath)
    : PlacingGame(kGridSize, SavedGameFormatOfHandsquare(), std::move(savedGamePath),
                  cards::PlacingStates{gs_None, gs_Welcome, gs_Playing, gs_GameOver}) {
    ClearLayout();
}

// Extends the base's clearing, so that hand results from an earlier layout don't stay in the
// total.
void HandsquareGame::ClearLayout() {
    PlacingGame::ClearLayout();
    results_ = {};
}

std::string HandsquareGame::StatePrompt(int state, bool savedGameExists) const {
    switch (state) {
    case gs_None:
    case gs_GameOver:
        // Names scoringOption rather than rec_.Option: after a game, F11 may already have chosen
        // another system for the next one.
        return RezoomOffer(savedGameExists) + "Hit N to start a new game using the " + ScoringName(scoringOption) +
               " scoring system. Hit Q to quit the program.";
    case gs_Welcome: return std::string("Welcome to Korvane ") + kGameName;
    case gs_Playing: return PlacingPrompt();
    case gs_ChooseStatistics: return cards::ChooseStatisticsPrompt(kScoringChoices, false, verbose);
    case gs_ChooseStatisticsReset: return cards::ChooseStatisticsPrompt(kScoringChoices, true, verbose);
    default: return {};
    }
}

void HandsquareGame::NewGame(Random& rng, int scoring, Output& out) {
    BeginNewGame(rng, static_cast<std::uint8_t>(scoring));
    setActiveCell(0, 0);
    // Queued ahead of the state change, so the announcement comes before the change to gs_Playing.
    Add(out, Kind::SayAndWait, "A new game using the " + ScoringName(scoring) + " scoring system has been started.");
    AddState(out, gs_Playing);
}

std::string HandsquareGame::LineResultText(int line) const {
    const THandResult& r = result(line);
    // The score alone decides the wording: a hand worth 0 gets the no-score sentence, not r.Name.
    const std::string text = r.Score != 0 ? r.Name + ", " + std::to_string(r.Score) + "."
                                          : std::string(verbose ? "This hand scores nothing. " : "No score. ");
    return LineName(line, kGridSize) + ": " + text;
}

int HandsquareGame::TotalScore() const {
    int total = 0;
    for (const THandResult& r : results_) total += r.Score;
    return total;
}

void HandsquareGame::CompleteLayout(TGameStatistics& stats, Output& out) {
    ReleaseSavedFile();
    Add(out, Kind::SayAndWait, "Computing final scores.");
    // Must finish before the calls below, since the total is summed from results_. Using
    // rec_.Option scores the game by the system it was started with.
    for (int line = 0; line < LineCount(); ++line)
        results_[static_cast<std::size_t>(line)] = EvaluatePokerHand(LineCards(line), rec_.Option);
    ShowAllScores();
    SpeakAllResults(out);
    RecordGameResult(stats, TotalScore(), WinAbove(rec_.Option), out);
    AddState(out, gs_GameOver);
}

SavedGameMessage HandsquareGame::RezoomedMessage() const {
    // Taken from the record because the form copies the resumed game's system into its options
    // after RezoomGame has returned.
    const std::string name = ScoringName(rec_.Option);
    return {"Your game has been rezoomed using the " + name + " scoring system.",
            "Game rezoomed using " + name + " score system."};
}

}  // namespace korvane::handsquare
