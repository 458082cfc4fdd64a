/*
 * Holds the state and arithmetic of a two-handed dominoes table that do not depend on how the
 * layout is built or scored. The 28 entries of DominoSet stay in place, and NextBoneyardIndex
 * alone parts those already dealt or drawn from those still in the boneyard; hands hold copies. A
 * deal shuffles, resets that index, fills both hands and empties the layout. The save code writes
 * head and tail at fixed offsets, and the static checks work on the raw bytes, so a block can be
 * judged before it is read into a table. The functions at the end only turn the table's numbers
 * into sentences.
 */
#include "Dominoes.h"

#include <algorithm>

#include "platform/Counts.h"

namespace korvane::dominoes {

// ---- records -------------------------------------------------------------

void TDomino::write(RecordBuffer& b, std::size_t at) const {
    b.setInteger(at, First);
    b.setInteger(at + 4, Second);
}

TDomino TDomino::read(const RecordBuffer& b, std::size_t at) { return {b.getInteger(at), b.getInteger(at + 4)}; }

void THand::write(RecordBuffer& b, std::size_t at) const {
    // All 28 places are written whatever the count is, so a hand takes 4 + 28 * 8 = 228 bytes and
    // whatever follows it keeps a fixed offset.
    b.setInteger(at, Count);
    for (std::size_t i = 0; i < Dominoes.size(); ++i) Dominoes[i].write(b, at + 4 + i * TDomino::kSize);
}

THand THand::read(const RecordBuffer& b, std::size_t at) {
    THand h;
    // The count is taken as stored; HeadValid is what holds it to 0..28, on the same bytes.
    h.Count = b.getInteger(at);
    for (std::size_t i = 0; i < h.Dominoes.size(); ++i) h.Dominoes[i] = TDomino::read(b, at + 4 + i * TDomino::kSize);
    return h;
}

void TArmSlot::write(RecordBuffer& b, std::size_t at) const {
    // Bytes 1 to 3 of the slot are skipped, so that the four integers begin at 4 and the slot
    // comes to 20 bytes.
    b.setByte(at, Orientation);
    b.setInteger(at + 4, Left);
    b.setInteger(at + 8, Top);
    b.setInteger(at + 12, Right);
    b.setInteger(at + 16, Bottom);
}

bool PipsValid(const RecordBuffer& b, std::size_t at) {
    const std::int32_t p = b.getInteger(at);
    // -1 passes because a half of kNoDomino is stored that way; SetTally::Add is stricter and
    // takes 0..6 only.
    return p >= -1 && p <= 6;
}

bool PlayedWonReadable(std::int32_t played, std::int32_t won) { return CountsReadable(played, won) && won <= played; }

void CountGameIn(std::int32_t& played, std::int32_t& won, bool wonIt) {
    // A won game also counts as played, which keeps won from overtaking played, as
    // PlayedWonReadable demands.
    AddCount(played);
    if (wonIt) AddCount(won);
}

bool WinningScoreValid(std::int32_t score) { return score == 50 || score == 75 || score == 100; }

std::int32_t NextWinningScore(std::int32_t score) {
    switch (score) {
        case 50: return 75;
        case 75: return 100;
        case 100: return 50;
        default: return score;
    }
}

SavedGameFormat DominoSavedGame(std::string file, std::string tag, std::size_t size, RecordCheck check) {
    SavedGameFormat f;
    f.file = std::move(file);
    f.tag = std::move(tag);
    f.tagCapacity = 10;
    f.probeSize = 11;
    // The block begins at 12, one byte past the 11 that are probed, so its integers fall on
    // multiples of four in the file.
    f.gameOffset = kGameBlockOffset;
    f.size = size;
    f.check = std::move(check);
    f.wording.saved = {"Game saved!", "", "", false};
    f.wording.olderFormat = {"Your saved game is in an older format and cannot be opened. It has been deleted."};
    f.wording.cannotOpen = {"Error. Cannot open your saved game file!"};
    f.wording.notSaved = {"Error. Your game could not be saved!"};
    f.wording.nothingToRezoom = {"There is no game to rezoom.", "", "", false};
    f.wording.oldVersion = {"The saved game is an old version and cannot be rezoomed.", "", "", false};
    f.wording.rezoomError = {"ERROR: Cannot open your saved game file!", "", "", false};
    f.wording.rezoomed = {"Your game has been rezoomed."};
    return f;
}

// ---- names ---------------------------------------------------------------

std::string DominoName(const TDomino& d) {
    // The three tables are indexed by pip count, so their order must stay blank to six.
    static const char* const kDoubles[] = {"Double blank.", "Double one.",  "Double two.", "Double three.",
                                           "Double four.",  "Double five.", "Double six."};
    static const char* const kLow[] = {"Blank ", "One ", "Two ", "Three ", "Four ", "Five ", "Six "};
    static const char* const kHigh[] = {"Blank.", "One.", "Two.", "Three.", "Four.", "Five.", "Six."};
    auto inRange = [](int p) { return p >= 0 && p <= 6; };
    // kNoDomino also lands here, since -1 equals -1, and gives "Unknown double." instead of an
    // index below the table.
    if (d.isDouble()) return inRange(d.First) ? kDoubles[d.First] : "Unknown double.";
    const int low = std::min(d.First, d.Second);
    const int high = std::max(d.First, d.Second);
    // The first part is made a std::string because two character pointers cannot be added. (5, 2)
    // gives "Two " and "Five.", the same name as (2, 5).
    return std::string(inRange(low) ? kLow[low] : "Unknown value. ") + (inRange(high) ? kHigh[high] : "Unknown value.");
}

std::string EndName(int pips) { return pips == 0 ? "Blank" : std::to_string(pips); }

std::string PointsText(int n) { return n == 1 ? "1 point" : std::to_string(n) + " points"; }

// ---- the set and the deal ------------------------------------------------

void DominoTable::MakeDominoSet() {
    std::size_t k = 0;
    // Starting i at j gives each pair once, lower half first: 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28
    // entries, from (0, 0) to (6, 6).
    for (int j = 0; j <= 6; ++j)
        for (int i = j; i <= 6; ++i) DominoSet[k++] = {j, i};
}

void DominoTable::ShuffleDominoes(Random& rng) {
    for (int n = 0; n < 1000; ++n) std::swap(DominoSet[0], DominoSet[static_cast<std::size_t>(rng.below(kSetSize))]);
    // The whole set counts as undrawn from here on, so hands and layout still holding dominoes of
    // the last deal must be emptied as well, as DealHands does.
    NextBoneyardIndex = 1;
}

void DominoTable::DealHands(Random& rng) {
    ShuffleDominoes(rng);
    ComputerHand.Count = 0;
    PlayerHand.Count = 0;
    // The deal alternates: the computer gets entries 1, 3 .. 13 and the player 2, 4 .. 14.
    // NextBoneyardIndex ends at 15, which leaves 14 dominoes to draw.
    for (int n = 0; n < kHandSize; ++n) {
        AppendToHand(ComputerHand, TakeFromBoneyard());
        AppendToHand(PlayerHand, TakeFromBoneyard());
    }
    ClearLayout();
}

bool DominoTable::HandsHaveDouble() const {
    // Looks at seven places of both hands without asking Count, so it fits only a fresh deal.
    for (int i = 1; i <= kHandSize; ++i)
        if (ComputerHand.at(i).isDouble() || PlayerHand.at(i).isDouble()) return true;
    return false;
}

void DominoTable::DealUntilDouble(Random& rng) {
    // There is no limit on the redeals; each one shuffles on from the order before it. The opening
    // relies on the result, as the holder of the highest double starts.
    do DealHands(rng);
    while (!HandsHaveDouble());
    ActiveIndex = 1;
}

int DominoTable::FindHighestDouble(int& position) const {
    // Starting below 0 lets the double blank win when it is the only double dealt.
    int best = -1;
    int who = 0;
    position = 0;
    // Both hands are searched in one pass. With (3, 3) at the computer's position 2 and (5, 5) at
    // the player's position 6, the result is sidePlayer and position 6.
    for (int i = 1; i <= kHandSize; ++i) {
        const TDomino& c = ComputerHand.at(i);
        if (c.isDouble() && c.First > best) {
            best = c.First;
            who = sideComputer;
            position = i;
        }
        const TDomino& p = PlayerHand.at(i);
        if (p.isDouble() && p.First > best) {
            best = p.First;
            who = sidePlayer;
            position = i;
        }
    }
    return who;
}

// The entry itself stays in the set; only the index moves on. Taking entry 28 leaves 29, which
// BoneyardEmpty reads as empty.
TDomino DominoTable::TakeFromBoneyard() { return SetEntry(NextBoneyardIndex++); }

// ---- hands ---------------------------------------------------------------

TDomino DominoTable::RemoveFromHand(THand& hand, int position) {
    // Copied first, because closing the gap overwrites this place.
    const TDomino d = hand.at(position);
    // The place behind the new last domino keeps its old value, so only Count tells which places
    // are in use.
    for (int i = position; i < hand.Count; ++i) hand.at(i) = hand.at(i + 1);
    hand.Count -= 1;
    ActiveIndex = PlayerHand.Count > 0 ? 1 : 0;
    return d;
}

void DominoTable::AppendToHand(THand& hand, const TDomino& d) {
    // The count goes up first because at() counts from 1. There is a place for each of the 28
    // dominoes, so cards of one set cannot overrun a hand.
    hand.Count += 1;
    hand.at(hand.Count) = d;
}

bool DominoTable::HasPlayable(const THand& hand) const {
    for (int i = 1; i <= hand.Count; ++i)
        if (IsPlayable(hand.at(i))) return true;
    return false;
}

bool DominoTable::HandBlocked() const {
    // One undrawn domino is enough to keep the hand going, as a side that cannot play may still
    // draw.
    return BoneyardEmpty() && !HasPlayable(ComputerHand) && !HasPlayable(PlayerHand);
}

TDomino DominoTable::ActiveDomino() const {
    if (ActiveIndex < 1 || ActiveIndex > PlayerHand.Count) return kNoDomino;
    return PlayerHand.at(ActiveIndex);
}

std::vector<int> DominoTable::CandidatesByWeight(const THand& hand) const {
    std::vector<int> c;
    for (int i = 1; i <= hand.Count; ++i)
        if (IsPlayable(hand.at(i))) c.push_back(i);
    // Positions are sorted, not dominoes, so the result can go straight to at(). Playable dominoes
    // of 5, 9 and 5 pips at positions 1 to 3 give 2, 1, 3.
    std::stable_sort(c.begin(), c.end(), [&](int a, int b) { return hand.at(a).pips() > hand.at(b).pips(); });
    return c;
}

// ---- the saved game ------------------------------------------------------

void DominoTable::WriteHead(RecordBuffer& b, std::size_t at, std::uint8_t state) const {
    // The state comes from the caller because the one saved may differ from the one on screen: the
    // frame saves a turn whose hand is over as EndOfHand. The player's hand starts at 12 + 228 =
    // 240 and ends at 468.
    b.setByte(at, state);
    b.setInteger(at + 4, ActiveIndex);
    b.setByte(at + 8, WhoseTurn);
    ComputerHand.write(b, at + 12);
    PlayerHand.write(b, at + 12 + THand::kSize);
}

std::uint8_t DominoTable::ReadHead(const RecordBuffer& b, std::size_t at) {
    ActiveIndex = b.getInteger(at + 4);
    WhoseTurn = b.getByte(at + 8);
    ComputerHand = THand::read(b, at + 12);
    PlayerHand = THand::read(b, at + 12 + THand::kSize);
    // The state is handed back and not applied, since the table keeps none.
    return b.getByte(at);
}

void DominoTable::WriteTail(RecordBuffer& b, std::size_t at) const {
    b.setInteger(at, ComputerScore);
    b.setInteger(at + 4, PlayerScore);
    for (std::size_t i = 0; i < DominoSet.size(); ++i) DominoSet[i].write(b, at + 8 + i * TDomino::kSize);
    // The set fills 8 + 28 * 8 = 232 bytes, so the index follows it directly.
    b.setInteger(at + 232, NextBoneyardIndex);
    b.setInteger(at + 236, GameWinningScore);
}

void DominoTable::ReadTail(const RecordBuffer& b, std::size_t at) {
    ComputerScore = b.getInteger(at);
    PlayerScore = b.getInteger(at + 4);
    for (std::size_t i = 0; i < DominoSet.size(); ++i) DominoSet[i] = TDomino::read(b, at + 8 + i * TDomino::kSize);
    NextBoneyardIndex = b.getInteger(at + 232);
    GameWinningScore = b.getInteger(at + 236);
}

bool SetTally::Add(const TDomino& d) {
    auto real = [](std::int32_t p) { return p >= 0 && p <= 6; };
    if (!real(d.First) || !real(d.Second)) return false;
    // The lower half times 7 plus the higher makes both ways round one key: (2, 5) and (5, 2) are
    // both 19. The largest key is 6 * 7 + 6 = 48, the last of the 49 places.
    bool& seen = seen_[std::size_t(std::min(d.First, d.Second) * 7 + std::max(d.First, d.Second))];
    if (seen) return false;
    seen = true;
    ++count_;
    return true;
}

bool DominoTable::HeadValid(const RecordBuffer& b, std::size_t at) {
    const std::int32_t computer = b.getInteger(at + 12);
    const std::int32_t count = b.getInteger(at + 12 + THand::kSize);
    if (!Within(computer, 0, kSetSize) || !Within(count, 0, kSetSize)) return false;
    const std::int32_t active = b.getInteger(at + 4);
    // The range of the active domino depends on the player's count, which is why the counts are
    // checked before it. An empty hand must have 0.
    if (count == 0 ? active != 0 : (active < 1 || active > count)) return false;
    return b.getByte(at + 8) <= sideComputer;
}

bool DominoTable::TailValid(const RecordBuffer& b, std::size_t at, int mostPast) {
    // Read and checked first, because the score limits are worked out from it: with 100 and a
    // mostPast of 35, scores of 0 to 134 pass.
    const std::int32_t winning = b.getInteger(at + 236);
    if (!WinningScoreValid(winning)) return false;
    if (!Within(b.getInteger(at), 0, winning - 1 + mostPast) || !Within(b.getInteger(at + 4), 0, winning - 1 + mostPast))
        return false;
    if (!Within(b.getInteger(at + 232), 1, kSetSize + 1)) return false;
    SetTally set;
    // Add refuses repeats and foreign dominoes, so 28 successes can only be the complete set.
    for (std::size_t i = 0; i < kSetSize; ++i)
        if (!set.Add(TDomino::read(b, at + 8 + i * TDomino::kSize))) return false;
    return true;
}

bool DominoTable::ScoresFitState(const RecordBuffer& b, std::size_t tail, std::uint8_t state, const StateNumbers& st,
                                 int mostPlay) {
    const std::int32_t winning = b.getInteger(tail + 236);
    const std::int32_t computer = b.getInteger(tail), player = b.getInteger(tail + 4);
    if (state == st.GameEnding) return computer >= winning || player >= winning;
    // Summed in 64 bits so that a large mostPlay cannot overflow. Negative scores are left to
    // TailValid.
    const std::int64_t most = std::int64_t(winning) - 1 + (state == st.EndOfHand ? mostPlay : 0);
    return computer <= most && player <= most;
}

bool DominoTable::HeldValid(const RecordBuffer& b, std::size_t head, std::size_t tail, SetTally& held) {
    // Both loops run as far as the stored numbers say, so unchecked ones could lead outside the
    // block. After a failure `held` keeps what was added up to then.
    for (std::size_t hand : {head + 12, head + 12 + THand::kSize})
        for (std::int32_t i = 0; i < b.getInteger(hand); ++i)
            if (!held.Add(TDomino::read(b, hand + 4 + std::size_t(i) * TDomino::kSize))) return false;
    for (std::int32_t i = b.getInteger(tail + 232); i <= kSetSize; ++i)
        if (!held.Add(TDomino::read(b, tail + 8 + std::size_t(i - 1) * TDomino::kSize))) return false;
    return true;
}

// ---- sentences -----------------------------------------------------------

std::string HandCountsText(const DominoTable& t) {
    auto left = [](int n) { return n == 1 ? std::string("1 domino left. ") : std::to_string(n) + " dominoes left. "; };
    return "You have " + left(t.PlayerHand.Count) + "I have " + left(t.ComputerHand.Count);
}

std::string BoneyardCountText(const DominoTable& t) {
    if (t.BoneyardEmpty()) return "The bone yard is empty.";
    if (t.BoneyardCount() == 1) return "There is 1 domino left in the bone yard.";
    return "There are " + std::to_string(t.BoneyardCount()) + " dominoes left in the bone yard.";
}

std::string ScoresText(const DominoTable& t) {
    return "So far, you have scored " + std::to_string(t.PlayerScore) + (t.PlayerScore == 1 ? " point, " : " points, ") +
           "and I have scored " + std::to_string(t.ComputerScore) + (t.ComputerScore == 1 ? " point. " : " points. ");
}

std::string PlayedAndWonText(int played, int won) {
    if (played == 1) return "You have played 1 game and won " + std::to_string(won) + ".";
    return "You have played " + std::to_string(played) + " games and won " + std::to_string(won) + ".";
}

std::string ComputerDrawText(int n, bool verbose) {
    if (verbose)
        return n == 1 ? "I cannot play. I draw a domino from the bone yard."
                      : "I cannot play. I draw " + std::to_string(n) + " dominoes from the bone yard.";
    return n == 1 ? "I draw one domino." : "I draw " + std::to_string(n) + " dominoes.";
}

std::string NothingPlayableText(bool boneyardEmpty, bool verbose) {
    if (boneyardEmpty) return verbose ? "You cannot play so you must pass." : "You must pass.";
    return verbose ? "You cannot play. You must draw a domino from the bone yard."
                   : "You must draw a domino from the bone yard.";
}

// Asked once a score has reached the winning score. Both may have, so the higher one decides, and
// equal scores count as the player's win.
bool PlayerWonGame(const DominoTable& t) { return t.PlayerScore >= t.ComputerScore; }

std::string GameResultText(const DominoTable& t) {
    if (PlayerWonGame(t))
        return "Congratulations! You have won the game with a score of " + PointsText(t.PlayerScore) + ". " +
               "I scored " + PointsText(t.ComputerScore) + ".";
    return "I have won the game with a score of " + PointsText(t.ComputerScore) + ". " + "You scored " +
           PointsText(t.PlayerScore) + ".";
}

}  // namespace korvane::dominoes
