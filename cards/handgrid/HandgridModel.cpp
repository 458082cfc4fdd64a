/*
 * Holds the rules and wording of the solitaire: cards fill a grid, a starter is turned up, and
 * four rows and four columns are scored as cribbage hands. CompleteLayout scores all eight lines
 * into results_, then either announces them and ends the game or hands over to self scoring, where
 * EnterScore compares the player's figures one line at a time. Methods don't speak or draw; they
 * append utterances and state changes to an Output in the order they should happen. Options and
 * saved games are fixed-layout records that are checked when read.
 */
#include "HandgridModel.h"

#include "CardPrompts.h"
#include "CardSavedGame.h"

namespace korvane::handgrid {

using Kind = Utterance::Kind;
using cards::Add;
using cards::AddSoundOrSay;
using cards::AddState;

namespace {

constexpr const char* kCannotOpen = "Error. Cannot open your saved game file!";

}  // namespace

// ---- records ----------------------------------------------------------

bool HasCurrentTag(const RecordBuffer& b) {
    // The size is tested first so that the reads stay inside the buffer: one length byte, which
    // must be 6, and six characters of tag.
    return b.size() >= 7 && b.getByte(0) == 6 && b.getShortString(0, 6) == kSavedGameTag;
}

std::optional<TGridGame> TGridGame::read(const RecordBuffer& b) {
    // The last argument checks the self-score flag stored in the record, which may be 0 or 1.
    auto g = TPlacingGame::read(b, kGridSize, kSavedGameTag, gs_PlacingCards, [](std::uint8_t self) { return self <= 1; });
    if (!g) return std::nullopt;
    return TGridGame(*g);
}

// Uses the real reader as the check, so a file accepted here is one that can also be loaded.
bool IsValidSavedGame(const RecordBuffer& b) {
    return TGridGame::read(b).has_value();
}

SavedGameFormat SavedGameFormatOfHandgrid() {
    SavedGameFormat f;
    f.file = "handgrid.gam";
    f.tag = kSavedGameTag;
    f.gameOffset = TGridGame::kStateOffset;
    f.size = TGridGame::kSize;
    f.check = IsValidSavedGame;
    f.wording = cards::LaterCardWording("");
    f.wording.notSaved = {kCannotOpen, "", "", false};
    f.wording.rezoomError.wait = false;
    f.wording.rezoomed = {"Your game has been rezoomed.", "Game rezoomed."};
    return f;
}

// The offsets must match those in read: shared fields first, the self-score flag at byte 24 and
// the statistics from byte 28.
RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(24, SelfScore);
    Statistics.write(b, 28);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    // Fixed offsets are read below, so a record of any other size is turned away first.
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.SelfScore = b.getByte(24);
    o.Statistics = TGameStatistics::read(b, 28);
    // One value out of range rejects the whole record instead of being clamped. The voice rate may
    // run from -10 to 10, ends included.
    if (o.VoiceRate < -10 || o.VoiceRate > 10 || o.SelfScore > 1) return std::nullopt;
    if (!o.Statistics.validWithin(kMostPoints, kFewestPoints)) return std::nullopt;
    return o;
}

// ---- texts --------------------------------------------------------------

std::string CardText(const TCard& c) {
    return cards::GetCardName(c);
}

std::string StatisticsText(const TGameStatistics& s) {
    return "Here are your statistics. " + cards::StatisticsFigures(s);
}

std::string KeyHelpText(int vk, bool verbose) {
    // Shared help wins: a text below is reached only if the common table has none for that key.
    if (std::string common = cards::PlacingKeyHelp(vk); !common.empty()) return common;
    switch (vk) {
    case '1': case '2': case '3': case '4':
        return "Hit 1, 2, 3 or 4 to hear the contents of that row. Hit Shift 1, Shift 2, Shift 3 or Shift 4 to "
               "hear the contents of that column.";
    case 112: return "Hit F 1 to display the KV Cribbage Solitaire reference manual.";
    case 114:
        return "Hit F 3 during a game, to hear how many cards you have yet to play. Hit Shift F 3 when self "
               "scoring or when the game is over, to hear the rank and suit of the turnup card.";
    case 115:
        return "Hit F 4 during a game, to hear the cards in the active row. Hit Shift F 4 during a game, to "
               "hear the cards in the active column. ";
    case 116:
        return "Hit F 5 after the game is over, to hear the score for the current row. Hit Shift F 5 after the "
               "game is over, to hear the score for the current column. Hit Alt F 5 after the game is over, "
               "to hear the scores for all eight hands. ";
    case 118:
        return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
    case 122:
        return "Hit F 11 to hear the setting of the self score option. Hit F 11 again to toggle the self score "
               "option on and off. ";
    default: break;
    }
    return verbose ? "This key is not used by KV Cribbage Solitaire." : "Not used.";
}

// ---- the game -------------------------------------------------------------

HandgridGame::HandgridGame(std::string savedGamePath)
    : PlacingGame(kGridSize, SavedGameFormatOfHandgrid(), std::move(savedGamePath),
                  cards::PlacingStates{gs_None, gs_Welcome, gs_PlacingCards, gs_GameOver}) {
    ClearLayout();
}

// Clears what the base class doesn't know about. Without this, TotalScore would still add the last
// game's lines and heels.
void HandgridGame::ClearLayout() {
    PlacingGame::ClearLayout();
    results_ = {};
    hisHeels_ = 0;
    typed_.clear();
}

std::optional<TCard> HandgridGame::StockCard() const {
    // Once the layout is complete the stock shows the starter.
    if (rec_.CardsPlayed == kCellCount) return starter();
    return PlacingGame::StockCard();
}

std::string HandgridGame::StatePrompt(int state, bool savedGameExists) const {
    switch (state) {
    case gs_None:
    case gs_GameOver: return cards::IdlePrompt("", savedGameExists);
    case gs_Welcome: return std::string("Welcome to Korvane ") + kGameName;
    case gs_PlacingCards: return PlacingPrompt();
    // Row 1 has a prompt without the turnup because CompleteLayout has just spoken it; the prompts
    // for later lines repeat it.
    case gs_ScoreRow1: return "Enter the score for row 1.";
    case gs_ConfirmNewGame: return cards::ConfirmNewGamePrompt("", verbose);
    case gs_ConfirmEnd: return cards::kConfirmEndPrompt;
    case gs_ConfirmQuit: return cards::kConfirmQuitPrompt;
    case gs_ConfirmResetStatistics:
        return verbose ? "Are you sure you want to reset your statistics? Hit Shift F 7 again to reset. Hit "
                         "Escape to cancel. "
                       : "Hit Shift F 7 again to reset. Hit Escape to cancel. ";
    default: break;
    }
    if (state > gs_ScoreRow1 && state <= gs_ScoreColumn4) {
        // Counts on the eight scoring states being consecutive. Four states after row 1, line is
        // 4, and 4 - 3 names column 1.
        const int line = state - gs_ScoreRow1;
        return TurnupText() + ". Enter the score for " +
               (line < 4 ? "row " + std::to_string(line + 1) : "column " + std::to_string(line - 3)) + ".";
    }
    return {};
}

void HandgridGame::NewGame(Random& rng, bool selfScoreOption, Output& out) {
    // The choice goes in as 1 or 0 at the start. Later steps consult rec_.Option and not the
    // player's current setting.
    BeginNewGame(rng, selfScoreOption ? 1 : 0);
    Add(out, Kind::SayAndWait, "A new game has been started.");
    AddState(out, gs_PlacingCards);
}

// Expects a full grid. The order of the calls is the order the player hears: turnup, heels, then
// either the first scoring prompt or the results.
void HandgridGame::CompleteLayout(TGameStatistics& stats, Output& out) {
    AddState(out, gs_LayoutComplete);
    rec_.NextCard = kCellCount;
    Add(out, Kind::SayAndWait, "The layout is complete. Turning up a card.");
    Add(out, Kind::SayAndWait, TurnupText());
    hisHeels_ = 0;
    // A jack turned up earns 2 points that belong to no line, so they are kept in hisHeels_ and
    // added by TotalScore. The player doesn't enter them when self scoring.
    if (starter().Rank == cards::kJack) {
        Add(out, Kind::SayAndWait, "You score two for his heels.");
        hisHeels_ = 2;
    }
    ReleaseSavedFile();
    const bool selfScore = rec_.Option != 0;
    if (!selfScore) Add(out, Kind::SayAndWait, "Computing final scores.");
    // Needed in both modes, as EnterScore measures the player's claims against these results. The
    // starter must be known by now, since it counts in every line.
    ComputeFinalScores();
    if (selfScore) {
        // The active cell is moved first because BeginSelfScoringLine speaks the card lying there.
        setActiveCell(0, 0);
        BeginSelfScoringLine(gs_ScoreRow1, out);
        return;
    }
    ShowAllScores();
    SpeakAllResults(out);
    RecordGameResult(stats, TotalScore(), out);
    AddState(out, gs_GameOver);
}

// Takes the four cards in grid order. Rank 0 marks an empty cell and is passed on as a default
// ScoreCard, the form in which the scorer recognises a gap.
void HandgridGame::ScoreLine(int line) {
    cribbage::Hand cardsOfLine;
    const std::vector<TCard> cards = LineCards(line);
    for (int i = 0; i < 4; ++i)
        cardsOfLine[static_cast<std::size_t>(i)] =
            cards[static_cast<std::size_t>(i)].Rank != 0 ? cribbage::ToScoreCard(cards[static_cast<std::size_t>(i)])
                                                          : cribbage::ScoreCard{};
    results_[static_cast<std::size_t>(line)] = cribbage::ScoreGridLine(cardsOfLine, cribbage::ToScoreCard(starter()));
}

void HandgridGame::ComputeFinalScores() {
    for (int line = 0; line < kLineCount; ++line) ScoreLine(line);
}

// Sums whatever results_ holds at the moment. During self scoring, lines already entered carry the
// player's adjusted score and the rest still carry the computed one, so the sum is final only
// after the last column.
int HandgridGame::TotalScore() const {
    int total = hisHeels_;
    for (const auto& r : results_) total += r.score;
    return total;
}

void HandgridGame::BeginSelfScoringLine(int state, Output& out) {
    AddState(out, state);
    // Digits left from the line before would otherwise become the start of this score.
    typed_.clear();
    const TGridCell& cell = rec_.Cell(activeRow(), activeColumn());
    if (cell.Occupied)
        Add(out, Kind::SayQueued, CardText(cell.Card) + ".");
    else
        AddSoundOrSay(out, kSoundEmptyCell, "Empty.");
}

void HandgridGame::TypeDigit(int digit, Output& out) {
    // At the limit the new digit is dropped and the number so far is repeated, so the player knows
    // what still stands.
    if (static_cast<int>(typed_.size()) >= kMaxTypedDigits) {
        AddSoundOrSay(out, kSoundIllegalAction, typed_);
        return;
    }
    typed_ += static_cast<char>('0' + std::clamp(digit, 0, 9));
    Add(out, Kind::Say, typed_);
}

void HandgridGame::Backspace(Output& out) {
    if (!typed_.empty()) typed_.pop_back();
    // "Zero." is only what is said: the entry itself stays empty, and EnterScore refuses it until
    // a digit is typed.
    Add(out, Kind::Say, typed_.empty() ? "Zero." : typed_);
}

// Settles one line: compares the claim with the computed score, stores the outcome, then moves to
// the next line or ends the game after column 4.
void HandgridGame::EnterScore(TGameStatistics& stats, Output& out) {
    const int state = rec_.State;
    if (!IsSelfScoring(state)) return;
    // No entry isn't taken as a score of nothing; a worthless hand needs a typed 0. The short
    // prompt is given again as a reminder.
    if (typed_.empty()) {
        AddSoundOrSay(out, kSoundIllegalAction, StatePrompt(state, false));
        return;
    }
    const int line = state - gs_ScoreRow1;
    // A reference, because the adjusted score and the verdict must end up in results_, where
    // TotalScore and LineResultText find them.
    cribbage::LineScore& result = results_[static_cast<std::size_t>(line)];
    const int claimed = std::stoi(typed_);  // at most kMaxTypedDigits digits
    const int actual = result.score;
    if (claimed == actual) {
        cribbage::AppendLineText(result, " Correct.");
        Add(out, Kind::SayAndWait, "Correct.");
    } else if (claimed > actual) {
        const int over = claimed - actual;
        Add(out, Kind::SayAndWait,
            "You have over valued this hand by " + std::to_string(over) +
                " points. This amount will be deducted from the actual score.");
        // The excess is taken off the true score, not off the claim. Claiming 12 for a hand worth
        // 8 is 4 too many and leaves 4; claiming 12 for one worth 2 leaves -8, and a negative
        // score is kept as it is.
        result.score = actual - over;
        cribbage::AppendLineText(result, " You over valued this hand and only scored " +
                                             std::to_string(result.score) + " points.");
        Add(out, Kind::SayAndWait, "You score " + std::to_string(result.score) + " points for this hand.");
    } else {
        Add(out, Kind::SayAndWait,
            "You have under valued this hand by " + std::to_string(actual - claimed) + " points.");
        // Points the player missed are lost: a hand worth 8 and claimed as 5 scores 5.
        result.score = claimed;
        cribbage::AppendLineText(result, " You under valued this hand and only scored " +
                                             std::to_string(claimed) + " points.");
        Add(out, Kind::SayAndWait, "You score " + std::to_string(claimed) + " points for this hand.");
    }
    lineShown_[static_cast<std::size_t>(line)] = true;

    if (state < gs_ScoreColumn4) {
        const int next = line + 1;
        if (next < 4)
            setActiveCell(next, 0);
        else
            setActiveCell(0, next - 4);
        BeginSelfScoringLine(state + 1, out);
        return;
    }
    totalShown_ = true;
    Add(out, Kind::SayAndWait, "You score a total of " + std::to_string(TotalScore()) + " points for this game.");
    // The result is recorded before the game-over state is queued, and the total is final here
    // because the last line has been adjusted above.
    RecordGameResult(stats, TotalScore(), out);
    AddState(out, gs_GameOver);
}

std::string HandgridGame::LineResultText(int line) const {
    const cribbage::LineScore& r = result(line);
    std::string text = r.text;
    // In a self-scored game a zero keeps its full text, since the verdict on the player's claim
    // was appended to it. Otherwise a short phrase replaces it.
    if (r.score == 0 && rec_.Option == 0) text = verbose ? "This hand scores nothing. " : "No score. ";
    return LineName(line, kGridSize) + ": " + text;
}

std::string HandgridGame::TurnupText() const {
    return "The turnup is: " + CardText(starter());
}

// Adds this game's winning threshold to the base class version, so callers here need not pass it.
void HandgridGame::RecordGameResult(TGameStatistics& stats, int total, Output& out) {
    PlacingGame::RecordGameResult(stats, total, kWinAbove, out);
}

void HandgridGame::ResetStatistics(TGameStatistics& stats) { cards::ResetStatistics(stats); }

std::string HandgridGame::SaveRefusal(int state) const {
    // The typed digits and the adjusted line scores are held outside rec_, so the refusal applies
    // from row 1 to column 4. Other states follow the common rules.
    if (IsSelfScoring(state)) return "You cannot save a game while you are self-scoring.";
    return PlacingGame::SaveRefusal(state);
}

}  // namespace korvane::handgrid
