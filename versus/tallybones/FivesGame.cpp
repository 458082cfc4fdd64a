/*
 * Runs a dominoes game in which a double, the spinner, carries four arms and points come from the
 * total of the open ends. PlaceSpinner gives the arms their starting end, PlaceOnArm then moves
 * one arm's end at a time, PipTotal adds the ends up and PointsForTotal turns a total into points.
 * TotalAfter predicts a total without touching the layout, and ChooseComputerDomino ranks plays
 * with it. Arms are numbered 1 to 4 as left, right, up, down, and sets of arms travel as bit
 * masks. ClearLayout has to come before a new spinner, and RecordValid before read, which takes
 * what it finds as it stands.
 */
#include "FivesGame.h"

#include <algorithm>
#include <vector>

namespace korvane::tallybones {

using dominoes::TArmSlot;
using dominoes::kHorizontal;
using dominoes::kVertical;

namespace {

// Where each arm's dominoes are drawn: from the spinner, winding inwards.
struct SlotRow {
    // 'H' makes a rectangle 80 wide and 40 high, any other letter one 40 wide and 80 high; left
    // and top give its corner.
    char orientation;
    int left, top;
};

// Per position 1..16: left, right, up, down.
constexpr SlotRow kSlots[kArmCapacity][4] = {
    {{'H', 280, 270}, {'H', 400, 270}, {'V', 360, 170}, {'V', 360, 330}},
    {{'H', 200, 270}, {'H', 480, 270}, {'V', 360, 90}, {'V', 360, 410}},
    {{'H', 120, 270}, {'H', 560, 270}, {'V', 360, 10}, {'V', 360, 490}},
    {{'H', 40, 270}, {'H', 640, 270}, {'H', 400, 10}, {'H', 280, 530}},
    {{'V', 40, 190}, {'V', 680, 310}, {'H', 480, 10}, {'H', 200, 530}},
    {{'V', 40, 110}, {'V', 680, 390}, {'H', 560, 10}, {'H', 120, 530}},
    {{'V', 40, 30}, {'V', 680, 470}, {'H', 640, 10}, {'H', 40, 530}},
    {{'H', 80, 30}, {'H', 600, 510}, {'V', 680, 50}, {'V', 40, 450}},
    {{'H', 160, 30}, {'H', 520, 510}, {'V', 680, 130}, {'V', 40, 370}},
    {{'H', 240, 30}, {'H', 440, 510}, {'H', 640, 210}, {'H', 40, 330}},
    {{'V', 280, 70}, {'V', 440, 430}, {'H', 560, 210}, {'H', 120, 330}},
    {{'V', 280, 150}, {'V', 440, 350}, {'H', 480, 210}, {'H', 200, 330}},
    {{'H', 200, 190}, {'H', 480, 350}, {'V', 440, 170}, {'V', 280, 330}},
    {{'H', 120, 190}, {'H', 560, 350}, {'V', 440, 90}, {'V', 280, 410}},
    {{'V', 120, 110}, {'V', 600, 390}, {'H', 480, 90}, {'H', 200, 450}},
    {{'H', 160, 110}, {'H', 520, 430}, {'H', 560, 90}, {'H', 120, 450}},
};

}  // namespace

// Positions at which an arm stores a domino as (open, matched), so that
// its matched half faces the domino before it along the arm's path.
bool OpenHalfFirst(int a, int p) {
    // The ranges follow the winding in kSlots, so the two change together. The left arm runs left
    // and then up through positions 1 to 7, where the open half is the left or top one and comes
    // first. It turns right and down through 8 to 12, where the matched half comes first. Saved
    // records keep dominoes in this order too, and RecordValid walks them with the same function.
    auto in = [p](int lo, int hi) { return p >= lo && p <= hi; };
    switch (a) {
        case arm_Left: return in(1, 7) || in(13, 15);
        case arm_Right: return in(8, 12) || p == 16;
        case arm_Up: return in(1, 3) || in(10, 14);
        case arm_Down: return in(4, 9) || in(15, 16);
        default: return false;
    }
}

std::string GameTypeName(int type) {
    switch (type) {
        case gt_Threes: return "Threes Dominoes";
        case gt_Fives: return "Fives Dominoes";
        case gt_FivesAndThrees: return "Fives and Threes Dominoes";
        default: return "Unknown game type";
    }
}

std::string ArmName(int a) {
    switch (a) {
        case arm_Left: return "left";
        case arm_Right: return "right";
        case arm_Up: return "up";
        case arm_Down: return "down";
        default: return "Unknown direction!";
    }
}

// The total has to divide exactly, otherwise that divisor gives nothing. Where both count, their
// points add up: 15 gives 5 for the threes and 3 for the fives, so 8. A total of 0 divides by both
// but still gives 0.
int PointsForTotal(int total, int gameType) {
    const int threes = total % 3 == 0 ? total / 3 : 0;
    const int fives = total % 5 == 0 ? total / 5 : 0;
    switch (gameType) {
        case gt_Threes: return threes;
        case gt_Fives: return fives;
        case gt_FivesAndThrees: return threes + fives;
        default: return 0;
    }
}

FivesGame::FivesGame() {
    MakeDominoSet();
    for (int p = 1; p <= kArmCapacity; ++p)
        for (int a = arm_Left; a <= arm_Down; ++a) {
            // Positions and arms count from 1, the table from 0. Position 1 of the left arm, {'H',
            // 280, 270}, becomes the rectangle 280, 270, 360, 310.
            const SlotRow& r = kSlots[p - 1][a - 1];
            const bool h = r.orientation == 'H';
            arm(a).Slots[static_cast<std::size_t>(p - 1)] =
                TArmSlot{h ? kHorizontal : kVertical, r.left, r.top, r.left + (h ? 80 : 40), r.top + (h ? 40 : 80)};
        }
}

// Before the spinner is down there are no ends to match, so the full mask is returned without
// looking at the domino. Afterwards an arm needs a matching end and must not be blocked; a result
// of 0 means the domino cannot be played.
std::uint8_t FivesGame::PlayableArms(const TDomino& d) const {
    if (!SpinnerPlayed()) return kAllArms;
    std::uint8_t mask = 0;
    for (int a : {arm_Down, arm_Left, arm_Right, arm_Up})
        if (d.has(arm(a).EndPips) && !ArmBlocked(a)) mask |= ArmBit(a);
    return mask;
}

// Matches pips only; the test for a blocked arm is made in PlayableArms. When neither half fits,
// it returns false before anything is changed.
bool FivesGame::PlaceOnArm(const TDomino& d, int a) {
    TLayoutArm& r = arm(a);
    int open;
    if (r.EndPips == d.First)
        open = d.Second;
    else if (r.EndPips == d.Second)
        open = d.First;
    else
        return false;
    // The old end is saved before it is overwritten, since the stored domino needs both halves.
    // Count goes up first because it is also the position of the new domino. With end 4, playing
    // 4-6 as the first domino stores (6, 4) on the left arm and (4, 6) on the right, and both arms
    // then end in 6.
    const int matched = r.EndPips;
    r.EndPips = open;
    r.Count += 1;
    r.at(r.Count) = OpenHalfFirst(a, r.Count) ? TDomino{open, matched} : TDomino{matched, open};
    return true;
}

// Expects a double, as First alone becomes the end of the arms. Their counts are not reset here,
// so ClearLayout must have emptied them.
void FivesGame::PlaceSpinner(const TDomino& d) {
    Spinner = d;
    for (TLayoutArm& r : Arms) r.EndPips = d.First;
}

int FivesGame::PipTotal() const {
    if (!SpinnerPlayed()) return 0;
    const int pip = Spinner.First;
    int t = 0;
    for (int a = arm_Left; a <= arm_Down; ++a) {
        const TLayoutArm& r = arm(a);
        // An empty left or right arm leaves that side of the spinner open, which counts both its
        // halves; an empty up or down arm counts one. A lone 5-5 therefore totals 10 + 10 + 5 + 5
        // = 30. Once an arm holds a domino only its end counts, and a double there counts once.
        if (r.Count > 0)
            t += r.EndPips;
        else
            t += (a == arm_Left || a == arm_Right) ? 2 * pip : pip;
    }
    return t;
}

// Takes away what the arm counts for now and adds the half that would be left open. With only 5-5
// down, total 30, playing 5-0 to the left gives 30 - 10 + 0 = 20, but playing it up gives 30 - 5 +
// 0 = 25. It returns nullopt when neither half fits, and must stay in step with the counting in
// PipTotal.
std::optional<int> FivesGame::TotalAfter(const TDomino& d, int a) const {
    const TLayoutArm& r = arm(a);
    // A side of the spinner that still counted twice is covered.
    const int times = (a == arm_Left || a == arm_Right) && r.Count == 0 ? 2 : 1;
    const int t = PipTotal();
    if (r.EndPips == d.First) return t - times * d.First + d.Second;
    if (r.EndPips == d.Second) return t - times * d.Second + d.First;
    return std::nullopt;
}

// A score that reaches the winning score ends the hand at once, even while both sides could still
// play.
bool FivesGame::HandOver() const {
    return DominoTable::HandOver() || ComputerScore >= GameWinningScore || PlayerScore >= GameWinningScore;
}

// EndPips keep their old values until PlaceSpinner sets them, so they mean nothing in between.
void FivesGame::ClearLayout() {
    Spinner = dominoes::kNoDomino;
    for (TLayoutArm& r : Arms) r.Count = 0;
}

// Looks for arms in the mask that would lead to different totals, so that the choice is worth
// asking about.
bool FivesGame::ArmChoiceMatters(const TDomino& d, std::uint8_t mask) const {
    bool first = false;
    bool second = false;
    for (int a = arm_Left; a <= arm_Down; ++a) {
        if (!(mask & ArmBit(a))) continue;
        if (arm(a).EndPips == d.First) first = true;
        if (arm(a).EndPips == d.Second) second = true;
    }
    // An open side of the spinner gives up twice its pip when covered, while an up or down arm
    // gives up its end once, as in the 20 against 25 of TotalAfter.
    const bool openSide = ((mask & ArmBit(arm_Left)) && arm(arm_Left).Count == 0) ||
                          ((mask & ArmBit(arm_Right)) && arm(arm_Right).Count == 0);
    const bool upOrDown = (mask & (ArmBit(arm_Up) | ArmBit(arm_Down))) != 0;
    // The second test is for a domino that fits by either half: 3-5 on an end of 3 leaves 5 open,
    // on an end of 5 it leaves 3.
    return (openSide && upOrDown) || (first && second);
}

// Returns 0, which is no arm, for an empty mask. Otherwise it makes 100 swaps per arm in the mask,
// so three arms call rng.below 300 times; fewer rounds would shift the random numbers that later
// callers get. The indexing relies on below(n) staying under n.
int FivesGame::RandomArm(std::uint8_t mask, Random& rng) {
    std::vector<int> arms;
    for (int a = arm_Left; a <= arm_Down; ++a)
        if (mask & ArmBit(a)) arms.push_back(a);
    if (arms.empty()) return 0;
    const int n = static_cast<int>(arms.size());
    for (int round = 0; round < 100; ++round)
        for (int k = 0; k < n; ++k) std::swap(arms[0], arms[static_cast<std::size_t>(rng.below(n))]);
    return arms[0];
}

ArmPlay FivesGame::ChooseComputerDomino() const {
    const std::vector<int> candidates = CandidatesByWeight(ComputerHand);
    if (candidates.empty()) return {};
    ArmPlay best;
    // Starting below zero lets the first playable arm become best even if it scores nothing.
    // Because the comparison is strict, a tie keeps the earlier candidate and, for one domino, the
    // earlier arm in the order left, right, up, down.
    int rating = -1;
    for (int pos : candidates) {
        const TDomino& d = ComputerHand.at(pos);
        const std::uint8_t mask = PlayableArms(d);
        for (int a = arm_Left; a <= arm_Down; ++a) {
            if (!(mask & ArmBit(a))) continue;
            const auto total = TotalAfter(d, a);
            const int points = total ? Points(*total) : 0;
            if (points > rating) {
                rating = points;
                best = {pos, a};
            }
        }
    }
    if (rating > 0) return best;
    // Nothing scores: the heaviest, on its first arm (down before up).
    const int pos = candidates.front();
    const std::uint8_t mask = PlayableArms(ComputerHand.at(pos));
    for (int a : {arm_Left, arm_Right, arm_Down, arm_Up})
        if (mask & ArmBit(a)) return {pos, a};
    // Arm 0 tells the caller that this domino has no playable arm.
    return {pos, 0};
}

// An empty hand is tested before a blocked one, so going out wins the other hand's whole Count. In
// a blocked hand the lower Count wins only the difference: 12 against 20 gives 8. If no case
// applies, the result is returned as it was built.
HandResult FivesGame::ScoreEndOfHand() const {
    auto scores = [](const std::string& who, int n) {
        return who + (n == 1 ? std::string(" and score 1 point.") : " and score " + std::to_string(n) + " points.");
    };
    HandResult r;
    if (ComputerHand.Count == 0) {
        r.computerPoints = PlayerHand.Count;
        r.text = scores("I went out", r.computerPoints);
    } else if (PlayerHand.Count == 0) {
        r.playerPoints = ComputerHand.Count;
        r.text = scores("You went out", r.playerPoints);
    } else if (HandBlocked()) {
        const int c = ComputerHand.Count;
        const int p = PlayerHand.Count;
        if (c == p)
            r.text = "The hand is blocked. Our hand values are equal. Neither of us scores anything.";
        else if (c < p) {
            r.computerPoints = p - c;
            r.text = scores("The hand is blocked. I win the hand", r.computerPoints);
        } else {
            r.playerPoints = c - p;
            r.text = scores("The hand is blocked. You win the hand", r.playerPoints);
        }
    }
    return r;
}

// ---- the saved game ------------------------------------------------------

namespace {
// Offsets from the start of the game block. The spinner's 28 bytes fill 468 to 495, the four arms
// take 456 bytes each from 496 to 2319, and the tail runs up to the game type byte at 2560.
constexpr std::size_t kSpinner = 468;
constexpr std::size_t kArms = 496;
constexpr std::size_t kTail = 2320;
constexpr std::size_t kGameType = 2560;
constexpr std::size_t kBlockSize = 2564;
}  // namespace

void FivesGame::write(RecordBuffer& b, std::uint8_t state) const {
    const std::size_t at = kGameOffset;
    WriteHead(b, at, state);
    Spinner.write(b, at + kSpinner);
    b.setInteger(at + kSpinner + 8, SpinnerOrientation);
    b.setInteger(at + kSpinner + 12, SpinnerRect.Left);
    b.setInteger(at + kSpinner + 16, SpinnerRect.Top);
    b.setInteger(at + kSpinner + 20, SpinnerRect.Right);
    b.setInteger(at + kSpinner + 24, SpinnerRect.Bottom);
    for (int a = arm_Left; a <= arm_Down; ++a) {
        const std::size_t base = at + kArms + static_cast<std::size_t>(a - 1) * TLayoutArm::kSize;
        const TLayoutArm& r = arm(a);
        b.setInteger(base, r.EndPips);
        b.setInteger(base + 4, r.Count);
        // All 16 places are written whatever Count is, which keeps the record a fixed size. The
        // slots start at 136, after two integers (8 bytes) and 16 dominoes of 8 bytes (128).
        for (std::size_t i = 0; i < kArmCapacity; ++i) {
            r.Dominoes[i].write(b, base + 8 + i * TDomino::kSize);
            r.Slots[i].write(b, base + 136 + i * TArmSlot::kSize);
        }
    }
    WriteTail(b, at + kTail);
    b.setByte(at + kGameType, GameType);
}

// Checks nothing itself and returns the state byte for the caller to act on. The slots already
// come from the constructor, so the stored copies are skipped.
std::uint8_t FivesGame::read(const RecordBuffer& b) {
    const std::size_t at = kGameOffset;
    const std::uint8_t state = ReadHead(b, at);
    Spinner = TDomino::read(b, at + kSpinner);
    // The spinner's place and the arms' slots are the fixed tables.
    for (int a = arm_Left; a <= arm_Down; ++a) {
        const std::size_t base = at + kArms + static_cast<std::size_t>(a - 1) * TLayoutArm::kSize;
        TLayoutArm& r = arm(a);
        r.EndPips = b.getInteger(base);
        r.Count = b.getInteger(base + 4);
        for (std::size_t i = 0; i < kArmCapacity; ++i) r.Dominoes[i] = TDomino::read(b, base + 8 + i * TDomino::kSize);
    }
    ReadTail(b, at + kTail);
    GameType = b.getByte(at + kGameType);
    return state;
}

bool FivesGame::RecordValid(const RecordBuffer& b) {
    const std::size_t at = kGameOffset;
    // The size comes first, because the reads below use fixed offsets that must lie inside the
    // buffer.
    if (b.size() != at + kBlockSize) return false;
    const std::uint8_t state = b.getByte(at);
    if (!kStates.Saveable(state) || !HeadValid(b, at) || !TailValid(b, at + kTail, kMostPastWinning) ||
        !ScoresFitState(b, at + kTail, state, kStates, kMostPlayPoints))
        return false;
    // One tally goes through HeldValid, the spinner and each arm before Whole() is asked. Any new
    // place that holds dominoes must be added to it ahead of that test.
    dominoes::SetTally held;
    if (!HeldValid(b, at, at + kTail, held)) return false;
    const TDomino spinner = TDomino::read(b, at + kSpinner);
    const bool played = !(spinner == dominoes::kNoDomino);
    if (played && (!spinner.isDouble() || !held.Add(spinner))) return false;
    // Each arm: its dominoes join the spinner and each other, its end is
    // the open half of its last domino (the spinner's pip while it is
    // empty). Before the spinner no arm holds any.
    for (int a = arm_Left; a <= arm_Down; ++a) {
        const std::size_t base = at + kArms + static_cast<std::size_t>(a - 1) * TLayoutArm::kSize;
        const std::int32_t count = b.getInteger(base + 4);
        // Checking count here keeps the loop below within the arm's 16 places. The limit drops to
        // 0 while no spinner is down.
        if (!dominoes::PipsValid(b, base) || count < 0 || count > (played ? kArmCapacity : 0)) return false;
        if (!played) continue;
        // The places beyond the arm's count are unused.
        const auto domino = [&](int p) { return TDomino::read(b, base + 8 + std::size_t(p - 1) * TDomino::kSize); };
        for (int p = 1; p <= count; ++p)
            if (!held.Add(domino(p))) return false;
        // Starts at the spinner's pip and follows the arm outwards, using OpenHalfFirst to tell
        // which half of each domino is matched. The end it reaches must equal the stored one.
        if (dominoes::LineEnd(spinner.First, count, domino, [a](int p) { return OpenHalfFirst(a, p); }) !=
            b.getInteger(base))
            return false;
    }
    if (!held.Whole()) return false;
    const std::uint8_t type = b.getByte(at + kGameType);
    if (type < gt_Threes || type > gt_FivesAndThrees) return false;
    // SavedHandFits works on a game rather than on bytes, so one is built here, after the arm
    // counts and game type have passed their checks.
    FivesGame game;
    game.read(b);
    return game.SavedHandFits(state, kStates);
}

SavedGameFormat TallybonesSavedGame() {
    return dominoes::DominoSavedGame("QAL.gam", "QAL001", FivesGame::kRecordSize, FivesGame::RecordValid);
}

// ---- texts ---------------------------------------------------------------

std::string PlayScoreText(int side, int points) {
    const std::string who = side == dominoes::sidePlayer ? "You" : "I";
    if (points == 1) return who + " score 1 point.";
    return who + " score " + std::to_string(points) + " points";
}

std::string PreviewText(int points) {
    if (points == 1) return "This play will score 1 point.";
    return "This play will score " + std::to_string(points) + " points.";
}

// Both tables are indexed by arm number, with a filler at 0 because arms start at 1; renumbering
// the arms would pair them with the wrong letters. Only arms in the mask are offered.
std::string ArmQuestion(const TDomino& d, std::uint8_t mask, bool verbose) {
    static const char* const kLines[] = {"", "Hit L to play it to the left arm. ", "Hit R to play it to the right arm. ",
                                         "Hit U to play it to the up arm. ", "Hit D to play it to the down arm. "};
    static const char kLetters[] = " LRUD";
    if (verbose) {
        std::string s = "On which arm do you want to play your " + dominoes::DominoName(d) + " domino? ";
        for (int a = arm_Left; a <= arm_Down; ++a)
            if (mask & ArmBit(a)) s += kLines[a];
        return s;
    }
    std::string s = dominoes::DominoName(d) + ". Which arm? ";
    bool first = true;
    for (int a = arm_Left; a <= arm_Down; ++a) {
        if (!(mask & ArmBit(a))) continue;
        s += first ? std::string(1, kLetters[a]) + " " : std::string("; ") + kLetters[a];
        first = false;
    }
    return s + "; Hit Escape to cancel.";
}

// Reads the ends as they stand, so it makes sense only once the spinner has been placed.
std::string OpenEndsText(const FivesGame& g) {
    auto e = [&](int a) { return dominoes::EndName(g.arm(a).EndPips); };
    return "The open ends are Left " + e(arm_Left) + ", Right " + e(arm_Right) + ", Up " + e(arm_Up) + ", Down " +
           e(arm_Down) + ".";
}

// A side is open while its arm holds no domino, the same condition under which PipTotal counts it
// twice.
std::string SpinnerStatusText(const FivesGame& g) {
    const bool left = g.arm(arm_Left).Count == 0;
    const bool right = g.arm(arm_Right).Count == 0;
    if (left && right) return "Both left and right edges of the spinner are open.";
    if (right) return "The right edge of the spinner is open. ";
    if (left) return "The left edge of the spinner is open. ";
    return "Both left and right edges of the spinner are covered.";
}

std::string StatisticsText(int type, int played, int won) {
    return "Your " + GameTypeName(type) + " statistics are as follows. " + dominoes::PlayedAndWonText(played, won);
}

// ---- QAL.opt ---------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // Each game type takes 8 bytes from offset 12, so three types fill 12 to 35. A fourth would
    // land on the winning score at 36, and read uses the same offsets.
    for (std::size_t t = 0; t < Stats.size(); ++t) {
        b.setInteger(12 + 8 * t, Stats[t].Played);
        b.setInteger(16 + 8 * t, Stats[t].Won);
    }
    b.setInteger(36, WinningScore);
    b.setByte(40, OptionGameType);
    return b;
}

TOptions TOptions::read(const RecordBuffer& b) {
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    for (std::size_t t = 0; t < o.Stats.size(); ++t) {
        o.Stats[t].Played = b.getInteger(12 + 8 * t);
        o.Stats[t].Won = b.getInteger(16 + 8 * t);
    }
    o.WinningScore = b.getInteger(36);
    o.OptionGameType = b.getByte(40);
    return o;
}

// The size is tested before read uses its fixed offsets. The values are then checked in the filled
// structure, and a single unreadable pair of statistics rejects the whole record.
bool TOptions::Valid(const RecordBuffer& b) {
    if (b.size() != kSize) return false;
    const TOptions o = read(b);
    if (o.SchemeChoice < 1 || o.SchemeChoice > 2) return false;
    if (!dominoes::WinningScoreValid(o.WinningScore)) return false;
    if (o.OptionGameType < gt_Threes || o.OptionGameType > gt_FivesAndThrees) return false;
    return std::all_of(o.Stats.begin(), o.Stats.end(),
                       [](const TStats& s) { return dominoes::PlayedWonReadable(s.Played, s.Won); });
}

}  // namespace korvane::tallybones
