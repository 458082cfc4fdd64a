/*
 * Runs a pyramid solitaire in which cards leave the table as pairs whose ranks total 13, or singly
 * as Kings, and converts positions to and from fixed-layout records. The position is game together
 * with the places Active and Held; game.Focus and game.Held say which pile the cursor and the held
 * card belong to. A move first changes the counts and Present flags, then has the focus repaired
 * where needed, then pushes a snapshot, so the top of History is the position after the last move.
 * The player learns of results through voice_ and table_. The Check functions decide whether a
 * record can be a real position.
 */
#include "PyramidModel.h"

#include <algorithm>
#include <span>

#include "CardSavedGame.h"
#include "KeyHelp.h"
#include "Keys.h"

namespace korvane::stackpairs {

namespace {

std::size_t Z(int i) { return static_cast<std::size_t>(i); }
std::string Str(int n) { return std::to_string(n); }

// Offsets inside TPyramidGame.
constexpr std::size_t kPyramidOff = 4;
// The pyramid takes 784 bytes from offset 4: a square grid of 7 by 7 cells of 16 bytes each,
// although just 28 of the 49 cells can hold a card.
constexpr std::size_t kTalonCountOff = 788;
constexpr std::size_t kTalonOff = 792;
// The talon before this offset and the waste after it each take 192 bytes, 24 cards of 8 bytes:
// the 52 cards less the 28 in the pyramid.
constexpr std::size_t kPassesOff = 984;
constexpr std::size_t kWasteCountOff = 988;
constexpr std::size_t kWasteOff = 992;
constexpr std::size_t kFocusOff = 1184;
constexpr std::size_t kHeldOff = 1185;
// Focus and Held are single bytes at 1184 and 1185, so two filler bytes precede this four-byte
// count.
constexpr std::size_t kDiscardCountOff = 1188;
constexpr std::size_t kDeckOff = 1192;
constexpr std::size_t kDifficultyOff = 1608;
constexpr std::size_t kScoreOff = 1612;
constexpr std::size_t kClearedOff = 1616;

bool ValidCard(const TCard& c) { return c.Rank >= 1 && c.Rank <= 13 && c.Suit >= 1 && c.Suit <= 4; }
// Maps a valid card to 0..51, for example suit 1 rank 1 to 0 and suit 4 rank 13 to 51. The result
// is used as an array index, so ValidCard must have accepted the card first.
int CardIndex(const TCard& c) { return (c.Suit - 1) * 13 + c.Rank - 1; }

// Fills the gaps between fields, so that the bytes written do not depend on what the buffer held
// before.
void Zero(RecordBuffer& b, std::size_t off, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) b.setByte(off + i, 0);
}

void WritePlace(RecordBuffer& b, std::size_t off, Place p) {
    b.setInteger(off, p.row);
    b.setInteger(off + 4, p.col);
}
Place ReadPlace(const RecordBuffer& b, std::size_t off) { return {b.getInteger(off), b.getInteger(off + 4)}; }

// The 28 places in row order, (1,1), (2,1), (2,2), (3,1) ...
template <class F>
void ForEachPlace(F f) {
    // Column c runs from 1 to r, so row 7 gives seven places and the rows together give 28.
    // DealCards relies on this order to match places with deck positions.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= r; ++c) f(Place{r, c});
}

}  // namespace

std::string DifficultyName(int difficulty) {
    // A value outside the two settings gets a text of its own here, while the two statistics texts
    // below treat whatever is not kHarder as Easier.
    switch (difficulty) {
    case kEasier: return "easier";
    case kHarder: return "harder";
    default: return "unknown difficulty";
    }
}

std::string FinalScoreText(int score) { return "Your final score for the game is " + Str(score) + "."; }

std::string StatisticsText(int difficulty, const cards::TGameStatistics& s) {
    return cards::DifficultyStatisticsText(difficulty == kHarder ? "Harder" : "Easier", s);
}

std::string StatisticsResetText(int difficulty) {
    return cards::DifficultyStatisticsResetText(difficulty == kHarder ? "Harder" : "Easier");
}

// ---- records -------------------------------------------------------------

void TPyramidCell::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, Present);
    Zero(b, off + 1, 3);
    Card.write(b, off + 4);
    b.setInteger(off + 12, 0);  // the picture: meaningful only while the program runs
}

TPyramidCell TPyramidCell::read(const RecordBuffer& b, std::size_t off) {
    TPyramidCell c;
    // The picture field at offset 12 is not read back, so a cell from a record needs its picture
    // attached before it can be drawn.
    c.Present = b.getByte(off);
    c.Card = TCard::read(b, off + 4);
    return c;
}

// Must stay in step with read below: both use the same offsets, and a field added to one has to be
// added to the other. Unused pile slots and absent cells are written too, so the record has the
// same length for any position.
void TPyramidGame::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, State);
    Zero(b, off + 1, 3);
    cards::WriteRecords(b, off + kPyramidOff, Pyramid);
    b.setInteger(off + kTalonCountOff, TalonCount);
    cards::WriteRecords(b, off + kTalonOff, Talon);
    b.setInteger(off + kPassesOff, Passes);
    b.setInteger(off + kWasteCountOff, WasteCount);
    cards::WriteRecords(b, off + kWasteOff, Waste);
    b.setByte(off + kFocusOff, Focus);
    b.setByte(off + kHeldOff, Held);
    Zero(b, off + kHeldOff + 1, 2);
    b.setInteger(off + kDiscardCountOff, DiscardCount);
    cards::WriteRecords(b, off + kDeckOff, Deck);
    b.setByte(off + kDifficultyOff, Difficulty);
    Zero(b, off + kDifficultyOff + 1, 3);
    b.setInteger(off + kScoreOff, Score);
    b.setByte(off + kClearedOff, ClearedAnnounced);
    Zero(b, off + kClearedOff + 1, 3);
}

// Takes the values as they stand, without testing them. Check calls this first and judges the
// result, so counts may be out of range until Check has returned true.
TPyramidGame TPyramidGame::read(const RecordBuffer& b, std::size_t off) {
    TPyramidGame g;
    g.State = b.getByte(off);
    cards::ReadRecords(b, off + kPyramidOff, g.Pyramid);
    g.TalonCount = b.getInteger(off + kTalonCountOff);
    cards::ReadRecords(b, off + kTalonOff, g.Talon);
    g.Passes = b.getInteger(off + kPassesOff);
    g.WasteCount = b.getInteger(off + kWasteCountOff);
    cards::ReadRecords(b, off + kWasteOff, g.Waste);
    g.Focus = b.getByte(off + kFocusOff);
    g.Held = b.getByte(off + kHeldOff);
    g.DiscardCount = b.getInteger(off + kDiscardCountOff);
    cards::ReadRecords(b, off + kDeckOff, g.Deck);
    g.Difficulty = b.getByte(off + kDifficultyOff);
    g.Score = b.getInteger(off + kScoreOff);
    g.ClearedAnnounced = b.getByte(off + kClearedOff);
    return g;
}

// Accepts a record just when it describes a possible table: fields in range, no card twice, and
// the cards on the table plus the discarded ones making 52. The size test comes before read so
// that no field lies past the end of the buffer.
bool TPyramidGame::Check(const RecordBuffer& b, std::size_t off) {
    if (b.size() < off + kSize) return false;
    const TPyramidGame g = read(b, off);
    if (g.State > kLastState || g.Focus > pilePyramid || g.Held > pilePyramid) return false;
    if (g.Difficulty != kEasier && g.Difficulty != kHarder) return false;
    if (g.ClearedAnnounced > 1 || g.Passes < 0 || g.Passes > kMaxPasses) return false;
    if (!Within(g.Score, kFewestScore, kMostScore)) return false;
    // These limits must hold before the loops below use the counts as indexes into the talon and
    // the waste.
    if (g.TalonCount < 0 || g.TalonCount > kTalonSize || g.WasteCount < 0 || g.WasteCount > kTalonSize) return false;
    if (g.DiscardCount < 0 || g.DiscardCount > cards::kDeckSize) return false;
    std::array<bool, cards::kDeckSize> seen{};
    int onTable = 0;
    // Counts a card once. The validity test stands first because CardIndex of an invalid card
    // could lie outside seen.
    auto take = [&](const TCard& c) {
        if (!ValidCard(c) || seen[Z(CardIndex(c))]) return false;
        seen[Z(CardIndex(c))] = true;
        ++onTable;
        return true;
    };
    // Visits the whole square, not just the triangle, because the record stores cells with c > r
    // as well. Such a cell must be absent. The card of an absent cell is ignored: removal clears
    // Present and leaves the old card in place.
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kRows; ++c) {
            const TPyramidCell& cell = g.cell({r, c});
            if (cell.Present > 1 || (cell.Present && (c > r || !take(cell.Card)))) return false;
        }
    }
    for (int i = 1; i <= g.TalonCount; ++i)
        if (!take(g.talon(i))) return false;
    for (int i = 1; i <= g.WasteCount; ++i)
        if (!take(g.waste(i))) return false;
    // Discarded cards are known by number alone. With 20 cards in the pyramid, 10 in the talon and
    // 6 in the waste, the count must be 16.
    if (onTable + g.DiscardCount != cards::kDeckSize) return false;
    std::array<bool, cards::kDeckSize> inDeck{};
    // The deck must still be a full set of different cards, whatever has been played, since the
    // next game shuffles and deals this same array.
    for (const TCard& c : g.Deck) {
        if (!ValidCard(c) || inDeck[Z(CardIndex(c))]) return false;
        inDeck[Z(CardIndex(c))] = true;
    }
    return true;
}

// Layout: the game record, then Active, then Held, each place taking eight bytes.
void TPyramidSnapshot::write(RecordBuffer& b, std::size_t off) const {
    Game.write(b, off);
    WritePlace(b, off + TPyramidGame::kSize, Active);
    WritePlace(b, off + TPyramidGame::kSize + 8, Held);
}

TPyramidSnapshot TPyramidSnapshot::read(const RecordBuffer& b, std::size_t off) {
    return {TPyramidGame::read(b, off), ReadPlace(b, off + TPyramidGame::kSize),
            ReadPlace(b, off + TPyramidGame::kSize + 8)};
}

bool TPyramidSnapshot::Check(const RecordBuffer& b, std::size_t off) {
    if (!TPyramidGame::Check(b, off)) return false;
    const TPyramidSnapshot s = read(b, off);
    // The cursor's place must lie on the pyramid even when the focus is on a pile, because
    // Present(Active) is asked in either case. Whether a card is still there is not required, as
    // the pyramid may be empty.
    if (!OnPyramid(s.Active)) return false;
    // The held place means something only while a pyramid card is held.
    return s.Game.Held != pilePyramid || (OnPyramid(s.Held) && s.Game.cell(s.Held).Present);
}

RecordBuffer PyramidOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(24, Difficulty);
    cards::WriteStatistics(b, 28, Statistics);
    return b;
}

std::optional<PyramidOptions> PyramidOptions::read(const RecordBuffer& b) {
    // Any other length is refused before the fixed offsets are read. Every refusal gives nullopt,
    // so the caller never receives a half-read set of options.
    if (b.size() != kSize) return std::nullopt;
    PyramidOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.Difficulty = b.getByte(24);
    if (o.Difficulty != kEasier && o.Difficulty != kHarder) return std::nullopt;
    if (!cards::ReadStatistics(b, 28, o.Statistics)) return std::nullopt;
    // The stored statistics are held to the same score limits as AddScore uses.
    for (const cards::TGameStatistics& s : o.Statistics)
        if (!s.validWithin(kMostScore, kFewestScore)) return std::nullopt;
    return o;
}

// ---- the deck and the deal --------------------------------------------------

void PyramidGame::InitDeck(Random& rng) {
    cards::InitDeck(std::span(game.Deck));
    ShuffleDeck(rng);
}

void PyramidGame::ShuffleDeck(Random& rng) {
    cards::ShuffleDeck(std::span(game.Deck), cards::ShuffleRuleFor("stackpairs"), rng);
}

// Empties the table by resetting counts and Present flags; the card values stay in their arrays.
// Deck, Passes, Focus and Held are untouched. Since the score is zeroed as well, anything that
// needs the final score or the result must be worked out before this call.
void PyramidGame::ClearTable() {
    game.TalonCount = 0;
    game.WasteCount = 0;
    game.DiscardCount = 0;
    for (TPyramidCell& c : game.Pyramid) c.Present = 0;
    game.Score = 0;
    table_.ShowScore();
    table_.ShowCounts();
    table_.DrawLayout();
}

// Deals Deck[0] to (1,1) and so on to Deck[27] at (7,7). The remaining cards go to the talon from
// slot 1 upward, so Deck[51] lands in slot 24 and is the first one turned. The deck itself is left
// unchanged, and the waste must already be empty.
void PyramidGame::DealCards() {
    int k = 0;
    ForEachPlace([&](Place p) {
        game.cell(p).Card = game.Deck[Z(k++)];
        game.cell(p).Present = 1;
    });
    for (int i = 1; i <= kTalonSize; ++i) game.talon(i) = game.Deck[Z(kPyramidCards + i - 1)];
    game.TalonCount = kTalonSize;
}

void PyramidGame::NewGame(Random& rng) {
    game.Passes = 0;
    // The setting is copied into the game, so changing the option later does not alter the rules
    // or the statistics of a game in progress.
    game.Difficulty = Options.Difficulty;
    Changed = true;
    ClearTable();
    ShuffleDeck(rng);
    voice_.SayAndWait("A new " + DifficultyName(Options.Difficulty) + " game has been started.");
    // The cursor starts at the left end of the bottom row. Held gets a place off the pyramid,
    // which is allowed while no pyramid card is held.
    Active = {kRows, 1};
    Held = {0, 0};
    game.Focus = pilePyramid;
    game.Held = pileNone;
    game.ClearedAnnounced = 0;
    DealCards();
    table_.AttachCardPictures();
    table_.DrawLayout();
    // Positions of the previous game must go before the first snapshot of this one is pushed
    // below; otherwise Undo could step back into the old game.
    History.clear();
    // Set after ClearTable, which zeroes the score.
    game.Score = kStartScore;
    game.DiscardCount = 0;
    table_.ShowScore();
    table_.ShowCounts();
    table_.SetGameState(gs_Playing);
    PushUndo();
}

// ---- the table -----------------------------------------------------------

bool PyramidGame::IsExposed(Place p) const {
    // A card is exposed when neither of the two places covering it holds a card; kRows marks the
    // bottom row, which nothing covers. The answer does not depend on p itself holding a card, so
    // callers test Present(p) separately.
    return cards::Uncovered(p, kRows, [this](Place q) { return Present(q); });
}

// The relaxed rule of the easier game: a card may go together with the one card still covering it.
// For example, a 5 at (6,3) and an 8 at (7,3) may leave together once (7,4) is empty. Two cards
// that are both exposed do not pass here; callers test that case themselves.
bool PyramidGame::CardsCanPair(Place p, Place q) const {
    if (game.Difficulty != kEasier || !Present(p) || !Present(q)) return false;
    if (game.cell(p).Card.Rank + game.cell(q).Card.Rank != 13) return false;
    // One lies directly on the other, nothing else lies on the upper card,
    // and nothing lies on the lower one.
    auto liesOn = [this](Place upper, Place lower) {
        // For a bottom-row card these places lie below the pyramid, so neither can equal lower and
        // the result is false.
        const auto covering = cards::CoveringPlaces(upper);
        for (int i = 0; i < 2; ++i)
            if (covering[Z(i)] == lower) return !Present(covering[Z(1 - i)]) && IsExposed(lower);
        return false;
    };
    // Tried both ways round, because either the held or the active card may be the covered one.
    return liesOn(p, q) || liesOn(q, p);
}

int PyramidGame::PyramidCount() const {
    int n = 0;
    ForEachPlace([&](Place p) { n += Present(p) ? 1 : 0; });
    return n;
}

// ---- removal ---------------------------------------------------------------

const TCard* PyramidGame::PileTop(std::uint8_t pile) const {
    // The top card is the one at the count, slots being numbered from 1. Null means an empty pile,
    // or a value that is neither talon nor waste. The pointer leads into game itself and a removal
    // merely lowers the count, so take the card's rank or name before the pile changes.
    if (pile == pileTalon && game.TalonCount > 0) return &game.talon(game.TalonCount);
    if (pile == pileWaste && game.WasteCount > 0) return &game.waste(game.WasteCount);
    return nullptr;
}

// Treats anything but the talon as the waste and does not test for an empty pile: callers get a
// card from PileTop first. The discard count is left to them too.
void PyramidGame::TakeFromPile(std::uint8_t pile) {
    if (pile == pileTalon)
        game.TalonCount -= 1;
    else
        game.WasteCount -= 1;
}

// Gives false so that RemoveCards can refuse and return in one statement; refusals come before any
// change to the table.
bool PyramidGame::Refuse(const std::string& text) {
    voice_.Sound(snd_IllegalAction);
    voice_.Say(text);
    return false;
}

void PyramidGame::TalonReport() {
    voice_.SayAndWait(game.TalonCount > 0 ? Name(game.talon(game.TalonCount)) + " revealed in talon."
                                          : "The talon is empty.");
}

void PyramidGame::WasteReport() {
    voice_.SayAndWait(game.WasteCount > 0 ? Name(game.waste(game.WasteCount)) + " revealed in waste."
                                          : "The waste pile is empty.");
}

// Held := none, the focus kept valid, the position kept for undo, the
// points.
void PyramidGame::PairRemoved(bool reportFollows) {
    // The caller has already taken both cards off the table. UpdateFocus needs that to see which
    // piles and places are empty, and the snapshot needs it to show the position after the move.
    // The points come after the snapshot, which is harmless to Undo because it keeps the current
    // score.
    game.DiscardCount += 2;
    game.Held = pileNone;
    UpdateFocus(reportFollows);
    PushUndo();
    AddScore(kRemovalPoints);
    table_.ShowScore();
}

// The caller has removed the King and raised the discard count by one. Held needs no reset, since
// a King is discarded only while nothing is held.
void PyramidGame::KingDiscarded() {
    voice_.Sound(snd_RemoveCards);
    voice_.SayAndWait("King discarded.");
    UpdateFocus();
    PushUndo();
    AddScore(kRemovalPoints);
    table_.ShowScore();
}

// Tries to discard what the held and the active card make up, and returns true just when cards
// have left the table. The held pile selects the branch, the focus the case within it. The tests
// go in a fixed order: card present, ranks, then exposure, so a wrong total is reported before a
// covered card.
bool PyramidGame::RemoveCards() {
    static const std::string kNot13 = "Card ranks do not total 13.";
    static const std::string kCovered = "You cannot discard a card unless it is completely exposed.";
    auto rank = [](const TCard& c) { return cards::RankName(c.Rank); };
    const std::uint8_t focus = game.Focus;
    const std::uint8_t held = game.Held;
    auto report = [this](std::uint8_t pile) { pile == pileTalon ? TalonReport() : WasteReport(); };

    if (held == pileNone) {
        if (focus == pileTalon || focus == pileWaste) {
            // The top of a pile is always free to take, so no exposure test is needed here, unlike
            // for a pyramid King.
            const TCard* top = PileTop(focus);
            if (!top) return false;
            if (top->Rank != cards::kKing) return Refuse("You cannot discard a solitary " + rank(*top) + ".");
            // Card and count change before KingDiscarded, which repairs the focus and pushes the
            // snapshot.
            game.DiscardCount += 1;
            TakeFromPile(focus);
            KingDiscarded();
            report(focus);
            return true;
        }
        if (focus == pilePyramid) {
            if (!Present(Active)) return false;
            const TCard card = game.cell(Active).Card;
            if (card.Rank != cards::kKing) return Refuse("You cannot discard a solitary " + rank(card) + ".");
            if (!IsExposed(Active)) return Refuse(kCovered);
            game.cell(Active).Present = 0;
            game.DiscardCount += 1;
            KingDiscarded();
            return true;
        }
        return false;
    }

    if (held == pilePyramid) {
        if (focus == pileTalon || focus == pileWaste) {
            const TCard* top = PileTop(focus);
            if (!top || !Present(Held)) return false;
            const TCard card = game.cell(Held).Card;
            // A held King is refused here too: 13 plus any other rank is more than 13.
            if (card.Rank + top->Rank != 13) return Refuse(kNot13);
            if (!IsExposed(Held)) return Refuse(kCovered);
            voice_.Sound(snd_RemoveCards);
            // Spoken before TakeFromPile, while top is still the card being discarded.
            voice_.SayAndWait(rank(card) + " and " + rank(*top) + " discarded.");
            game.cell(Held).Present = 0;
            TakeFromPile(focus);
            // The focus is on a pile here, so UpdateFocus says nothing by itself and the pile
            // report that follows has no card announcement to cut off.
            PairRemoved();
            report(focus);
            return true;
        }
        if (focus == pilePyramid) {
            if (!Present(Active) || !Present(Held)) return false;
            const TCard a = game.cell(Active).Card;
            const TCard h = game.cell(Held).Card;
            // This also covers holding the active card itself: twice a rank is even and cannot be
            // 13, so one card can never be removed as a pair.
            if (a.Rank + h.Rank != 13) return Refuse(kNot13);
            // Either the easier game's covering pair, or both cards free. Partners applies the
            // same rule in its search, so the two must change together.
            if (!CardsCanPair(Active, Held) && !(IsExposed(Active) && IsExposed(Held))) return Refuse(kCovered);
            voice_.Sound(snd_RemoveCards);
            voice_.SayAndWait(rank(a) + " and " + rank(h) + " discarded.");
            game.cell(Active).Present = 0;
            game.cell(Held).Present = 0;
            PairRemoved();
            return true;
        }
        // Reached when a pyramid card is held and the focus is on none of the three piles.
        return Refuse("Program error 2.");
    }

    if (held == pileTalon || held == pileWaste) {
        const TCard* heldTop = PileTop(held);
        if (!heldTop) return false;
        // Past this test a focus on talon or waste must be on the other of the two piles, so the
        // next block can use both tops without asking which one is held.
        if (focus == held) return Refuse("The held card and the active card cannot be one and the same.");
        if (focus == pileTalon || focus == pileWaste) {
            const TCard* talonTop = PileTop(pileTalon);
            const TCard* wasteTop = PileTop(pileWaste);
            if (!talonTop || !wasteTop) return false;
            if (talonTop->Rank + wasteTop->Rank != 13) return Refuse(kNot13);
            voice_.Sound(snd_RemoveCards);
            voice_.SayAndWait(rank(*talonTop) + " and " + rank(*wasteTop) + " discarded.");
            game.TalonCount -= 1;
            game.WasteCount -= 1;
            PairRemoved();
            TalonReport();
            WasteReport();
            return true;
        }
        if (focus == pilePyramid) {
            if (!Present(Active)) return false;
            const TCard card = game.cell(Active).Card;
            if (card.Rank + heldTop->Rank != 13) return Refuse(kNot13);
            if (!IsExposed(Active)) return Refuse(kCovered);
            voice_.Sound(snd_RemoveCards);
            voice_.SayAndWait(rank(card) + " and " + rank(*heldTop) + " discarded.");
            game.cell(Active).Present = 0;
            TakeFromPile(held);
            // The active card is gone, so UpdateFocus moves the cursor and announces the new card.
            // Passing true makes it wait for that speech, since the pile report comes next.
            PairRemoved(true);
            report(held);
            return true;
        }
        return false;
    }
    // Reached only if Held has a value other than the four handled above.
    if (focus == pilePyramid) return Refuse("Program error 1.");
    return false;
}

void PyramidGame::CheckPyramidCleared() {
    if (!Playing()) return;
    // The checks follow a removal only: a refused Enter on a finished table
    // must not give the bonus twice.
    if (!RemoveCards()) return;
    // Talon and waste cards can still be removed once the pyramid is empty, and the flag keeps
    // those removals from announcing it again.
    if (PyramidEmpty() && !game.ClearedAnnounced) {
        voice_.SayAndWait(voice_.Pick("You have cleared the Pyramid.", "Pyramid cleared."));
        game.ClearedAnnounced = 1;
    }
    table_.DrawLayout();
    table_.ShowScore();
    table_.ShowCounts();
    // An empty pyramid does not end the game here, even in the easier game where it already counts
    // as a win: play can go on for points until the last card is gone.
    if (AllRemoved()) {
        AddScore(kClearanceBonus);
        table_.ShowScore();
        voice_.SayAndWait("You have removed all 52 cards, and have been awarded a bonus of " + Str(kClearanceBonus) +
                          " points.");
        table_.StartGameOverTimer();
    }
}

// The limits are the same two that Check demands of a stored score.
void PyramidGame::AddScore(int points) { korvane::AddWithin(game.Score, points, kFewestScore, kMostScore); }

// ---- the talon -------------------------------------------------------------

void PyramidGame::TurnTalonCard() {
    // Moves the talon's top card to the waste at the cost of one point. The waste cannot overflow:
    // talon and waste together never hold more than the 24 cards dealt to the talon.
    if (!Playing()) return;
    if (game.TalonCount == 0) {
        voice_.Sound(snd_IllegalAction);
        voice_.Say("The talon is empty.");
        return;
    }
    const TCard card = game.talon(game.TalonCount);
    game.WasteCount += 1;
    game.waste(game.WasteCount) = card;
    voice_.SayAndWait(Name(card) + " moved to waste.");
    game.TalonCount -= 1;
    AddScore(-1);
    table_.ShowScore();
    // Both pile tops have just changed, so a card held on either pile would now mean a different
    // card. A held pyramid card is unaffected and stays held.
    if (game.Held == pileTalon || game.Held == pileWaste) game.Held = pileNone;
    if (game.TalonCount > 0) {
        voice_.Say(Name(game.talon(game.TalonCount)) + " revealed.");
    } else {
        voice_.Say("The talon is empty.");
        // A pass is counted when the last talon card is turned, not when the talon is refilled;
        // ReplenishTalon compares this count with the maximum.
        game.Passes += 1;
        // The focus may not stay on an empty pile. With the active pyramid card still in place,
        // UpdateFocus goes to the waste, which has just received this card.
        if (game.Focus == pileTalon) UpdateFocus();
    }
    // Pushed once, after card, held state, pass count and focus are settled, so the whole turn is
    // one undo step.
    PushUndo();
    table_.DrawLayout();
    table_.ShowCounts();
}

void PyramidGame::ReplenishTalon() {
    if (!Playing()) return;
    // Tested before the talon's count, so a player out of passes hears that reason even if cards
    // remain in the talon.
    if (game.Passes >= kMaxPasses) {
        voice_.Sound(snd_IllegalAction);
        voice_.Say("You have reached your maximum passes through the talon.");
        return;
    }
    if (game.TalonCount > 0) {
        voice_.Sound(snd_IllegalAction);
        voice_.Say("You cannot replenish the talon, when the talon is not empty.");
        return;
    }
    // The waste turned over: its top card goes to the bottom of the talon.
    const int n = game.WasteCount;
    // Turning over restores the earlier order. If A, B and C were turned in that order, the waste
    // holds A, B, C with C on top; the talon becomes C, B, A, and A is again the first to be
    // turned.
    for (int i = 1; i <= n; ++i) game.talon(i) = game.waste(n + 1 - i);
    game.TalonCount = n;
    game.WasteCount = 0;
    // A card held on the waste now lies somewhere in the talon, so it is released. For the same
    // reason a focus on a pile is settled anew on the next line.
    if (game.Held != pilePyramid) game.Held = pileNone;
    if (game.Focus != pilePyramid) UpdateFocus();
    PushUndo();
    voice_.SayAndWait("The talon has been replenished.");
    voice_.Say(TalonTopText());
    table_.DrawLayout();
    table_.ShowCounts();
}

// ---- the focus and the cursor ------------------------------------------------

void PyramidGame::UpdateFocus(bool reportFollows) {
    // 1. The cursor's card is gone: the first card from the foot of the
    // pyramid takes its place.
    bool moved = false;
    // Searches from the bottom row upward and from left to right. The cursor moves even when the
    // focus is on a pile, so that Active stays on a card while the pyramid has any, but the new
    // card is spoken only if the focus is on the pyramid.
    if (!Present(Active)) {
        for (int r = kRows; r >= 1 && !moved; --r) {
            for (int c = 1; c <= r && !moved; ++c) {
                if (!Present({r, c})) continue;
                Active = {r, c};
                moved = true;
                if (game.Focus == pilePyramid) {
                    SpeakActiveCard(reportFollows);
                    if (game.Held == pilePyramid && Held == Active) voice_.Sound(snd_HeldCard);
                }
            }
        }
    }
    // 2. Otherwise the focus goes to a pile with cards.
    if (!moved) {
        // Also reached when the active card is still there, so a focus on the waste goes to the
        // talon whenever that has cards. A pyramid focus would be lost here too; callers with such
        // a focus therefore come only after the active card has been removed.
        if (game.TalonCount > 0)
            game.Focus = pileTalon;
        else if (game.WasteCount > 0)
            game.Focus = pileWaste;
        else
            game.Focus = pileNone;
    }
    // 3. Never on an empty pile.
    const bool pyramid = !PyramidEmpty();
    // Matters after the cursor was moved above, when the focus was left on a pile whose last card
    // has just gone. The focus then goes to the pyramid, which still has a card.
    if (game.Focus == pileTalon && game.TalonCount == 0)
        game.Focus = pyramid ? pilePyramid : game.WasteCount > 0 ? pileWaste : pileNone;
    else if (game.Focus == pileWaste && game.WasteCount == 0)
        game.Focus = pyramid ? pilePyramid : game.TalonCount > 0 ? pileTalon : pileNone;
}

// Focus must already be pilePyramid, because SpeakActiveCard goes by the focus and would otherwise
// read out a pile's top card. The place should hold a card, or nothing is spoken.
void PyramidGame::SetActivePosition(Place p) {
    Active = p;
    if (game.Held == pilePyramid && Held == Active) voice_.Sound(snd_HeldCard);
    SpeakActiveCard();
    table_.DrawLayout();
}

namespace {
// The arrow moves are ignored without sound or speech outside play or while the focus is on a
// pile; the limit sound is kept for a move that finds no card.
bool OnPyramidFocus(const TPyramidGame& g) { return g.State == gs_Playing && g.Focus == pilePyramid; }
}  // namespace

void PyramidGame::MoveLeft() {
    if (!OnPyramidFocus(game)) return;
    // Skips gaps within the row: from column 5 with 4 and 3 empty, the cursor lands on column 2.
    for (int c = Active.col - 1; c >= 1; --c) {
        if (Present({Active.row, c})) return SetActivePosition({Active.row, c});
    }
    voice_.Sound(snd_PyramidLimits);
}

void PyramidGame::MoveRight() {
    if (!OnPyramidFocus(game)) return;
    for (int c = Active.col + 1; c <= Active.row; ++c) {
        if (Present({Active.row, c})) return SetActivePosition({Active.row, c});
    }
    voice_.Sound(snd_PyramidLimits);
}

void PyramidGame::PreviousExposed() {
    // Goes by columns rather than rows. A card at (r, c) is covered by the one at (r+1, c), so a
    // column has at most one exposed card, its lowest, and going column by column passes over
    // none. SpeakExposedCards reads the cards out in the same column order.
    if (!OnPyramidFocus(game)) return;
    for (int c = Active.col - 1; c >= 1; --c)
        for (int r = kRows; r >= c; --r)
            if (Present({r, c}) && IsExposed({r, c})) return SetActivePosition({r, c});
    voice_.Sound(snd_PyramidLimits);
}

void PyramidGame::NextExposed() {
    if (!OnPyramidFocus(game)) return;
    for (int c = Active.col + 1; c <= kRows; ++c)
        for (int r = kRows; r >= c; --r)
            if (Present({r, c}) && IsExposed({r, c})) return SetActivePosition({r, c});
    voice_.Sound(snd_PyramidLimits);
}

void PyramidGame::MoveDown() {
    if (!OnPyramidFocus(game)) return;
    if (IsExposed(Active)) {
        voice_.Sound(snd_PyramidLimits);
        return;
    }
    // The active card is not exposed, so at least one of the two places below holds a card; if the
    // first is empty, the second must be occupied.
    const auto below = cards::CoveringPlaces(Active);
    SetActivePosition(Present(below[0]) ? below[0] : below[1]);
}

void PyramidGame::MoveUp() {
    if (!OnPyramidFocus(game)) return;
    if (Active.row == 1) {
        voice_.Sound(snd_PyramidLimits);
        return;
    }
    const auto above = cards::CoveredPlaces(Active);  // (r-1, c-1), (r-1, c)
    // Prefers the place in the same column: (7,3) goes to (6,3). From (7,7) that would be (6,7),
    // outside the triangle, so (6,6) is taken. The column test keeps column 0 from being looked
    // up.
    if (Present(above[1]))
        SetActivePosition(above[1]);
    else if (Active.col > 1 && Present(above[0]))
        SetActivePosition(above[0]);
}

// ---- searches --------------------------------------------------------------

bool PyramidGame::Partners(Place candidate, int rank) const {
    // Mirrors the exposure rules of RemoveCards, so that the search stops on cards that Enter
    // would accept. With a held pile card there is no covering pair to allow for, and the
    // candidate must be exposed.
    if (!Present(candidate) || game.cell(candidate).Card.Rank != rank) return false;
    if (game.Held == pilePyramid)
        return CardsCanPair(candidate, Held) || (IsExposed(candidate) && IsExposed(Held));
    return IsExposed(candidate);
}

bool PyramidGame::PileTopHas(std::uint8_t pile, int rank) const {
    const TCard* top = PileTop(pile);
    return top && top->Rank == rank;
}

void PyramidGame::FocusOnPile(std::uint8_t pile) {
    game.Focus = pile;
    SpeakActiveCard();
}

void PyramidGame::FindPairingCard() {
    if (!Playing()) return;
    // With nothing held, PileTop gets pileNone and gives null, so one test covers that case as
    // well as an empty pile or a vanished pyramid card.
    const TCard* heldCard = game.Held == pilePyramid ? (Present(Held) ? &game.cell(Held).Card : nullptr)
                                                     : PileTop(game.Held);
    if (!heldCard) {
        voice_.Sound(snd_IllegalAction);
        voice_.Say("To find a paired card, there must be a held card.");
        return;
    }
    // A King would give a target rank of 0, which no card has.
    if (heldCard->Rank == cards::kKing) {
        voice_.Sound(snd_IllegalAction);
        voice_.Say("A King cannot be paired with another card.");
        return;
    }
    // For a held 5 the target is 8. The target always differs from the held card's own rank
    // because 13 is odd, so the search cannot stop on the held card itself.
    const int target = 13 - heldCard->Rank;
    // Looks first at the rest of the row to the right of the given place, then through whole rows
    // from fromRow up to the top. After row 1 fromRow is 0 and the second search is empty.
    auto pyramidFrom = [&](int fromRow, std::optional<Place> after) -> std::optional<Place> {
        if (after) {
            for (int c = after->col + 1; c <= after->row; ++c)
                if (Partners({after->row, c}, target)) return Place{after->row, c};
        }
        for (int r = fromRow; r >= 1; --r)
            for (int c = 1; c <= r; ++c)
                if (Partners({r, c}, target)) return Place{r, c};
        return std::nullopt;
    };
    auto toPlace = [&](Place p) {
        // The focus is set first, since SetActivePosition speaks according to it.
        game.Focus = pilePyramid;
        SetActivePosition(p);
    };
    // Each branch starts just after the present focus and comes round to it last, in the order
    // talon, waste, pyramid. Repeated calls thus step through the matching cards instead of
    // returning to the first one.
    if (game.Focus == pileTalon) {
        if (PileTopHas(pileWaste, target)) return FocusOnPile(pileWaste);
        if (auto p = pyramidFrom(kRows, std::nullopt)) return toPlace(*p);
        if (PileTopHas(pileTalon, target)) return FocusOnPile(pileTalon);
    } else if (game.Focus == pileWaste) {
        if (auto p = pyramidFrom(kRows, std::nullopt)) return toPlace(*p);
        if (PileTopHas(pileTalon, target)) return FocusOnPile(pileTalon);
        if (PileTopHas(pileWaste, target)) return FocusOnPile(pileWaste);
    } else {
        if (OnPyramid(Active)) {
            if (auto p = pyramidFrom(Active.row - 1, Active)) return toPlace(*p);
        }
        if (PileTopHas(pileTalon, target)) return FocusOnPile(pileTalon);
        if (PileTopHas(pileWaste, target)) return FocusOnPile(pileWaste);
        // The second pass starts at the bottom row and can come back to the active card, so a sole
        // match is announced again rather than reported as missing.
        if (auto p = pyramidFrom(kRows, std::nullopt)) return toPlace(*p);
    }
    voice_.Say("There is no available card to pair with the held card.");
}

void PyramidGame::GoToKing() {
    if (!Playing()) return;
    // Unlike the pairing search, this has a fixed order that does not depend on the focus: talon,
    // waste, then the pyramid from the bottom row up. Repeated calls come back to the same King,
    // and the held card is left alone.
    if (PileTopHas(pileTalon, cards::kKing)) return FocusOnPile(pileTalon);
    if (PileTopHas(pileWaste, cards::kKing)) return FocusOnPile(pileWaste);
    for (int r = kRows; r >= 1; --r) {
        for (int c = 1; c <= r; ++c) {
            const Place p{r, c};
            if (Present(p) && game.cell(p).Card.Rank == cards::kKing && IsExposed(p)) {
                game.Focus = pilePyramid;
                return SetActivePosition(p);
            }
        }
    }
    voice_.Say("There is no exposed King.");
}

// ---- holding and focus keys ------------------------------------------------------

void PyramidGame::ToggleHeldCard() {
    // Holding and releasing push no snapshot, so they are not undo steps of their own.
    if (!Playing()) return;
    if (game.Held != pileNone) {
        const TCard* card = game.Held == pilePyramid ? (Present(Held) ? &game.cell(Held).Card : nullptr)
                                                     : PileTop(game.Held);
        if (card) voice_.Say(Name(*card) + " released.");
        game.Held = pileNone;
    } else {
        game.Held = game.Focus;
        // Held is written only for a pyramid card. At other times it keeps an old place, which is
        // why it counts only while game.Held is pilePyramid.
        if (game.Focus == pilePyramid) Held = Active;
        voice_.Sound(snd_HeldCard);
    }
    table_.DrawLayout();
}

void PyramidGame::FocusPile(std::uint8_t pile, const std::string& switched, const std::string& empty) {
    if (!Playing()) return;
    // An empty pile is refused before the focus changes, so this way the focus cannot come to rest
    // on a pile without a top card.
    if (!PileTop(pile)) {
        voice_.Say(empty);
        return;
    }
    game.Focus = pile;
    if (voice_.Verbose()) voice_.SayAndWait(switched);
    if (game.Held == pile) voice_.Sound(snd_HeldCard);
    SpeakActiveCard();
    table_.DrawLayout();
}

void PyramidGame::FocusTalon() {
    FocusPile(pileTalon, "Focus switched to the talon.", "The talon is empty. Focus not switched.");
}

void PyramidGame::FocusWaste() {
    FocusPile(pileWaste, "Focus switched to the waste.", "The waste is empty. Focus not switched.");
}

void PyramidGame::FocusPyramid() {
    if (!Playing()) return;
    if (PyramidEmpty()) {
        voice_.Say("The pyramid is empty. Focus not swtiched.");
        return;
    }
    game.Focus = pilePyramid;
    voice_.SayAndWait(voice_.Pick("Focus switched to the pyramid.", "Pyramid."));
    // Goes to the place where the cursor already is, for the held-card sound, the spoken card and
    // the redraw.
    SetActivePosition(Active);
}

// ---- undo ------------------------------------------------------------------

void PyramidGame::PushUndo() {
    // Stores the complete position, not just the change, and is called after a move. Cursor moves
    // push nothing, so an undo puts the cursor where it stood right after the earlier move.
    History.push({game, Active, Held});
    Changed = true;
}

void PyramidGame::Undo() {
    if (!Playing()) return;
    // The newest entry is the current position itself. Dropping it makes the one before it the
    // top; when there is none before it, the drop fails and nothing changes.
    if (!History.drop()) {
        voice_.Sound(snd_IllegalAction);
        voice_.Say("No undo information available.");
        return;
    }
    // The score is carried across the restore and then lowered by one point, so an undo costs a
    // point and does not take back points won or lost by the undone move.
    const int score = game.Score;
    const TPyramidSnapshot& s = History.top();
    game = s.Game;
    Active = s.Active;
    Held = s.Held;
    game.Score = score;
    AddScore(-1);
    Changed = true;
    // Cells that came from a saved game carry no picture, as the record does not keep it, so
    // pictures are attached before the table is drawn.
    table_.AttachCardPictures();
    table_.DrawLayout();
    table_.ShowScore();
    table_.ShowCounts();
    voice_.Say("Back.");
}

// ---- the end ---------------------------------------------------------------

bool PyramidGame::GameWon() const { return game.Difficulty == kEasier ? PyramidEmpty() : AllRemoved(); }

// The order matters. The score must be spoken and the result recorded while the table still
// stands: ClearTable zeroes the score and empties the pyramid, after which an easier game would
// look won.
void PyramidGame::GameOver() {
    voice_.SayAndWait(FinalScoreText(game.Score));
    RecordGameResult(GameWon());
    ClearTable();
    table_.SetGameState(gs_GameOver);
}

void PyramidGame::RecordGameResult(bool won) {
    // Uses the difficulty the game was dealt with, not the current option, so the result goes to
    // the right set of statistics even if the option was changed during play.
    const cards::HighScoreNews news = cards::RecordGameResult(Options.StatisticsOf(game.Difficulty), game.Score, won);
    voice_.SayAndWait(won ? std::string(cards::kGameWonText) : "Unfortunately you did not win this game.");
    if (news != cards::HighScoreNews::None) voice_.SayAndWait(std::string(cards::HighScoreText(news)));
    table_.SaveStatistics();
}

// ---- reports ---------------------------------------------------------------

void PyramidGame::SpeakActiveCard(bool wait) {
    // A caller that speaks again straight afterwards asks to wait, because a new text cuts off one
    // still being spoken.
    auto say = [this, wait](const std::string& text) { wait ? voice_.SayAndWait(text) : voice_.Say(text); };
    if (game.Focus == pileTalon || game.Focus == pileWaste) {
        if (const TCard* top = PileTop(game.Focus)) say(Name(*top) + (game.Focus == pileTalon ? ": Talon." : ": Waste."));
        return;
    }
    if (!Present(Active)) return;
    say(Name(game.cell(Active).Card) + (IsExposed(Active) ? " exposed." : "."));
}

void PyramidGame::SpeakHeldCard() {
    // Follows game.Held regardless of the focus. If the pile has no top card, or the held place is
    // empty, control falls through to the last line and the player hears that no card is held.
    if (game.Held == pileTalon || game.Held == pileWaste) {
        if (const TCard* top = PileTop(game.Held)) {
            voice_.Say(Name(*top) + (game.Held == pileTalon ? ": Talon." : ": Waste."));
            return;
        }
    } else if (game.Held == pilePyramid && Present(Held)) {
        voice_.Say(Name(game.cell(Held).Card) + (IsExposed(Held) ? " exposed." : "."));
        return;
    }
    voice_.Say("There is no held card.");
}

std::string PyramidGame::TalonTopText() const {
    // The trailing space lets this text be joined directly with the waste text.
    return game.TalonCount > 0 ? Name(game.talon(game.TalonCount)) + ": Talon. " : "The talon is empty. ";
}

std::string PyramidGame::WasteTopText() const {
    return game.WasteCount > 0 ? Name(game.waste(game.WasteCount)) + ": Waste. " : "The waste pile is empty. ";
}

// One text: a second SayText would cut the first off.
void PyramidGame::SpeakTalonAndWaste() { voice_.Say(TalonTopText() + WasteTopText()); }

void PyramidGame::SpeakPileCounts() {
    const std::string t = Str(game.TalonCount), w = Str(game.WasteCount), p = Str(PyramidCount());
    voice_.Say(voice_.Pick("Cards left in talon: " + t + ". Cards left in waste pile: " + w +
                               ". Cards left in pyramid: " + p + ".",
                           "Talon: " + t + ". Waste pile: " + w + ". Pyramid: " + p + "."));
}

void PyramidGame::SpeakExposedCards() {
    std::string t = "The exposed cards are: ";
    for (int c = 1; c <= kRows; ++c)
        for (int r = kRows; r >= c; --r)
            if (Present({r, c}) && IsExposed({r, c})) t += Name(game.cell({r, c}).Card) + ". ";
    voice_.Say(t);
}

void PyramidGame::SpeakScore() { voice_.Say("Your score so far is: " + Str(game.Score) + " points."); }

// ---- the saved game ----------------------------------------------------------

SavedGameFormat PyramidSavedGame() {
    SavedGameFormat f;
    f.file = "stackpairs.gam";
    f.tag = "KOZ003";
    f.gameOffset = kGameOffset;
    f.size = kSavedGameSize;
    // Ties the format to the test below, which judges the whole record: its size, the state of
    // play, the position and the history.
    f.check = SavedGameRecordValid;
    f.wording = cards::LaterCardWording("IllegalAction");
    return f;
}

// The calls below pass on only the game offset, so the place where the history starts has to
// follow from it.
static_assert(kHistoryOffset == kGameOffset + TPyramidSnapshot::kSize, "the history follows the position");

bool SavedGameRecordValid(const RecordBuffer& b) {
    // The exact size is required first, because the next two tests read at fixed offsets. The
    // state is the first byte of the game record, hence the bare game offset.
    if (b.size() != kSavedGameSize) return false;
    // The game was saved in play, with a card left: the 52nd removed wins
    // the game, which ends at once.
    if (b.getByte(kGameOffset) != gs_Playing) return false;
    if (b.getInteger(kGameOffset + kDiscardCountOff) == cards::kDeckSize) return false;
    return cards::PositionAndHistoryValid<PyramidGame>(b, kGameOffset);
}

void WriteSavedGame(const PyramidGame& g, RecordBuffer& b) { cards::WritePositionAndHistory(g, b, kGameOffset); }

// Tests nothing itself, so the record should have passed SavedGameRecordValid before it replaces
// the position in g.
void ReadSavedGame(PyramidGame& g, const RecordBuffer& b) { cards::ReadPositionAndHistory(g, b, kGameOffset); }

// ---- key help --------------------------------------------------------------

std::string KeyHelpText(int vk) {
    // The shell's own help comes first: a key for which it has a text never reaches the switch
    // below.
    if (const auto shell = ShellKeyHelpText(vk); !shell.empty()) return std::string(shell);
    switch (vk) {
    case VK_BACK: return "Hit backspace during a game, to undo your last move.";
    case VK_RETURN:
        return "Hit the Enter key to remove an exposed King to the discard pile. Also hit Enter to remove a pair of "
               "cards to the discard pile.";
    case VK_SPACE: return "Hit space bar during a game, to toggle the held card on and off.";
    case VK_LEFT:
        return "Hit the left arrow when the focus is on the pyramid, to move left to the previous card in the current "
               "row. Hit Shift left arrow to move to the previous exposed card in the pyramid.";
    case VK_UP: return "Hit the up arrow when the focus is on the pyramid, to move up to the previous row of the pyramid.";
    case VK_RIGHT:
        return "Hit the right arrow when the focus is on the pyramid, to move right to the next card in the current "
               "row. Hit Shift right arrow to move to the next exposed card in the pyramid.";
    case VK_DOWN:
        return "Hit the down arrow when the focus is on the pyramid, to move down to the next row of the pyramid. You "
               "cannot move down if the active card is declared as exposed.";
    case 'A': return "Hit the A. key to hear the rank and suit of the active card.";
    case 'E': return "Hit the E key to end the game when you become stuck.";
    case 'F': return "Hit the F key to move the active card to a card which forms a matched pair with the held card.";
    case 'H': return "Hit the H key to hear the rank and suit of the held card.";
    case 'K': return "Hit the K key to move the active card to an exposed King.";
    case 'M': return "Hit the M key to toggle between a normalized and a maximized game window.";
    case 'N': return "Hit the N key to start a new game.";
    case 'P': return "Hit the P key to switch the active focus to the pyramid.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key when not playing a game, to rezoom a saved game.";
    case 'S': return "Hit the S key when playing a game, to save the current game to your hard drive.";
    case 'T':
        return "Hit the T key to switch the active focus to the talon. Hit Shift T to replenish the talon from the waste "
               "pile.";
    case 'W':
        return "Hit the W key to switch the active focus to the waste pile. Hit Shift W to transfer the top talon card "
               "to the waste pile.";
    case VK_F1: return "Hit F 1 to display the KV Pyramid Solitaire reference manual.";
    case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
    case VK_F3:
        return "Hit F 3 during a game, to hear the top card of the talon and the top card of the waste pile. Hit Shift "
               "F 3 to hear how many cards are in the talon, the waste pile and the pyramid.";
    case VK_F4: return "Hit F 4 during a game, to hear the exposed cards in the pyramid.";
    case VK_F5: return "Hit F 5 during a game, to hear your current score for the game.";
    case VK_F7: return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
    case VK_F11:
        return "Hit F 11 to hear the current setting of the Difficulty option. Hit F 11 again to cycle through the "
               "Difficulty settings.";
    case VK_F12:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
               "option on and off.";
    // An empty text tells the caller that the key has no help.
    default: return {};
    }
}

}  // namespace korvane::stackpairs
