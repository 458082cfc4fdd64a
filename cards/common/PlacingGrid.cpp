/*
 * Runs a solitaire in which the cards of a shuffled deck are placed one by one on a square grid,
 * with every row and column forming a scoring line. Commands do not speak or change the state
 * themselves: they append utterances, sounds and state entries to an Output list, whose order is
 * the order intended for them. The layout, deck and counters live in rec_, which is written to and
 * read from a saved game as one record. Beside it, three flags follow unsaved changes, whether the
 * file on disk belongs to the current game, and whether that file is due for deletion.
 */
#include "PlacingGrid.h"

#include <span>

#include "KeyHelp.h"

namespace korvane::cards {

using Kind = Utterance::Kind;

namespace {

constexpr int kShuffleExchanges = 5000;

bool IsCard(const TCard& c) { return c.Rank >= 1 && c.Rank <= 13 && c.Suit >= 1 && c.Suit <= 4; }
// Zero-based, suit by suit: the queen of hearts (rank 12, suit 3) gives 2 * 13 + 12 - 1 = 37.
// IsCard must hold first, because the result indexes arrays of 52.
int CardIndex(const TCard& c) { return (c.Suit - 1) * 13 + c.Rank - 1; }

}  // namespace

// ---- output -------------------------------------------------------------

void Add(Output& out, Kind kind, std::string text) {
    Utterance u;
    u.kind = kind;
    u.text = std::move(text);
    out.push_back(std::move(u));
}

void AddSound(Output& out, const std::string& sound) {
    Utterance u;
    u.kind = Kind::Sound;
    u.sound = sound;
    out.push_back(std::move(u));
}

void AddSoundOrSay(Output& out, const std::string& sound, std::string text) {
    Utterance u;
    u.kind = Kind::SoundOrSay;
    u.sound = sound;
    u.text = std::move(text);
    out.push_back(std::move(u));
}

void AddState(Output& out, int state) {
    Utterance u;
    u.kind = Kind::EnterState;
    u.state = state;
    out.push_back(std::move(u));
}

void AddMessage(Output& out, const SavedGameMessage& m, bool verbose) {
    // A message without text is dropped whole, its sound included.
    if (m.text.empty()) return;
    if (!m.sound.empty()) AddSound(out, m.sound);
    Add(out, m.wait ? Kind::SayAndWait : Kind::Say, m.wording(verbose));
}

// ---- records ----------------------------------------------------------------

RecordBuffer TPlacingGame::write(const std::string& tag) const {
    // The layout follows from the grid size, so read() must be given the same size and tag to
    // accept the record.
    RecordBuffer b(RecordSize());
    b.setShortString(0, 6, tag);
    b.setByte(kStateOffset, State);
    for (int i = 0; i < CellCount(); ++i) {
        const std::size_t off = kGridOffset + TPlacingCell::kSize * static_cast<std::size_t>(i);
        const TPlacingCell& cell = Grid[static_cast<std::size_t>(i)];
        b.setBool(off, cell.Occupied);
        cell.Card.write(b, off + 4);  // the two references stay zero
    }
    cards::WriteRecords(b, DeckOffset(), Deck);
    b.setInteger(NextCardOffset(), NextCard);
    b.setInteger(CardsPlayedOffset(), CardsPlayed);
    b.setByte(OptionOffset(), Option);
    return b;
}

std::optional<TPlacingGame> TPlacingGame::read(const RecordBuffer& b, int size, const std::string& tag,
                                               std::uint8_t placingState,
                                               const std::function<bool(std::uint8_t)>& optionValid) {
    TPlacingGame g(size);
    // The size is tested first, since the offsets used below are valid just for a record of this
    // length. Comparing the length byte as well rejects a string that is longer or shorter than
    // the tag.
    if (b.size() != g.RecordSize() || b.getByte(0) != tag.size() || b.getShortString(0, 6) != tag) return std::nullopt;
    g.State = b.getByte(kStateOffset);
    if (g.State != placingState) return std::nullopt;
    g.NextCard = b.getInteger(g.NextCardOffset());
    g.CardsPlayed = b.getInteger(g.CardsPlayedOffset());
    // While cards are being placed the two counters are equal, because PlaceCard raises both. They
    // part at the last card, when the layout is complete, and such a game is not accepted here. On
    // a 5 by 5 grid the valid values are 0 to 24.
    if (g.NextCard < 0 || g.NextCard >= g.CellCount() || g.CardsPlayed != g.NextCard) return std::nullopt;
    g.Option = b.getByte(g.OptionOffset());
    if (optionValid && !optionValid(g.Option)) return std::nullopt;

    // The deck holds every card once.
    std::array<bool, kDeckSize> seen{};
    for (std::size_t i = 0; i < g.Deck.size(); ++i) {
        g.Deck[i] = TCard::read(b, g.DeckOffset() + TCard::kSize * i);
        // IsCard must come before CardIndex, or a bad rank or suit from the file would index
        // outside `seen`.
        if (!IsCard(g.Deck[i]) || seen[static_cast<std::size_t>(CardIndex(g.Deck[i]))]) return std::nullopt;
        seen[static_cast<std::size_t>(CardIndex(g.Deck[i]))] = true;
    }
    // The grid holds exactly the cards already turned from the deck.
    std::array<bool, kDeckSize> placed{};
    for (int i = 0; i < g.CardsPlayed; ++i) placed[static_cast<std::size_t>(CardIndex(g.Deck[static_cast<std::size_t>(i)]))] = true;
    int occupied = 0;
    for (int i = 0; i < g.CellCount(); ++i) {
        const std::size_t off = kGridOffset + TPlacingCell::kSize * static_cast<std::size_t>(i);
        const std::uint8_t flag = b.getByte(off);
        // The flag byte must be exactly 0 or 1; other values mean the record is damaged.
        if (flag > 1) return std::nullopt;
        TPlacingCell& cell = g.Grid[static_cast<std::size_t>(i)];
        cell.Occupied = flag == 1;
        if (!cell.Occupied) continue;
        cell.Card = TCard::read(b, off + 4);
        if (!IsCard(cell.Card) || !placed[static_cast<std::size_t>(CardIndex(cell.Card))]) return std::nullopt;
        // Striking the card off makes a second copy of it on the grid fail the test above.
        placed[static_cast<std::size_t>(CardIndex(cell.Card))] = false;
        ++occupied;
    }
    // The loop has shown that the cards on the grid are distinct and were turned from the deck.
    // Equal counts then prove that none of the turned cards is missing.
    if (occupied != g.CardsPlayed) return std::nullopt;
    return g;
}

// ---- the game ---------------------------------------------------------------

PlacingGame::PlacingGame(int size, SavedGameFormat format, std::string savedGamePath, PlacingStates states)
    : rec_(size),
      lineShown_(static_cast<std::size_t>(2 * size)),
      savedGame_(std::move(format), std::move(savedGamePath)),
      states_(states) {
    // The deck must be filled once here, since a new game merely exchanges the cards already in
    // it. Without this, the shuffle would have nothing but blank cards to move.
    InitDeck(std::span<TCard>(rec_.Deck));
}

void PlacingGame::setActiveCell(int row, int column) {
    // Positions are zero-based, and one outside the grid is moved to the nearest edge, so row_ and
    // column_ can index the grid without further tests.
    row_ = std::clamp(row, 0, size() - 1);
    column_ = std::clamp(column, 0, size() - 1);
}

std::optional<TCard> PlacingGame::StockCard() const {
    if (Idle(state()) && rec_.CardsPlayed == 0) return std::nullopt;
    // On a full layout NextCard still points at the card placed last, so the count has to be
    // tested before nextCard() is used.
    if (rec_.CardsPlayed >= rec_.CellCount() || state() == states_.welcome) return std::nullopt;
    return nextCard();
}

// Clears the cells and the shown scores but not the deck or the counters. BeginNewGame and
// RezoomGame set those themselves right after.
void PlacingGame::ClearLayout() {
    for (auto& cell : rec_.Grid) cell = TPlacingCell{};
    std::fill(lineShown_.begin(), lineShown_.end(), false);
    totalShown_ = false;
}

void PlacingGame::ShowAllScores() {
    std::fill(lineShown_.begin(), lineShown_.end(), true);
    totalShown_ = true;
}

std::string PlacingGame::PlacingPrompt() const {
    const std::string card = GetCardName(nextCard());
    return verbose ? "Hit space bar to play " + card + " to the layout." : "Play " + card;
}

std::string PlacingGame::RezoomOffer(bool savedGameExists) {
    return savedGameExists ? "Hit R to rezoom your saved game. " : "";
}

void PlacingGame::BeginNewGame(Random& rng, std::uint8_t option) {
    ClearLayout();
    // Starts from whatever order the last game left; the exchanges keep every card in the deck
    // exactly once.
    ShuffleTwoRandom(std::span<TCard>(rec_.Deck), kShuffleExchanges, rng);
    unsavedChanges_ = true;
    // A file saved from an earlier game does not belong to this one, so finishing the new game
    // must not release it for deletion.
    savedFileOwned_ = false;
    rec_.NextCard = 0;
    rec_.CardsPlayed = 0;
    rec_.Option = option;
}

void PlacingGame::PlaceCard(TGameStatistics& stats, Output& out) {
    TPlacingCell& cell = rec_.Cell(row_, column_);
    // Refused before anything changes, so the same card stays next and can be placed elsewhere.
    if (cell.Occupied) {
        AddSoundOrSay(out, kSoundIllegalAction, "Already occupied!");
        return;
    }
    unsavedChanges_ = true;
    cell.Occupied = true;
    cell.Card = nextCard();
    rec_.CardsPlayed += 1;
    AddSound(out, kSoundPlayCard);
    // The last card leaves without raising NextCard: on a 5 by 5 grid CardsPlayed ends at 25 and
    // NextCard at 24. No further card is prompted for, and scoring is left to CompleteLayout.
    if (rec_.CardsPlayed == rec_.CellCount()) {
        CompleteLayout(stats, out);
        return;
    }
    rec_.NextCard += 1;
    Add(out, Kind::Say, PlacingPrompt());
}

// First of two steps. The file is marked for deletion here and removed by DeleteReleasedFile, so
// that a save or a resume in between can still cancel the deletion. A file that does not belong to
// the current game is left alone.
void PlacingGame::ReleaseSavedFile() {
    if (!savedFileOwned_) return;
    savedFileOwned_ = false;
    releasedFile_ = true;
    unsavedChanges_ = false;
}

void PlacingGame::DeleteReleasedFile() {
    if (!releasedFile_) return;
    // Cleared before deleting, so a second call does nothing.
    releasedFile_ = false;
    savedGame_.Delete();
}

void PlacingGame::SpeakActiveCard(Kind kind, Output& out) const {
    const TPlacingCell& cell = rec_.Cell(row_, column_);
    if (cell.Occupied)
        Add(out, kind, GetCardName(cell.Card) + ".");
    else
        AddSoundOrSay(out, kSoundEmptyCell, "Empty.");
}

void PlacingGame::Move(Direction d, bool shift, Output& out) {
    const int n = size();
    if (shift) {
        const int cells = n * n;
        const int here = row_ * n + column_;
        // Cells are numbered row by row, and adding one less than their number steps back by one
        // once the remainder is taken. On a 5 by 5 grid the step is 24: from cell 7 the first try
        // is (7 + 24) % 25 = 6, and from cell 0 it is 24, the last cell. Shift with up or down
        // walks the same sequence as left or right.
        const int step = (d == Direction::Right || d == Direction::Down) ? 1 : cells - 1;
        // Stopping short of a full round leaves out the active cell itself, so an empty cell is
        // not reported as its own neighbour.
        for (int k = 1; k < cells; ++k) {
            const int i = (here + k * step) % cells;
            if (!rec_.Grid[static_cast<std::size_t>(i)].Occupied) {
                setActiveCell(i / n, i % n);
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
    // Unlike the search with Shift, a plain arrow does not wrap; the active cell stays where it
    // is.
    if (r < 0 || r >= n || c < 0 || c >= n) {
        AddSoundOrSay(out, kSoundEdgeOfBoard, "Edge.");
        return;
    }
    setActiveCell(r, c);
    SpeakActiveCard(Kind::Say, out);
}

std::string PlacingGame::CellWords(int row, int column) const {
    const TPlacingCell& cell = rec_.Cell(row, column);
    return cell.Occupied ? GetCardName(cell.Card) + ". " : "Blank. ";
}

std::string PlacingGame::ActiveCellText() const {
    const TPlacingCell& cell = rec_.Cell(row_, column_);
    return "Row " + std::to_string(row_ + 1) + ", column " + std::to_string(column_ + 1) + ". " +
           (cell.Occupied ? GetCardName(cell.Card) + "." : std::string("Empty."));
}

std::string PlacingGame::RowContents(int row) const {
    std::string t = "Row " + std::to_string(row + 1) + ". ";
    for (int c = 0; c < size(); ++c) t += CellWords(row, c);
    return t;
}

std::string PlacingGame::ColumnContents(int column) const {
    std::string t = "Column " + std::to_string(column + 1) + ". ";
    for (int r = 0; r < size(); ++r) t += CellWords(r, column);
    return t;
}

std::string PlacingGame::PlacedText() const {
    return "You have played " + std::to_string(rec_.CardsPlayed) + " cards out of a total of " +
           std::to_string(rec_.CellCount()) + ".";
}

std::vector<TCard> PlacingGame::LineCards(int line) const {
    std::vector<TCard> cards;
    for (int i = 0; i < size(); ++i) {
        const TPlacingCell& cell = line < size() ? rec_.Cell(line, i) : rec_.Cell(i, line - size());
        // An empty cell adds a blank card of rank 0 and suit 0, so the result has one entry per
        // cell and positions along the line are kept. Scoring code must expect such blanks.
        cards.push_back(cell.Occupied ? cell.Card : TCard{});
    }
    return cards;
}

std::string PlacingGame::LineName(int line, int size) {
    return line < size ? "Row " + std::to_string(line + 1) : "Column " + std::to_string(line - size + 1);
}

void PlacingGame::SpeakAllResults(Output& out) const {
    for (int line = 0; line < LineCount(); ++line) Add(out, Kind::SayAndWait, LineResultText(line));
    Add(out, Kind::SayAndWait, "Giving you a total score of " + std::to_string(TotalScore()) + ".");
}

void PlacingGame::RecordGameResult(TGameStatistics& stats, int total, int winAbove, Output& out) {
    // The total must exceed winAbove; equalling it does not win.
    const bool won = total > winAbove;
    // The qualifier is needed, because the member of the same name hides the free function that
    // updates the figures.
    const HighScoreNews news = cards::RecordGameResult(stats, total, won);
    if (won) Add(out, Kind::SayAndWait, std::string(kGameWonText));
    if (news != HighScoreNews::None) Add(out, Kind::SayAndWait, std::string(HighScoreText(news)));
}

// ---- files --------------------------------------------------------------------

bool PlacingGame::CheckSavedGame(Output& out) {
    const SavedGameCheck c = savedGame_.Probe();
    // Having no file at all is passed over in silence; the two failures are spoken.
    if (c == SavedGameCheck::OlderFormat || c == SavedGameCheck::Unreadable) AddMessage(out, savedGame_.Message(c), verbose);
    return c == SavedGameCheck::Current;
}

// An empty answer means there are no words for this state, and SaveGame then does nothing without
// saying why.
std::string PlacingGame::SaveRefusal(int state) const {
    if (state == states_.none) return std::string(kSaveNotInProgressText);
    if (state == states_.gameOver) return std::string(kSaveGameOverText);
    return {};
}

void PlacingGame::SaveGame(Output& out) {
    if (state() != states_.placing) {
        if (const std::string refusal = SaveRefusal(state()); !refusal.empty()) Add(out, Kind::Say, refusal);
        return;
    }
    // The flags below change after a successful write. After a failure the game still counts as
    // unsaved, and the ownership of any earlier file is unchanged.
    if (!savedGame_.Write(rec_.write(savedGame_.format().tag))) {
        AddMessage(out, savedGame_.wording().notSaved, verbose);
        return;
    }
    savedFileOwned_ = true;
    // The file now holds the current game, so a deletion still pending from an earlier one must be
    // cancelled.
    releasedFile_ = false;
    unsavedChanges_ = false;
    AddMessage(out, savedGame_.wording().saved, verbose);
}

void PlacingGame::RezoomGame(Random& rng, Output& out) {
    if (!Idle(state())) {
        Add(out, Kind::Say, std::string(kRezoomWhilePlayingText));
        return;
    }
    const Resumed r = savedGame_.Read();
    if (r.result != ResumeResult::Ok) {
        AddMessage(out, savedGame_.Message(r.result), verbose);
        return;
    }
    const SavedGameFormat& f = savedGame_.format();
    // Read into a separate object, so that a failure leaves the current layout as it was. The
    // empty function skips the test of the option byte.
    auto loaded = TPlacingGame::read(r.record, size(), f.tag, states_.placing, {});
    if (!loaded) {  // the format's check has passed it: never
        AddMessage(out, savedGame_.wording().rezoomError, verbose);
        return;
    }
    const std::uint8_t stateBefore = rec_.State;
    ClearLayout();
    rec_ = *loaded;
    // The loaded record already says "placing". Putting the former state back leaves the change to
    // the state entry queued below, so the game does not appear to be in that state before it has
    // been entered.
    rec_.State = stateBefore;  // entered below
    unsavedChanges_ = false;
    setActiveCell(0, 0);
    // The cards not yet seen come in a new order.
    std::span<TCard> unseen(rec_.Deck.begin() + rec_.NextCard + 1, rec_.Deck.end());
    // The shuffle begins one past NextCard. With NextCard 7, cards 0 to 6 lie on the grid and card
    // 7 has already been announced to the player, so the order changes from card 8 on. Moving an
    // earlier card would break the match between deck and grid that read() demands.
    ShuffleTwoRandom(unseen, kShuffleExchanges, rng);
    AddMessage(out, RezoomedMessage(), verbose);
    AddState(out, states_.placing);
    // The resumed file now belongs to this game, so ReleaseSavedFile can mark it for deletion
    // later.
    savedFileOwned_ = true;
    releasedFile_ = false;
}

void PlacingGame::EndGame(Output& out) {
    Add(out, Kind::SayAndWait, "Your current game has been ended.");
    // Just the state entry is queued; the layout, the counters and the file flags are not touched
    // here.
    AddState(out, states_.none);
}

// ---- key help -------------------------------------------------------------------

std::string PlacingKeyHelp(int vk) {
    // The shell's text wins where both know a key. Letters are matched by their capital codes, and
    // a key unknown to both gives an empty string.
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
    case 'A':
        return "Hit the A. key to hear the row and column coordinates and the contents of the active cell of "
               "the layout. ";
    case 'E': return "Hit the E key while playing a game, to end that game.";
    case 'M': return "Hit the M key to toggle between a Normalized and a Maximized window. ";
    case 'N': return "Hit the N key to start playing a new game. ";
    case 'Q': return "Hit the Q key to quit the program. ";
    case 'R': return "Hit the R key to resume your saved game.";
    case 'S': return "Hit the S key to save the game you are playing.";
    case 113: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear the current prompt.";
    case 123:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the "
               "Verbose option on and off.";
    default: return {};
    }
}

}  // namespace korvane::cards
