/*
 * Keeps the rules, score and record layouts of a four-column solitaire in which a card goes once a
 * higher one of its suit lies exposed in another column. The state is one TAcesUpGame inside
 * AcesUp; RemoveCard, BeginDeal, DealOne and FinishGame change it, and the text functions at the
 * end only read it. A game runs as NewGame, then rounds of BeginDeal and four DealOne calls with
 * removals between them, until BeginDeal returns true and FinishGame settles the score. Columns
 * must stay without gaps, because ColumnCount takes the last filled row as the column's length.
 */
#include "AcesUp.h"

#include <algorithm>
#include <span>

#include "Cards.h"
#include "Counts.h"
#include "KeyHelp.h"

namespace korvane::rankdiscard {

using cards::DecodeCard;
using cards::kAceHigh;
using cards::kColumnBasePicture;

namespace {

// The offsets build on each other: 14 rows of 4 cells at 8 bytes are 448 bytes, so the cells run
// from 4 to 452. The active place takes 8 bytes, the deck 52 * 4 = 208 and the last five integers
// 20, which ends the record at 688.
constexpr std::size_t kCellsOffset = 4;
constexpr std::size_t kCellSize = 8;
constexpr std::size_t kActiveRowOffset = 452;
constexpr std::size_t kDeckOffset = 460;
constexpr std::size_t kNextCardOffset = 668;

}  // namespace

// ---- records -----------------------------------------------------------

void TAcesUpGame::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, State);
    // Three pad bytes after the state byte bring the first cell to offset 4.
    b.setByte(off + 1, 0);
    b.setByte(off + 2, 0);
    b.setByte(off + 3, 0);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Cells are stored row by row, the picture reference first and the card id four bytes
            // after it. Row 2, column 3 is cell 11 and starts at off + 4 + 88.
            const std::size_t at = off + kCellsOffset + (r * kColumns + c) * kCellSize;
            b.setInteger(at, PictureRef[r][c]);
            b.setInteger(at + 4, Cells[r][c]);
        }
    b.setInteger(off + kActiveRowOffset, ActiveRow);
    b.setInteger(off + kActiveRowOffset + 4, ActiveColumn);
    // Position k goes to slot k - 1, because the unused Deck[0] has no place in the record.
    for (int k = 1; k <= kDeckSize; ++k) b.setInteger(off + kDeckOffset + (k - 1) * 4, Deck[k]);
    b.setInteger(off + kNextCardOffset, NextCard);
    b.setInteger(off + kNextCardOffset + 4, Score);
    b.setInteger(off + kNextCardOffset + 8, CardsMissed);
    b.setInteger(off + kNextCardOffset + 12, SessionGames);
    b.setInteger(off + kNextCardOffset + 16, SessionTotal);
}

// Copies the fields without judging them. SavedGameRecordValid pairs it with valid(), which has to
// pass before the values can be played on.
TAcesUpGame TAcesUpGame::read(const RecordBuffer& b, std::size_t off) {
    TAcesUpGame g;
    g.State = b.getByte(off);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const std::size_t at = off + kCellsOffset + (r * kColumns + c) * kCellSize;
            g.PictureRef[r][c] = b.getInteger(at);
            g.Cells[r][c] = b.getInteger(at + 4);
        }
    g.ActiveRow = b.getInteger(off + kActiveRowOffset);
    g.ActiveColumn = b.getInteger(off + kActiveRowOffset + 4);
    g.Deck[0] = 0;
    for (int k = 1; k <= kDeckSize; ++k) g.Deck[k] = b.getInteger(off + kDeckOffset + (k - 1) * 4);
    g.NextCard = b.getInteger(off + kNextCardOffset);
    g.Score = b.getInteger(off + kNextCardOffset + 4);
    g.CardsMissed = b.getInteger(off + kNextCardOffset + 8);
    g.SessionGames = b.getInteger(off + kNextCardOffset + 12);
    g.SessionTotal = b.getInteger(off + kNextCardOffset + 16);
    return g;
}

// The later loops depend on the earlier checks: NextCard of at most 53 keeps the dealt loop inside
// Deck, and the deck must have passed before its values can index dealt. Row 0 and PictureRef are
// not examined.
bool TAcesUpGame::valid() const {
    if (State > kLastState) return false;
    if (NextCard < 1 || NextCard > kAllDealt) return false;
    if (!GamesAndTotalReadable(SessionGames, SessionTotal)) return false;
    if (!Within(Score, kFewestPointsInAGame, kMostPointsInAGame)) return false;
    if (!CountReadable(CardsMissed, kMostCardsMissed)) return false;

    // The deck holds every card once.
    std::array<bool, kDeckSize + 1> inDeck{};
    for (int k = 1; k <= kDeckSize; ++k) {
        const int id = Deck[k];
        // IsCardId is tested before the lookup, or a wild id would index outside inDeck. With 52
        // positions and no repeat, no card can be missing either.
        if (!cards::IsCardId(id) || inDeck[id]) return false;
        inDeck[id] = true;
    }
    // Only dealt cards lie on the table, each once, each column without gaps.
    std::array<bool, kDeckSize + 1> dealt{};
    // NextCard is the position of the next card to deal, so with NextCard 5 the positions 1 to 4
    // count as dealt.
    for (int k = 1; k < NextCard; ++k) dealt[Deck[k]] = true;
    std::array<bool, kDeckSize + 1> onTable{};
    int counts[kColumns] = {};
    for (int c = 0; c < kColumns; ++c) {
        bool ended = false;
        for (int r = 1; r <= kMaxRow; ++r) {
            const int id = Cells[r][c];
            if (id == 0) {
                // A card found after an empty place is a gap: 7, 0, 9 is refused at the third row.
                ended = true;
                continue;
            }
            // IsCardId again has to come before the two lookups. The dealt test catches a card
            // that should still be in the deck, the onTable test one that lies twice.
            if (ended || !cards::IsCardId(id) || !dealt[id] || onTable[id]) return false;
            onTable[id] = true;
            counts[c] = r;
        }
    }
    // Without an active row the column may be -1 or still name a real column.
    if (ActiveRow == -1) return ActiveColumn == -1 || (ActiveColumn >= 0 && ActiveColumn < kColumns);
    if (ActiveColumn < 0 || ActiveColumn >= kColumns) return false;
    // Row 0 is the place of the column base, so with 3 cards in the column the rows 0 to 3 pass.
    return ActiveRow >= 0 && ActiveRow <= counts[ActiveColumn];
}

RecordBuffer TOptions::toRecord() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // Byte 3 is the gap between the verbose flag at 2 and the voice rate at 4.
    b.setByte(3, 0);
    b.setInteger(24, GamesPlayed);
    b.setInteger(28, TotalScore);
    return b;
}

TOptions TOptions::fromRecord(const RecordBuffer& b) {
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.GamesPlayed = b.getInteger(24);
    o.TotalScore = b.getInteger(28);
    return o;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    // The size comes first because fromRecord reads at fixed offsets up to byte 31.
    if (b.size() != kSize) return std::nullopt;
    TOptions o = fromRecord(b);
    if (!GamesAndTotalReadable(o.GamesPlayed, o.TotalScore)) return std::nullopt;
    return o;
}

bool GamesAndTotalReadable(std::int32_t games, std::int32_t total) {
    // The range of the total depends on the count, so the count is checked first. Two games allow
    // a total from 2 * -135 = -270 to 2 * 138 = 276.
    return CountReadable(games) && TotalReadable(total, games, kFewestPointsInAGame, kMostPointsInAGame);
}

void CountGame(std::int32_t& games, std::int32_t& total, int score) {
    // Count and total have to stop together, or the average would take in scores of games that are
    // not counted.
    if (games >= kMostCount) return;
    AddCount(games);
    AddTotal(total, score);
}

bool SavedGameRecordValid(const RecordBuffer& b) {
    // The game record ends at 8 + 688 = 696, so a shorter buffer must not reach read().
    if (b.size() != kSavedGameSize) return false;
    return TAcesUpGame::read(b, kGameRecordOffset).valid();
}

SavedGameFormat AcesUpSavedGame() {
    SavedGameFormat f;
    f.file = "JUN.gam";
    f.tag = kSavedGameTag;
    f.gameOffset = kGameRecordOffset;
    f.size = kSavedGameSize;
    f.check = SavedGameRecordValid;
    return f;
}

// ---- the table ---------------------------------------------------------

int AcesUp::CardAt(int row, int column) const {
    // A place off the table reads as 0, just like an empty one. Row 0 gives the id of the column
    // base instead.
    if (row < 0 || row > kMaxRow || column < 0 || column >= kColumns) return 0;
    return game.Cells[row][column];
}

int AcesUp::ColumnCount(int column) const {
    if (column < 0 || column >= kColumns) return 0;
    // The search runs from the bottom and stops at row 1, so the base never counts. The result is
    // also the row of the exposed card, or 0, the base's own row, for an empty column.
    for (int r = kMaxRow; r >= 1; --r)
        if (game.Cells[r][column] != 0) return r;
    return 0;
}

// The test for row > 0 is needed because row 0 of an empty column equals its count.
bool AcesUp::IsExposed(int row, int column) const { return row > 0 && row == ColumnCount(column); }

// Compares the card with the exposed cards of the other columns, but does not ask whether the card
// itself is exposed; RemoveCard does that beforehand. A 5 of clubs can go when a 9 of clubs is
// exposed elsewhere. An ace never can, as no rank is higher.
bool AcesUp::CanRemoveCard(int row, int column) const {
    const auto card = DecodeCard(CardAt(row, column));
    if (card.suit == 0) return false;
    for (int c = 0; c < kColumns; ++c) {
        if (c == column) continue;
        const int n = ColumnCount(c);
        if (n == 0) continue;
        const auto other = DecodeCard(game.Cells[n][c]);
        if (other.suit == card.suit && other.rank > card.rank) return true;
    }
    return false;
}

int AcesUp::FirstEmptyColumn() const {
    for (int c = 0; c < kColumns; ++c)
        if (ColumnCount(c) == 0) return c;
    return -1;
}

// Of the exposed cards of one suit all but the highest could go, so k cards count as k - 1. The 3,
// 9 and king of clubs beside the 2 of hearts give 2. Cards that such removals would uncover are
// not followed up.
int AcesUp::CardsMissedCount() const {
    int perSuit[5] = {};
    int empty = 0;
    int buriedAces = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int n = ColumnCount(c);
        if (n == 0) {
            ++empty;
            continue;
        }
        const auto card = DecodeCard(game.Cells[n][c]);
        ++perSuit[card.suit];
        // An ace alone in its column is left out, because RemoveCard would not move it.
        if (card.rank == kAceHigh && n > 1) ++buriedAces;
    }
    int missed = 0;
    for (int s = 1; s <= 4; ++s)
        if (perSuit[s] >= 2) missed += perSuit[s] - 1;
    // Each empty column takes one ace, so the smaller number decides: two empty columns and one
    // such ace add 1.
    return missed + std::min(empty, buriedAces);
}

std::array<int, 5> AcesUp::UndealtBySuit() const {
    std::array<int, 5> n{};
    // Once NextCard is 53 the loop makes no step and the counts stay 0. Suits are 1 to 4, so index
    // 0 is spare.
    for (int k = std::max(1, game.NextCard); k <= kDeckSize; ++k) ++n[DecodeCard(game.Deck[k]).suit];
    return n;
}

// ---- play --------------------------------------------------------------

void AcesUp::ClearTable() {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) game.Cells[r][c] = r == 0 ? kColumnBasePicture : 0;
    game.ActiveRow = -1;
    game.ActiveColumn = -1;
}

// The session's games and total are left alone, since they run on across games. The deck is laid
// out before it is shuffled, and subspan(1) keeps both steps off the unused position 0.
void AcesUp::NewGame(Random& rng) {
    ClearTable();
    game.CardsMissed = 0;
    game.Score = 0;
    game.Deck[0] = 0;
    cards::InitDeck(std::span(game.Deck).subspan(1));
    cards::ShuffleDeck(std::span(game.Deck).subspan(1), cards::ShuffleRuleFor("rankdiscard"), rng);
    game.NextCard = 1;
}

// The order of the tests decides the answer. A discard is tried before a move, so a card that can
// go for +1 is never moved for -2. A lone card with no empty column to go to reports NoHigherCard,
// not AlreadyAtTop.
RemoveResult AcesUp::RemoveCard() {
    const int r = game.ActiveRow;
    const int c = game.ActiveColumn;
    if (r <= 0 || c < 0 || c >= kColumns) return RemoveResult::NoCard;
    if (r != ColumnCount(c)) return RemoveResult::HiddenCard;
    if (CanRemoveCard(r, c)) {
        game.Cells[r][c] = 0;
        AddToScore(1);
        // This is the card just uncovered, or row 0 when the column's last card went.
        game.ActiveRow = r - 1;
        return RemoveResult::Removed;
    }
    const int e = FirstEmptyColumn();
    if (e == -1) return RemoveResult::NoHigherCard;
    if (r == 1) return RemoveResult::AlreadyAtTop;
    const int id = game.Cells[r][c];
    // The card leaves the end of one column and enters row 1 of an empty one, so neither gets a
    // gap. The target cannot be the old column, which holds at least two cards here.
    game.Cells[1][e] = id;
    game.Cells[r][c] = 0;
    game.ActiveRow = r - 1;
    if (DecodeCard(id).rank == kAceHigh) {
        AddToScore(10);
        return RemoveResult::MovedAce;
    }
    AddToScore(-2);
    return RemoveResult::MovedOther;
}

bool AcesUp::BeginDeal() {
    // The charge must precede the deal, because new cards cover the exposed ones it is counted
    // from. It is also made when the deck is used up, so the last round is charged too.
    AddCount(game.CardsMissed, CardsMissedCount(), kMostCardsMissed);
    return game.NextCard >= kAllDealt;
}

DealtCard AcesUp::DealOne(int column) {
    DealtCard d;
    // On a refusal NextCard stays where it is, so no card is lost, and the result keeps id 0.
    if (column < 0 || column >= kColumns || game.NextCard < 1 || game.NextCard >= kAllDealt) return d;
    const int n = ColumnCount(column);
    if (n >= kMaxRow) return d;
    d.column = column;
    d.row = n + 1;
    d.id = game.Deck[game.NextCard];
    game.NextCard += 1;
    game.Cells[d.row][column] = d.id;
    // n was taken before the card was laid, so 0 means the column was empty. The ace earns the
    // same 10 as one moved by RemoveCard.
    if (n == 0 && DecodeCard(d.id).rank == kAceHigh) {
        d.aceIntoEmpty = true;
        AddToScore(10);
    }
    return d;
}

void AcesUp::AddToScore(int points) {
    korvane::AddWithin(game.Score, points, kFewestPointsInAGame, kMostPointsInAGame);
}

int AcesUp::EndBonus() const {
    bool aceAtTop = true;
    bool aloneEverywhere = true;
    for (int c = 0; c < kColumns; ++c) {
        // Only row 1 is looked at here. Cards lying on the ace do not lose the bonus but lower it
        // from 50 to 10.
        if (DecodeCard(game.Cells[1][c]).rank != kAceHigh) aceAtTop = false;
        if (ColumnCount(c) != 1) aloneEverywhere = false;
    }
    if (!aceAtTop) return 0;
    return aloneEverywhere ? 50 : 10;
}

// The game is counted after both score changes, so the session gets the final score: 60 points, 4
// missed and a bonus of 10 count as 66. A second call would charge and count again, so it may run
// once per game.
int AcesUp::FinishGame() {
    AddToScore(-game.CardsMissed);
    const int bonus = EndBonus();
    AddToScore(bonus);
    CountGame(game.SessionGames, game.SessionTotal, game.Score);
    return bonus;
}

}  // namespace korvane::rankdiscard

namespace korvane::rankdiscard {

namespace {
std::string N(int v) { return std::to_string(v); }
}  // namespace

std::string PlaceText(const AcesUp& a, int row, int column, bool verbose) {
    // The column base is not a card, so row 0 is answered before a card name is looked up.
    if (row == 0) return verbose ? "Empty column." : "Empty.";
    return cards::CardIdName(a.CardAt(row, column));
}

std::string ActiveCardText(const AcesUp& a) {
    const int r = a.game.ActiveRow;
    const int c = a.game.ActiveColumn;
    if (c < 0 || r < 0) return "";
    // Columns run from 0 in the code and from 1 in speech; rows are spoken as they are.
    if (r == 0) return "Empty column " + N(c + 1);
    return cards::CardIdName(a.CardAt(r, c)) + ". Row " + N(r) + ". Column " + N(c + 1);
}

std::string CardsLeftText(const AcesUp& a, bool verbose) {
    const int n = a.UndealtCount();
    return verbose ? "You have " + N(n) + " cards left." : N(n) + " cards left.";
}

std::string SuitsLeftText(const AcesUp& a, bool verbose) {
    // The indexes 1 to 4 stand for clubs, diamonds, hearts and spades, and must match the suit
    // numbers of DecodeCard.
    const auto n = a.UndealtBySuit();
    if (verbose)
        return "Clubs left " + N(n[1]) + ". Diamonds left " + N(n[2]) + ". Hearts left " + N(n[3]) +
               ". Spades left " + N(n[4]) + ".";
    return "Clubs " + N(n[1]) + ". Diamonds " + N(n[2]) + ". Hearts " + N(n[3]) + ". Spades " + N(n[4]) + ".";
}

std::string ColumnCardsText(const AcesUp& a, bool verbose) {
    const int c = a.game.ActiveColumn;
    if (c < 0) return "";
    const int n = a.ColumnCount(c);
    const std::string col = N(c + 1);
    if (verbose) {
        if (n == 0) return "The column is empty.";
        if (n == 1) return "There is 1 card in column " + col + ".";
        return "There are " + N(n) + " cards in column " + col + ".";
    }
    if (n == 0) return "Empty column.";
    if (n == 1) return "1 card, column " + col + ".";
    return N(n) + " cards, column " + col + ".";
}

std::string FinalScoreText(const AcesUp& a) {
    return "Game score: " + N(a.game.Score) + " points. Cards missed: " + N(a.game.CardsMissed) + ".";
}

std::string StatisticsText(const AcesUp& a, const TOptions& o) {
    // No games played has its own wording, which keeps a division by zero out. The averages drop
    // the fraction towards zero: 7 points in 2 games give 3, and -7 give -3.
    const int n = a.game.SessionGames;
    std::string s = "Games played this session: " + N(n) + ". ";
    s += n == 0 ? "Average score this session: 0 points. "
                : "Average score this session: " + N(a.game.SessionTotal / n) + " points. ";
    s += "Total games played: " + N(o.GamesPlayed) + ". ";
    s += o.GamesPlayed == 0 ? "Overall average score: 0 points. "
                            : "Overall average score: " + N(o.TotalScore / o.GamesPlayed) + " points. ";
    return s;
}

std::string KeyHelpText(int key) {
    // The shell's text wins, so a case below is reached only for a key the shell has no text for.
    if (const auto shell = ShellKeyHelpText(key); !shell.empty()) return std::string(shell);
    // The cases are virtual key codes: 37 to 40 are the arrows, 112 to 123 are F1 to F12, and a
    // letter has the code of its capital.
    switch (key) {
        case 32:
            return "Hit the space bar during a game, to remove the active card from the layout, or promote the "
                   "active card to the top of an empty column. ";
        case 37:
            return "Hit the left arrow to move left through the exposed cards in the taleau. You will hear a squeak "
                   "as the active card wraps back to the extreme right.";
        case 38: return "Hit the up arrow key to move the active card up the current column.";
        case 39:
            return "Hit the right arrow to move right through the exposed cards in the tableau. You will hear a "
                   "squeak as the active card wraps back to the extreme left.";
        case 40:
            return "Hit the down arrow key to move the active card down the current column. Hit Shift down arrow to "
                   "move the active card to the bottom of the current column.";
        case 'A': return "Hit the A. key during a game, to hear the attributes of the active card.";
        case 'D': return "Hit the D key during a game, to deal four more cards to the tableau.";
        case 'E': return "Hit the E key during a game, to end that game immediately.";
        case 'M': return "Hit the M key, to toggle the game window between normalized and maximized.";
        case 'N': return "Hit the N key, to start a new game.";
        case 'Q': return "Hit the Q key to quit the program.";
        case 'R': return "Hit the R key when not playing a game, to resume a previously saved game.";
        case 'S': return "Hit the S key during a game, to save the current game to your hard drive.";
        case 112: return "Hit F 1 to display the KV Aces Up Solitaire reference manual.";
        case 113: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
        case 114:
            return "Hit F 3 during a game, to hear how many cards still remain to be dealt .Hit Shift F 3 during a "
                   "game to hear how many cards of each suit still remain to be dealt.";
        case 115: return "Hit F 4 during a game, to hear how many cards are in the current column.";
        case 116:
            return "Hit F 5 during a game to hear your score so far, and how many cards you have missed. ";
        case 118: return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
        case 123:
            return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
                   "option on and off.";
        default: return "";
    }
}

}  // namespace korvane::rankdiscard
