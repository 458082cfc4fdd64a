/*
 * Plays a ten-column spider solitaire by ear and lays out its saved game and options as bytes. The
 * calls work on the cursor Active and the optional card Held, change the cells in game, and speak
 * through view_. A deal or move that goes through removes completed sets, settles the cursor and
 * pushes a snapshot, so the newest snapshot matches the table and Undo goes back to the one
 * beneath it. Won is returned at once, before that snapshot. TSpiderGame::read takes bytes as they
 * come, so a saved game has to pass SavedGameRecordValid before it is loaded.
 */
#include "SpiderModel.h"

#include "CardSavedGame.h"

#include <algorithm>

#include "Counts.h"
#include "KeyHelp.h"
#include "Keys.h"

namespace korvane::suitrun {

namespace {

// Turns a count or index into the unsigned type that arrays and offsets use. A negative number
// would become a huge one, so callers pass zero or more.
std::size_t Z(int i) { return static_cast<std::size_t>(i); }

// Cells lie row by row after the state byte and its three filler bytes. Row 2, column 3 is cell (2
// - 1) * 10 + 3 - 1 = 12, counted from 0.
std::size_t CellOff(int row, int column) { return 4 + Z((row - 1) * kColumns + column - 1) * TTableauCell::kSize; }

// Check uses rank and suit as indexes into its table of counts, so this test has to come before
// the counting.
bool ValidCard(int rank, int suit) { return rank >= 1 && rank <= 13 && suit >= 1 && suit <= 4; }

// The next card lies on this one in a same-suit descending sequence.
bool Continues(const TTableauCell& upper, const TTableauCell& lower) {
    // A 7 above a 6 of the same suit passes, as 7 == 6 + 1. FaceDown plays no part here, so
    // callers that must stop at a face-down card test it themselves.
    return upper.Occupied && lower.Occupied && upper.Suit == lower.Suit && upper.Rank == lower.Rank + 1;
}

std::string Str(int n) { return std::to_string(n); }

}  // namespace

std::string DifficultyName(int difficulty) {
    switch (difficulty) {
    case kEasy: return "Easy";
    case kIntermediat: return "Intermediat";
    case kHard: return "Hard";
    default: return "Unknown difficulty";
    }
}

std::string FinalScoreText(int score) { return "Your final score for the game is " + Str(score) + "."; }

// ---- records -------------------------------------------------------------

void TTableauCell::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, Occupied);
    b.setByte(off + 1, FaceDown);
    // The unused bytes are written as zero so that the record depends on the card alone and not on
    // what the buffer held before.
    b.setByte(off + 2, 0);
    b.setByte(off + 3, 0);
    b.setInteger(off + 4, Rank);
    b.setInteger(off + 8, Suit);
    b.setInteger(off + 12, 0);  // the panel: meaningful only while the program runs
}

// Skips the filler and the panel field and checks nothing. Check looks at the values first.
TTableauCell TTableauCell::read(const RecordBuffer& b, std::size_t off) {
    TTableauCell c;
    c.Occupied = b.getByte(off);
    c.FaceDown = b.getByte(off + 1);
    c.Rank = b.getInteger(off + 4);
    c.Suit = b.getInteger(off + 8);
    return c;
}

// Counts down to the first empty cell, so it is the true length only while a column has no gaps.
// Check refuses a table with gaps. Testing n < kRows first keeps a full column from reading past
// the last row.
int TSpiderGame::length(int column) const {
    int n = 0;
    while (n < kRows && cell(n + 1, column).Occupied) ++n;
    return n;
}

// The layout has to stay in step with read and Check, which use the same offsets: state, cells,
// sets, the two counters, deck, difficulty, score.
void TSpiderGame::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, State);
    for (std::size_t i = 1; i < 4; ++i) b.setByte(off + i, 0);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) cell(r, c).write(b, off + CellOff(r, c));
    // A slot takes a used byte, three filler bytes, the rank at 4 and the suit at 8.
    for (int i = 0; i < kSetSlots; ++i) {
        const std::size_t at = off + kSetsOff + Z(i) * TSetSlot::kSize;
        b.setByte(at, Sets[Z(i)].Used);
        for (std::size_t k = 1; k < 4; ++k) b.setByte(at + k, 0);
        b.setInteger(at + 4, Sets[Z(i)].Rank);
        b.setInteger(at + 8, Sets[Z(i)].Suit);
    }
    b.setInteger(off + kSetCountOff, SetCount);
    b.setInteger(off + kDealsLeftOff, DealsLeft);
    // The whole deck is stored in dealing order, cards already dealt included. Together with
    // DealsLeft it tells which cards are still in the stock.
    for (int i = 0; i < kDeckSize; ++i) Deck[Z(i)].write(b, off + kDeckOff + 8 * Z(i));
    b.setByte(off + kDifficultyOff, Difficulty);
    for (std::size_t i = 1; i < 8; ++i) b.setByte(off + kDifficultyOff + i, 0);
    b.setInteger(off + kScoreOff, Score);
}

// The mirror of write. Nothing is tested here, so bytes from a file go through Check first.
TSpiderGame TSpiderGame::read(const RecordBuffer& b, std::size_t off) {
    TSpiderGame g;
    g.State = b.getByte(off);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kColumns; ++c) g.cell(r, c) = TTableauCell::read(b, off + CellOff(r, c));
    for (int i = 0; i < kSetSlots; ++i) {
        const std::size_t at = off + kSetsOff + Z(i) * TSetSlot::kSize;
        g.Sets[Z(i)] = {b.getByte(at), b.getInteger(at + 4), b.getInteger(at + 8)};
    }
    g.SetCount = b.getInteger(off + kSetCountOff);
    g.DealsLeft = b.getInteger(off + kDealsLeftOff);
    for (int i = 0; i < kDeckSize; ++i) g.Deck[Z(i)] = TCard::read(b, off + kDeckOff + 8 * Z(i));
    g.Difficulty = b.getByte(off + kDifficultyOff);
    g.Score = b.getInteger(off + kScoreOff);
    return g;
}

// Judges a saved position on its raw bytes: first the ranges, then whether table, removed sets and
// stock together hold exactly the cards of the deck. A single missing, doubled or invented card
// makes it fail.
bool TSpiderGame::Check(const RecordBuffer& b, std::size_t off) {
    // Comes first because the reads below rely on the record being long enough.
    if (b.size() < off + kSize) return false;
    if (b.getByte(off) > kLastState) return false;
    const int difficulty = b.getByte(off + kDifficultyOff);
    if (difficulty < kEasy || difficulty > kHard) return false;
    const int setCount = b.getInteger(off + kSetCountOff);
    const int dealsLeft = b.getInteger(off + kDealsLeftOff);
    // The eighth set removed wins the game, so a game in play holds fewer.
    if (setCount < 0 || setCount >= kSetSlots || dealsLeft < 0 || dealsLeft > kStockDeals) return false;
    if (!Within(b.getInteger(off + kScoreOff), kFewestScore, kMostScore)) return false;
    // Each card of the deck once: what lies on the table and in the sets
    // and stock makes up the deck.
    std::array<std::array<int, 14>, 5> balance{};
    // Every deck card counts up by one, and a card still in the stock is counted down again at
    // once. With 104 cards and 5 deals left, indexes 54 to 103 cancel out and the first 54 must
    // turn up on the table or in the sets.
    for (int i = 0; i < kDeckSize; ++i) {
        const TCard c = TCard::read(b, off + kDeckOff + 8 * Z(i));
        if (!ValidCard(c.Rank, c.Suit)) return false;
        ++balance[Z(c.Suit)][Z(c.Rank)];
        if (i >= kDeckSize - 10 * dealsLeft) --balance[Z(c.Suit)][Z(c.Rank)];  // still in the stock
    }
    for (int i = 0; i < kSetSlots; ++i) {
        const std::size_t at = off + kSetsOff + Z(i) * TSetSlot::kSize;
        const int used = b.getByte(at);
        // Used slots must be the first setCount ones, the order in which RemoveCompletedSet fills
        // them.
        if (used != (i < setCount ? 1 : 0)) return false;
        if (!used) continue;
        const int suit = b.getInteger(at + 8);
        // The suit becomes an index on the next line, so it is tested here. A slot names its set
        // by the king, rank 13.
        if (b.getInteger(at + 4) != 13 || suit < 1 || suit > 4) return false;
        // One removed set accounts for thirteen cards, ace to king of its suit.
        for (int r = 1; r <= 13; ++r) --balance[Z(suit)][Z(r)];
    }
    for (int c = 1; c <= kColumns; ++c) {
        // Set at the first empty cell. An occupied cell further down is then a gap, which length()
        // could not cope with.
        bool ended = false;
        bool faceUpSeen = false;
        for (int r = 1; r <= kRows; ++r) {
            const TTableauCell cell = TTableauCell::read(b, off + CellOff(r, c));
            if (cell.Occupied > 1) return false;
            // An empty cell's other bytes mean nothing: a card placed there
            // is written whole.
            if (!cell.Occupied) {
                ended = true;
                continue;
            }
            if (ended || cell.FaceDown > 1 || !ValidCard(cell.Rank, cell.Suit)) return false;
            // Face-down cards lie above the face-up ones. The other way round cannot come from
            // play, and the cursor stops at the first face-down card on its way up.
            if (cell.FaceDown && faceUpSeen) return false;
            faceUpSeen = faceUpSeen || !cell.FaceDown;
            // Whatever has been counted up for the deck is taken off here as it is found on the
            // table.
            --balance[Z(cell.Suit)][Z(cell.Rank)];
        }
        // The exposed card is face up.
        const int n = [&] {
            int k = 0;
            while (k < kRows && b.getByte(off + CellOff(k + 1, c))) ++k;
            return k;
        }();
        // The second byte of a cell is FaceDown, so this looks at the last card of the column.
        if (n > 0 && b.getByte(off + CellOff(n, c) + 1)) return false;
    }
    // A count above zero is a deck card found nowhere, one below zero a card too many.
    for (const auto& suit : balance)
        for (int count : suit)
            if (count != 0) return false;
    return true;
}

// The four integers for cursor and held card follow directly after the game. read takes them in
// the same order.
void TSpiderSnapshot::write(RecordBuffer& b, std::size_t off) const {
    Game.write(b, off);
    b.setInteger(off + TSpiderGame::kSize, Active.row);
    b.setInteger(off + TSpiderGame::kSize + 4, Active.column);
    b.setInteger(off + TSpiderGame::kSize + 8, Held.row);
    b.setInteger(off + TSpiderGame::kSize + 12, Held.column);
}

TSpiderSnapshot TSpiderSnapshot::read(const RecordBuffer& b, std::size_t off) {
    TSpiderSnapshot s;
    s.Game = TSpiderGame::read(b, off);
    s.Active = {b.getInteger(off + TSpiderGame::kSize), b.getInteger(off + TSpiderGame::kSize + 4)};
    s.Held = {b.getInteger(off + TSpiderGame::kSize + 8), b.getInteger(off + TSpiderGame::kSize + 12)};
    return s;
}

bool TSpiderSnapshot::Check(const RecordBuffer& b, std::size_t off) {
    // The game is judged first, because the tests below look into its cells and column lengths.
    if (!TSpiderGame::Check(b, off)) return false;
    const TSpiderSnapshot s = read(b, off);
    // The range tests come before the cell is touched, so positions from a damaged file cannot
    // reach outside the table.
    auto faceUpCard = [&](Position p) {
        return p.row >= 1 && p.row <= kRows && p.column >= 1 && p.column <= kColumns && s.Game.cell(p).Occupied &&
               !s.Game.cell(p).FaceDown;
    };
    // The cursor may rest on a face-up card, or on row 0, which stands for an empty column. Row 0
    // of a column that holds cards is refused.
    const bool activeOk = faceUpCard(s.Active) || (s.Active.row == 0 && s.Active.column >= 1 &&
                                                   s.Active.column <= kColumns && s.Game.length(s.Active.column) == 0);
    return activeOk && (s.Held.none() || faceUpCard(s.Held));
}

// ---- the deck and the deals ------------------------------------------------

void SpiderGame::InitDeck(int difficulty, Random& rng) {
    std::vector<int> suits;
    if (difficulty == kEasy) suits = {4};
    if (difficulty == kIntermediat) suits = {3, 4};
    if (difficulty == kHard) suits = {1, 2, 3, 4};
    // With an unknown difficulty no suit is chosen and the deck keeps its cards. Without this test
    // the loop below would never end, since k would not advance.
    if (!suits.empty()) {
        std::size_t k = 0;
        // The size is tested between passes alone, so the deck has to be a multiple of 13 times
        // the number of suits. For 104 cards that means 8 passes of one suit, 4 of two or 2 of
        // four.
        while (k < game.Deck.size())
            for (int suit : suits)
                for (int rank = 1; rank <= 13; ++rank) game.Deck[k++] = {rank, suit};
    }
    ShuffleDeck(rng);
}

void SpiderGame::ShuffleDeck(Random& rng) { cards::ShuffleDeck(game.Deck, cards::ShuffleRuleFor("suitrun"), rng); }

// Clears the table, sets, cursor and held card, but leaves score, set count, deck and history
// alone. StartNewGame looks after those.
void SpiderGame::ClearBoard() {
    game.Tableau = {};
    game.Sets = {};
    game.DealsLeft = 0;
    Active = {};
    Held = {};
}

// The deck is built and shuffled before the deal, and the start is announced before DealTableau
// describes the cursor, so the texts come in the order a player expects.
void SpiderGame::StartNewGame(int difficulty, Random& rng) {
    game.Score = kStartScore;
    game.Difficulty = static_cast<std::uint8_t>(difficulty);
    game.SetCount = 0;
    Changed = true;
    InitDeck(game.Difficulty, rng);
    ClearBoard();
    // InitDeck has already shuffled once. Dropping either shuffle would change the deal that a
    // given random sequence produces.
    ShuffleDeck(rng);
    view_.SayAndWait("A new game of " + DifficultyName(game.Difficulty) + " difficulty has been started.");
    DealTableau();
    // Moves of the former game must not be undone into this one.
    History.clear();
}

void SpiderGame::DealTableau() {
    // Deals row by row: 54 cards fill five rows of ten and four places of the sixth, so columns 1
    // to 4 get six cards and the others five.
    for (int i = 0; i < 54; ++i) {
        TTableauCell& c = game.cell(i / kColumns + 1, i % kColumns + 1);
        // The first 44 cards lie face down. Cards 44 to 53 fall on row 5 from column 5 on and on
        // row 6, columns 1 to 4, which are the ends of the ten columns.
        c = {1, static_cast<std::uint8_t>(i < 44 ? 1 : 0), game.Deck[Z(i)].Rank, game.Deck[Z(i)].Suit};
    }
    game.DealsLeft = kStockDeals;
    SetActivePosition(ExposedPosition(1));
}

// Lays one card on the end of each column that has room. Refusals come first and change nothing:
// no deals left, or an empty column on the table.
Outcome SpiderGame::DealRow() {
    if (game.DealsLeft == 0) {
        view_.Say("There are no deals left.");
        return Outcome::Done;
    }
    if (const int empty = CountEmptyColumns()) {
        view_.Say(empty == 1 ? std::string("You cannot deal more cards when there is 1 empty column.")
                             : "You cannot deal more cards when there are " + Str(empty) + " empty columns.");
        return Outcome::Done;
    }
    // Indexed by the deals still left, so 5 gives the first deal and 1 the last. DealsLeft must
    // therefore stay within 0 to 5.
    static const char* const kOrdinals[] = {"", "Last deal. ", "Fourth deal. ", "Third deal. ", "Second deal. ",
                                            "First deal. "};
    view_.SayAndWait(std::string(kOrdinals[game.DealsLeft]) + "Dealing 10 cards.");
    for (int c = 1; c <= kColumns; ++c) {
        const int n = game.length(c);
        if (n >= kRows) continue;  // a full column takes no more
        // The stock is the tail of the deck. With 5 deals of 104 cards left, column 1 gets index
        // 104 - 50 + 0 = 54, the card after the last one DealTableau used.
        const TCard& card = game.Deck[Z(kDeckSize - 10 * game.DealsLeft + c - 1)];
        game.cell(n + 1, c) = {1, 0, card.Rank, card.Suit};
    }
    // The held card is put down silently.
    Held = {};
    GoToRunTop(1);
    // Lowered after the loop, because the card index above is worked out from the old count.
    --game.DealsLeft;
    view_.ShowTable();
    // One row of cards can complete sets in several columns, so this goes on until none is left. A
    // removal takes thirteen cards off the table, so the loop comes to an end.
    while (const int column = FindCompletedSet())
        if (RemoveCompletedSet(column) == Outcome::Won) return Outcome::Won;
    // Pushed after the removals, so one Undo takes back the deal together with the sets it
    // completed.
    PushUndo();
    return Outcome::Done;
}

// ---- the tableau --------------------------------------------------------------

Position SpiderGame::ExposedPosition(int column) const { return {game.length(column), column}; }

// The number of cards from p to the end of its column if they run down in one suit without a
// break, otherwise 0. With 9, 8, 7 of one suit at the end, the 9 gives 3. If the 7 is of another
// suit, the 9 gives 0.
int SpiderGame::IsBlock(Position p) const {
    // Row 0, the mark of an empty column, ends here with 0 before a cell is read.
    if (p.row < 1 || p.row > kRows || !game.cell(p).Occupied) return 0;
    const int exposed = game.length(p.column);
    if (p.row > exposed) return 0;
    for (int r = p.row; r < exposed; ++r)
        if (!Continues(game.cell(r, p.column), game.cell(r + 1, p.column))) return 0;
    return exposed - p.row + 1;
}

// Works upward from the exposed card and counts how far its run reaches. Where IsBlock asks
// whether a given card heads a movable run, this finds the longest one.
int SpiderGame::RunLength(int column) const {
    const int n = game.length(column);
    if (n == 0) return 0;
    // The exposed card is a run of one by itself, so a column with cards never gives 0.
    int run = 1;
    for (int r = n - 1; r >= 1; --r) {
        const TTableauCell& c = game.cell(r, column);
        if (c.FaceDown || !Continues(c, game.cell(r + 1, column))) break;
        ++run;
    }
    return run;
}

// Counts downward from p for as long as the suit and the order hold. Unlike IsBlock, it need not
// reach the exposed card, so it also measures runs buried in a column. The card at p is counted
// without a test.
int SpiderGame::CountSequenceFrom(Position p) const {
    int count = 1;
    for (int r = p.row; r < kRows && Continues(game.cell(r, p.column), game.cell(r + 1, p.column)); ++r) ++count;
    return count;
}

// Returns the leftmost column that ends in king to ace of one suit, or 0 when there is none.
int SpiderGame::FindCompletedSet() const {
    for (int c = 1; c <= kColumns; ++c) {
        const int n = game.length(c);
        if (n < 13) continue;
        const TTableauCell& ace = game.cell(n, c);
        bool complete = ace.Rank == 1;
        // Reads from the ace upward: k = 0 is the last row with rank 1, k = 12 the row twelve
        // higher with rank 13. Turned-down cards break the set.
        for (int k = 0; complete && k < 13; ++k) {
            const TTableauCell& cell = game.cell(n - k, c);
            complete = !cell.FaceDown && cell.Suit == ace.Suit && cell.Rank == k + 1;
        }
        if (complete) return c;
    }
    return 0;
}

// Expects a column that FindCompletedSet has just returned. It clears the last thirteen cards
// without looking at them again.
Outcome SpiderGame::RemoveCompletedSet(int column) {
    const int n = game.length(column);
    // Taken before the cells are cleared, since the slot and the spoken text need it afterwards.
    const int suit = game.cell(n, column).Suit;
    for (int r = n; r > n - 13; --r) game.cell(r, column) = {};
    for (TSetSlot& slot : game.Sets)
        if (!slot.Used) {
            // Taking the first free slot keeps the used ones at the front, as Check demands.
            slot = {1, 13, suit};
            break;
        }
    // A held card among the removed ones would point at an empty cell. With 15 cards, rows 3 to 15
    // go, so a Held.row above 2 is let go.
    if (Held.column == column && Held.row > n - 13) Held = {};
    view_.ShowTable();
    view_.SayAndWait("A card set headed by " + cards::GetCardName(TCard{13, suit}) + " has been removed from the tableau.");
    const int left = n - 13;
    if (left > 0) game.cell(left, column).FaceDown = 0;
    // With nothing left, the row is 0, which is exactly the position of an empty column.
    SetActivePosition({left, column});
    AddScore(100);
    ++game.SetCount;
    // Slots are filled from the front, so a used last slot means that every set has been removed.
    if (game.Sets[kSetSlots - 1].Used) {
        // On Won, MoveBlock returns before it gets to its own AddScore(-1), so the point is taken
        // here.
        AddScore(-1);  // the point of the move that completed the set
        view_.ShowTable();
        return Outcome::Won;
    }
    return Outcome::Done;
}

int SpiderGame::CountEmptyColumns() const {
    int n = 0;
    for (int c = 1; c <= kColumns; ++c) n += game.length(c) == 0;
    return n;
}

// ---- holding and moving -----------------------------------------------------------

void SpiderGame::SpeakHeldCard() { view_.Say(Held.none() ? "There is no held card." : Name(Held) + " held."); }

// With a card held, the key releases it wherever the cursor is. To hold another card, it has to be
// pressed again.
void SpiderGame::ToggleHeldCard() {
    if (!Held.none()) {
        view_.Say(Name(Held) + " released.");
        Held = {};
        return;
    }
    if (Active.row == 0) {
        view_.Sound(snd_IllegalAction);
        view_.Say("You cannot hold an empty column.");
        return;
    }
    // Whether the card can be moved is not asked here. MoveBlock and the searches judge that when
    // they are used.
    Held = Active;
    view_.Sound(snd_HeldCard);
    SpeakHeldCard();
}

void SpiderGame::MakeHeldCardActive() {
    if (Held.none()) {
        view_.Sound(snd_IllegalAction);
        view_.Say("There is no held card.");
        return;
    }
    Active = Held;
    view_.Sound(snd_HeldCard);
    SpeakHeldCard();
}

// Moves the held card, with the cards lying on it, to the end of the cursor's column. A refusal
// also returns Done, so the result tells a won game from everything else, not a move from a
// refusal.
Outcome SpiderGame::MoveBlock() {
    auto refuse = [this](const std::string& text) {
        view_.Sound(snd_IllegalAction);
        view_.Say(text);
        return Outcome::Done;
    };
    // In an empty column both rows are 0, so the cursor passes there too. The column is tested
    // first because ExposedPosition needs a real one.
    if (Active.column < 1 || Active.row != ExposedPosition(Active.column).row)
        return refuse("The active card must be on the exposed card of a column.");
    if (Held.none()) return refuse("There isn't a held card to move");
    const TTableauCell held = game.cell(Held);
    const int destinationLength = Active.row;
    // Suits are not compared here: a 7 goes on an 8 of another suit. An empty column takes any
    // rank.
    if (Active.row != 0 && held.Rank + 1 != game.cell(Active).Rank)
        return refuse("Cannot move " + Name(Held) + " onto " + Name(Active));
    // The cards lying on the held one go along, so they must form one run down to the end of the
    // column.
    const int count = IsBlock(Held);
    if (count == 0) return refuse("A block of cards can only be moved if they form a sequence, all the same suit.");
    if (destinationLength + count > kRows) return refuse("Cannot move " + Name(Held) + " onto " + Name(Active));

    // Held is cleared below, but the place the cards came from is still needed for the reveal.
    const Position from = Held;
    // Each card is copied before its old cell is emptied. Three cards from row 4, moved to a
    // column of 6, go from rows 4, 5, 6 to rows 7, 8, 9.
    for (int k = 0; k < count; ++k) {
        TTableauCell card = game.cell(from.row + k, from.column);
        card.FaceDown = 0;
        game.cell(from.row + k, from.column) = {};
        game.cell(destinationLength + 1 + k, Active.column) = card;
    }
    view_.Sound(snd_MoveCard);
    // The column is no longer empty, so row 0 would not be a proper place for the cursor any more.
    if (Active.row == 0) Active.row = 1;
    Held = {};
    // One test is enough, unlike in DealRow: a move adds cards to a single column, so it can
    // complete at most one set.
    if (const int column = FindCompletedSet())
        if (RemoveCompletedSet(column) == Outcome::Won) return Outcome::Won;
    if (from.row > 1) {
        TTableauCell& above = game.cell(from.row - 1, from.column);
        above.FaceDown = 0;
        // Heard to its end: the cursor's description follows at once.
        view_.SayAndWait(Name({from.row - 1, from.column}) + " revealed.");
        LastRevealed = {from.row - 1, from.column};
    } else {
        view_.SayAndWait(view_.Verbose() ? "Moving a card has left an empty column." : "Empty column.");
        // Row 0 records that an empty column was uncovered. GoToLastRevealed reads it that way.
        LastRevealed = {0, from.column};
    }
    AddScore(-1);
    GoToRunTop(Active.column);
    PushUndo();
    return Outcome::Done;
}

// Without alt this is the plain move. With alt the roles are reversed: the cards at the cursor go
// onto the held card. The checks come first, then the two positions change places and MoveBlock
// does the work.
Outcome SpiderGame::MoveHeldCard(bool alt) {
    if (!alt) return MoveBlock();
    auto refuse = [this](const char* text) {
        view_.Sound(snd_IllegalAction);
        view_.Say(text);
        return Outcome::Done;
    };
    if (Held.none()) return refuse("There is no held card.");
    // After the swap the held card is the destination, and MoveBlock accepts only the end of a
    // column.
    if (Held.row != ExposedPosition(Held.column).row) return refuse("The held card must be on the exposed card of the column.");
    if (Active.row == 0) return refuse("The active card cannot be on an empty column.");
    if (IsBlock(Active) == 0) return refuse("The active card must be on a block or on an exposed card.");
    // With an 8 held, the cursor must be on a 7.
    if (game.cell(Held).Rank - 1 != game.cell(Active).Rank)
        return refuse("The rank of the held card must be one more than the rank of the active card.");
    std::swap(Active, Held);
    return MoveBlock();
}

void SpiderGame::AddScore(int points) {
    korvane::AddTotal(game.Score, points);
}

// Called after a change, never before it, so the top of the history is the present position.
void SpiderGame::PushUndo() {
    History.push({game, Active, Held});
    Changed = true;
}

void SpiderGame::Undo() {
    // Drops the snapshot of the present position, so that top() below is the one before the last
    // change.
    if (!History.drop()) {
        view_.Sound(snd_IllegalAction);
        view_.Say("No undo information available.");
        return;
    }
    // The score is not wound back. Going from 98 to an earlier position stored with 99 gives 97:
    // the present score less the price of the undo.
    const int score = game.Score;
    const TSpiderSnapshot& s = History.top();
    game = s.Game;
    game.Score = score;
    AddScore(-1);
    Held = s.Held;
    Changed = true;
    // Where the cursor now rests is heard to its end before "Back.".
    MoveCursor(s.Active);
    // The cursor is placed with MoveCursor, which stays silent, so that this description can be
    // waited for.
    DescribeActiveCard(true);
    view_.Say("Back.");
}

// ---- the cursor --------------------------------------------------------------

bool SpiderGame::FaceUpCard(Position p) const {
    // The range tests stand before the cell access, so a position of 0, 0 is answered with false
    // and not looked up.
    return p.row >= 1 && p.row <= kRows && p.column >= 1 && p.column <= kColumns && game.cell(p).Occupied &&
           !game.cell(p).FaceDown;
}

// Sets the cursor without a spoken text. SetActivePosition adds the description, so callers with
// words of their own use this one.
void SpiderGame::MoveCursor(Position p) {
    Active = p;
    if (ActiveIsHeld()) view_.Sound(snd_HeldCard);
}

void SpiderGame::SetActivePosition(Position p) {
    MoveCursor(p);
    DescribeActiveCard();
}

// Describes the cursor's place from the most special case down: empty column, exposed card, head
// of a block, single card. With wait, the call lasts until the text has been heard.
void SpiderGame::DescribeActiveCard(bool wait) {
    auto say = [this, wait](const std::string& text) { wait ? view_.SayAndWait(text) : view_.Say(text); };
    const std::string column = "Column " + Str(Active.column) + ".";
    if (Active.row == 0) {
        view_.Sound(snd_EmptyColumn);
        say("Empty column " + Str(Active.column) + ".");
        return;
    }
    // Has to come before the block test, because IsBlock gives 1 for the exposed card and it would
    // be announced as a block of one.
    if (Active.row == game.length(Active.column)) {
        say(Name(Active) + " exposed. " + column);
        return;
    }
    if (const int block = IsBlock(Active); block > 0) {
        say("A Block of " + Str(block) + " headed by " + Name(Active) + ". " + column);
        return;
    }
    say(Name(Active) + ". " + column);
}

void SpiderGame::CursorUp(bool shift, bool alt) {
    if (shift) return GoToRunTop(Active.column);
    if (alt) return GoToTopFaceUp();
    // Row 0 and row 1 are caught first, so the cell above is looked up only where there is one.
    if (Active.row <= 1 || game.cell(Active.row - 1, Active.column).FaceDown) {
        view_.Sound(snd_LimitOfColumn);
        return;
    }
    SetActivePosition({Active.row - 1, Active.column});
}

void SpiderGame::CursorDown(bool shift) {
    if (shift) return GoToExposedCard();
    if (Active.row == 0 || Active.row >= game.length(Active.column)) {
        view_.Sound(snd_LimitOfColumn);
        return;
    }
    SetActivePosition({Active.row + 1, Active.column});
}

void SpiderGame::GoToExposedCard() { SetActivePosition(ExposedPosition(Active.column)); }

// With nothing held, the cursor goes to the top of the run, ready to pick it up. With a card held,
// it goes to the exposed card, the one place where MoveBlock can put cards down.
void SpiderGame::GoToColumn(int column) {
    if (Held.none())
        GoToRunTop(column);
    else
        SetActivePosition(ExposedPosition(column));
}

void SpiderGame::CursorSideways(int direction, bool shift, bool alt) {
    if (shift) return FindPlaceForHeld(direction);
    if (alt) return FindCardForHeld(direction);
    // Wraps round the table. Left from column 1: (0 - 1 + 10) % 10 + 1 = 10. Right from column 10:
    // (9 + 1 + 10) % 10 + 1 = 1.
    GoToColumn((Active.column - 1 + direction + kColumns) % kColumns + 1);
}

void SpiderGame::GoToTopFaceUp() {
    const int n = game.length(Active.column);
    if (n == 0) {
        view_.Say("Empty column " + Str(Active.column) + ".");
        return;
    }
    int r = 1;
    while (r < n && game.cell(r, Active.column).FaceDown) ++r;
    SetActivePosition({r, Active.column});
}

void SpiderGame::GoToRunTop(int column) {
    const int n = game.length(column);
    if (n == 0) return SetActivePosition({0, column});
    // With 9 cards and a run of 3, the run starts at row 9 - 3 + 1 = 7.
    SetActivePosition({n - RunLength(column) + 1, column});
}

// Climbs to the head of the sequence that the card above the cursor belongs to. Starting one card
// higher means that repeated calls go from one sequence to the next, up to the first face-down
// card.
void SpiderGame::GoToSequenceTop() {
    if (Active.row == 0) {
        view_.Sound(snd_IllegalAction);
        view_.Say("Empty column.");
        return;
    }
    if (Active.row == 1) {
        view_.Sound(snd_LimitOfColumn);
        view_.Say("Top of column.");
        return;
    }
    const int column = Active.column;
    int top = Active.row - 1;
    if (game.cell(top, column).FaceDown) {
        view_.Say("No same suit sequence.");
        return;
    }
    while (top > 1 && !game.cell(top - 1, column).FaceDown && Continues(game.cell(top - 1, column), game.cell(top, column)))
        --top;
    // Moved without the usual description, because the sentence below already names the card.
    MoveCursor({top, column});
    view_.Say("A same suit sequence of " + Str(CountSequenceFrom(Active)) + " headed by " + Name(Active) + ". ");
}

void SpiderGame::GoToLastRevealed() {
    if (LastRevealed.none()) {
        view_.Say("No card has yet been revealed.");
        return;
    }
    // The place may have changed since: rest only on a face-up card or an
    // empty column.
    const bool emptyColumn = LastRevealed.row == 0 && game.length(LastRevealed.column) == 0;
    // A later deal or move may have covered or refilled the place. The exposed card of the same
    // column is then the nearest sensible spot.
    SetActivePosition(FaceUpCard(LastRevealed) || emptyColumn ? LastRevealed : ExposedPosition(LastRevealed.column));
}

void SpiderGame::GoToEmptyColumn() {
    for (int c = 1; c <= kColumns; ++c)
        if (game.length(c) == 0) return SetActivePosition({0, c});
    view_.Say("There are no empty columns.");
}

// Lists the columns in the order a search visits them: the neighbour in the given direction first,
// the cursor's own column last.
std::vector<int> SpiderGame::SearchOrder(int direction) const {
    std::vector<int> order;
    const int start = Active.column >= 1 ? Active.column : 1;
    // In C++ the remainder of a negative number is negative, hence the second + kColumns. From
    // column 1 leftward, k = 1 gives (-1 + 10) % 10 + 1 = 10.
    for (int k = 1; k <= kColumns; ++k) order.push_back(((start - 1 + direction * k) % kColumns + kColumns) % kColumns + 1);
    return order;
}

// Puts the cursor on a column that can take the held card. It moves no cards, so MoveBlock has to
// follow.
void SpiderGame::FindPlaceForHeld(int direction) {
    if (Held.none()) {
        view_.Sound(snd_IllegalAction);
        view_.Say("There is no held card.");
        return;
    }
    if (IsBlock(Held) == 0) {
        view_.Sound(snd_IllegalAction);
        view_.Say("The held card is not part of a Block.");
        return;
    }
    const TTableauCell held = game.cell(Held);
    // True if the last card of column c is one rank higher, and of the same suit where that is
    // asked for. Empty columns are left to the caller.
    auto onto = [&](int c, bool sameSuit) {
        const int n = game.length(c);
        if (n == 0) return false;
        const TTableauCell& last = game.cell(n, c);
        return last.Rank == held.Rank + 1 && (!sameSuit || last.Suit == held.Suit);
    };
    const std::vector<int> order = SearchOrder(direction);
    int found = 0;
    if (SmartPositioning) {
        // Smart Positioning prefers the same suit and, among those, the longest run. Starting at
        // -1 lets the first match win over nothing, and the strict comparison keeps the earlier
        // column on a tie.
        int best = -1;
        for (int c : order)
            if (onto(c, true) && RunLength(c) > best) {
                best = RunLength(c);
                found = c;
            }
        // The next choice is any suit, and after that an empty column. Both loops do nothing once
        // a column has been found.
        for (int c : order)
            if (!found && onto(c, false)) found = c;
        for (int c : order)
            if (!found && game.length(c) == 0) found = c;
    } else {
        // Without Smart Positioning, the first column in search order that fits is taken, empty
        // ones on equal terms.
        for (int c : order)
            if (!found && (onto(c, false) || game.length(c) == 0)) found = c;
    }
    if (!found) {
        view_.Sound(snd_IllegalAction);
        view_.SayAndWait("There is nowhere to move the held card.");
        return;
    }
    SetActivePosition(ExposedPosition(found));
}

// The reverse search: looks for a card that could go onto the held one, which must therefore be
// the end of its column.
void SpiderGame::FindCardForHeld(int direction) {
    if (Held.none()) {
        view_.Sound(snd_IllegalAction);
        view_.Say("There is no held card.");
        return;
    }
    if (Held.row != ExposedPosition(Held.column).row) {
        view_.Sound(snd_IllegalAction);
        view_.Say("The held card must be on the exposed card of the column.");
        return;
    }
    const TTableauCell held = game.cell(Held);
    auto search = [&](bool sameSuit) -> Position {
        for (int c : SearchOrder(direction)) {
            const int n = game.length(c);
            for (int r = n; r >= 1; --r) {
                const TTableauCell& cell = game.cell(r, c);
                // Climbs a column only while the cards form a run down to its end, since MoveBlock
                // can move nothing else.
                if (cell.FaceDown || (r < n && !Continues(cell, game.cell(r + 1, c)))) break;
                if (cell.Rank == held.Rank - 1 && (!sameSuit || cell.Suit == held.Suit)) return {r, c};
            }
        }
        return {};
    };
    // Smart Positioning tries the same suit over the whole table first. A plain search follows if
    // that was off or found nothing.
    Position found = SmartPositioning ? search(true) : Position{};
    if (found.none()) found = search(false);
    if (found.none()) {
        view_.Sound(snd_IllegalAction);
        view_.SayAndWait("There is no card which can be moved onto the held card.");
        // After a failed search, the cursor goes to the held card instead of staying where it was.
        SetActivePosition(Held);
        return;
    }
    SetActivePosition(found);
}

// Maps a key to a rank, on the letter row or the numeric keypad. 1 counts as an ace, 0 as a ten,
// and the result 0 means that the key names no rank.
int SpiderGame::RankOfFindKey(int vk) {
    if (vk == 'A' || vk == '1' || vk == VK_NUMPAD0 + 1) return 1;
    if (vk >= '2' && vk <= '9') return vk - '0';
    if (vk >= VK_NUMPAD0 + 2 && vk <= VK_NUMPAD9) return vk - VK_NUMPAD0;
    if (vk == 'T' || vk == '0' || vk == VK_NUMPAD0) return 10;
    if (vk == 'J') return 11;
    if (vk == 'Q') return 12;
    if (vk == 'K') return 13;
    return 0;
}

// Returns false just for a key that names no rank. A rank that is not on the table is announced
// and still returns true, because the question has been answered.
bool SpiderGame::FindRank(int vk) {
    const int rank = RankOfFindKey(vk);
    if (rank == 0) {
        view_.Sound(snd_IllegalAction);
        view_.Say("You must enter A, 2 through 9, T, J, Q or K. Hit Escape to cancel. ");
        return false;
    }
    // While a card is held, its suit must match as well.
    auto wanted = [&](int r, int c) {
        const TTableauCell& cell = game.cell(r, c);
        return cell.Occupied && !cell.FaceDown && cell.Rank == rank && (Held.none() || cell.Suit == game.cell(Held).Suit);
    };
    // The first row that is not face down. An empty column gives 1, which is beyond its length of
    // 0, so the loops below skip it.
    auto topFaceUp = [&](int c) {
        int r = 1;
        while (r <= game.length(c) && game.cell(r, c).FaceDown) ++r;
        return r;
    };
    const int column = Active.column >= 1 ? Active.column : 1;
    std::optional<Position> found;
    // Below the active card, then the other columns in order, then the
    // active column down to the active card.
    for (int r = Active.row + 1; !found && Active.row > 0 && r <= game.length(column); ++r)
        if (wanted(r, column)) found = Position{r, column};
    for (int k = 1; !found && k < kColumns; ++k) {
        const int c = (column - 1 + k) % kColumns + 1;
        for (int r = topFaceUp(c); !found && r <= game.length(c); ++r)
            if (wanted(r, c)) found = Position{r, c};
    }
    // The active card itself is tried last, so asking for its own rank finds another such card
    // first if there is one.
    for (int r = topFaceUp(column); !found && r <= std::max(Active.row, 0); ++r)
        if (wanted(r, column)) found = Position{r, column};
    if (found) {
        SetActivePosition(*found);
        return true;
    }
    // The article follows the sound of the names for 1 and 8, an ace and an eight.
    std::string text = (rank == 1 || rank == 8) ? "Cannot find an " : "Cannot find a ";
    text += cards::RankName(rank);
    if (!Held.none()) text += " of " + cards::SuitName(game.cell(Held).Suit);
    view_.Say(text + ".");
    return true;
}

// ---- reports --------------------------------------------------------------------

void SpiderGame::SpeakCardPosition() {
    if (Active.row == 0) {
        view_.Say("Empty column " + Str(Active.column) + ".");
        return;
    }
    // Rows count from 1 at the top of the column, so the row doubles as the card's number.
    view_.Say(Name(Active) + " is card " + Str(Active.row) + " of " + Str(game.length(Active.column)) + " in column " +
              Str(Active.column) + ".");
}

void SpiderGame::SpeakScore() { view_.Say("Your score so far is " + Str(game.Score) + " points."); }

void SpiderGame::SpeakEmptyColumns() {
    const int n = CountEmptyColumns();
    view_.Say(n == 0   ? std::string("There are no empty columns.")
              : n == 1 ? std::string("There is one empty column.")
                       : "There are " + Str(n) + " empty columns.");
}

void SpiderGame::SpeakCompletedSets() {
    const int n = game.SetCount;
    view_.Say(n == 0   ? std::string("You have completed zero card sets.")
              : n == 1 ? std::string("You have completed one card set.")
                       : "You have completed " + Str(n) + " card sets.");
}

void SpiderGame::SpeakDealsLeft() {
    const int n = game.DealsLeft;
    view_.Say(n == 0   ? std::string("There are no deals left.")
              : n == 1 ? std::string("There is one deal left.")
                       : "There are " + Str(n) + " deals left.");
}

// ---- the files -------------------------------------------------------------------

RecordBuffer SpiderOptions::write() const {
    // read expects the same places: Smart Positioning at 2, difficulty at 24, statistics from 28
    // on.
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(2, SmartPositioning);
    b.setByte(24, Difficulty);
    cards::WriteStatistics(b, 28, Statistics);
    return b;
}

// All or nothing: one value out of range makes the result nullopt, and no half-read options reach
// the caller.
std::optional<SpiderOptions> SpiderOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    SpiderOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.SmartPositioning = b.getByte(2);
    if (o.SmartPositioning > 1) return std::nullopt;
    o.Difficulty = b.getByte(24);
    if (o.Difficulty < kEasy || o.Difficulty > kHard) return std::nullopt;
    if (!cards::ReadStatistics(b, 28, o.Statistics)) return std::nullopt;
    // Scores in the statistics are held to the same limits that Check sets for a saved game.
    for (const cards::TGameStatistics& s : o.Statistics)
        if (!s.validWithin(kMostScore, kFewestScore)) return std::nullopt;
    return o;
}

std::string StatisticsText(int difficulty, const cards::TGameStatistics& s) {
    return cards::DifficultyStatisticsText(DifficultyName(difficulty), s);
}

std::string StatisticsResetText(int difficulty) { return cards::DifficultyStatisticsResetText(DifficultyName(difficulty)); }

std::string DifficultySetText(int difficulty) {
    switch (difficulty) {
    case kIntermediat: return "The difficulty is set to Intermediat. Hearts and Spades only.";
    case kHard: return "The difficulty is set to Hard. All four suits.";
    default: return "The difficulty is set to Easy. Spades only.";
    }
}

SavedGameFormat SpiderSavedGame() {
    SavedGameFormat f;
    f.file = "suitrun.gam";
    f.tag = "YAN002";
    f.gameOffset = kSavedGameOffset;
    f.size = kSavedGameSize;
    // Hands over the test that a record has to pass, so that ReadSavedGame is not given a damaged
    // one.
    f.check = SavedGameRecordValid;
    f.wording = cards::LaterCardWording();  // the game names its difficulty itself on R
    return f;
}

// The helpers below are given just the offset of the position, so the undo count has to come
// straight after it.
static_assert(kUndoCountOffset == kSavedGameOffset + TSpiderSnapshot::kSize, "the history follows the position");

bool SavedGameRecordValid(const RecordBuffer& b) {
    // The size must match exactly. It is tested first, so that the checks on the contents work on
    // a full record.
    if (b.size() != kSavedGameSize) return false;
    return cards::PositionAndHistoryValid<SpiderGame>(b, kSavedGameOffset);
}

void WriteSavedGame(const SpiderGame& g, RecordBuffer& b) { cards::WritePositionAndHistory(g, b, kSavedGameOffset); }

void ReadSavedGame(SpiderGame& g, const RecordBuffer& b) { cards::ReadPositionAndHistory(g, b, kSavedGameOffset); }

// ---- Ctrl+key help -----------------------------------------------------------------

std::string KeyHelpText(int vk) {
    // Shared keys are answered first, so a key that has a text there never gets to the cases
    // below.
    if (const auto shell = ShellKeyHelpText(vk); !shell.empty()) return std::string(shell);
    if (vk >= VK_0 && vk <= VK_9)
        return "Hit a number key 1 through 9 to move to that particular column. Hit the zero key to move to column 10.";
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return "Hit a number key 1 through 9 on the numeric keypad, to move to that particular column. Hit the zero key "
               "on the numeric keypad to move to column 10.";
    switch (vk) {
    case VK_BACK: return "Hit backspace during a game, to undo your last move.";
    case VK_RETURN:
        return "Hit Enter during a game, to move the held card onto the active card. Hit Alt Enter during a game, to "
               "move the active card onto the held card.";
    case VK_SPACE: return "Hit space bar during a game, to toggle the held card on and off.";
    case VK_END: return "Hit the End key to move down to the exposed card of the current column. ";
    case VK_HOME: return "Hit the Home key to move up to the topmost face up card in the current column. ";
    case VK_LEFT:
        return "Hit the left arrow to move to the previous column of the tableau. Hit Shift left arrow to search "
               "leftwards for an exposed card with a rank one more than the held card. Hit Alt left arrow to search "
               "leftwards for an exposed card or a card within a block of cards, which has a rank one less than the "
               "rank of the held card.";
    case VK_UP:
        return "Hit the up arrow to move up to the previous card in the current column. Hit Shift up arrow to move to "
               "the top of a block of cards in the current column. Hit Alt up arrow to move to the topmost face up "
               "card in the current column. ";
    case VK_RIGHT:
        return "Hit the right arrow to move to the next column of the tableau. Hit Shift right arrow to search "
               "rightwards for an exposed card with a rank one more than the held card. Hit Alt right arrow to search "
               "rightwards for an exposed card or a card within a block of cards, which has a rank one less than the "
               "rank of the held card.";
    case VK_DOWN:
        return "Hit the down arrow key to move down to the next card in the current column. Hit Shift down arrow to "
               "move to the exposed card of the current column.";
    case 'A': return "Hit the A. key during a game, to hear the attributes of the active card.";
    case 'D': return "Hit the D key during a game, to deal another set of 10 cards to the tableau.";
    case 'E': return "Hit the E key during a game, to end that game prematurely.";
    case 'F': return "Hit the F key during a game, to find a card of a specified rank.";
    case 'H':
        return "Hit the H key during a game, to hear the rank and suit of the held card. Hit Shift H to make the held "
               "card the active card. ";
    case 'M': return "Hit the M key, to toggle the game window between normalized and maximized.";
    case 'N': return "Hit the N key, to start a new game.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key when not playing a game, to resume a previously saved game.";
    case 'S': return "Hit the S key during a game, to save the current game to your hard drive.";
    case VK_F1: return "Hit F 1 to display the KV Spider Solitaire reference manual.";
    case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
    case VK_F3:
        return "Hit F 3 during a game, to hear how many empty columns you have. Hit Shift F 3 to hear how many cards "
               "sets you have made. Hit Alt F 3 to hear how many deals you have remaining.";
    case VK_F4:
        return "Hit F 4 to move the active card to the card just revealed. Hit Shift F 4 to move to the top of a same "
               "suit sequence further up the current column.";
    case VK_F5: return "Hit F 5 during a game to hear your score so far.";
    case VK_F7: return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
    case VK_F10:
        return "Hit F 10 to hear the current setting of the Smart Positioning option. Hit F 10 again to toggle the "
               "Smart Positioning option on and off.";
    case VK_F11:
        return "Hit F 11 to hear the current setting of the Difficulty option. Hit F 11 again to cycle through the "
               "Difficulty settings.";
    case VK_F12:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
               "option on and off.";
    // An empty text tells the caller that this key has no help of its own here.
    default: return {};
    }
}

}  // namespace korvane::suitrun
