/*
 * Runs a solitaire capture game in which talon cards are gathered into sets that must each add up
 * to the selected hand card, and also stores the game, its options and its statistics and words
 * its spoken texts. The Tablic methods work on one shared game record whose card cells stay packed
 * at the front, so a count doubles as an index limit and Selected and Position are plain indexes.
 * Talon cards move to the captured row one at a time, CheckCapturedCards judges that row, and
 * CompleteCapture scores and clears it. Methods that remove or reorder cards must therefore repair
 * those indexes. The read functions accept a stored record only if it passes their checks, and the
 * text functions only read the state.
 */
#include "Tablic.h"

#include <algorithm>

#include "Counts.h"

namespace korvane::sumcapture {

namespace {

// Byte offsets of the fields in the stored game. State and Zone are single bytes followed by three
// zero bytes, so the next field starts four bytes later, as with 964 and 968. Each gap must match
// the size of the array before it: changing a number of places moves every later offset and makes
// existing records unreadable.
constexpr std::size_t kTalonOffset = 4;
constexpr std::size_t kCapturedOffset = 132;
constexpr std::size_t kCapturedCountOffset = 260;
constexpr std::size_t kHandOffset = 264;
constexpr std::size_t kSelectedOffset = 328;
constexpr std::size_t kDeckOffset = 332;
constexpr std::size_t kStockCountOffset = 956;
constexpr std::size_t kScoreOffset = 960;
constexpr std::size_t kZoneOffset = 964;
constexpr std::size_t kPositionOffset = 968;

// The id is range-checked before a card is built from it. The comparison then rejects a card whose
// other fields disagree with its id, so later code may rely on the id alone.
bool IsDeckCard(const TDeckCard12& c) { return cards::IsZeroBasedId(c.Id) && c == TDeckCard12::FromId(c.Id); }

// True when no occupied cell follows a free one: occupied, occupied, free passes, while occupied,
// free, occupied fails. The index checks against card counts depend on this.
bool Packed(std::span<const TCardCell> cells) {
    bool free = false;
    for (const TCardCell& c : cells) {
        if (c.Occupied && free) return false;
        if (!c.Occupied) free = true;
    }
    return true;
}

std::string N(int n) { return std::to_string(n); }

}  // namespace

// An ace counts 11 in the hand and 1 elsewhere. Ranks above 10 move up by one to leave 11 to the
// ace, so rank 11 is worth 12 and rank 13 is worth 14.
int CaptureValue(const TDeckCard12& card, bool inHand) {
    if (card.Rank == cards::kAce) return inHand ? 11 : 1;
    return card.Rank > 10 ? card.Rank + 1 : card.Rank;
}

// ---- cells ------------------------------------------------------------

void TCardCell::write(RecordBuffer& b, std::size_t off) const {
    b.setBool(off, Occupied);
    for (std::size_t i = 1; i < 4; ++i) b.setByte(off + i, 0);
    Card.write(b, off + 4);
}

TCardCell TCardCell::read(const RecordBuffer& b, std::size_t off) {
    TCardCell c;
    // Any non-zero byte reads as occupied, which is why readChecked looks at the raw flag bytes
    // before it calls this.
    c.Occupied = b.getByte(off) != 0;
    c.Card = TDeckCard12::read(b, off + 4);
    return c;
}

int OccupiedCount(std::span<const TCardCell> cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const TCardCell& c) { return c.Occupied; }));
}

// Closes the gap by moving the later cells down one, then empties the last cell, which would
// otherwise hold a second copy when the row was full. The index must lie inside the row, and
// indexes the caller holds beyond it go stale.
TDeckCard12 TakeOut(std::span<TCardCell> cells, int index) {
    const TDeckCard12 card = cells[static_cast<std::size_t>(index)].Card;
    for (std::size_t i = static_cast<std::size_t>(index); i + 1 < cells.size(); ++i) cells[i] = cells[i + 1];
    cells.back() = TCardCell{};
    return card;
}

// Uses the first free cell, which in a packed row is the one after the last card, and returns its
// index. A full row is left unchanged and gives -1.
int PutIn(std::span<TCardCell> cells, const TDeckCard12& card) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].Occupied) {
            cells[i] = {true, card};
            return static_cast<int>(i);
        }
    return -1;
}

// ---- the game record ----------------------------------------------------

void TTablicGame::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, State);
    for (std::size_t i = 1; i < 4; ++i) b.setByte(off + i, 0);
    cards::WriteRecords(b, off + kTalonOffset, Talon);
    cards::WriteRecords(b, off + kCapturedOffset, Captured);
    b.setInteger(off + kCapturedCountOffset, CapturedCount);
    cards::WriteRecords(b, off + kHandOffset, Hand);
    b.setInteger(off + kSelectedOffset, Selected);
    cards::WriteRecords(b, off + kDeckOffset, Deck);
    b.setInteger(off + kStockCountOffset, StockCount);
    b.setInteger(off + kScoreOffset, Score);
    b.setByte(off + kZoneOffset, Zone);
    for (std::size_t i = 1; i < 4; ++i) b.setByte(off + kZoneOffset + i, 0);
    b.setInteger(off + kPositionOffset, Position);
}

// Copies the fields without judging them and skips the padding bytes. Stored data that may be
// damaged should come through readChecked.
TTablicGame TTablicGame::read(const RecordBuffer& b, std::size_t off) {
    TTablicGame g;
    g.State = b.getByte(off);
    cards::ReadRecords(b, off + kTalonOffset, g.Talon);
    cards::ReadRecords(b, off + kCapturedOffset, g.Captured);
    g.CapturedCount = b.getInteger(off + kCapturedCountOffset);
    cards::ReadRecords(b, off + kHandOffset, g.Hand);
    g.Selected = b.getInteger(off + kSelectedOffset);
    cards::ReadRecords(b, off + kDeckOffset, g.Deck);
    g.StockCount = b.getInteger(off + kStockCountOffset);
    g.Score = b.getInteger(off + kScoreOffset);
    g.Zone = b.getByte(off + kZoneOffset);
    g.Position = b.getInteger(off + kPositionOffset);
    return g;
}

// Checks that the record is a state of play in which every index can be used. The order matters:
// the deck is proved first, since the table checks index by its ids, and the rows are proved
// packed before their counts serve as limits.
bool TTablicGame::valid() const {
    if (State != gs_Playing) return false;
    if (StockCount < 0 || StockCount > cards::kDeckSize || Score < 0) return false;
    std::array<bool, cards::kDeckSize> inDeck{};
    for (const TDeckCard12& c : Deck) {
        // Ids in range and never repeated across a deck of kDeckSize cards mean that each card is
        // present exactly once.
        if (!IsDeckCard(c) || inDeck[static_cast<std::size_t>(c.Id)]) return false;
        inDeck[static_cast<std::size_t>(c.Id)] = true;
    }
    // The cards on the table are dealt ones, each once.
    std::array<bool, cards::kDeckSize> dealt{};
    // Dealing runs from the end of the deck downwards, so the cards from index StockCount upwards
    // are the dealt ones. With 40 left in stock, those are index 40 and above.
    for (int i = StockCount; i < cards::kDeckSize; ++i) dealt[static_cast<std::size_t>(Deck[static_cast<std::size_t>(i)].Id)] = true;
    auto tableOk = [&](std::span<const TCardCell> cells) {
        if (!Packed(cells)) return false;
        for (const TCardCell& c : cells) {
            if (!c.Occupied) continue;
            if (!IsDeckCard(c.Card) || !dealt[static_cast<std::size_t>(c.Card.Id)]) return false;
            // Crossing the card off makes a second appearance fail, whether in the same row or
            // another, because the three calls share this array.
            dealt[static_cast<std::size_t>(c.Card.Id)] = false;
        }
        return true;
    };
    if (!tableOk(Talon) || !tableOk(Captured) || !tableOk(Hand)) return false;
    if (CapturedCount != OccupiedCount(Captured)) return false;
    const int hand = OccupiedCount(Hand);
    // The score: a point at most for each card out of play (a capture scores
    // one a captured card beyond the first and one for an emptied talon) and
    // the two special cards.
    const int outOfPlay = cards::kDeckSize - StockCount - OccupiedCount(Talon) - CapturedCount - hand;
    if (Score > kMostPoints || Score > outOfPlay + 2) return false;
    if (Selected < -1 || Selected >= hand) return false;
    // Captured cards are measured against the selected hand card, so they cannot lie on the table
    // without one.
    if (CapturedCount > 0 && Selected < 0) return false;
    if (Zone > zn_Captured) return false;
    // An unlisted zone counts as empty, which leaves -1 as the only position accepted for it.
    const int count = Zone == zn_Hand ? hand : Zone == zn_Talon ? OccupiedCount(Talon) : Zone == zn_Captured ? CapturedCount : 0;
    return Position >= -1 && Position < count;
}

// Returns nothing for a wrong size, an occupied flag other than 0 or 1, or a state that valid
// rejects. The size is tested first because the later reads use fixed offsets.
std::optional<TTablicGame> TTablicGame::readChecked(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    auto flagsOk = [&](std::size_t off, int cells) {
        for (int i = 0; i < cells; ++i)
            if (b.getByte(off + TCardCell::kSize * static_cast<std::size_t>(i)) > 1) return false;
        return true;
    };
    if (!flagsOk(kTalonOffset, kTalonPlaces) || !flagsOk(kCapturedOffset, kCapturePlaces) ||
        !flagsOk(kHandOffset, kHandPlaces))
        return std::nullopt;
    TTablicGame g = read(b);
    if (!g.valid()) return std::nullopt;
    return g;
}

// ---- options and statistics ---------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(25, Sort);
    return b;
}

// Rejects the whole record when the sort option or voice rate is out of range, rather than
// clamping the value. Sort takes the values 0 to 3 that SortCards and SortOptionText work with.
std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.Sort = b.getByte(25);
    if (o.Sort > 3 || o.VoiceRate < -10 || o.VoiceRate > 10) return std::nullopt;
    return o;
}

RecordBuffer TTablicStatistics::write() const {
    RecordBuffer b(kSize);
    Streaks.write(b, 0);
    b.setInteger(16, HighestScore);
    b.setInteger(20, LowestScore);
    return b;
}

std::optional<TTablicStatistics> TTablicStatistics::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TTablicStatistics s;
    s.Streaks = cards::TStreakStatistics::read(b, 0);
    s.HighestScore = b.getInteger(16);
    s.LowestScore = b.getInteger(20);
    const cards::TStreakStatistics& t = s.Streaks;
    // A reset may keep the longest streak of the games before it.
    if (!t.valid() || !t.streaksFit()) return std::nullopt;
    // Every game played lowers the lowest score to its own; only a win
    // raises the highest.
    const bool played = t.GamesLost > 0 || t.GamesWon > 0;
    // Before any game is counted the lowest score must be the kNoLowestScore marker; afterwards it
    // must be a real score from 0 to kMostPoints.
    const bool lowest = played ? s.LowestScore >= 0 && s.LowestScore <= kMostPoints : s.LowestScore == kNoLowestScore;
    const bool highest = s.HighestScore >= 0 && s.HighestScore <= kMostPoints && (t.GamesWon > 0 || s.HighestScore == 0);
    if (!lowest || !highest) return std::nullopt;
    return s;
}

void RecordGameResult(TTablicStatistics& s, GameResult result, int score) {
    // Once kMostCount games are counted the record stays as it is.
    if (s.Streaks.Full()) return;
    s.Streaks.RecordGameResult(static_cast<int>(result));
    s.LowestScore = std::min(s.LowestScore, score);
    if (result == GameResult::Won) s.HighestScore = std::max(s.HighestScore, score);
}

// The flag says whether the longest streak is cleared too: true wipes everything, false carries
// that one value over. It has to be saved before the assignment overwrites the record.
void ResetStatistics(TTablicStatistics& s, bool withLongestStreak) {
    const std::int32_t longest = s.Streaks.LongestWinningStreak;
    s = TTablicStatistics{};
    if (!withLongestStreak) s.Streaks.LongestWinningStreak = longest;
}

// ---- the table ----------------------------------------------------------

int Tablic::ZoneCount(int zone) const {
    switch (zone) {
    case zn_Hand: return HandCount();
    case zn_Talon: return TalonCount();
    case zn_Captured: return game.CapturedCount;
    default: return 0;
    }
}

// The position is tested against the count of the active zone, so an outdated or -1 position gives
// no card instead of reading a free cell.
std::optional<TDeckCard12> Tablic::ActiveCard() const {
    const int p = game.Position;
    if (p < 0 || p >= ZoneCount(game.Zone)) return std::nullopt;
    const auto i = static_cast<std::size_t>(p);
    switch (game.Zone) {
    case zn_Hand: return game.Hand[i].Card;
    case zn_Talon: return game.Talon[i].Card;
    case zn_Captured: return game.Captured[i].Card;
    default: return std::nullopt;
    }
}

std::optional<TDeckCard12> Tablic::SelectedCard() const {
    if (game.Selected < 0 || game.Selected >= HandCount()) return std::nullopt;
    return game.Hand[static_cast<std::size_t>(game.Selected)].Card;
}

// Empties the table and counts the full deck as stock again, but leaves State and the order of the
// Deck untouched.
void Tablic::ClearTable() {
    game.Talon = {};
    game.Captured = {};
    game.Hand = {};
    game.CapturedCount = 0;
    game.Selected = -1;
    game.Score = 0;
    game.StockCount = cards::kDeckSize;
    game.Zone = zn_None;
    game.Position = -1;
}

void Tablic::NewGame(Random& rng) {
    ClearTable();
    cards::InitDeck(std::span(game.Deck));
    cards::ShuffleDeck(game.Deck, cards::ShuffleRuleFor("sumcapture"), rng);
    // Without this, Undo could bring back a table from the game before.
    undoAvailable_ = false;
}

// Takes the card at the new StockCount, so a full stock of 52 deals index 51 first. The caller
// must make sure of a card in stock and a free place, because the stock count drops before PutIn
// can answer -1. The row is not sorted here.
int Tablic::DealToTalon() {
    game.StockCount -= 1;
    return PutIn(game.Talon, game.Deck[static_cast<std::size_t>(game.StockCount)]);
}

int Tablic::DealToHand() {
    game.StockCount -= 1;
    return PutIn(game.Hand, game.Deck[static_cast<std::size_t>(game.StockCount)]);
}

// Sorts by capture value as sortOption asks: 1 the hand, 2 the talon, 3 both. An ace thus comes
// after a ten in the hand but first in the talon. The captured row is never sorted, because
// CheckCapturedCards depends on its order. Position keeps its number and may point at another card
// afterwards.
void Tablic::SortCards() {
    // The selected card is remembered by value, since swaps change its index. Selected must be
    // correct on entry, or the wrong card is followed.
    const std::optional<TDeckCard12> selected = SelectedCard();
    auto sort = [](auto& cells, int passes, bool inHand) {
        for (int pass = 0; pass < passes; ++pass)
            for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
                TCardCell& a = cells[i];
                TCardCell& b = cells[i + 1];
                // The strict comparison leaves cards of equal value in their order. One pass fewer
                // than there are places is enough to sort a full row.
                if (a.Occupied && b.Occupied && CaptureValue(a.Card, inHand) > CaptureValue(b.Card, inHand))
                    std::swap(a, b);
            }
    };
    if (sortOption == 1 || sortOption == 3) sort(game.Hand, kHandPlaces - 1, true);
    if (sortOption == 2 || sortOption == 3) sort(game.Talon, kTalonPlaces - 1, false);
    if (selected)
        for (int i = 0; i < HandCount(); ++i)
            if (game.Hand[static_cast<std::size_t>(i)].Card == *selected) game.Selected = i;
}

// ---- capturing ------------------------------------------------------------

CaptureCheck Tablic::CheckCapturedCards(int* required) const {
    const std::optional<TDeckCard12> hand = SelectedCard();
    // With no card selected, an empty captured row still counts as valid, so callers that need a
    // selection must test for it themselves.
    if (!hand) return game.CapturedCount == 0 ? CaptureCheck::Valid : CaptureCheck::NoSelection;
    const int h = CaptureValue(*hand, true);
    int sum = 0;
    for (int i = 0; i < game.CapturedCount; ++i) {
        sum += CaptureValue(game.Captured[static_cast<std::size_t>(i)].Card);
        if (sum == h) sum = 0;
        else if (sum > h) return CaptureCheck::TooMuch;
    }
    if (sum == 0) return CaptureCheck::Valid;
    if (required) *required = h - sum;
    return CaptureCheck::SetOpen;
}

bool Tablic::CapturedCardsValid() const { return CheckCapturedCards() == CaptureCheck::Valid; }

// Position must point at a talon card. The undo copy is requested before anything moves. The card
// goes to the end of the captured row, which keeps the order of capture for CheckCapturedCards.
TDeckCard12 Tablic::CaptureActiveTalonCard() {
    SaveUndo();
    const TDeckCard12 card = TakeOut(game.Talon, game.Position);
    game.Captured[static_cast<std::size_t>(game.CapturedCount)] = {true, card};
    game.CapturedCount += 1;
    // The next card slides into the freed place, so Position changes only when the last card was
    // taken: it goes to the first card, or to -1 when the talon is empty.
    if (game.Position >= TalonCount()) game.Position = TalonIsEmpty() ? -1 : 0;
    SortCards();
    return card;
}

// One point for each captured card beyond the first, one for either special card, whether selected
// or captured, and one for an emptied talon. Four captured cards without specials and an empty
// talon give 3 + 1 = 4. At least one card must have been captured, since the count starts one
// below.
int Tablic::CapturePoints() const {
    int points = game.CapturedCount - 1;
    auto special = [](const TDeckCard12& c) { return c.Id == kTwoOfClubsId || c.Id == kTenOfDiamondsId; };
    if (const auto hand = SelectedCard(); hand && special(*hand)) points += 1;
    for (int i = 0; i < game.CapturedCount; ++i)
        if (special(game.Captured[static_cast<std::size_t>(i)].Card)) points += 1;
    if (TalonIsEmpty()) points += 1;
    return points;
}

// Call this only with a selected card and a captured row that passes CheckCapturedCards, as
// neither is tested here. The points are worked out first because they depend on the selected
// card, the captured cards and the talon as they now stand.
int Tablic::CompleteCapture() {
    const int points = CapturePoints();
    TakeOut(game.Hand, game.Selected);
    // Cleared before sorting, because the old index may now belong to the card that moved into the
    // gap.
    game.Selected = -1;
    SortCards();
    game.Captured = {};
    game.CapturedCount = 0;
    // The score stays within what a game can give, so a game resumed at the
    // edge carries no more into the statistics.
    AddCount(game.Score, points, kMostPoints);
    // The captured cards are gone: nothing of their zone is active.
    if (game.Zone == zn_Captured) game.Position = -1;
    return points;
}

// Plays the card at Position, which must be a hand card; it need not be the selected one. Both
// refusals come before SaveUndo, so a refused move leaves the earlier undo state alone. Refusing
// while captured cards lie on the table keeps their talon places free for a return.
TalonPlay Tablic::PlayToTalon(TDeckCard12* played) {
    if (game.CapturedCount > 0) return TalonPlay::CapturedOnTable;
    if (TalonIsFull()) return TalonPlay::TalonFull;
    const int p = game.Position;
    SaveUndo();
    if (p == game.Selected) game.Selected = -1;
    const TDeckCard12 card = TakeOut(game.Hand, p);
    PutIn(game.Talon, card);
    // Removing a card before the selected one shifts it down: with Selected 3 and card 1 played,
    // it becomes 2. This must happen before SortCards, which finds the selected card through this
    // index.
    if (game.Selected > p) game.Selected -= 1;
    if (game.Position >= HandCount()) game.Position = HandIsEmpty() ? -1 : 0;
    SortCards();
    if (played) *played = card;
    return TalonPlay::Played;
}

// Position must point at a captured card. Afterwards it moves to the last card still captured, or
// becomes -1 when none is left.
TDeckCard12 Tablic::ReturnCapturedCard() {
    const TDeckCard12 card = TakeOut(game.Captured, game.Position);
    PutIn(game.Talon, card);
    game.CapturedCount -= 1;
    game.Position = game.CapturedCount - 1;
    SortCards();
    return card;
}

// Goes from the last captured card to the first, so an unsorted talon receives them in reverse
// order of capture.
void Tablic::ReturnCapturedCards() {
    for (int i = game.CapturedCount - 1; i >= 0; --i) {
        PutIn(game.Talon, game.Captured[static_cast<std::size_t>(i)].Card);
        game.Captured[static_cast<std::size_t>(i)] = TCardCell{};
    }
    game.CapturedCount = 0;
    if (game.Zone == zn_Captured) game.Position = -1;
    SortCards();
}

// Returns true when the move wrapped round to the last card. That includes a start from -1,
// whereas MoveRight goes from -1 to the first card and returns false. An empty zone also gives
// false and changes nothing.
bool Tablic::MoveLeft() {
    const int n = ZoneCount(game.Zone);
    if (n == 0) return false;
    if (game.Position <= 0) {
        game.Position = n - 1;
        return true;
    }
    game.Position -= 1;
    return false;
}

bool Tablic::MoveRight() {
    const int n = ZoneCount(game.Zone);
    if (n == 0) return false;
    if (game.Position >= n - 1) {
        game.Position = 0;
        return true;
    }
    game.Position += 1;
    return false;
}

// Goes back a single step: the flag is cleared, so a second call returns false until a new copy is
// saved.
bool Tablic::Undo() {
    if (!undoAvailable_) return false;
    game = undo_;
    // The sort option is held outside the game record, so the restored cards are put in the order
    // that applies now.
    SortCards();
    undoAvailable_ = false;
    return true;
}

// ---- texts ----------------------------------------------------------------

std::string ActiveCardText(const Tablic& t) {
    const std::optional<TDeckCard12> card = t.ActiveCard();
    if (!card) return {};
    const bool inHand = t.game.Zone == zn_Hand;
    const int v = CaptureValue(*card, inHand);
    // The value is spoken only for aces and ranks above ten. From 2 to 10 it equals the rank, so
    // the card's name already tells it.
    const bool told = v == 1 || v >= 11;
    std::string text = cards::GetCardName(*card);
    if (inHand && t.game.Position == t.game.Selected)
        return text + (told ? " selected. Value is " + N(v) : std::string(" selected."));
    return text + (told ? ". Value is " + N(v) : std::string("."));
}

std::string SelectedCardText(const Tablic& t, bool verbose) {
    const std::optional<TDeckCard12> card = t.SelectedCard();
    if (!card) return verbose ? "There is no card selected in your hand." : "No card selected.";
    return "Selected card is " + cards::GetCardName(*card) + ". Value is " + N(CaptureValue(*card, true));
}

std::string CheckCapturedText(const Tablic& t) {
    int required = 0;
    switch (t.CheckCapturedCards(&required)) {
    case CaptureCheck::NoSelection: return "Please select a card from your hand.";
    case CaptureCheck::TooMuch: return "The captured cards are not valid.";
    case CaptureCheck::SetOpen: return "You require " + N(required) + " to complete the current set.";
    case CaptureCheck::Valid: break;
    }
    // A valid result can also mean that nothing is selected and nothing captured, which calls for
    // the same prompt as NoSelection.
    return t.SelectedCard() ? "The captured cards are valid." : "Please select a card from your hand.";
}

std::string ZoneWords(int zone) {
    switch (zone) {
    case zn_Hand: return "Your hand.";
    case zn_Talon: return "Talon.";
    case zn_Captured: return "Captured cards.";
    default: return {};
    }
}

std::string ActiveZoneText(int zone) {
    switch (zone) {
    case zn_Hand: return "Active zone is your hand.";
    case zn_Talon: return "Active zone is the talon.";
    case zn_Captured: return "Active zone is the captured cards.";
    default: return "There is no active zone.";
    }
}

// Any zone other than hand or talon is read as the captured cards. The verbose flag controls only
// the leading phrase; the sentence for an empty zone is returned either way. Each card name is
// followed by a comma and a space, including the last.
std::string ZoneCardsText(const Tablic& t, int zone, bool verbose) {
    std::span<const TCardCell> cells;
    const char* prefix = "";
    const char* none = "";
    switch (zone) {
    case zn_Hand:
        cells = t.game.Hand;
        prefix = "Cards in your hand: ";
        none = "There are no cards in your hand.";
        break;
    case zn_Talon:
        cells = t.game.Talon;
        prefix = "Cards in the Talon: ";
        none = "There are no cards in the Talon.";
        break;
    default:
        cells = t.game.Captured;
        prefix = "Captured cards are: ";
        none = "There are no captured cards.";
        break;
    }
    if (OccupiedCount(cells) == 0) return none;
    std::string text = verbose ? prefix : "";
    for (const TCardCell& c : cells)
        if (c.Occupied) text += cards::GetCardName(c.Card) + ", ";
    return text;
}

std::string StockText(const Tablic& t) { return "There are " + N(t.game.StockCount) + " cards left in the Stock."; }

std::string TalonCountText(const Tablic& t) {
    const int n = t.TalonCount();
    return n == 1 ? "There is one card in the Talon." : "There are " + N(n) + " cards in the Talon.";
}

std::string ScoreText(const Tablic& t, const TTablicStatistics& s, bool playing) {
    return (playing ? "Your total score so far is " : "Your total score was ") + N(t.game.Score) + " points. " +
           "Your highest score is " + N(s.HighestScore) + " points. ";
}

std::string StatisticsText(const TTablicStatistics& s) {
    const cards::TStreakStatistics& t = s.Streaks;
    return "Games lost " + N(t.GamesLost) + ". Games won " + N(t.GamesWon) + ". Winning streak " +
           N(t.LatestWinningStreak) + ". Longest winning streak " + N(t.LongestWinningStreak) + ". Highest score " +
           N(s.HighestScore) + ". Lowest score " + N(s.LowestScore) + ". ";
}

// The numbers must keep the meaning they have in SortCards; 0 falls to the default text.
std::string SortOptionText(int option) {
    switch (option) {
    case 1: return "Sort Hand only.";
    case 2: return "Sort Talon only.";
    case 3: return "Sort both Hand and Talon.";
    default: return "The sort option is off.";
    }
}

// Keys are Windows virtual key codes: letters match their capital character and F 1 to F 12 run
// from 112 to 123. Keys without a help text, such as 115 for F 4 and 121 for F 10, give an empty
// string.
std::string KeyHelpText(int key) {
    switch (key) {
    case 8:
        return "Hit backspace immediately after moving a card from your hand to the Talon to undo the move. Hit "
               "backspace immediately after moving a card from the Talon to the captured cards to undo the move.";
    case 13:
        return "Hit Enter when the active zone is your hand, to move the active card to the Talon. Hit Enter when "
               "the active zone is the Talon, to move the active card to the Captured cards zone. Hit Enter when "
               "the active zone is the Captured cards, to play and score the captured cards. ";
    case 32: return "Hit space bar when prompted to deal the first hand.";
    case 37: return "Hit the left arrow to move left to the previous card.";
    case 38:
        return "Hit the up arrow when the active zone is your hand, to select a card. Hit the up arrow when the "
               "active zone is the Captured cards, to return the active card to the Talon. Hit Shift up arrow when "
               "the active zone is the Captured cards, to return all captured cards to the Talon. ";
    case 39: return "Hit the right arrow to move right to the next card.";
    case 40: return "Hit the down arrow when the active zone is your hand to deselect the selected card.";
    case 'A': return "Hit the A. key during a game, to hear the rank, suit and value of the active card. ";
    case 'C':
        return "Hit the C key during a game, to switch the active zone to the Captured cards. Hit Shift C to read "
               "the captured cards. ";
    case 'E': return "Hit the E key during a game, to end that game early. ";
    case 'H':
        return "Hit the H key during a game, to switch the active zone to your hand. Hit Shift H to read the cards "
               "in your hand. ";
    case 'M': return "Hit the M key, to toggle the game window between normalized and maximized.";
    case 'N': return "Hit the N key when prompted, to start a new game.";
    case 'Q':
        return "Hit the Q key to quit the program. If you are playing a game, your game will be automatically "
               "saved.";
    case 'S': return "Hit the S key during a game, to hear the rank, suit and value of the selected card.";
    case 'T': return "Hit the T key during a game, to switch the active zone to the Talon. ";
    case 'Z':
        return "Hit the Z key during a game to cycle the active zone from hand to Talon to Captured cards. Hit "
               "Shift Z to hear the active zone. ";
    case 112: return "Hit F 1 to display the KV Tablic Solitaire reference manual.";
    case 113: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
    case 114:
        return "Hit F 3 to hear how many cards are left in the Stock. Hit Shift F 3 to hear how many cards are in "
               "the Talon. ";
    case 116: return "Hit F 5 during a game, to hear your current total score.";
    case 117:
        return "Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear the program version "
               "number only.";
    case 118:
        return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics, excluding the longest "
               "winning streak. Hit Alt F 7 to reset the statistics, including the longest winning streak. ";
    case 119: return "Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate. ";
    case 120:
        return "Hit F 9 to hear the current setting of the background music option. Hit F 9 again to toggle the "
               "background music on and off. Hit Shift F 9 to hear the current setting of the sound effects "
               "option. Hit Shift F 9 again to toggle the sound effects option on and off. ";
    case 122:
        return "Hit F 11 to hear the setting of the sort option. Hit F 11 again to cycle through the sort option "
               "settings. ";
    case 123:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
               "option on and off. ";
    default: return {};
    }
}

}  // namespace korvane::sumcapture
