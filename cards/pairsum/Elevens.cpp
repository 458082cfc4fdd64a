/*
 * Holds the rules of a solitaire in which held cards are removed in pairs adding up to 11 or as a
 * jack, queen and king, together with its saved record and its texts. StartNewGame sets the
 * layout, shuffles and deals; play then goes through MoveCursor, HoldCard, RemoveHeldCards and
 * DealCards, which work on one game record and a cursor. Cards leave the stock from the end of
 * Deck, which itself stays as it is, so SavedGameRecordValid can tell which cards have been dealt.
 * A saved record has to pass that check before ReadSavedGame takes it over.
 */
#include "Elevens.h"

#include "CardSavedGame.h"
#include "KeyHelp.h"

#include <algorithm>
#include <span>

namespace korvane::pairsum {

namespace {

// The game record has a fixed layout: three rows of 96 bytes of cells from 4 to 292, the discard
// count, 52 cards of 8 bytes from 296 to 712, then four more fields in four bytes each.
constexpr std::size_t kCellsOffset = 4;
constexpr std::size_t kDiscardOffset = 292;
constexpr std::size_t kDeckOffset = 296;
constexpr std::size_t kStockOffset = 712;
constexpr std::size_t kDifficultyOffset = 716;
constexpr std::size_t kColumnCountOffset = 720;
constexpr std::size_t kScoreOffset = 724;

// Rows and columns count from 0 here, unlike the cursor. A row takes 96 bytes in either
// difficulty, so the fourth column has its place even when it is not in use.
std::size_t CellOffset(int r, int c) {
    return kCellsOffset + 96 * static_cast<std::size_t>(r) + TElevensCell::kSize * static_cast<std::size_t>(c);
}

bool IsCard(const TCard& c) { return c.Rank >= 1 && c.Rank <= 13 && c.Suit >= 1 && c.Suit <= 4; }
// Numbers the pack 0 to 51: rank 13 of suit 4 is 3 x 13 + 12 = 51. Call it just for a card that
// IsCard accepts, as the result is used as an array index.
int CardIndex(const TCard& c) { return (c.Suit - 1) * 13 + c.Rank - 1; }
std::string N(int n) { return std::to_string(n); }

}  // namespace

std::string DifficultyName(int difficulty) {
    switch (difficulty) {
    case kEasier: return "easier";
    case kHarder: return "harder";
    default: return "unknown difficulty";
    }
}

std::string DifficultyWord(int difficulty) { return difficulty == kHarder ? "Harder" : "Easier"; }

int ColumnsOf(int difficulty) { return difficulty == kHarder ? 3 : 4; }

namespace {
int PointsPerCard(int difficulty) { return difficulty == kHarder ? 3 : 2; }
}  // namespace

int MostPoints(int difficulty) { return cards::kDeckSize * PointsPerCard(difficulty); }

// ---- records ----------------------------------------------------------------

void TElevensCell::write(RecordBuffer& b, std::size_t off) const {
    b.setBool(off, Occupied);
    b.setBool(off + 1, Held);
    b.setByte(off + 2, 0);
    b.setByte(off + 3, 0);
    Card.write(b, off + 4);
    b.setInteger(off + 12, 0);  // the picture and the panel: nothing on disk
    b.setInteger(off + 16, 0);
    b.setBool(off + 20, Paired);
    for (std::size_t i = 21; i < kSize; ++i) b.setByte(off + i, 0);
}

// Any byte but 0 reads as true, so a stored 2 can no longer be told from 1 here;
// SavedGameRecordValid looks at the raw bytes for that reason.
TElevensCell TElevensCell::read(const RecordBuffer& b, std::size_t off) {
    TElevensCell c;
    c.Occupied = b.getByte(off) != 0;
    c.Held = b.getByte(off + 1) != 0;
    c.Card = TCard::read(b, off + 4);
    c.Paired = b.getByte(off + 20) != 0;
    return c;
}

void TElevensGame::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, State);
    for (std::size_t i = 1; i < 4; ++i) b.setByte(off + i, 0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kMaxColumns; ++c)
            Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].write(b, off + CellOffset(r, c));
    b.setInteger(off + kDiscardOffset, DiscardCount);
    cards::WriteRecords(b, off + kDeckOffset, Deck);
    b.setInteger(off + kStockOffset, StockCount);
    b.setByte(off + kDifficultyOffset, Difficulty);
    for (std::size_t i = 1; i < 4; ++i) b.setByte(off + kDifficultyOffset + i, 0);
    b.setInteger(off + kColumnCountOffset, ColumnCount);
    b.setInteger(off + kScoreOffset, Score);
}

TElevensGame TElevensGame::read(const RecordBuffer& b, std::size_t off) {
    TElevensGame g;
    g.State = b.getByte(off);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kMaxColumns; ++c)
            g.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = TElevensCell::read(b, off + CellOffset(r, c));
    g.DiscardCount = b.getInteger(off + kDiscardOffset);
    cards::ReadRecords(b, off + kDeckOffset, g.Deck);
    g.StockCount = b.getInteger(off + kStockOffset);
    g.Difficulty = b.getByte(off + kDifficultyOffset);
    g.ColumnCount = b.getInteger(off + kColumnCountOffset);
    g.Score = b.getInteger(off + kScoreOffset);
    return g;
}

// Checks that the counts, the pack and the tableau agree with one another. The size comes first,
// since the reads use fixed offsets, and ColumnCount must fit the difficulty, since the game's
// loops over the cells run up to it.
bool SavedGameRecordValid(const RecordBuffer& b) {
    if (b.size() != kSavedGameSize) return false;
    const TElevensGame g = TElevensGame::read(b, kGameRecordOffset);
    if (g.State != gs_Playing) return false;
    if (g.Difficulty != kEasier && g.Difficulty != kHarder) return false;
    if (g.ColumnCount != ColumnsOf(g.Difficulty)) return false;
    if (g.StockCount < 0 || g.StockCount > cards::kDeckSize) return false;
    // The 52nd card removed wins the game, which ends at once.
    if (g.DiscardCount < 0 || g.DiscardCount > cards::kDeckSize - g.StockCount || g.DiscardCount == cards::kDeckSize)
        return false;
    // Points come only from the cards removed; penalties stop at the fewest.
    if (g.Score < kFewestPoints || g.Score > PointsPerCard(g.Difficulty) * g.DiscardCount) return false;
    const int row = b.getInteger(kCursorOffset);
    const int column = b.getInteger(kCursorOffset + 4);
    if (row < 1 || row > kRows || column < 1 || column > g.ColumnCount) return false;
    // The deck is a whole pack; the tableau holds dealt cards not yet removed.
    std::array<bool, cards::kDeckSize> seen{};
    for (const TCard& c : g.Deck) {
        if (!IsCard(c) || seen[static_cast<std::size_t>(CardIndex(c))]) return false;
        seen[static_cast<std::size_t>(CardIndex(c))] = true;
    }
    // Deal takes Deck[StockCount - 1] and counts down, so the cards from StockCount on have left
    // the stock: with 40 in stock, places 40 to 51.
    std::array<bool, cards::kDeckSize> dealt{};
    for (int k = g.StockCount; k < cards::kDeckSize; ++k)
        dealt[static_cast<std::size_t>(CardIndex(g.Deck[static_cast<std::size_t>(k)]))] = true;
    int onTableau = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kMaxColumns; ++c) {
            // An empty cell's other bytes (held, card) mean nothing.
            const std::size_t off = kGameRecordOffset + CellOffset(r, c);
            if (b.getByte(off) > 1) return false;
            const TElevensCell& cell = g.Cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (!cell.Occupied) continue;
            if (b.getByte(off + 1) > 1) return false;
            if (c >= g.ColumnCount || !IsCard(cell.Card) || !dealt[static_cast<std::size_t>(CardIndex(cell.Card))])
                return false;
            // Struck off so that the same card in a second cell is refused.
            dealt[static_cast<std::size_t>(CardIndex(cell.Card))] = false;
            ++onTableau;
        }
    // Every card dealt is either on the tableau or discarded: with 40 in stock, 10 on the tableau
    // need a discard count of 2.
    return onTableau + g.DiscardCount == cards::kDeckSize - g.StockCount;
}

SavedGameFormat ElevensSavedGame() {
    SavedGameFormat f;
    f.file = "pairsum.gam";
    f.tag = kSavedGameTag;
    f.gameOffset = kGameRecordOffset;
    f.size = kSavedGameSize;
    f.check = SavedGameRecordValid;
    f.wording = cards::LaterCardWording();
    return f;
}

// ---- the tableau ------------------------------------------------------------

void Elevens::InitDeck() { cards::InitDeck(std::span(game.Deck)); }

// Empties the whole grid, the fourth column included, so no card stays behind when the columns
// change. The cursor is pulled in: column 4 becomes 3 in the harder layout.
void Elevens::SetLayout(int difficulty) {
    game.ColumnCount = ColumnsOf(difficulty);
    for (auto& r : game.Cells)
        for (auto& c : r) c = TElevensCell{};
    column = std::min(column, game.ColumnCount);
}

void Elevens::ResetTableau(int difficulty) {
    SetLayout(difficulty);
    game.Score = 0;
    game.DiscardCount = 0;
    game.StockCount = cards::kDeckSize;
    LastDiscard.reset();
}

// Moves the last stock card to the cell. The caller makes sure that StockCount is above 0,
// otherwise the index falls outside the deck.
void Elevens::Deal(TElevensCell& cell) {
    cell.Occupied = true;
    cell.Held = false;
    cell.Card = game.Deck[static_cast<std::size_t>(game.StockCount - 1)];
    game.StockCount -= 1;
}

void Elevens::StartNewGame(int difficulty, Random& rng) {
    game.Difficulty = static_cast<std::uint8_t>(difficulty);
    // Sets ColumnCount, which the dealing loop needs, and fills the stock. After the deal 40 cards
    // are left in it with four columns and 43 with three.
    ResetTableau(difficulty);
    cards::ShuffleDeck(game.Deck, cards::ShuffleRuleFor("pairsum"), rng);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c) Deal(Cell(r, c));
    game.State = gs_Playing;
    row = column = 1;
}

HoldResult Elevens::HoldCard() {
    TElevensCell& cell = Cell(row, column);
    if (!cell.Occupied) return HoldResult::EmptyCell;
    cell.Held = !cell.Held;
    return cell.Held ? HoldResult::Held : HoldResult::Released;
}

void Elevens::ReleaseAll() {
    for (auto& r : game.Cells)
        for (auto& c : r) c.Held = false;
}

int Elevens::CountHeld() const { return static_cast<int>(HeldCards().size()); }

std::vector<TCard> Elevens::HeldCards() const {
    std::vector<TCard> held;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c)
            if (Cell(r, c).Occupied && Cell(r, c).Held) held.push_back(Cell(r, c).Card);
    return held;
}

// Judges the held cards first and changes the tableau only when they match. A wrong pair or trio
// costs one point and stays held; any other number of cards costs nothing. The number removed is
// stored on success only, and the pointer may be null.
RemoveResult Elevens::RemoveHeldCards(int* removed) {
    const std::vector<TCard> held = HeldCards();
    if (held.size() == 2) {
        // A 3 and an 8 pass. A rank of 11 or more never does, as the other card is at least 1.
        if (held[0].Rank + held[1].Rank != 11) {
            Penalty(1);
            return RemoveResult::NotEleven;
        }
    } else if (held.size() == 3) {
        auto has = [&](int rank) {
            return std::any_of(held.begin(), held.end(), [rank](const TCard& c) { return c.Rank == rank; });
        };
        // With exactly three cards, finding all three ranks means there is one of each.
        if (!has(cards::kJack) || !has(cards::kQueen) || !has(cards::kKing)) {
            Penalty(1);
            return RemoveResult::NotRoyal;
        }
    } else {
        return RemoveResult::WrongCount;
    }
    const int points = PointsPerCard(game.Difficulty);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c) {
            TElevensCell& cell = Cell(r, c);
            if (!cell.Occupied || !cell.Held) continue;
            LastDiscard = cell.Card;
            cell = TElevensCell{};
            game.Score += points;  // at most MostPoints in a game
            game.DiscardCount += 1;
        }
    if (removed) *removed = static_cast<int>(held.size());
    return RemoveResult::Removed;
}

// Penalties stop at kFewestPoints, the lower limit that SavedGameRecordValid demands as well.
void Elevens::Penalty(int points) { korvane::AddWithin(game.Score, -points, kFewestPoints, MostPoints(game.Difficulty)); }

// An empty stock or a full tableau is reported first and costs nothing. Otherwise, matches still
// on the tableau block the deal and cost a point a card; toRemove, if given, gets their number.
// Gaps stay empty when the stock runs out.
DealResult Elevens::DealCards(int* toRemove) {
    if (game.StockCount == 0) return DealResult::StockEmpty;
    if (TableauFull()) return DealResult::TableauFull;
    if (const int n = CountRemovable(); n > 0) {
        Penalty(n);
        if (toRemove) *toRemove = n;
        return DealResult::CardsToRemove;
    }
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount && game.StockCount > 0; ++c)
            if (!Cell(r, c).Occupied) Deal(Cell(r, c));
    return DealResult::Dealt;
}

std::optional<std::pair<int, int>> Elevens::FindUnpaired(int rank) const {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c) {
            const TElevensCell& cell = Cell(r, c);
            if (cell.Occupied && !cell.Paired && cell.Card.Rank == rank) return std::pair{r, c};
        }
    return std::nullopt;
}

// Counts the cards that could be removed now, each used once, with Paired as the mark: 3, 8, 8, J,
// Q, K give 2 + 3 = 5. Taking the first partner found loses nothing, since a rank fits just one
// other rank or the one trio. The marks stay set afterwards, so they are cleared at the start.
int Elevens::CountRemovable() {
    for (auto& r : game.Cells)
        for (auto& c : r) c.Paired = false;
    int n = 0;
    for (bool found = true; found;) {
        found = false;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= game.ColumnCount; ++c) {
                TElevensCell& cell = Cell(r, c);
                if (!cell.Occupied || cell.Paired) continue;
                const int rank = cell.Card.Rank;
                if (rank <= 10) {
                    // Two equal ranks never add up to 11, so the cell cannot find itself although
                    // it is not marked yet.
                    if (const auto p = FindUnpaired(11 - rank)) {
                        cell.Paired = true;
                        Cell(p->first, p->second).Paired = true;
                        n += 2;
                        found = true;
                    }
                } else if (rank == cards::kJack) {
                    // Only the jack starts a trio, so each trio is counted once. Nothing is marked
                    // unless both partners are there.
                    const auto q = FindUnpaired(cards::kQueen);
                    const auto k = FindUnpaired(cards::kKing);
                    if (q && k) {
                        cell.Paired = true;
                        Cell(q->first, q->second).Paired = true;
                        Cell(k->first, k->second).Paired = true;
                        n += 3;
                        found = true;
                    }
                }
            }
    }
    return n;
}

bool Elevens::HasRank(int rank) const {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c)
            if (Cell(r, c).Occupied && Cell(r, c).Card.Rank == rank) return true;
    return false;
}

// Needs no Paired marks, as one match is enough, and so leaves the game unchanged.
bool Elevens::MoveAvailable() const {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c) {
            const TElevensCell& cell = Cell(r, c);
            if (!cell.Occupied) continue;
            const int rank = cell.Card.Rank;
            if (rank <= 10 && HasRank(11 - rank)) return true;
            if (rank == cards::kJack && HasRank(cards::kQueen) && HasRank(cards::kKing)) return true;
        }
    return false;
}

// Looks only at the columns in use; in the three-column layout the fourth is always empty and
// would make this false.
bool Elevens::TableauFull() const {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c)
            if (!Cell(r, c).Occupied) return false;
    return true;
}

bool Elevens::TableauEmpty() const {
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= game.ColumnCount; ++c)
            if (Cell(r, c).Occupied) return false;
    return true;
}

// Both coordinates are tested before either is stored, so a refused step leaves the cursor in
// place. Empty cells can be entered; HoldCard reports them.
bool Elevens::MoveCursor(int dr, int dc) {
    const int r = row + dr;
    const int c = column + dc;
    if (r < 1 || r > kRows || c < 1 || c > game.ColumnCount) return false;
    row = r;
    column = c;
    return true;
}

void Elevens::WriteSavedGame(RecordBuffer& b) const {
    game.write(b, kGameRecordOffset);
    b.setInteger(kCursorOffset, row);
    b.setInteger(kCursorOffset + 4, column);
}

// Makes no check of its own: b must have passed SavedGameRecordValid, or the cursor and
// ColumnCount could point outside the cells.
void Elevens::ReadSavedGame(const RecordBuffer& b) {
    game = TElevensGame::read(b, kGameRecordOffset);
    row = b.getInteger(kCursorOffset);
    column = b.getInteger(kCursorOffset + 4);
    // The last card removed is not kept: the discard shows the empty place.
    LastDiscard.reset();
    // The check skips the held and card bytes of an empty cell, so whatever they hold is wiped
    // here.
    for (auto& r : game.Cells)
        for (auto& c : r)
            if (!c.Occupied) c = TElevensCell{};
}

// ---- texts ---------------------------------------------------------------------

std::string ActiveCellText(const Elevens& e) {
    const TElevensCell& cell = e.ActiveCell();
    return cell.Occupied ? cards::GetCardName(cell.Card) : std::string();
}

std::string HeldCardsText(const Elevens& e) {
    const std::vector<TCard> held = e.HeldCards();
    if (held.empty()) return {};
    std::string text = "Held cards are: ";
    for (const TCard& c : held) text += cards::GetCardName(c) + ". ";
    return text;
}

std::string CountsText(const Elevens& e) {
    return "Stock: " + N(e.game.StockCount) + ". Tableau: " + N(e.TableauCount()) + ". Discard: " +
           N(e.game.DiscardCount) + ".";
}

std::string StatisticsText(int difficulty, const TGameStatistics& s) {
    return "Here are your statistics for the " + std::string(difficulty == kHarder ? " Harder difficulty. "
                                                                                     : " Easier difficulty. ") +
           cards::StatisticsFigures(s);
}

// The shell's own keys are answered first, so a case below for one of them would never be reached.
// Letters are matched by their capital, the F keys by codes from 112 for F 1 to 123 for F 12, and
// a key without help gives an empty string.
std::string KeyHelpText(int key) {
    if (const auto shell = ShellKeyHelpText(key); !shell.empty()) return std::string(shell);
    switch (key) {
    case 32:
        return "Hit space bar during a game, to toggle the held status of a card on and off. Hit Shift space bar "
               "to release all held cards.";
    case 'A': return "Hit the A. key to hear the rank and suit of the active card.";
    case 'D':
        return "Hit the D key to deal more cards to the tableau, but only when you have removed as many cards as "
               "possible.";
    case 'E': return "Hit the E key to end the game when you become stuck.";
    case 'H': return "Hit the H key to hear the held cards in the tableau.";
    case 'M': return "Hit the M key to toggle between a normalized and a maximized game window.";
    case 'N': return "Hit the N key to start a new game.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key when not playing a game, to rezoom a saved game.";
    case 'S': return "Hit the S key when playing a game, to save the current game to your hard drive.";
    case 112: return "Hit F 1 to display the KV Elevens Solitaire reference manual.";
    case 113: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
    case 114:
        return "Hit F 3 when playing a game to hear how many cards are in the stock, the discard pile and the "
               "tableau.";
    case 116: return "Hit F 5 during a game, to hear your current score for the game.";
    case 118: return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
    case 122:
        return "Hit F 11 to hear the current setting of the Difficulty option. Hit F 11 again to cycle through the "
               "Difficulty settings.";
    case 123:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
               "option on and off.";
    default: return {};
    }
}

}  // namespace korvane::pairsum
