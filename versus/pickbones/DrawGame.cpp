/*
 * Plays and scores hands of dominoes laid in a single chain, and converts the game and its options
 * to and from their file records. The first domino goes to the middle position, and each later one
 * moves the left or right index outward and replaces the pip value open at that end. Whether a
 * domino fits, which one the computer plays and how a record is checked all rest on those two
 * indexes and two end values. RecordValid has to accept a block before read fills a game from it,
 * since read itself checks nothing. The text functions at the end word the ends, the question of
 * which end to use and the statistics.
 */
#include "DrawGame.h"

namespace korvane::pickbones {

using dominoes::TArmSlot;
using dominoes::THand;
using dominoes::kHorizontal;
using dominoes::kVertical;

DrawGame::DrawGame() {
    MakeDominoSet();
    // The chain snakes through five rows from the middle one; positions
    // 1..3 and 53..55 are held but not drawn.
    auto horizontal = [this](int p, int left, int top) {
        Slots[static_cast<std::size_t>(p - 1)] = TArmSlot{kHorizontal, left, top, left + 80, top + 40};
    };
    auto vertical = [this](int p, int left, int top) {
        Slots[static_cast<std::size_t>(p - 1)] = TArmSlot{kVertical, left, top, left + 40, top + 80};
    };
    // The first and last rows and the middle one run left to right, the two between them right to
    // left, joined by upright slots at the edges. Slot 12 ends at x 736, slot 13 hangs below it
    // from 696 to 736, and slot 14 starts the next row beneath that. OpenHalfFirst depends on
    // these directions and must change with them.
    for (int i = 4; i <= 12; ++i) horizontal(i, 16 + 80 * (i - 4), 33);
    vertical(13, 696, 73);
    for (int i = 14; i <= 22; ++i) horizontal(i, 656 - 80 * (i - 14), 153);
    vertical(23, 16, 193);
    for (int i = 24; i <= 32; ++i) horizontal(i, 16 + 80 * (i - 24), 273);
    vertical(33, 696, 313);
    for (int i = 34; i <= 42; ++i) horizontal(i, 656 - 80 * (i - 34), 393);
    vertical(43, 16, 433);
    for (int i = 44; i <= 52; ++i) horizontal(i, 16 + 80 * (i - 44), 513);
}

// The empty chain is tested first because the end values may still be those of the last hand.
bool DrawGame::IsPlayable(const TDomino& d) const {
    return ChainEmpty() || d.has(LeftEnd) || d.has(RightEnd);
}

// Tells whether there is a choice of end to make. With ends 3 and 5 the domino 3-5 fits both; with
// 3 at both ends the choice would make no difference, so the answer is no.
bool DrawGame::FitsBothEnds(const TDomino& d) const {
    return LeftEnd != RightEnd && d.has(LeftEnd) && d.has(RightEnd);
}

void DrawGame::PlaceFirst(const TDomino& d) {
    LeftIndex = RightIndex = kFirstPosition;
    at(kFirstPosition) = d;
    LeftEnd = d.First;
    RightEnd = d.Second;
}

// Tells whether the half facing away from the chain is the left or upper one in slot p, and so is
// stored as First. Leftward play runs left along the middle row, up, right through 14 to 22, then
// up and left again, which makes 14 to 22 the exception. Rightward play runs right and down except
// in 34 to 42, where it runs left.
bool DrawGame::OpenHalfFirst(int p) {
    return p < kFirstPosition ? p <= 13 || p >= 23 : p >= 34 && p <= 42;
}

// The domino must hold LeftEnd; this is not checked here. With 4 open, 2-4 makes 2 the new end and
// is stored as 2-4 at position 27, but as 4-2 at position 22, where the row runs the other way. A
// double leaves the end value as it was.
void DrawGame::PlaceOnLeft(const TDomino& d) {
    const int matched = LeftEnd;
    LeftEnd = d.First == LeftEnd ? d.Second : d.First;
    LeftIndex -= 1;
    at(LeftIndex) = OpenHalfFirst(LeftIndex) ? TDomino{LeftEnd, matched} : TDomino{matched, LeftEnd};
}

void DrawGame::PlaceOnRight(const TDomino& d) {
    // Kept before RightEnd is overwritten, because the stored domino needs both the old value and
    // the new one.
    const int matched = RightEnd;
    RightEnd = d.First == RightEnd ? d.Second : d.First;
    RightIndex += 1;
    at(RightIndex) = OpenHalfFirst(RightIndex) ? TDomino{RightEnd, matched} : TDomino{matched, RightEnd};
}

// Returns a place in the computer's hand counted from 1, or 0 when there is no candidate. With
// ends 2 and 5, playing 2-6 would leave 6 and 5; if the hand also holds 5-6, that one is played
// first. It fits the 5 and leaves 2 and 6, so 2-6 can then go on either end.
int DrawGame::ChooseComputerDomino() const {
    const std::vector<int> candidates = CandidatesByWeight(ComputerHand);
    if (candidates.empty()) return 0;
    for (int x : candidates) {
        // The ends the chain would have after X.
        const TDomino& d = ComputerHand.at(x);
        int e1, e2;
        if (d.First == LeftEnd) {
            e1 = d.Second, e2 = RightEnd;
        } else if (d.Second == LeftEnd) {
            e1 = d.First, e2 = RightEnd;
        } else if (d.First == RightEnd) {
            e1 = LeftEnd, e2 = d.Second;
        } else {
            // Reached when the domino fits through its Second and the right end alone, so First
            // becomes the new end.
            e1 = LeftEnd, e2 = d.First;
        }
        // Another domino that would then hold both ends is played first.
        for (int y = 1; y <= ComputerHand.Count; ++y)
            if (y != x && ComputerHand.at(y).has(e1) && ComputerHand.at(y).has(e2)) return y;
    }
    return candidates.front();
}

// A hand that is not empty can be worth 0, when all it holds is the double blank; the scoring
// texts have a wording for that.
int DrawGame::HandValue(const THand& h) {
    int v = 0;
    for (int i = 1; i <= h.Count; ++i) v += h.at(i).pips();
    return v;
}

// Whoever goes out scores the pips left in the other hand; in a blocked hand the lower value wins
// the difference. With 12 against the computer's 7 the computer scores 5. If nobody is out and the
// hand is not blocked, the result has neither points nor text.
HandResult DrawGame::ScoreEndOfHand() const {
    const int c = HandValue(ComputerHand);
    const int p = HandValue(PlayerHand);
    auto pointWord = [](int n) { return std::string(n == 1 ? " point" : " points"); };
    auto wins = [&](const std::string& who, int loser, int d) {
        return pointWord(loser) + ". " + who + " win the hand and score " +
               (d == 1 ? std::string("1 point.") : std::to_string(d) + " points.");
    };
    HandResult r;
    if (ComputerHand.Count == 0) {
        r.computerPoints = p;
        r.text = p == 0   ? "I went out, but all you have left is a double blank, so I score nothing!"
                 : p == 1 ? "I went out and score 1 point."
                          : "I went out and score " + std::to_string(p) + " points.";
    } else if (PlayerHand.Count == 0) {
        r.playerPoints = c;
        r.text = c == 0   ? "You went out, but all I have left is a double blank, so you score nothing!"
                 : c == 1 ? "You went out and score 1 point."
                          : "You went out and score " + std::to_string(c) + " points.";
    } else if (HandBlocked()) {
        if (p == c) {
            r.text = "The hand is blocked. Both my hand and your hand are each valued at " + std::to_string(p) +
                     pointWord(p) + ". Neither of us scores anything.";
        } else if (p > c) {
            r.computerPoints = p - c;
            r.text = "The hand is blocked. My hand is valued at " + std::to_string(c) + pointWord(c) +
                     ", and yours at " + std::to_string(p) + wins("I", p, p - c);
        } else {
            r.playerPoints = c - p;
            r.text = "The hand is blocked. Your hand is valued at " + std::to_string(p) + pointWord(p) +
                     ", and mine at " + std::to_string(c) + wins("You", c, c - p);
        }
    }
    return r;
}

// ---- the saved game ------------------------------------------------------

namespace {
// Offsets inside the game block, each part starting where the one before ends: four integers lead
// from 468 to 484, 55 dominoes of 8 bytes to 924, 55 slots of 20 bytes to 2024, and the tail fills
// the rest up to 2264.
constexpr std::size_t kIndexes = 468;
constexpr std::size_t kChain = 484;
constexpr std::size_t kSlots = 924;
constexpr std::size_t kTail = 2024;
constexpr std::size_t kBlockSize = 2264;
}  // namespace

void DrawGame::write(RecordBuffer& b, std::uint8_t state) const {
    const std::size_t at = kGameOffset;
    WriteHead(b, at, state);
    b.setInteger(at + kIndexes, LeftIndex);
    b.setInteger(at + kIndexes + 4, RightIndex);
    b.setInteger(at + kIndexes + 8, LeftEnd);
    b.setInteger(at + kIndexes + 12, RightEnd);
    for (std::size_t i = 0; i < kChainSize; ++i) {
        Chain[i].write(b, at + kChain + i * TDomino::kSize);
        // The slots are written to fill their place in the record, although read leaves them
        // alone.
        Slots[i].write(b, at + kSlots + i * TArmSlot::kSize);
    }
    WriteTail(b, at + kTail);
}

std::uint8_t DrawGame::read(const RecordBuffer& b) {
    const std::size_t at = kGameOffset;
    const std::uint8_t state = ReadHead(b, at);
    LeftIndex = b.getInteger(at + kIndexes);
    RightIndex = b.getInteger(at + kIndexes + 4);
    LeftEnd = b.getInteger(at + kIndexes + 8);
    RightEnd = b.getInteger(at + kIndexes + 12);
    // The slots are the fixed table.
    for (std::size_t i = 0; i < kChainSize; ++i) Chain[i] = TDomino::read(b, at + kChain + i * TDomino::kSize);
    ReadTail(b, at + kTail);
    return state;
}

namespace {

// The game the block holds, read, fits the state it was saved in.
bool ResumedHandFits(const RecordBuffer& b, std::uint8_t state) {
    DrawGame game;
    game.read(b);
    return game.SavedHandFits(state, kStates);
}

}  // namespace

// The size comes first, because every later check reads at fixed offsets. Then come the parts on
// their own, the dominoes held and the chain, and last a trial read that compares the whole game
// with its state.
bool DrawGame::RecordValid(const RecordBuffer& b) {
    const std::size_t at = kGameOffset;
    if (b.size() != at + kBlockSize) return false;
    const std::uint8_t state = b.getByte(at);
    if (!kStates.Saveable(state) || !HeadValid(b, at) || !TailValid(b, at + kTail, kMostHandPoints) ||
        !ScoresFitState(b, at + kTail, state, kStates, 0))
        return false;
    // Collects the dominoes held outside the chain first and those on the chain later, so that
    // Whole can tell whether the set is complete.
    dominoes::SetTally held;
    if (!HeldValid(b, at, at + kTail, held)) return false;
    const std::int32_t left = b.getInteger(at + kIndexes);
    const std::int32_t right = b.getInteger(at + kIndexes + 4);
    // The ends kept from the last hand until the first play overwrites them.
    if (!dominoes::PipsValid(b, at + kIndexes + 8) || !dominoes::PipsValid(b, at + kIndexes + 12)) return false;
    // Both indexes at 0 stand for an empty chain, so the set must be complete without it. A single
    // 0 falls through and fails the range check below.
    if (left == 0 && right == 0) return held.Whole() && ResumedHandFits(b, state);
    // The first domino lies at the middle; with the whole set held once,
    // neither end can run off the chain. The chain's places outside its
    // two ends are unused.
    if (left < 1 || right > kChainSize || left > kFirstPosition || right < kFirstPosition) return false;
    auto place = [&](std::int32_t p) { return TDomino::read(b, at + kChain + std::size_t(p - 1) * TDomino::kSize); };
    for (std::int32_t p = left; p <= right; ++p)
        if (!held.Add(place(p))) return false;
    // The dominoes join at every joint, out from the first one both ways,
    // and each end is the open half of the domino at it.
    const TDomino first = place(kFirstPosition);
    // The count is the number of dominoes played to the left of the first: with left at 26 they
    // are those at 27 and 26.
    const auto leftEnd = dominoes::LineEnd(
        first.First, kFirstPosition - left, [&](int i) { return place(kFirstPosition - i); },
        [](int i) { return OpenHalfFirst(kFirstPosition - i); });
    const auto rightEnd = dominoes::LineEnd(
        first.Second, right - kFirstPosition, [&](int i) { return place(kFirstPosition + i); },
        [](int i) { return OpenHalfFirst(kFirstPosition + i); });
    return leftEnd == b.getInteger(at + kIndexes + 8) && rightEnd == b.getInteger(at + kIndexes + 12) && held.Whole() &&
           ResumedHandFits(b, state);
}

SavedGameFormat PickbonesSavedGame() {
    return dominoes::DominoSavedGame("QEM.gam", "QEM001", DrawGame::kRecordSize, DrawGame::RecordValid);
}

// ---- texts ---------------------------------------------------------------

std::string OpenEndsText(const DrawGame& g) {
    if (g.LeftEnd == g.RightEnd) return "The open ends are both " + dominoes::EndName(g.LeftEnd) + ".";
    return "The open ends are " + dominoes::EndName(g.LeftEnd) + " and " + dominoes::EndName(g.RightEnd) + ".";
}

std::string EndQuestion(const DrawGame& g, const TDomino& d) {
    return "You can play your " + dominoes::DominoName(d) +
           " at either end of the layout. The open end on the left is a " + dominoes::EndName(g.LeftEnd) +
           ". The open end on the right is a " + dominoes::EndName(g.RightEnd) +
           ". Hit the L key to play your domino on the left end, " +
           "or hit the R key to play your domino on the right end. ";
}

std::string StatisticsText(int played, int won, bool verbose) {
    const std::string figures = dominoes::PlayedAndWonText(played, won);
    return verbose ? "Your game statistics are as follows. " + figures : figures;
}

// ---- QEM.opt -----------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(8, GamesPlayed);
    b.setInteger(12, GamesWon);
    b.setInteger(16, WinningScore);
    return b;
}

// The offsets mirror those in write, and the two must change together. Values are taken as they
// come; Valid reads them this way first and then judges them.
TOptions TOptions::read(const RecordBuffer& b) {
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.GamesPlayed = b.getInteger(8);
    o.GamesWon = b.getInteger(12);
    o.WinningScore = b.getInteger(16);
    return o;
}

bool TOptions::Valid(const RecordBuffer& b) {
    if (b.size() != kSize) return false;
    const TOptions o = read(b);
    return o.SchemeChoice >= 1 && o.SchemeChoice <= 2 && dominoes::PlayedWonReadable(o.GamesPlayed, o.GamesWon) &&
           dominoes::WinningScoreValid(o.WinningScore);
}

}  // namespace korvane::pickbones
