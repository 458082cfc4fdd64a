/*
 * Runs a spoken golf solitaire: it deals holes, judges and carries out plays, counts strokes,
 * keeps course statistics and turns records into bytes and back. StartHole shuffles, deals and
 * sets the cursor; the play and cursor methods then change the shared game record, speak through
 * voice_ and report a finished hole to table_. EndHole must run while the finished hole's cards
 * are still on the table, because strokes are counted from them. ScoreCourse follows the last
 * EndHole and compares the total with the average of earlier games. Saved bytes are checked
 * against the same course rule that governs play.
 */
#include "GolfModel.h"

#include <algorithm>
#include <limits>
#include <span>

#include "Counts.h"
#include "KeyHelp.h"
#include "Keys.h"
#include "TextUtil.h"

namespace korvane::parcards {

namespace {

// Turns an int index into the unsigned type arrays want. A negative index would become a huge one,
// so callers check ranges first.
std::size_t Z(int i) { return static_cast<std::size_t>(i); }
std::string Str(int n) { return std::to_string(n); }

// Byte offsets within the game record. Each array fills the gap up to the next field: seven
// 44-byte columns take 12 to 319, seventeen 8-byte stock cards 324 to 459, and 52 discard cards
// 464 to 879.
constexpr std::size_t kHoleOff = 4;
constexpr std::size_t kTotalOff = 8;
constexpr std::size_t kColumnsOff = 12;
constexpr std::size_t kStockCountOff = 320;
constexpr std::size_t kStockOff = 324;
constexpr std::size_t kDiscardCountOff = 460;
constexpr std::size_t kDiscardOff = 464;
constexpr std::size_t kActiveIndexOff = 880;
constexpr std::size_t kActiveColumnOff = 884;
// With the length byte in front, a name fills 44 bytes, which is why the first counter of a course
// record sits at offset 44.
constexpr std::size_t kNameCapacity = 43;

// A course name as it can be spoken: printable characters, not empty.
bool PrintableName(const std::string& name) { return !name.empty() && PrintableAscii(name); }

// These bounds also keep the card index computed in CheckSaved within 0..51.
bool ValidCard(const TGolfCard& c) { return c.Suit <= 3 && c.Rank >= 1 && c.Rank <= 13; }

// Whether the course's rule lets a card of rank r go onto a discard of
// rank d.
bool CourseAllows(int course, int r, int d) {
    switch (course) {
    case 1: return cards::RanksAdjacent(r, d, true);
    case 2: return cards::RanksAdjacent(r, d, false);
    // The test is one-sided: a King (13) goes onto a Queen (12) because 13 == 12 + 1, but a Queen
    // is refused on a King. King and Ace are not neighbours here, as 1 and 13 differ by 12.
    case 3: return r == d + 1 || (r == d - 1 && d != cards::kKing);
    // With no course chosen nothing can be played, so NoMoreMoves is true.
    default: return false;
    }
}
std::string Rank(const TGolfCard& c) { return cards::RankName(c.Rank); }

}  // namespace

// ---- records -------------------------------------------------------------

void TGolfGame::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, State);
    b.setByte(off + 1, Course);
    // The two filler bytes are written as zero so that Hole starts at offset 4; read skips them.
    b.setByte(off + 2, 0);
    b.setByte(off + 3, 0);
    b.setInteger(off + kHoleOff, Hole);
    b.setInteger(off + kTotalOff, TotalStrokes);
    for (int c = 0; c < kColumns; ++c) {
        const std::size_t at = off + kColumnsOff + Z(c) * TGolfColumn::kSize;
        b.setInteger(at, column(c).Count);
        // All five slots are written whatever Count says, which keeps the record's size fixed.
        // Slots at or past Count may still hold cards already played.
        for (int j = 0; j < kColumnCards; ++j) column(c).Cards[Z(j)].write(b, at + 4 + Z(j) * TGolfCard::kSize);
    }
    b.setInteger(off + kStockCountOff, StockCount);
    cards::WriteRecords(b, off + kStockOff, Stock);
    b.setInteger(off + kDiscardCountOff, DiscardCount);
    cards::WriteRecords(b, off + kDiscardOff, Discard);
    b.setInteger(off + kActiveIndexOff, ActiveIndex);
    b.setInteger(off + kActiveColumnOff, ActiveColumn);
}

// Copies the bytes without judging them. Counts and cursor may be out of range in the result, so
// outside data needs CheckSaved before the game is played on.
TGolfGame TGolfGame::read(const RecordBuffer& b, std::size_t off) {
    TGolfGame g;
    g.State = b.getByte(off);
    g.Course = b.getByte(off + 1);
    g.Hole = b.getInteger(off + kHoleOff);
    g.TotalStrokes = b.getInteger(off + kTotalOff);
    for (int c = 0; c < kColumns; ++c) {
        const std::size_t at = off + kColumnsOff + Z(c) * TGolfColumn::kSize;
        g.column(c).Count = b.getInteger(at);
        for (int j = 0; j < kColumnCards; ++j)
            g.column(c).Cards[Z(j)] = TGolfCard::read(b, at + 4 + Z(j) * TGolfCard::kSize);
    }
    g.StockCount = b.getInteger(off + kStockCountOff);
    cards::ReadRecords(b, off + kStockOff, g.Stock);
    g.DiscardCount = b.getInteger(off + kDiscardCountOff);
    cards::ReadRecords(b, off + kDiscardOff, g.Discard);
    g.ActiveIndex = b.getInteger(off + kActiveIndexOff);
    g.ActiveColumn = b.getInteger(off + kActiveColumnOff);
    return g;
}

// Works from the cheap tests to the costly ones. Each count is bounded before it is used as a loop
// limit or index, and the cards are proved to be one full deck before the position itself is
// judged.
bool TGolfGame::CheckSaved(const RecordBuffer& b, std::size_t off) {
    if (b.size() < off + kSize) return false;
    const TGolfGame g = read(b, off);
    if (g.State != gs_Playing || g.Course < 1 || g.Course > kCourses || g.Hole < 1 || g.Hole > kHoles) return false;
    // The strokes of the holes finished before this one.
    if (g.TotalStrokes < (g.Hole - 1) * kFewestHoleStrokes || g.TotalStrokes > (g.Hole - 1) * kMostHoleStrokes)
        return false;
    if (g.StockCount < 0 || g.StockCount > kStockSize || g.DiscardCount < 1 || g.DiscardCount > cards::kDeckSize)
        return false;
    std::array<bool, cards::kDeckSize> seen{};
    int count = 0;
    // Ticks off one card, refusing an invalid or repeated one. The index runs suit by suit: suit
    // 2, rank 5 gives 2 * 13 + 5 - 1 = 30.
    auto take = [&](const TGolfCard& c) {
        if (!ValidCard(c)) return false;
        const std::size_t k = Z(c.Suit * 13 + c.Rank - 1);
        if (seen[k]) return false;
        seen[k] = true;
        ++count;
        return true;
    };
    for (const TGolfColumn& col : g.Columns) {
        if (col.Count < 0 || col.Count > kColumnCards) return false;
        for (int j = 0; j < col.Count; ++j)
            if (!take(col.Cards[Z(j)])) return false;
    }
    for (int i = 0; i < g.StockCount; ++i)
        if (!take(g.Stock[Z(i)])) return false;
    for (int i = 0; i < g.DiscardCount; ++i)
        if (!take(g.Discard[Z(i)])) return false;
    // Repeats were refused above, so a count of 52 means that each card of the deck was found
    // exactly once.
    if (count != cards::kDeckSize) return false;
    // The hole ends at once when its columns are cleared (no active card is
    // left then) or when the stock is used up with no card to play.
    if (g.ActiveColumn < 0 || g.ActiveColumn >= kColumns) return false;
    // This also proves that the columns are not cleared, since the active column must hold at
    // least one card.
    if (g.ActiveIndex < 0 || g.ActiveIndex >= g.column(g.ActiveColumn).Count) return false;
    // With stock left another card can be turned, so the hole is open even if no exposed card
    // fits. With none left, one exposed card must be playable, the same condition under which play
    // goes on.
    if (g.StockCount > 0) return true;
    // The index is valid because a discard count below 1 was refused earlier.
    const int discard = g.Discard[Z(g.DiscardCount - 1)].Rank;
    for (const TGolfColumn& col : g.Columns)
        if (col.Count > 0 && CourseAllows(g.Course, col.Cards[Z(col.Count - 1)].Rank, discard)) return true;
    return false;
}

RecordBuffer GolfOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(3, ColourScheme);
    return b;
}

std::optional<GolfOptions> GolfOptions::read(const RecordBuffer& b) {
    // The size must match exactly before any byte is fetched; a longer record is refused as well
    // as a shorter one.
    if (b.size() != kSize) return std::nullopt;
    GolfOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.ColourScheme = b.getByte(3);
    if (o.ColourScheme != 1 && o.ColourScheme != 2) return std::nullopt;
    return o;
}

void TCourseStatistics::write(RecordBuffer& b, std::size_t off) const {
    b.setShortString(off, kNameCapacity, Name);
    b.setInteger(off + 44, TotalScore);
    b.setInteger(off + 48, GamesPlayed);
    b.setInteger(off + 52, UnderPar);
    b.setInteger(off + 56, OverPar);
    b.setInteger(off + 60, BestScore);
}

TCourseStatistics TCourseStatistics::read(const RecordBuffer& b, std::size_t off) {
    TCourseStatistics s;
    s.Name = b.getShortString(off, kNameCapacity);
    s.TotalScore = b.getInteger(off + 44);
    s.GamesPlayed = b.getInteger(off + 48);
    s.UnderPar = b.getInteger(off + 52);
    s.OverPar = b.getInteger(off + 56);
    s.BestScore = b.getInteger(off + 60);
    return s;
}

bool TCourseStatistics::CountersReadable() const {
    // The sum is taken in 64 bits so that two large counts cannot overflow. It may be less than
    // GamesPlayed, because the first game and games exactly on par add to neither counter.
    if (!CountsReadable(GamesPlayed, UnderPar, OverPar) || std::int64_t(UnderPar) + OverPar > GamesPlayed) return false;
    if (!TotalReadable(TotalScore, GamesPlayed, kFewestGameStrokes, kMostGameStrokes)) return false;
    // A game total lies from 9 * -16 = -144 to 9 * 35 = 315. The placeholder 999 is outside that,
    // so it is accepted only while no game has been counted.
    const bool aGameTotal = Within(BestScore, kFewestGameStrokes, kMostGameStrokes);
    if (GamesPlayed == 0) return aGameTotal || BestScore == kUnreadableBestScore;
    // Every game took at least the best score's strokes (the total stops
    // at its ceiling).
    return aGameTotal && TotalReadable(TotalScore, GamesPlayed, BestScore, kMostGameStrokes);
}

std::string DefaultCourseName(int course) {
    switch (course) {
    case 1: return "Pellmoor Golf Links - Ostrevale";
    case 2: return "Quillmere - Halvoria";
    case 3: return "Brindlecoast - Varnessa";
    default: return {};
    }
}

GolfStatistics GolfStatistics::Defaults(int bestScore) {
    GolfStatistics s;
    for (int n = 1; n <= kCourses; ++n) {
        s.course(n) = {};
        s.course(n).Name = DefaultCourseName(n);
        s.course(n).BestScore = bestScore;
    }
    return s;
}

RecordBuffer GolfStatistics::write() const {
    RecordBuffer b(kSize);
    for (int n = 1; n <= kCourses; ++n) course(n).write(b, Z(n - 1) * TCourseStatistics::kSize);
    return b;
}

std::optional<GolfStatistics> GolfStatistics::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    GolfStatistics s;
    for (int n = 1; n <= kCourses; ++n) {
        const std::size_t at = Z(n - 1) * TCourseStatistics::kSize;
        // The stored string is checked before TCourseStatistics::read takes it out. One bad course
        // rejects the whole file, so no half-filled statistics are returned.
        if (!b.shortStringValid(at, kNameCapacity)) return std::nullopt;
        TCourseStatistics c = TCourseStatistics::read(b, at);
        if (!PrintableName(c.Name) || !c.CountersReadable()) return std::nullopt;
        s.course(n) = std::move(c);
    }
    return s;
}

// ---- the deck and the deal ---------------------------------------------------

void GolfGame::ShuffleDeck(Random& rng) {
    // One run of the program's rule: each hole runs it twice.
    cards::ShuffleRule once = cards::ShuffleRuleFor("parcards");
    once.passes = 1;
    cards::ShuffleDeck(std::span(Deck), once, rng);
}

// Only the counts are reset. Cards stay in their slots, and the counts alone decide which of them
// are in play.
void GolfGame::ClearTable() {
    for (TGolfColumn& c : game.Columns) c.Count = 0;
    game.StockCount = 0;
    game.DiscardCount = 0;
}

// Hole becomes 0 because StartHole adds one, making the first hole 1. Course and State are left as
// they are.
void GolfGame::NewGame() {
    game.Hole = 0;
    game.TotalStrokes = 0;
    Changed = true;
}

// Deck must already hold the 52 cards, which InitDeck puts there. Dealing copies from it, so Deck
// stays whole for the next hole.
void GolfGame::DealHole(Random& rng) {
    ShuffleDeck(rng);
    for (int c = 0; c < kColumns; ++c) {
        game.column(c).Count = kColumnCards;
        // Columns are filled one after the other: column index 2 takes Deck 10 to 14, and all
        // seven use 0 to 34.
        for (int j = 0; j < kColumnCards; ++j) game.column(c).Cards[Z(j)] = Deck[Z(kColumnCards * c + j)];
    }
    game.StockCount = kStockSize;
    // The remaining 17 cards, Deck 35 to 51, become the stock. Its top is the last one, so Deck 51
    // starts the discard and 16 are left.
    for (int i = 0; i < kStockSize; ++i) game.Stock[Z(i)] = Deck[Z(kColumns * kColumnCards + i)];
    // The top stock card starts the discard pile.
    game.StockCount -= 1;
    game.Discard[0] = game.Stock[Z(game.StockCount)];
    game.DiscardCount = 1;
}

void GolfGame::StartHole(Random& rng) {
    ClearTable();
    // This is the first of the hole's two shuffles; DealHole does the second.
    ShuffleDeck(rng);
    DealHole(rng);
    game.Hole += 1;
    // The cursor starts on index 4 of the first column, its exposed card. State is not set here,
    // and the keys of play do nothing until it is gs_Playing.
    game.ActiveColumn = 0;
    game.ActiveIndex = kColumnCards - 1;
    if (!NoMoreMoves()) voice_.Sound(snd_Pop);
}

// ---- the rules ---------------------------------------------------------------

bool GolfGame::CanPlayToDiscard(int index, int column) const {
    if (column < 0 || column >= kColumns || game.DiscardCount < 1) return false;
    const TGolfColumn& col = game.column(column);
    if (col.Count == 0 || index != col.Count - 1) return false;
    return CourseAllows(game.Course, col.exposed().Rank, game.discardTop().Rank);
}

// Looks at the columns alone. A true result does not end the hole while stock remains, and it is
// also true when the columns are empty.
bool GolfGame::NoMoreMoves() const {
    for (int c = 0; c < kColumns; ++c)
        if (game.column(c).Count > 0 && CanPlayToDiscard(game.column(c).Count - 1, c)) return false;
    return true;
}

int GolfGame::CardsInColumns() const {
    int n = 0;
    for (const TGolfColumn& c : game.Columns) n += c.Count;
    return n;
}

// False for an empty column as well, since no index is below a count of 0. Callers test it before
// reading the active card.
bool GolfGame::ActiveOk() const {
    return game.ActiveColumn >= 0 && game.ActiveColumn < kColumns && game.ActiveIndex >= 0 &&
           game.ActiveIndex < game.column(game.ActiveColumn).Count;
}

// ---- play ----------------------------------------------------------------------

void GolfGame::PlayActiveCard() {
    if (!Playing()) return;
    if (!ActiveOk() || !CanPlayToDiscard(game.ActiveIndex, game.ActiveColumn)) {
        voice_.Sound(snd_IllegalAction);
        return;
    }
    TGolfColumn& col = game.column(game.ActiveColumn);
    // The card must be copied before Count drops, since exposed() finds it through Count.
    game.Discard[Z(game.DiscardCount)] = col.exposed();
    game.DiscardCount += 1;
    col.Count -= 1;
    // The cursor follows to the card just uncovered. If that was the column's last card, the index
    // is now -1 and must be repaired below.
    game.ActiveIndex -= 1;
    // The search goes left without a squeak. It is skipped once all columns are empty, as there is
    // no card to land on; the index then stays -1 and ActiveOk is false.
    if (col.Count == 0 && CardsInColumns() > 0) {
        game.ActiveColumn = NextColumn(game.ActiveColumn, -1, false);
        game.ActiveIndex = game.column(game.ActiveColumn).Count - 1;
    }
    voice_.SoundAndWait(snd_CardMove);
    Changed = true;
    const bool stuck = NoMoreMoves();
    if (stuck) voice_.Sound(snd_Ding);
    // Cleared columns are tested before the empty stock, so clearing the last card ends with Tada
    // even when the stock is also used up.
    if (CardsInColumns() == 0) {
        voice_.SoundAndWait(snd_Tada);
        table_.HoleFinished();
    } else if (game.StockCount == 0 && stuck) {
        voice_.SoundAndWait(snd_Chord);
        table_.HoleFinished();
    } else {
        SpeakActiveCard();
    }
}

void GolfGame::DealFromStock() {
    if (!Playing()) return;
    // The hole ends by itself once the stock is empty and nothing fits, so a request here comes
    // while a card could still be played. It gives up the hole with the remaining cards as
    // strokes.
    if (game.StockCount == 0) {
        voice_.SoundAndWait(snd_Chord);
        table_.HoleFinished();
        return;
    }
    // The stock is used from its end: with 16 left, the count drops to 15 and card index 15 is
    // turned.
    game.StockCount -= 1;
    const TGolfCard card = game.Stock[Z(game.StockCount)];
    game.Discard[Z(game.DiscardCount)] = card;
    game.DiscardCount += 1;
    if (!NoMoreMoves()) voice_.Sound(snd_Pop);
    voice_.SayAndWait("Turn up ");
    voice_.Say(Rank(card));
    Changed = true;
    // Turning the last card can leave nothing to play. The hole then ends here without waiting for
    // another key.
    if (game.StockCount == 0 && NoMoreMoves()) {
        voice_.Sound(snd_Chord);
        table_.HoleFinished();
    }
}

// ---- navigation --------------------------------------------------------------

int GolfGame::NextColumn(int from, int step, bool sound) {
    int c = from;
    for (int tried = 0; tried < kColumns; ++tried) {
        c += step;
        if (c < 0 || c >= kColumns) {
            c = c < 0 ? kColumns - 1 : 0;
            if (sound) voice_.SoundAndWait(snd_Squeak);
        }
        if (game.column(c).Count > 0) return c;
    }
    return from;
}

void GolfGame::StepColumn(int step) {
    if (!Playing()) return;
    Changed = true;
    if (CardsInColumns() == 0) return;
    game.ActiveColumn = NextColumn(game.ActiveColumn, step, true);
    // A sideways move lands on the exposed card, whatever depth the cursor had in the column it
    // left.
    game.ActiveIndex = game.column(game.ActiveColumn).Count - 1;
    SpeakActiveCard();
}

void GolfGame::MoveLeft() { StepColumn(-1); }
void GolfGame::MoveRight() { StepColumn(1); }

void GolfGame::MoveUp() {
    if (!Playing()) return;
    // Changed is set before the edge test, so a refused move counts as a change too.
    Changed = true;
    // Index 0 is the top of the column, farthest from the exposed card. The test also stops an
    // index of -1 from going lower.
    if (game.ActiveIndex <= 0) {
        voice_.Sound(snd_IllegalAction);
        return;
    }
    game.ActiveIndex -= 1;
    SpeakActiveCard();
}

void GolfGame::MoveDown() {
    if (!Playing()) return;
    Changed = true;
    // ActiveOk comes first because the second test reads the active column's count, which needs a
    // valid column number.
    if (!ActiveOk() || game.ActiveIndex + 1 >= game.column(game.ActiveColumn).Count) {
        voice_.Sound(snd_IllegalAction);
        return;
    }
    game.ActiveIndex += 1;
    SpeakActiveCard();
}

// ---- the end of a hole and of a game ----------------------------------------

std::string HoleCompletedText(int hole, int strokes) {
    // Only exactly 1 takes the singular; 0 and negative scores say "strokes".
    return strokes == 1 ? "Hole " + Str(hole) + " completed with a score of one stroke."
                        : "Hole " + Str(hole) + " completed with a score of " + Str(strokes) + " strokes.";
}

// Call it once per hole, before ClearTable or the next StartHole changes the counts. Clearing the
// columns with 5 cards left in the stock gives 0 - 5 = -5, which lowers the total.
HoleResult GolfGame::EndHole() {
    const int s = HoleStrokes();
    game.TotalStrokes += s;
    voice_.SayAndWait(HoleCompletedText(game.Hole, s));
    return {s, game.Hole >= kHoles};
}

void GolfGame::SpeakHoleTotal() {
    voice_.SayAndWait(game.Hole == 1 ? "Your total score for one hole is " + Str(game.TotalStrokes) + " strokes."
                                     : "Your total score for " + Str(game.Hole) + " holes is " +
                                           Str(game.TotalStrokes) + " strokes.");
}

void GolfGame::ScoreCourse() {
    const int t = game.TotalStrokes;
    TCourseStatistics& kept = Statistics.course(game.Course);
    // Once kMostCount games are counted the record stays as it is.
    TCourseStatistics c = kept;
    voice_.SayAndWait("Your total score after 9 holes is " + Str(t) + " strokes.");
    // A first game has no par to meet, so it adds to neither counter. It becomes the best score
    // outright, replacing whatever value was there before.
    if (c.GamesPlayed == 0) {
        c.BestScore = t;
    } else {
        // Par is taken before this game is added. Three games totalling 100 give 33, so a 31 is
        // two strokes under; afterwards the total is 131 over four games and par becomes 32.
        const int par = c.Par();
        if (t < par) {
            c.UnderPar += 1;
            voice_.SayAndWait(par - t == 1 ? "Congratulations! You completed the course at one stroke under par"
                                           : "Congratulations! You completed the course at " + Str(par - t) +
                                                 " strokes under par");
        } else if (t > par) {
            c.OverPar += 1;
            voice_.SayAndWait(t - par == 1 ? "You completed the course at one stroke over par"
                                           : "You completed the course at " + Str(t - par) + " strokes over par");
        } else {
            voice_.SayAndWait("You completed the course exactly at even par.");
        }
        if (t < c.BestScore) c.BestScore = t;
        voice_.SayAndWait("Your best score at " + c.Name + " is " + Str(c.BestScore) + " strokes. ");
    }
    AddTotal(c.TotalScore, t);
    c.GamesPlayed += 1;
    // The test uses the old count, so the last update is the one that brings it to kMostCount.
    if (kept.GamesPlayed < kMostCount) kept = c;
}

// ---- reports ---------------------------------------------------------------------

std::string GolfGame::CourseName(int course) const {
    // The range test is needed because course() subtracts one to index the array, and course 0
    // would fall outside it.
    return course >= 1 && course <= kCourses ? Statistics.course(course).Name : std::string();
}

void GolfGame::SpeakActiveCard() {
    if (!ActiveOk()) return;
    const TGolfColumn& col = game.column(game.ActiveColumn);
    std::string t = Rank(col.Cards[Z(game.ActiveIndex)]) + " ";
    // "Exposed" marks the last card of the column and is said only in verbose mode. The sound
    // further down tells whether the card can be played.
    if (game.ActiveIndex == col.Count - 1 && voice_.Verbose()) t += "Exposed. ";
    voice_.Say(t);
    if (CanPlayToDiscard(game.ActiveIndex, game.ActiveColumn)) voice_.SoundAndWait(snd_Pop);
}

void GolfGame::SpeakTable() {
    if (game.DiscardCount < 1) return;
    std::string t = "Top discard is " + Rank(game.discardTop()) + ". Exposed cards are. ";
    for (const TGolfColumn& c : game.Columns)
        if (c.Count > 0) t += Rank(c.exposed()) + ", ";
    voice_.Say(t);
}

void GolfGame::SpeakColumnCards() {
    if (game.ActiveColumn < 0 || game.ActiveColumn >= kColumns) return;
    const TGolfColumn& col = game.column(game.ActiveColumn);
    // An empty column says nothing, and stops what was being said.
    std::string t;
    if (col.Count > 0) {
        if (voice_.Verbose()) t = "Cards from bottom to top are. ";
        // Reading runs from the exposed card back to index 0, so "bottom" is the end from which
        // cards are played.
        for (int j = col.Count - 1; j >= 0; --j) {
            t += Rank(col.Cards[Z(j)]);
            if (j > 0) t += ", ";
        }
    }
    voice_.Say(t);
}

void GolfGame::SpeakPosition() {
    const std::string name = CourseName(game.Course);
    if (game.State == gs_GameOver)
        voice_.SayAndWait("You are playing at " + name + ". You have just completed a game with a score of " +
                          Str(game.TotalStrokes) + ". ");
    else
        voice_.SayAndWait("You are playing at " + name + ". This is hole " + Str(game.Hole) +
                          ". Score so far is: " + Str(game.TotalStrokes) + ".");
}

void GolfGame::SpeakPar() {
    // Stays silent without a course, since there would be no record to read.
    if (game.Course < 1 || game.Course > kCourses) return;
    const TCourseStatistics& c = Statistics.course(game.Course);
    voice_.Say(c.GamesPlayed == 0
                   ? "This is your first game at " + c.Name + ". Par for the course has not yet been established."
                   : "Par for " + c.Name + ", is " + Str(c.Par()));
}

std::string CourseRulesText(int course) {
    switch (course) {
    case 1:
        return "Rules for this course are. King, Queen, King allowed. Also wrap from King to Ace and vice versa.";
    case 2: return "Rules for this course are. King, Queen, King allowed, but no wrap from King to Ace.";
    case 3: return "Rules for this course are. Nothing can be played on a King. No wrap from King to Ace.";
    default: return {};
    }
}

void GolfGame::SpeakCourseRules() {
    const std::string t = CourseRulesText(game.Course);
    if (!t.empty()) voice_.Say(t);
}

void GolfGame::SpeakStatistics(int course, bool wait) {
    std::string t;
    if (course < 1 || course > kCourses) {
        t = "You are not currently playing a course.";
    } else {
        const TCourseStatistics& c = Statistics.course(course);
        if (c.GamesPlayed > 0)
            t = "Your statistics for " + c.Name + " are as follows. Par for the course is " + Str(c.Par()) +
                ". Games played, " + Str(c.GamesPlayed) + ". Games completed under par, " + Str(c.UnderPar) +
                ". Games completed on par, " + Str(c.GamesPlayed - c.UnderPar - c.OverPar) +
                ". Games completed over par, " + Str(c.OverPar) + ". Best score at this course, " +
                Str(c.BestScore) + ". ";
        else
            t = "You have not yet played any games at " + c.Name + ". ";
    }
    wait ? voice_.SayAndWait(t) : voice_.Say(t);
}

// The course must be 1..3, as it is not checked here. BestScore is left alone: with no games
// counted, ScoreCourse overwrites it with the next total. Only the statistics in memory change.
void GolfGame::ResetCourseStatistics(int course) {
    TCourseStatistics& c = Statistics.course(course);
    c.TotalScore = c.GamesPlayed = c.UnderPar = c.OverPar = 0;
    voice_.SayAndWait("Statistics for " + c.Name + " have been reset.");
}

// ---- the saved game ----------------------------------------------------------

SavedGameFormat GolfSavedGame() {
    SavedGameFormat f;  // the card games' layout and wordings are golf's
    f.file = "parcards.gam";
    f.tag = "ZIN001";
    f.gameOffset = kGameOffset;
    f.size = kSavedGameSize;
    f.check = SavedGameRecordValid;
    return f;
}

bool SavedGameRecordValid(const RecordBuffer& b) {
    // The size is tested first and must be exact: 8 bytes before the game plus its 888 make 896.
    return b.size() == kSavedGameSize && TGolfGame::CheckSaved(b, kGameOffset);
}

// ---- key help --------------------------------------------------------------

std::string KeyHelpText(int vk) {
    // The shell's text wins, so a case below is reached only for keys the shell has no help for.
    // Letter keys match as capitals, because their virtual key codes equal the capital letters.
    if (const auto shell = ShellKeyHelpText(vk); !shell.empty()) return std::string(shell);
    switch (vk) {
    case VK_SPACE: return "Hit space bar during a game, to play the active card to the discard pile.";
    case VK_LEFT:
        return "Hit the left arrow to move left through the exposed cards in the tableau. You will hear a squeak as "
               "the active card wraps back to the extreme right.";
    case VK_UP:
        return "Hit the up arrow, to move the active card up to the previous card in the current column. Hit Shift up "
               "arrow to deal another card from the stock to the discard pile.";
    case VK_RIGHT:
        return "Hit the right arrow to move right through the exposed cards in the tableau. You will hear a squeak as "
               "the active card wraps back to the extreme left.";
    case VK_DOWN:
        return "Hit the down arrow, to move the active card down to the next card in the current column. Hit Shift "
               "down arrow to hear the top card of the discard pile.";
    case 'A': return "Hit the A. key during a game, to hear the attributes of the active card.";
    case 'M': return "Hit the M key, to toggle the game window between normalized and maximized.";
    case 'N': return "Hit the N key, to start a new game.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key when not playing a game, to resume a previously saved game.";
    case 'S': return "Hit the S key during a game, to save the current game to your hard drive.";
    case VK_F1: return "Hit F 1 to display the KV Golf Solitaire reference manual.";
    case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
    case VK_F3:
        return "Hit F 3 during a game, to hear the name of the course, the hole you are currently playing and your "
               "score so far.Hit Shift F 3 to hear the par score for the course.";
    case VK_F4: return "Hit F 4 during a game, to hear the local rules for the course you are playing.";
    case VK_F5:
        return "Hit F 5 during a game, to hear the rank of all the cards in the current column, from bottom to top.";
    case VK_F7:
        return "Hit F 7 to hear your statistics for the current course. Hit Shift F 7 to hear your statistics for "
               "each of the three courses. Hit Alt F 7 to reset your statistics to zero. ";
    case VK_F10:
        return "Hit F 10 to hear the current setting of the Color Scheme option. Hit F 10 again to cycle through the "
               "possible settings. ";
    case VK_F12:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
               "option on and off.";
    default: return {};
    }
}

}  // namespace korvane::parcards
