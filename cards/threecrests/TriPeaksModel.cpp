/*
 * Holds the rules, the saved records and the spoken reports of a three-peaked solitaire played by
 * sound as well as by sight. A single game record carries the board, stock, discard, cursor,
 * streak and score, and is drawn through table_ and spoken through voice_. BeginGame shuffles and
 * deals; after that PlayCard and TurnStockCard change the record, each first copying it whole into
 * Snapshot so that UndoLastMove can put it back. Clearing the third peak starts a timer instead of
 * dealing, and BoardCompleted pays the bonus and makes the free deal. The record is stored at
 * fixed byte offsets, and CheckSaved accepts one only if its cards and counters agree with each
 * other.
 */
#include "TriPeaksModel.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "Counts.h"
#include "KeyHelp.h"
#include "Keys.h"

namespace korvane::threecrests {

namespace {

// A negative number would turn into a huge index here, so range checks have to come before the
// call.
std::size_t Z(int i) { return static_cast<std::size_t>(i); }
std::string Str(int n) { return std::to_string(n); }

// Byte positions inside a stored game, shared by write, read and CheckSaved. The board is 40 cells
// of 12 bytes, so it runs from 4 to 484; the 23 stock cards of 4 bytes run from 492 to 584; the
// discard is one more 12-byte cell, from 592 to 604. Moving any of these makes games already saved
// unreadable.
constexpr std::size_t kBoardOff = 4;
constexpr std::size_t kActiveRowOff = 484;
constexpr std::size_t kActivePositionOff = 488;
constexpr std::size_t kStockOff = 492;
constexpr std::size_t kReservedOff = 584;
constexpr std::size_t kStockCountOff = 588;
constexpr std::size_t kDiscardOff = 592;
constexpr std::size_t kStreakOff = 604;
constexpr std::size_t kPeaksOff = 608;
constexpr std::size_t kScoreOff = 612;
constexpr std::size_t kBoardsOff = 616;
constexpr std::size_t kDealsOff = 620;

// Left edges indexed by position within the row. The zeros fill unused positions, such as 2 and 5
// in the second row, and PictureLeft returns before it would read them.
constexpr int kLeft0[] = {124, 0, 0, 355, 0, 0, 586};
constexpr int kLeft1[] = {88, 165, 0, 316, 393, 0, 546, 623};
constexpr int kLeft2[] = {47, 124, 201, 278, 355, 432, 509, 586, 663};
constexpr int kLeft3[] = {11, 88, 165, 242, 319, 394, 471, 548, 625, 702};
constexpr int kTop[] = {112, 152, 188, 224};

// Every used place in row order.
template <class F>
void ForEachPlace(F f) {
    for (int r = 0; r < kRows; ++r)
        for (int p = 0; p < kPositions; ++p)
            if (UsedPlace({r, p})) f(Place{r, p});
}

}  // namespace

// Defines the shape of the board: row 0 uses positions 0, 3 and 6, row 1 uses 0, 1, 3, 4, 6 and 7,
// row 2 uses 0 to 8 and row 3 all ten, which makes 28 places. It also serves as the bounds check
// before a cell is looked up, since it is false for any row or position off the board, including
// the -1, -1 of an absent cursor.
bool UsedPlace(Place p) {
    if (p.col < 0 || p.col >= kPositions) return false;
    switch (p.row) {
    case 0: return p.col == 0 || p.col == 3 || p.col == 6;
    case 1: return p.col <= 7 && p.col % 3 != 2;
    case 2: return p.col <= 8;
    case 3: return true;
    default: return false;
    }
}

int PictureLeft(Place p) {
    if (!UsedPlace(p)) return 0;
    switch (p.row) {
    case 0: return kLeft0[p.col];
    case 1: return kLeft1[p.col];
    case 2: return kLeft2[p.col];
    default: return kLeft3[p.col];
    }
}

int PictureTop(int row) { return row >= 0 && row < kRows ? kTop[row] : 0; }

// Gives the tone for the nth card played in a row: 1 gives 659, 14 gives 2349, the last table
// entry, and 15 or more stays at 2637. A streak below 1 is treated as 1, so the table is never
// indexed below its start.
int StreakTone(int streak) {
    static constexpr int kTones[] = {659, 740, 831, 880, 988, 1109, 1175, 1319, 1480, 1661, 1760, 1976, 2217, 2349};
    if (streak < 1) return kTones[0];
    return streak <= 14 ? kTones[streak - 1] : 2637;
}

// ---- records -------------------------------------------------------------

void TBoardCell::write(RecordBuffer& b, std::size_t off) const {
    b.setInteger(off, 0);  // the picture: meaningful only while the program runs
    b.setByte(off + 4, Present);
    b.setByte(off + 5, Face);
    // The two spare bytes are written as zero so that equal cells give equal bytes.
    b.setByte(off + 6, 0);
    b.setByte(off + 7, 0);
    b.setInteger(off + 8, Card);
}

// The stored picture is passed over, so a cell read back carries only Present, Face and Card.
TBoardCell TBoardCell::read(const RecordBuffer& b, std::size_t off) {
    return {b.getByte(off + 4), b.getByte(off + 5), b.getInteger(off + 8)};
}

void TTriPeaksGame::write(RecordBuffer& b, std::size_t off) const {
    b.setByte(off, State);
    b.setByte(off + 1, GameType);
    b.setByte(off + 2, 0);
    b.setByte(off + 3, 0);
    cards::WriteRecords(b, off + kBoardOff, Board);
    b.setInteger(off + kActiveRowOff, ActiveRow);
    b.setInteger(off + kActivePositionOff, ActivePosition);
    // All stock slots are stored, including those above StockCount that have already been turned
    // up. CheckSaved looks only at the live ones, 1 to StockCount.
    for (std::size_t i = 0; i < Stock.size(); ++i) b.setInteger(off + kStockOff + 4 * i, Stock[i]);
    b.setInteger(off + kReservedOff, 0);
    b.setInteger(off + kStockCountOff, StockCount);
    Discard.write(b, off + kDiscardOff);
    b.setInteger(off + kStreakOff, Streak);
    b.setInteger(off + kPeaksOff, PeaksCleared);
    b.setInteger(off + kScoreOff, Score);
    b.setInteger(off + kBoardsOff, BoardsCleared);
    b.setInteger(off + kDealsOff, DealsLeft);
}

TTriPeaksGame TTriPeaksGame::read(const RecordBuffer& b, std::size_t off) {
    TTriPeaksGame g;
    g.State = b.getByte(off);
    g.GameType = b.getByte(off + 1);
    cards::ReadRecords(b, off + kBoardOff, g.Board);
    g.ActiveRow = b.getInteger(off + kActiveRowOff);
    g.ActivePosition = b.getInteger(off + kActivePositionOff);
    for (std::size_t i = 0; i < g.Stock.size(); ++i) g.Stock[i] = b.getInteger(off + kStockOff + 4 * i);
    g.StockCount = b.getInteger(off + kStockCountOff);
    g.Discard = TBoardCell::read(b, off + kDiscardOff);
    g.Streak = b.getInteger(off + kStreakOff);
    g.PeaksCleared = b.getInteger(off + kPeaksOff);
    g.Score = b.getInteger(off + kScoreOff);
    g.BoardsCleared = b.getInteger(off + kBoardsOff);
    g.DealsLeft = b.getInteger(off + kDealsOff);
    return g;
}

// Decides whether a stored game could be one still in progress. The size is tested before read so
// that the fields lie inside the buffer. A finished game is refused, as is one whose cleared peaks
// differ from the empty places in row 0, or whose streak exceeds the cards gone from the board:
// with 25 of 28 left, it can be at most 3.
bool TTriPeaksGame::CheckSaved(const RecordBuffer& b, std::size_t off) {
    if (b.size() < off + kSize) return false;
    const TTriPeaksGame g = read(b, off);
    if (g.State != gs_Playing || (g.GameType != kShortGame && g.GameType != kLongGame)) return false;
    if (g.StockCount < 0 || g.StockCount > kStockSize || g.DealsLeft < 0 || g.DealsLeft > kMaxDeals) return false;
    // The score only ever rises from zero.
    if (!CountReadable(g.BoardsCleared) || !Within(g.Score, 0, kMostScore)) return false;
    std::array<bool, cards::kDeckSize + 1> seen{};
    // Claims a card id, failing if it is no card or was claimed before. The id test must come
    // first, because the number is straight from the record and would otherwise index seen out of
    // range. Board, live stock and discard all go through here, so no card can turn up twice;
    // cards buried in the discard pile are not stored and so are not missed.
    auto take = [&](int id) {
        if (!cards::IsCardId(id) || seen[Z(id)]) return false;
        seen[Z(id)] = true;
        return true;
    };
    const auto rank = [](int id) { return cards::DecodeCard(id, cards::Ace::Low).rank; };
    int onBoard = 0;
    int peaksGone = 0;
    bool playable = false;
    for (int r = 0; r < kRows; ++r) {
        for (int p = 0; p < kPositions; ++p) {
            // A place without a card (the twelve unused ones among them)
            // means nothing but its Present byte.
            const TBoardCell& c = g.cell({r, p});
            if (c.Present > 1) return false;
            if (!c.Present) {
                if (r == 0 && UsedPlace({r, p})) ++peaksGone;
                continue;
            }
            if (!UsedPlace({r, p}) || (c.Face != kFaceUp && c.Face != kFaceDown) || !take(c.Card)) return false;
            ++onBoard;
            // The discard has not been validated yet at this point, so its id is tested before its
            // rank is decoded. The card on the board was already passed by take. The adjacency
            // test must match CanPlayOnDiscard, or a game with a move left could be refused as
            // over.
            if (c.Face == kFaceUp && cards::IsCardId(g.Discard.Card) &&
                cards::RanksAdjacent(rank(c.Card), rank(g.Discard.Card), true))
                playable = true;
        }
    }
    // Only a card played from this board clears a peak or lengthens the
    // streak; a new board starts both again. The third peak clears the
    // board, and its free deal follows at once.
    if (g.PeaksCleared != peaksGone || peaksGone == kPeaks || !Within(g.Streak, 0, kBoardCards - onBoard))
        return false;
    for (int k = 1; k <= g.StockCount; ++k)
        if (!take(g.stock(k))) return false;
    if (g.Discard.Present != 1 || !take(g.Discard.Card)) return false;
    // With the stock and the deals used up and nothing to play the game is
    // over, and it ends at once.
    if (g.StockCount == 0 && g.DealsLeft == 0 && !playable) return false;
    // Both values at -1 mean there is no active card, which is valid. Any other pair must name a
    // face-up card, and UsedPlace is asked first so that cell is reached only with a place on the
    // board.
    if (g.ActiveRow == -1 && g.ActivePosition == -1) return true;
    const Place a = g.active();
    return UsedPlace(a) && a.row < kRows && g.cell(a).Present && g.cell(a).Face == kFaceUp;
}

// The statistics start at byte 28, one record per game type, each with six 4-byte numbers. The
// field list here and the one in read must keep the same order, or scores and counts would change
// places on loading.
RecordBuffer TriPeaksOptions::write() const {
    RecordBuffer b(kSize);
    b.setInteger(0, BackCard);
    WriteRecordShellFields(b, kShellFields, *this);
    for (std::size_t t = 0; t < Statistics.size(); ++t) {
        const TTriPeaksStatistics& s = Statistics[t];
        const std::size_t at = 28 + t * TTriPeaksStatistics::kSize;
        const std::int32_t fields[] = {s.LastScore, s.LastBoards, s.HighScore, s.MostBoards, s.TotalBoards, s.GamesPlayed};
        for (std::size_t i = 0; i < 6; ++i) b.setInteger(at + 4 * i, fields[i]);
    }
    return b;
}

std::optional<TriPeaksOptions> TriPeaksOptions::read(const RecordBuffer& b) {
    // The size must match exactly; a longer record is refused as well as a shorter one. One bad
    // back card or one inconsistent set of statistics rejects the whole record, and the caller
    // gets nullopt rather than partly filled options.
    if (b.size() != kSize) return std::nullopt;
    TriPeaksOptions o;
    o.BackCard = b.getInteger(0);
    if (o.BackCard < cards::kFirstRow5Picture || o.BackCard > cards::kLastRow5Picture) return std::nullopt;
    ReadRecordShellFields(b, kShellFields, o);
    for (std::size_t t = 0; t < o.Statistics.size(); ++t) {
        TTriPeaksStatistics& s = o.Statistics[t];
        const std::size_t at = 28 + t * TTriPeaksStatistics::kSize;
        std::int32_t* fields[] = {&s.LastScore, &s.LastBoards, &s.HighScore, &s.MostBoards, &s.TotalBoards, &s.GamesPlayed};
        for (std::size_t i = 0; i < 6; ++i) *fields[i] = b.getInteger(at + 4 * i);
        if (!s.consistent()) return std::nullopt;
    }
    return o;
}

bool TTriPeaksStatistics::consistent() const {
    // Scores never fall below zero; neither do the counts.
    if (!CountsReadable(LastBoards, MostBoards, TotalBoards, GamesPlayed)) return false;
    if (!Within(LastScore, 0, HighScore) || !Within(HighScore, 0, kMostScore)) return false;
    // With no games played there is nothing the other numbers could have come from, so they must
    // all be zero.
    if (GamesPlayed == 0)
        return LastScore == 0 && LastBoards == 0 && HighScore == 0 && MostBoards == 0 && TotalBoards == 0;
    return LastBoards <= MostBoards && MostBoards <= TotalBoards &&
           TotalReadable(TotalBoards, GamesPlayed, 0, MostBoards);
}

void TTriPeaksStatistics::Record(std::int32_t score, std::int32_t boards) {
    // At the limit the whole result is dropped, last score included. Adding boards without
    // counting their game would let the totals drift away from GamesPlayed, which consistent
    // compares.
    if (GamesPlayed >= kMostCount) return;
    LastScore = score;
    LastBoards = boards;
    AddCount(GamesPlayed);
    AddCount(TotalBoards, boards);
    MostBoards = std::max(MostBoards, boards);
    HighScore = std::max(HighScore, score);
}

// ---- the deck and the deal ---------------------------------------------------

void TriPeaksGame::InitBoard() {
    // Empties the table, removes the cursor and sets up Deck, which ShuffleDeck later reorders in
    // place. Score, deals and game type are left alone; BeginGame sets those.
    for (TBoardCell& c : game.Board) c = {};
    game.Discard = {};
    game.StockCount = 0;
    game.ActiveRow = game.ActivePosition = -1;
    cards::InitDeck(std::span(Deck));
}

void TriPeaksGame::ShuffleDeck(Random& rng) {
    cards::ShuffleDeck(std::span(Deck), cards::ShuffleRuleFor("threecrests"), rng);
}

// Lays out Deck from front to back: entries 0 to 27 go to the board in row order, with only the
// bottom row face up, 28 to 50 become stock 1 to 23, and the last card becomes the discard. The
// discard has to be in place before SetActiveCell, which compares the active card with it to
// decide on the pop sound. Score, streak and deals are the caller's to set.
void TriPeaksGame::DealBoard() {
    game.PeaksCleared = 0;
    for (TBoardCell& c : game.Board) c = {};
    int k = 0;
    ForEachPlace([&](Place p) { game.cell(p) = {1, p.row == kRows - 1 ? kFaceUp : kFaceDown, Deck[Z(k++)]}; });
    for (int i = 1; i <= kStockSize; ++i) game.stock(i) = Deck[Z(kBoardCards + i - 1)];
    game.StockCount = kStockSize;
    game.Discard = {1, kFaceUp, Deck[cards::kDeckSize - 1]};
    table_.RedrawBoard();
    table_.ShowCounters();
    SetActiveCell({kRows - 1, 0});
    SpeakActiveCard(true);
    Changed = true;
}

// Both game types start with kMaxDeals; they differ only in NewDeal, where a long game can earn a
// deal back. State is not changed here.
void TriPeaksGame::BeginGame(std::uint8_t gameType, Random& rng) {
    game.GameType = gameType;
    game.Streak = 0;
    game.Score = 0;
    game.BoardsCleared = 0;
    game.DealsLeft = kMaxDeals;
    // A position of another game is no step back.
    Snapshot.reset();
    table_.ShowCounters();
    ShuffleDeck(rng);
    DealBoard();
}

void TriPeaksGame::AnnounceStart() {
    voice_.SoundAndWait(snd_GameStart);
    voice_.Say("Start " + RankName(game.Discard.Card));
}

// ---- the rules ---------------------------------------------------------------

bool TriPeaksGame::FaceUp(Place p) const {
    return UsedPlace(p) && p.row < kRows && game.cell(p).Present && game.cell(p).Face == kFaceUp;
}

// FaceUp comes first because it also rejects places off the board, so the cell lookup after it is
// in range.
bool TriPeaksGame::CanPlayOnDiscard(Place p) const {
    if (!FaceUp(p) || !game.Discard.Present) return false;
    return cards::RanksAdjacent(Rank(game.cell(p).Card), Rank(game.Discard.Card), true);
}

// Looks at the board and the discard only; a stock card that could still be turned up does not
// count as a move. GameIsOver therefore asks about the stock and the deals separately.
bool TriPeaksGame::NoMovesLeft() const {
    bool none = true;
    ForEachPlace([&](Place p) {
        if (CanPlayOnDiscard(p)) none = false;
    });
    return none;
}

bool TriPeaksGame::GameIsOver() const { return game.StockCount == 0 && game.DealsLeft == 0 && NoMovesLeft(); }

int TriPeaksGame::CardsOnBoard() const {
    int n = 0;
    ForEachPlace([&](Place p) { n += game.cell(p).Present ? 1 : 0; });
    return n;
}

// ---- the cursor ----------------------------------------------------------------

void TriPeaksGame::SetActiveCell(Place p) {
    // Stores the cursor without testing the place, then sounds a pop if the card there can be
    // played, so any change to the discard must be made before the cursor moves.
    game.ActiveRow = p.row;
    game.ActivePosition = p.col;
    table_.RedrawBoard();
    if (CanPlayOnDiscard(p)) voice_.Sound(snd_Pop);
}

void TriPeaksGame::ClearActiveCell() {
    game.ActiveRow = game.ActivePosition = -1;
    table_.RedrawBoard();
}

void TriPeaksGame::SpeakActiveCard(bool wait) {
    if (!FaceUp(game.active())) return;
    const std::string t = RankName(game.cell(game.active()).Card);
    wait ? voice_.SayAndWait(t) : voice_.Say(t);
}

void TriPeaksGame::MoveActive(int step) {
    if (!Playing()) return;
    bool any = false;
    ForEachPlace([&](Place p) { any = any || FaceUp(p); });
    if (!any) return;
    // Without an active card the search starts just outside the board, so the first step right
    // lands on position 0 and the first step left on the last position.
    int pos = game.ActivePosition >= 0 ? game.ActivePosition : (step > 0 ? -1 : kPositions);
    // One step more than there are positions is allowed, so the search can come full circle. If
    // only one card is exposed, ten steps lead back to it and it is spoken again. Each position is
    // searched from the top row down and the first face-up card is taken.
    for (int tried = 0; tried <= kPositions; ++tried) {
        pos += step;
        if (pos < 0 || pos >= kPositions) {
            // Waits for the edge sound to end, so that the card spoken next does not cut it off.
            voice_.SoundOrSayAndWait(snd_EdgeOfBoard, "Edge of board.");
            pos = pos < 0 ? kPositions - 1 : 0;
        }
        for (int r = 0; r < kRows; ++r) {
            if (FaceUp({r, pos})) {
                SetActiveCell({r, pos});
                SpeakActiveCard(false);
                return;
            }
        }
    }
}

void TriPeaksGame::MoveActiveLeft() { MoveActive(-1); }
void TriPeaksGame::MoveActiveRight() { MoveActive(1); }

// Measures distance by position alone, whatever the row. The comparison is strict, so on a tie the
// first place in row order wins: from position 4, a card in row 1 at position 3 is preferred to
// one in row 2 at position 5. With no exposed card the cursor is removed.
void TriPeaksGame::FindNearestExposed(int position) {
    Place best{-1, -1};
    int distance = kPositions + 1;
    ForEachPlace([&](Place p) {
        if (FaceUp(p) && std::abs(p.col - position) < distance) {
            distance = std::abs(p.col - position);
            best = p;
        }
    });
    if (best.row < 0) {
        ClearActiveCell();
        return;
    }
    SetActiveCell(best);
    SpeakActiveCard(false);
}

// ---- play ------------------------------------------------------------------------

void TriPeaksGame::PlayCard() {
    if (!Playing()) return;
    const Place a = game.active();
    if (!FaceUp(a)) return;
    if (!CanPlayOnDiscard(a)) {
        voice_.Say("Card value must be one above or one below the starter card.");
        return;
    }
    // Copied before anything changes, so undo also brings back the score, the streak and the
    // cursor on the played card. Refused moves return earlier and leave the previous step
    // available.
    Snapshot = game;
    Changed = true;
    ClearActiveCell();
    game.Discard = {1, kFaceUp, game.cell(a).Card};
    voice_.Sound(snd_CardMove);
    game.Streak += 1;
    table_.Tone(StreakTone(game.Streak));
    // Each further card in a streak earns 200 more: the first gives 100, the second 300, the third
    // 500. The streak must already include this card.
    AddCount(game.Score, 200 * game.Streak - 100, kMostScore);
    table_.ShowCounters();
    // The place must be empty before RevealCards runs, since that looks at Present to find cards
    // no longer covered.
    game.cell(a).Present = 0;
    table_.RedrawBoard();
    if (a.row == 0) {
        game.PeaksCleared += 1;
        // Counting peaks is enough to know the board is empty. The peak at position 3, for
        // example, rests on positions 3 to 4, 3 to 5 and 3 to 6 of the rows below, and together
        // with the peaks at 0 and 6 this takes in all 28 places. Returning here skips the search
        // for a next card, as there is none.
        if (game.PeaksCleared >= kPeaks) {
            // The board is clear: the free deal follows.
            table_.StartBoardCompletedTimer();
            return;
        }
        AwardBonus();
    } else {
        RevealCards();
    }
    // Runs after the reveal so that newly turned cards are candidates too, starting from the
    // position just played.
    FindNearestExposed(a.col);
    HintDeal();
    if (GameIsOver()) table_.StartGameOverTimer();
}

// With deals left, an empty stock and nothing to play: a hint to deal.
void TriPeaksGame::HintDeal() {
    if (game.DealsLeft > 0 && game.StockCount == 0 && NoMovesLeft()) voice_.SoundAndWait(snd_NewDeal);
}

void TriPeaksGame::RevealCards() {
    // Turning a card face up leaves Present unchanged, so one pass is enough and its order does
    // not matter. The bottom row is left out because it is dealt face up.
    ForEachPlace([&](Place p) {
        TBoardCell& c = game.cell(p);
        if (p.row < kRows - 1 && c.Present && c.Face == kFaceDown &&
            cards::Uncovered(p, kRows - 1, [this](Place q) { return UsedPlace(q) && game.cell(q).Present; }))
            c.Face = kFaceUp;
    });
    table_.RedrawBoard();
}

void TriPeaksGame::AwardBonus() {
    int points = 0;
    // Pays according to PeaksCleared, which must already include the new peak: 500, 1000, then
    // 5000. PlayCard returns before calling this for the third peak, so that case is reached from
    // BoardCompleted. It has its own sound, which is why the ordinary bonus sound is limited to
    // less than 5000 points.
    switch (game.PeaksCleared) {
    case 1: points = 500; break;
    case 2: points = 1000; break;
    case 3:
        points = 5000;
        voice_.SoundAndWait(snd_BoardComplete);
        // Spoken to its end: the new board's first words would cut it off.
        voice_.SayAndWait("You have cleared the board! You have earned a FREE deal!");
        break;
    default: return;
    }
    table_.ShowBonus(points);
    AddCount(game.Score, points, kMostScore);
    if (points < 5000) voice_.Sound(snd_Bonus);
    table_.ShowCounters();
}

void TriPeaksGame::TurnStockCard() {
    if (!Playing()) return;
    if (game.StockCount == 0) {
        voice_.Say(PlayingPrompt());
    } else {
        Snapshot = game;
        // The stock is numbered from 1 and its top card is at StockCount, so the card must be read
        // before the count goes down. Of 23 cards, number 23 is turned first.
        game.Discard = {1, kFaceUp, game.stock(game.StockCount)};
        table_.RedrawBoard();
        voice_.Say("Start " + RankName(game.Discard.Card));
        game.StockCount -= 1;
        game.Streak = 0;
        table_.ShowCounters();
        Changed = true;
        voice_.Sound(snd_CardMove);
        if (game.StockCount == 0) {
            table_.RedrawBoard();
            HintDeal();
        }
    }
    if (GameIsOver()) table_.StartGameOverTimer();
}

// A paid deal always takes one from DealsLeft, so the caller must make sure there is one;
// PlayerDeal does. A free deal costs nothing, and in a long game it adds one as long as DealsLeft
// is below kMaxDeals. Score and boards cleared carry over to the new board.
void TriPeaksGame::NewDeal(bool free, Random& rng) {
    game.Streak = 0;
    if (!free)
        game.DealsLeft -= 1;
    else if (game.GameType == kLongGame && game.DealsLeft < kMaxDeals)
        game.DealsLeft += 1;
    // A position of another board is no step back.
    Snapshot.reset();
    table_.ShowCounters();
    ShuffleDeck(rng);
    DealBoard();
    // Spoken after DealBoard because it names the new discard, and worded by the number of deals
    // still left after this one.
    voice_.Say((game.DealsLeft <= 0 ? "Last deal. Start " : "New deal. Start ") + RankName(game.Discard.Card));
}

void TriPeaksGame::PlayerDeal(Random& rng) {
    if (!Playing()) return;
    if (game.DealsLeft <= 0) {
        voice_.Say("You have no deals left - sorry!");
        return;
    }
    if (game.StockCount > 0) {
        voice_.Say("You cannot re-deal until the stock pile is empty.");
        return;
    }
    NewDeal(false, rng);
}

// AwardBonus relies on PeaksCleared still being 3, so it must run before NewDeal, whose DealBoard
// sets it back to zero.
void TriPeaksGame::BoardCompleted(Random& rng) {
    AwardBonus();
    AddCount(game.BoardsCleared);
    table_.ShowCounters();
    NewDeal(true, rng);
    if (GameIsOver()) table_.StartGameOverTimer();
}

void TriPeaksGame::UndoLastMove() {
    if (!Playing()) return;
    if (!Snapshot) {
        voice_.Say("You can only undo your last move.");
        return;
    }
    // Restores the whole record at once, then drops the copy, so a second undo in a row is refused
    // until another move is made.
    game = *Snapshot;
    Snapshot.reset();
    Changed = true;
    table_.RedrawBoard();
    table_.ShowCounters();
    voice_.SayAndWait("Back");
    SpeakActiveCard(false);
}

// ---- the end ---------------------------------------------------------------

void TriPeaksGame::RecordGameResult() {
    // Adds the result to the statistics on every call, so it must be called once per finished
    // game.
    Options.StatisticsOf(game.GameType).Record(game.Score, game.BoardsCleared);
    table_.SaveStatistics();
}

std::string StatisticsText(int gameType, const TTriPeaksStatistics& s) {
    const bool longGame = gameType == kLongGame;
    return std::string("Here are your statistics for the ") + (longGame ? "Long" : "Short") + " game. High score " +
           Str(s.HighScore) + ". Most boards cleared in a game " + Str(s.MostBoards) + ". Total boards cleared " +
           Str(s.TotalBoards) + ". Total " + (longGame ? "long" : "short") + " games played " + Str(s.GamesPlayed) +
           ".";
}

std::string StatisticsResetText(int gameType) {
    return gameType == kLongGame ? "Your Long statistics have been reset." : "Your Short statistics have been reset.";
}

// ---- reports ---------------------------------------------------------------------

std::string TriPeaksGame::PlayingPrompt() const {
    const bool stuck = NoMovesLeft();
    // The order matters: dealing is suggested only with an empty stock, no move and a deal left,
    // turning a card only when no move exists. In all other cases the space bar is suggested.
    if (game.StockCount == 0 && stuck && game.DealsLeft > 0) return "Hit the D key to deal more cards.";
    if (game.StockCount > 0 && stuck) return "Hit shift down arrow to turn up a new starter card.";
    return "Hit space bar to remove a card.";
}

void TriPeaksGame::SpeakCardsRevealed() {
    if (!Playing()) return;
    const Place a = game.active();
    if (!FaceUp(a)) return;
    if (a.row == 0) {
        voice_.Say(voice_.Pick("Removing this card will complete a peak.", "Peak card."));
        return;
    }
    // An unused place counts as gone, which also keeps cell from being asked for a neighbour
    // beyond the edge.
    auto gone = [this](Place p) { return !UsedPlace(p) || !game.cell(p).Present; };
    const auto above = cards::CoveredPlaces(a);  // up-left, up-right
    int n = 0;
    // A card above is freed only if the other card covering it has gone. For row 3, position 4,
    // the card up-left is also covered by position 3 and the one up-right by position 5; with 3
    // gone and 5 still there, the answer is one card.
    if (UsedPlace(above[0]) && gone({a.row, a.col - 1})) ++n;
    if (UsedPlace(above[1]) && gone({a.row, a.col + 1})) ++n;
    switch (n) {
    case 0: voice_.Say(voice_.Pick("No cards will be revealed.", "No cards.")); break;
    case 1: voice_.Say(voice_.Pick("1 card will be revealed.", "1 card.")); break;
    default: voice_.Say(voice_.Pick("2 cards will be revealed.", "2 cards.")); break;
    }
}

void TriPeaksGame::SpeakCardPosition() {
    if (!Playing() || !FaceUp(game.active())) return;
    voice_.Say(RankName(game.cell(game.active()).Card) + ". Row " + Str(game.ActiveRow + 1) + ". Position " +
               Str(game.ActivePosition + 1));
}

void TriPeaksGame::SpeakTopDiscard() {
    if (!Playing() || !game.Discard.Present) return;
    voice_.Say("Top discard is " + RankName(game.Discard.Card));
}

void TriPeaksGame::SpeakGameType() {
    if (!Playing()) return;
    const bool longGame = game.GameType == kLongGame;
    const std::string n = Str(CardsOnBoard());
    voice_.Say(voice_.Pick(std::string("You are playing a ") + (longGame ? "long" : "short") + " game. There are " +
                               n + " cards left to remove.",
                           std::string(longGame ? "Long" : "Short") + " game. " + n + " cards left."));
}

void TriPeaksGame::SpeakStockCount() {
    if (!Playing()) return;
    voice_.Say(game.StockCount == 1 ? "1 card left in the stock pile."
                                    : Str(game.StockCount) + " cards left in the stock pile.");
}

void TriPeaksGame::SpeakScore() {
    // Unlike the other reports this one also answers after the game has ended, then without the
    // deals; in any other state it stays silent.
    if (game.State == gs_Playing)
        voice_.Say("Score " + Str(game.Score) + ". Boards cleared " + Str(game.BoardsCleared) + ". Deals left " +
                   Str(game.DealsLeft));
    else if (game.State == gs_GameOver)
        voice_.Say("Final score " + Str(game.Score) + ". Boards cleared " + Str(game.BoardsCleared));
}

// ---- the saved game ----------------------------------------------------------

SavedGameFormat TriPeaksSavedGame() {
    SavedGameFormat f;  // the card games' layout and wordings
    f.file = "JIR.gam";
    f.tag = "JIR001";
    f.gameOffset = kGameOffset;
    f.size = kSavedGameSize;
    f.check = SavedGameRecordValid;
    return f;
}

bool SavedGameRecordValid(const RecordBuffer& b) {
    // Requires the exact file size before CheckSaved reads the game at its offset. The tag is not
    // looked at here.
    return b.size() == kSavedGameSize && TTriPeaksGame::CheckSaved(b, kGameOffset);
}

// ---- key help --------------------------------------------------------------

std::string KeyHelpText(int vk) {
    // Keys known to the shell take precedence, so a case below has no effect if the shell already
    // has a text for that key. Letters can be written as 'A' because Windows key codes for letters
    // equal their capital characters. An unknown key gives an empty string.
    if (const auto shell = ShellKeyHelpText(vk); !shell.empty()) return std::string(shell);
    switch (vk) {
    case VK_BACK: return "Hit backspace during a game, to undo your last move.";
    case VK_SPACE: return "Hit space bar during a game, remove the active card to the discard pile.";
    case VK_LEFT:
        return "Hit the left arrow to move left through the exposed cards on the board. You will hear a squeak as the "
               "active card wraps back to the extreme right.";
    case VK_UP: return "Hit the up arrow, to hear how many cards will be revealed if the active card is removed.";
    case VK_RIGHT:
        return "Hit the right arrow to move right through the exposed cards on the board. You will hear a squeak as "
               "the active card wraps back to the extreme left.";
    case VK_DOWN:
        return "Hit the down arrow to hear the top card of the discard pile. Hit Shift down arrow to deal another card "
               "to the top of the discard pile.";
    case 'A': return "Hit the A. key during a game, to hear the attributes of the active card.";
    case 'D':
        return "Hit the D key during a game, to deal a new board, when the stock pile is empty, and you have run out of "
               "moves.";
    case 'E': return "Hit the E key during a game, to end that game immediately.";
    case 'M': return "Hit the M key, to toggle the game window between normalized and maximized.";
    case 'N': return "Hit the N key, to start a new game.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key when not playing a game, to resume a previously saved game.";
    case 'S': return "Hit the S key during a game, to save the current game to your hard drive.";
    case VK_F1: return "Hit F 1 to display the KV Try Peaks Solitaire reference manual.";
    case VK_F2: return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do next.";
    case VK_F3: return "Hit F 3 during a game, to hear how many cards will be revealed if the active card is removed.";
    case VK_F4:
        return "Hit F 4 during a game, to hear the game type, and how many cards are left to remove. Hit Shift F 4 "
               "during a game to hear how many cards are left in the stock pile.";
    case VK_F5:
        return "Hit F 5 during a game to hear your score so far, boards cleared, and deals left. Hit F 5 after a game "
               "is over to hear your final score, and boards cleared.";
    case VK_F7: return "Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics to zero. ";
    case VK_F12:
        return "Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to toggle the Verbose "
               "option on and off.";
    default: return {};
    }
}

}  // namespace korvane::threecrests
