#include "HandgridModel.h"

#include "KeyHelp.h"

#include <span>

namespace korvane::handgrid {

using cribbage::LineScore;
using Kind = Utterance::Kind;

namespace {

constexpr const char* kCannotOpen = "Error. Cannot open your saved game file!";

std::size_t CellOffset(int r, int c) {
    return TGridGame::kGridOffset + 80 * r + 20 * c;
}

void Add(Output& out, Kind kind, std::string text) {
    Utterance u;
    u.kind = kind;
    u.text = std::move(text);
    out.push_back(std::move(u));
}

void AddSound(Output& out, const char* sound) {
    Utterance u;
    u.kind = Kind::Sound;
    u.sound = sound;
    out.push_back(std::move(u));
}

void AddSoundOrSay(Output& out, const char* sound, std::string text) {
    Utterance u;
    u.kind = Kind::SoundOrSay;
    u.sound = sound;
    u.text = std::move(text);
    out.push_back(std::move(u));
}

// One of the saved game's messages: its sound, then its wording.
void Add(Output& out, const SavedGameMessage& m, bool verbose) {
    if (!m.sound.empty()) AddSound(out, m.sound.c_str());
    Add(out, m.wait ? Kind::SayAndWait : Kind::Say, m.wording(verbose));
}

void AddState(Output& out, int state) {
    Utterance u;
    u.kind = Kind::EnterState;
    u.state = state;
    out.push_back(std::move(u));
}

bool IsCard(const TCard& c) {
    return c.Rank >= 1 && c.Rank <= 13 && c.Suit >= 1 && c.Suit <= 4;
}

int CardIndex(const TCard& c) {
    return (c.Suit - 1) * 13 + c.Rank - 1;
}

std::string LineName(int line) {
    return line < 4 ? "Row " + std::to_string(line + 1) : "Column " + std::to_string(line - 3);
}

}  // namespace

// ---- records ----------------------------------------------------------

RecordBuffer TGridGame::write() const {
    RecordBuffer b(kSize);
    b.setShortString(0, 6, kSavedGameTag);
    b.setByte(kStateOffset, State);
    for (int r = 0; r < kGridSize; ++r)
        for (int c = 0; c < kGridSize; ++c) {
            const std::size_t off = CellOffset(r, c);
            b.setBool(off, Grid[r][c].Occupied);
            Grid[r][c].Card.write(b, off + 4);
        }
    for (int i = 0; i < cards::kDeckSize; ++i) Deck[i].write(b, kDeckOffset + TCard::kSize * i);
    b.setInteger(kPositionOffset, Position);
    b.setInteger(kPlacedOffset, Placed);
    b.setBool(kSelfScoreOffset, SelfScoreGame);
    return b;
}

bool HasCurrentTag(const RecordBuffer& b) {
    return b.size() >= 7 && b.getByte(0) == 6 && b.getShortString(0, 6) == kSavedGameTag;
}

std::optional<TGridGame> TGridGame::read(const RecordBuffer& b) {
    if (b.size() != kSize || !HasCurrentTag(b)) return std::nullopt;
    TGridGame g;
    // A game is only ever saved while its cards are being placed.
    g.State = b.getByte(kStateOffset);
    if (g.State != gs_PlacingCards) return std::nullopt;
    g.Position = b.getInteger(kPositionOffset);
    g.Placed = b.getInteger(kPlacedOffset);
    if (g.Position < 0 || g.Position >= kCellCount || g.Placed != g.Position) return std::nullopt;
    const std::uint8_t self = b.getByte(kSelfScoreOffset);
    if (self > 1) return std::nullopt;
    g.SelfScoreGame = self == 1;

    // The deck holds every card once.
    std::array<bool, cards::kDeckSize> seen{};
    for (int i = 0; i < cards::kDeckSize; ++i) {
        g.Deck[i] = TCard::read(b, kDeckOffset + TCard::kSize * i);
        if (!IsCard(g.Deck[i]) || seen[CardIndex(g.Deck[i])]) return std::nullopt;
        seen[CardIndex(g.Deck[i])] = true;
    }
    // The grid holds exactly the cards already turned from the deck.
    std::array<bool, cards::kDeckSize> placed{};
    for (int i = 0; i < g.Placed; ++i) placed[CardIndex(g.Deck[i])] = true;
    int occupied = 0;
    for (int r = 0; r < kGridSize; ++r)
        for (int c = 0; c < kGridSize; ++c) {
            const std::size_t off = CellOffset(r, c);
            const std::uint8_t flag = b.getByte(off);
            if (flag > 1) return std::nullopt;
            TGridCell& cell = g.Grid[r][c];
            cell.Occupied = flag == 1;
            if (!cell.Occupied) continue;
            cell.Card = TCard::read(b, off + 4);
            if (!IsCard(cell.Card) || !placed[CardIndex(cell.Card)]) return std::nullopt;
            placed[CardIndex(cell.Card)] = false;
            ++occupied;
        }
    if (occupied != g.Placed) return std::nullopt;
    return g;
}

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
    auto& w = f.wording;
    w.olderFormat = {"Your saved game is in an older format and cannot be opened."};
    w.cannotOpen = {kCannotOpen};
    w.saved = {"Your current game has been saved.", "Game saved.", "", false};
    w.notSaved = {kCannotOpen, "", "", false};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "Old version. Cannot rezoom.", "",
                    false};
    w.rezoomError = {kCannotOpen, "", "", false};
    w.rezoomed = {"Your game has been rezoomed.", "Game rezoomed."};
    return f;
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(24, SelfScore);
    Statistics.write(b, 28);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.SelfScore = b.getByte(24);
    o.Statistics = TGameStatistics::read(b, 28);
    if (o.VoiceRate < -10 || o.VoiceRate > 10) return std::nullopt;
    if (!o.Statistics.valid()) return std::nullopt;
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
    if (const auto shell = ShellKeyHelpText(vk); !shell.empty()) return std::string(shell);
    switch (vk) {
    case 32: return "Hit the space bar when playing a game, to play the next card to the layout. ";
    case 37:
        return "Hit the left arrow to move the active cell left to the previous column. Hit Shift left arrow to "
               "move the active cell to the previous empty cell. ";
    case 38:
        return "Hit the up arrow to move the active cell up to the previous row. Hit Shift up arrow to move the "
               "active cell to the previous empty cell. ";
    case 39:
        return "Hit the right arrow to move the active cell right to the next column. Hit Shift right arrow to "
               "move the active cell to the next empty cell. ";
    case 40:
        return "Hit the down arrow to move the active cell down to the next row. Hit Shift down arrow to move "
               "the active cell to the next empty cell. ";
    case '1': case '2': case '3': case '4':
        return "Hit 1, 2, 3 or 4 to hear the contents of that row. Hit Shift 1, Shift 2, Shift 3 or Shift 4 to "
               "hear the contents of that column.";
    case 'A':
        return "Hit the A. key to hear the row and column coordinates and the contents of the active cell of "
               "the layout. ";
    case 'E': return "Hit the E key while playing a game, to end that game.";
    case 'M': return "Hit the M key to toggle between a Normalized and a Maximized window. ";
    case 'N': return "Hit the N key to start playing a new game. ";
    case 'Q': return "Hit the Q key to quit the program. ";
    case 'R': return "Hit the R key to resume your saved game.";
    case 'S': return "Hit the S key to save the game you are playing.";
    case 112: return "Hit F 1 to display the KV Cribbage Solitaire reference manual.";
    case 113: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear the current prompt.";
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
    case 123:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the "
               "Verbose option on and off.";
    default: break;
    }
    return verbose ? "This key is not used by KV Cribbage Solitaire." : "Not used.";
}

// ---- the game -------------------------------------------------------------

void HandgridGame::setSavedGamePath(std::string path) {
    savedGame_.setPath(std::move(path));
}

HandgridGame::HandgridGame(std::string savedGamePath)
    : savedGame_(SavedGameFormatOfHandgrid(), std::move(savedGamePath)) {
    cards::InitDeck(std::span<TCard>(game_.Deck));
    ClearLayout();
}

void HandgridGame::setActiveCell(int row, int column) {
    row_ = std::clamp(row, 0, kGridSize - 1);
    column_ = std::clamp(column, 0, kGridSize - 1);
}

void HandgridGame::ClearLayout() {
    for (auto& row : game_.Grid)
        for (auto& cell : row) cell = TGridCell{};
    results_ = {};
    lineShown_ = {};
    totalShown_ = false;
    hisHeels_ = 0;
    typed_.clear();
}

std::string HandgridGame::StatePrompt(int state, bool savedGameExists) const {
    switch (state) {
    case gs_None:
    case gs_GameOver:
        return savedGameExists
                   ? "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the program."
                   : "Hit N to start a new game. Hit Q to quit the program.";
    case gs_Welcome: return std::string("Welcome to Korvane ") + kGameName;
    case gs_PlacingCards:
        return verbose ? "Hit space bar to play " + CardText(nextCard()) + " to the layout."
                       : "Play " + CardText(nextCard());
    case gs_ScoreRow1: return "Enter the score for row 1.";
    case gs_ConfirmNewGame:
        return verbose ? "Are you sure you want to start a new game? Hit N again to start a new game. Hit "
                         "Escape to continue playing. "
                       : "Hit N again to start a new game. Hit Escape to continue playing. ";
    case gs_ConfirmEnd:
        return "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.";
    case gs_ConfirmQuit:
        return "Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.";
    case gs_ConfirmResetStatistics:
        return verbose ? "Are you sure you want to reset your statistics? Hit Shift F 7 again to reset. Hit "
                         "Escape to cancel. "
                       : "Hit Shift F 7 again to reset. Hit Escape to cancel. ";
    default: break;
    }
    if (state > gs_ScoreRow1 && state <= gs_ScoreColumn4) {
        const int line = state - gs_ScoreRow1;
        return TurnupText() + ". Enter the score for " +
               (line < 4 ? "row " + std::to_string(line + 1) : "column " + std::to_string(line - 3)) + ".";
    }
    return {};
}

void HandgridGame::NewGame(Random& rng, bool selfScoreOption, Output& out) {
    ClearLayout();
    cards::ShuffleTwoRandom(std::span<TCard>(game_.Deck), kShuffleExchanges, rng);
    unsavedChanges_ = true;
    savedFileOwned_ = false;
    game_.Position = 0;
    game_.Placed = 0;
    game_.SelfScoreGame = selfScoreOption;
    Add(out, Kind::SayAndWait, "A new game has been started.");
    AddState(out, gs_PlacingCards);
}

void HandgridGame::PlaceCard(TGameStatistics& stats, Output& out) {
    TGridCell& cell = game_.Grid[row_][column_];
    if (cell.Occupied) {
        AddSoundOrSay(out, kSoundIllegalAction, "Already occupied!");
        return;
    }
    unsavedChanges_ = true;
    cell.Occupied = true;
    cell.Card = game_.Deck[game_.Position];
    game_.Placed += 1;
    AddSound(out, kSoundPlayCard);
    if (game_.Placed == kCellCount) {
        CompleteLayout(stats, out);
        return;
    }
    game_.Position += 1;
    Add(out, Kind::Say, StatePrompt(gs_PlacingCards, false));
}

void HandgridGame::CompleteLayout(TGameStatistics& stats, Output& out) {
    AddState(out, gs_LayoutComplete);
    game_.Position = kCellCount;
    Add(out, Kind::SayAndWait, "The layout is complete. Turning up a card.");
    Add(out, Kind::SayAndWait, TurnupText());
    hisHeels_ = 0;
    if (starter().Rank == cards::kJack) {
        Add(out, Kind::SayAndWait, "You score two for his heels.");
        hisHeels_ = 2;
    }
    if (savedFileOwned_) {
        savedFileOwned_ = false;
        savedGame_.Delete();
        unsavedChanges_ = false;
    }
    if (!game_.SelfScoreGame) Add(out, Kind::SayAndWait, "Computing final scores.");
    ComputeFinalScores();
    if (game_.SelfScoreGame) {
        setActiveCell(0, 0);
        BeginSelfScoringLine(gs_ScoreRow1, out);
        return;
    }
    lineShown_.fill(true);
    totalShown_ = true;
    SpeakAllResults(out);
    RecordGameResult(stats, TotalScore(), out);
    AddState(out, gs_GameOver);
}

void HandgridGame::ScoreLine(int line) {
    cribbage::Hand cardsOfLine;
    for (int i = 0; i < 4; ++i) {
        const TGridCell& cell = line < 4 ? game_.Grid[line][i] : game_.Grid[i][line - 4];
        cardsOfLine[i] = cell.Occupied ? cribbage::ToScoreCard(cell.Card) : cribbage::ScoreCard{};
    }
    results_[line] = cribbage::ScoreGridLine(cardsOfLine, cribbage::ToScoreCard(starter()));
}

void HandgridGame::ComputeFinalScores() {
    for (int line = 0; line < kLineCount; ++line) ScoreLine(line);
}

int HandgridGame::TotalScore() const {
    int total = hisHeels_;
    for (const auto& r : results_) total += r.score;
    return total;
}

void HandgridGame::BeginSelfScoringLine(int state, Output& out) {
    AddState(out, state);
    typed_.clear();
    SpeakActiveCard(Kind::SayQueued, out);
}

void HandgridGame::SpeakActiveCard(Kind kind, Output& out) const {
    const TGridCell& cell = game_.Grid[row_][column_];
    if (cell.Occupied)
        Add(out, kind, CardText(cell.Card) + ".");
    else
        AddSoundOrSay(out, kSoundEmptyCell, "Empty.");
}

void HandgridGame::TypeDigit(int digit, Output& out) {
    if (static_cast<int>(typed_.size()) >= kMaxTypedDigits) {
        AddSoundOrSay(out, kSoundIllegalAction, typed_);
        return;
    }
    typed_ += static_cast<char>('0' + std::clamp(digit, 0, 9));
    Add(out, Kind::Say, typed_);
}

void HandgridGame::Backspace(Output& out) {
    if (!typed_.empty()) typed_.pop_back();
    Add(out, Kind::Say, typed_.empty() ? "Zero." : typed_);
}

void HandgridGame::EnterScore(TGameStatistics& stats, Output& out) {
    const int state = game_.State;
    if (!IsSelfScoring(state)) return;
    if (typed_.empty()) {
        AddSoundOrSay(out, kSoundIllegalAction, StatePrompt(state, false));
        return;
    }
    const int line = state - gs_ScoreRow1;
    LineScore& result = results_[line];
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
        result.score = actual - over;
        cribbage::AppendLineText(result, " You over valued this hand and only scored " +
                                             std::to_string(result.score) + " points.");
        Add(out, Kind::SayAndWait, "You score " + std::to_string(result.score) + " points for this hand.");
    } else {
        Add(out, Kind::SayAndWait,
            "You have under valued this hand by " + std::to_string(actual - claimed) + " points.");
        result.score = claimed;
        cribbage::AppendLineText(result, " You under valued this hand and only scored " +
                                             std::to_string(claimed) + " points.");
        Add(out, Kind::SayAndWait, "You score " + std::to_string(claimed) + " points for this hand.");
    }
    lineShown_[line] = true;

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
    RecordGameResult(stats, TotalScore(), out);
    AddState(out, gs_GameOver);
}

void HandgridGame::Move(Direction d, bool shift, Output& out) {
    if (shift) {
        const int here = row_ * kGridSize + column_;
        const int step = (d == Direction::Right || d == Direction::Down) ? 1 : kCellCount - 1;
        for (int k = 1; k < kCellCount; ++k) {
            const int i = (here + k * step) % kCellCount;
            if (!game_.Grid[i / kGridSize][i % kGridSize].Occupied) {
                setActiveCell(i / kGridSize, i % kGridSize);
                SpeakActiveCard(Kind::Say, out);
                return;
            }
        }
        return;  // no other empty cell
    }
    int r = row_, c = column_;
    switch (d) {
    case Direction::Left: --c; break;
    case Direction::Right: ++c; break;
    case Direction::Up: --r; break;
    case Direction::Down: ++r; break;
    }
    if (r < 0 || r >= kGridSize || c < 0 || c >= kGridSize) {
        AddSoundOrSay(out, kSoundEdgeOfBoard, "Edge.");
        return;
    }
    setActiveCell(r, c);
    SpeakActiveCard(Kind::Say, out);
}

std::string HandgridGame::CellWords(int row, int column, const char* emptyText) const {
    const TGridCell& cell = game_.Grid[row][column];
    return cell.Occupied ? CardText(cell.Card) + ". " : emptyText;
}

std::string HandgridGame::ActiveCellText() const {
    const TGridCell& cell = game_.Grid[row_][column_];
    return "Row " + std::to_string(row_ + 1) + ", column " + std::to_string(column_ + 1) + ". " +
           (cell.Occupied ? CardText(cell.Card) + "." : std::string("Empty."));
}

std::string HandgridGame::RowContents(int row) const {
    std::string t = "Row " + std::to_string(row + 1) + ". ";
    for (int c = 0; c < kGridSize; ++c) t += CellWords(row, c, "Blank. ");
    return t;
}

std::string HandgridGame::ColumnContents(int column) const {
    std::string t = "Column " + std::to_string(column + 1) + ". ";
    for (int r = 0; r < kGridSize; ++r) t += CellWords(r, column, "Blank. ");
    return t;
}

std::string HandgridGame::LineResultText(int line) const {
    const LineScore& r = results_[line];
    std::string text = r.text;
    if (r.score == 0 && !game_.SelfScoreGame) text = verbose ? "This hand scores nothing. " : "No score. ";
    return LineName(line) + ": " + text;
}

std::string HandgridGame::PlacedText() const {
    return "You have played " + std::to_string(game_.Placed) + " cards out of a total of 16.";
}

std::string HandgridGame::TurnupText() const {
    return "The turnup is: " + CardText(starter());
}

void HandgridGame::SpeakAllResults(Output& out) const {
    for (int line = 0; line < kLineCount; ++line) Add(out, Kind::SayAndWait, LineResultText(line));
    Add(out, Kind::SayAndWait, "Giving you a total score of " + std::to_string(TotalScore()) + ".");
}

void HandgridGame::RecordGameResult(TGameStatistics& stats, int total, Output& out) {
    const bool won = total > kWinAbove;
    const cards::HighScoreNews news = cards::RecordGameResult(stats, total, won);
    if (won) Add(out, Kind::SayAndWait, std::string(cards::kGameWonText));
    if (news != cards::HighScoreNews::None) Add(out, Kind::SayAndWait, std::string(cards::HighScoreText(news)));
}

void HandgridGame::ResetStatistics(TGameStatistics& stats) { cards::ResetStatistics(stats); }

// ---- files ----------------------------------------------------------------

bool HandgridGame::CheckSavedGame(Output& out) {
    const SavedGameCheck c = savedGame_.Probe();
    if (c == SavedGameCheck::OlderFormat || c == SavedGameCheck::Unreadable) Add(out, savedGame_.Message(c), verbose);
    return c == SavedGameCheck::Current;
}

void HandgridGame::SaveGame(Output& out) {
    switch (game_.State) {
    case gs_PlacingCards: break;
    case gs_None: Add(out, Kind::Say, "Save is not active when a game is not in progress."); return;
    case gs_GameOver: Add(out, Kind::Say, "Save is not active when the game is over."); return;
    default:
        if (IsSelfScoring(game_.State)) Add(out, Kind::Say, "You cannot save a game while you are self-scoring.");
        return;
    }
    if (!savedGame_.Write(game_.write())) {
        Add(out, savedGame_.wording().notSaved, verbose);
        return;
    }
    savedFileOwned_ = true;
    unsavedChanges_ = false;
    Add(out, savedGame_.wording().saved, verbose);
}

void HandgridGame::RezoomGame(Random& rng, Output& out) {
    if (game_.State != gs_None && game_.State != gs_GameOver) {
        Add(out, Kind::Say, "You cannot rezoom a game, while you are playing a game.");
        return;
    }
    const Resumed r = savedGame_.Read();
    if (r.result != ResumeResult::Ok) {
        Add(out, savedGame_.Message(r.result), verbose);
        return;
    }
    auto loaded = TGridGame::read(r.record);
    if (!loaded) {  // the format's check has passed it: never
        Add(out, savedGame_.wording().rezoomError, verbose);
        return;
    }
    const std::uint8_t stateBefore = game_.State;
    ClearLayout();
    game_ = *loaded;
    game_.State = stateBefore;  // entered below
    unsavedChanges_ = false;
    setActiveCell(0, 0);
    // The cards not yet seen come in a new order.
    std::span<TCard> unseen(game_.Deck.begin() + game_.Position + 1, game_.Deck.end());
    cards::ShuffleTwoRandom(unseen, kShuffleExchanges, rng);
    Add(out, savedGame_.wording().rezoomed, verbose);
    AddState(out, gs_PlacingCards);
    savedFileOwned_ = true;
}

void HandgridGame::EndGame(Output& out) {
    Add(out, Kind::SayAndWait, "Your current game has been ended.");
    AddState(out, gs_None);
}

}  // namespace korvane::handgrid
