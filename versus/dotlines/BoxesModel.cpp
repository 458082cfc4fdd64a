/*
 * Holds the board and its rules, chooses the computer's moves, and turns a game or the options
 * into fixed-size records and back. DrawSide is the centre: it draws on the active box, mirrors
 * the line on the neighbour, rebuilds the lists of boxes and claims what is complete. The
 * computer's choice sets the active box and returns a key, which the caller then passes to
 * DrawSide. Choices go from boxes with three lines to sides that give nothing away and then to the
 * shortest chain. The readers check a record before accepting it, so that play can rely on
 * matching sides and owners.
 */
#include "BoxesModel.h"

#include "platform/Counts.h"

#include <bit>

namespace korvane::dotlines {

namespace {

// Used for picks at random by index and wherever the first undrawn side is wanted.
constexpr std::uint8_t kSideOrder[4] = {sdTop, sdBottom, sdLeft, sdRight};
// The order in which a chain's way on is chosen.
constexpr std::uint8_t kChainOrder[4] = {sdLeft, sdRight, sdTop, sdBottom};

std::uint8_t Opposite(std::uint8_t side) {
    switch (side) {
    case sdTop: return sdBottom;
    case sdBottom: return sdTop;
    case sdLeft: return sdRight;
    default: return sdLeft;
    }
}

// The result may lie off the board, so callers test OnBoard before they use it.
std::pair<int, int> Across(int r, int c, std::uint8_t side) {
    switch (side) {
    case sdTop: return {r - 1, c};
    case sdBottom: return {r + 1, c};
    case sdLeft: return {r, c - 1};
    default: return {r, c + 1};
    }
}

// The complement also sets bits that are no sides; the mask removes them.
std::uint8_t Undrawn(const TBox& b) { return std::uint8_t(~b.Sides & sdAll); }

// Returns 0 when none of the sides is in the set, which TracePath takes as the end of the way.
std::uint8_t FirstOf(std::uint8_t sides, const std::uint8_t (&order)[4]) {
    for (std::uint8_t s : order)
        if (sides & s) return s;
    return 0;
}

const char* AlreadyDrawn(std::uint8_t side) {
    switch (side) {
    case sdLeft: return "The left line is already drawn. ";
    case sdTop: return "The top line is already drawn. ";
    case sdRight: return "The right line is already drawn. ";
    default: return "The bottom line is already drawn. ";
    }
}

}  // namespace

int LineCount(const TBox& box) { return std::popcount(unsigned(box.Sides & sdAll)); }

// An unknown key gives 0, which DrawSide takes as nothing to draw.
std::uint8_t SideOfKey(int key) {
    switch (key) {
    case kKeyLeft: return sdLeft;
    case kKeyTop: return sdTop;
    case kKeyRight: return sdRight;
    case kKeyBottom: return sdBottom;
    default: return 0;
    }
}

// Expects a single side: a set of two or more falls through to 0.
int KeyOfSide(std::uint8_t side) {
    switch (side) {
    case sdLeft: return kKeyLeft;
    case sdTop: return kKeyTop;
    case sdRight: return kKeyRight;
    case sdBottom: return kKeyBottom;
    default: return 0;
    }
}

std::string SkillName(std::uint8_t skill) {
    switch (skill) {
    case kSkillLow: return "low";
    case kSkillMedium: return "medium";
    case kSkillHigh: return "high";
    default: return "unknown";
    }
}

// Touches only the cells within BoardSize, so the size has to be set first. The active box, the
// skill and the first player stay.
void BoxesGame::ClearBoard() {
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) at(r, c) = TBox{};
    ThreeLine = {};
    Safe = {};
}

void BoxesGame::RebuildBoxLists() {
    ThreeLine = {};
    Safe = {};
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) {
            if (at(r, c).Owner != owNone) continue;
            // Boxes with two lines go in neither list: they are what the chains are made of. Nor
            // do boxes with four, so DrawSide can rebuild before the claims are made.
            const int n = LineCount(at(r, c));
            if (n == 3) ThreeLine.Entries.emplace_back(r, c);
            else if (n <= 1) Safe.Entries.emplace_back(r, c);
        }
}

bool BoxesGame::MoveActive(int key) {
    int r = ActiveRow, c = ActiveCol;
    switch (key) {
    case kKeyLeft: --c; break;
    case kKeyTop: --r; break;
    case kKeyRight: ++c; break;
    case kKeyBottom: ++r; break;
    default: return false;
    }
    // Tested before the remainder below brings the position back onto the board.
    const bool wrapped = !OnBoard(r, c);
    // In C++ the remainder of a negative number is negative, hence the added size: on a 5 board -1
    // becomes 4 % 5 = 4, and 5 becomes 10 % 5 = 0.
    ActiveRow = (r + BoardSize) % BoardSize;
    ActiveCol = (c + BoardSize) % BoardSize;
    return wrapped;
}

DrawResult BoxesGame::DrawSide(int key, std::uint8_t mover) {
    DrawResult out;
    const std::uint8_t side = SideOfKey(key);
    // The reference stays with this box even after a claim further down changes the active one.
    TBox& box = at(ActiveRow, ActiveCol);
    if (!side) return out;
    // Nothing has been changed yet, so a refused line leaves the game as it was.
    if (box.Sides & side) {
        out.alreadyDrawn = true;
        out.message = AlreadyDrawn(side);
        return out;
    }
    box.Sides |= side;
    const auto [nr, nc] = Across(ActiveRow, ActiveCol, side);
    // A line between two boxes is stored in both; line counts, painting and the check of saved
    // games depend on it. At the edge there is no neighbour to mark.
    if (OnBoard(nr, nc)) at(nr, nc).Sides |= Opposite(side);
    RebuildBoxLists();
    // The turn follows the box that was active when the line was drawn,
    // not the box a claim makes active.
    out.activeComplete = box.Sides == sdAll;
    // Claimed here, so the scan that follows can find at most the neighbour, and the total is 0, 1
    // or 2.
    if (out.activeComplete && box.Owner == owNone) {
        box.Owner = mover;
        ++out.claimed;
    }
    out.claimed += ClaimCompletedBoxes(mover);
    out.finished = GameFinished();
    return out;
}

// Claims each complete box without an owner and makes it the active one, so the player's position
// moves to the last box found.
int BoxesGame::ClaimCompletedBoxes(std::uint8_t owner) {
    int n = 0;
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) {
            TBox& b = at(r, c);
            if (b.Sides != sdAll || b.Owner != owNone) continue;
            b.Owner = owner;
            ActiveRow = r;
            ActiveCol = c;
            ++n;
        }
    return n;
}

// Goes by owners, not by lines, so it is right only after the claims have been made.
bool BoxesGame::GameFinished() const {
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c)
            if (at(r, c).Owner == owNone) return false;
    return true;
}

int BoxesGame::RedBoxCount() const {
    int n = 0;
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) n += at(r, c).Owner == owRed;
    return n;
}

int BoxesGame::YellowBoxCount() const {
    int n = 0;
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) n += at(r, c).Owner == owYellow;
    return n;
}

// ---- the computer ---------------------------------------------------------------

std::optional<Move> BoxesGame::ComputerMove(Random& rng) {
    bool random = false;
    // Low skill plays at random one time in five, medium one in ten, and high not at all.
    if (Skill == kSkillLow) random = rng.below(5) == 0;
    else if (Skill == kSkillMedium) random = rng.below(10) == 0;
    return random ? ChooseRandomMove(rng) : ChooseStrategicMove(rng);
}

std::optional<Move> BoxesGame::ChooseRandomMove(Random& rng) {
    // Drawing boxes until one has no owner picks each such box alike;
    // choosing among them does the same and always ends.
    std::vector<std::pair<int, int>> open;
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c)
            if (at(r, c).Owner == owNone) open.emplace_back(r, c);
    if (open.empty()) return std::nullopt;
    const auto [r, c] = open[std::size_t(rng.below(int(open.size())))];
    std::uint8_t side = 0;
    // Ends because a box without an owner has at least one undrawn side.
    while (!side) {
        const std::uint8_t s = kSideOrder[rng.below(4)];
        if (!(at(r, c).Sides & s)) side = s;
    }
    // The caller draws on the active box, so the choice has to be left there.
    ActiveRow = r;
    ActiveCol = c;
    return Move{r, c, KeyOfSide(side)};
}

// A side is unsafe when the box behind it has two lines, as it would get its third. This box's own
// count is not checked here: the caller passes boxes with at most one line, which reach two at
// most.
std::optional<std::uint8_t> BoxesGame::IsSafeSide(int r, int c, Random& rng) const {
    std::uint8_t sides = Undrawn(at(r, c));
    for (std::uint8_t s : kSideOrder) {
        const auto [nr, nc] = Across(r, c, s);
        if (OnBoard(nr, nc) && LineCount(at(nr, nc)) == 2) sides &= std::uint8_t(~s);
    }
    std::vector<std::uint8_t> safe;
    for (std::uint8_t s : kSideOrder)
        if (sides & s) safe.push_back(s);
    if (safe.empty()) return std::nullopt;
    return safe[std::size_t(rng.below(int(safe.size())))];
}

// Walks to one end of a chain of two-line boxes. The board comes by value, so the marks made here
// do not stop TracePath from walking the same boxes again. On return dir is the open side at that
// end and back the side that leads into the chain.
std::pair<int, int> BoxesGame::TracePathToStartOfChain(TBoard scratch, int r, int c, std::uint8_t& dir,
                                                       std::uint8_t& back) const {
    auto box = [&](int rr, int cc) -> TBox& { return scratch[std::size_t(rr)][std::size_t(cc)]; };
    for (;;) {
        box(r, c).Owner = owVisited;
        const auto [nr, nc] = Across(r, c, dir);
        // Stops at the edge, at a box that does not have two lines, or at one already marked. The
        // last case ends the walk round a closed ring.
        if (!OnBoard(nr, nc) || LineCount(box(nr, nc)) != 2 || box(nr, nc).Owner != owNone) {
            back = FirstOf(std::uint8_t(Undrawn(box(r, c)) & ~dir), kChainOrder);
            return {r, c};
        }
        // A two-line box has two undrawn sides; leaving out the one just come through gives the
        // way on.
        dir = FirstOf(std::uint8_t(Undrawn(box(nr, nc)) & ~Opposite(dir)), kChainOrder);
        r = nr;
        c = nc;
    }
}

// Counts the boxes from a chain's end. It marks them on the caller's board, so that Chains does
// not find them a second time.
int BoxesGame::TracePath(TBoard& work, int r, int c, std::uint8_t dir) const {
    auto box = [&](int rr, int cc) -> TBox& { return work[std::size_t(rr)][std::size_t(cc)]; };
    int stepped = 0;
    for (;;) {
        box(r, c).Owner = owVisited;
        if (!dir) break;
        const auto [nr, nc] = Across(r, c, dir);
        if (!OnBoard(nr, nc) || LineCount(box(nr, nc)) != 2 || box(nr, nc).Owner != owNone) break;
        ++stepped;
        dir = FirstOf(std::uint8_t(Undrawn(box(nr, nc)) & ~Opposite(dir)), kChainOrder);
        r = nr;
        c = nc;
    }
    // Steps lie between boxes, so the first box is added: two steps make a chain of three.
    return stepped + 1;
}

std::vector<TChain> BoxesGame::Chains() const {
    std::vector<TChain> chains;
    TBoard work = Board;
    for (;;) {
        int r0 = -1, c0 = -1;
        for (int r = 0; r < BoardSize && r0 < 0; ++r)
            for (int c = 0; c < BoardSize; ++c)
                if (work[std::size_t(r)][std::size_t(c)].Owner == owNone &&
                    LineCount(work[std::size_t(r)][std::size_t(c)]) == 2) {
                    r0 = r;
                    c0 = c;
                    break;
                }
        // Each pass marks at least one box, so the search runs out of unmarked ones and ends.
        if (r0 < 0) break;
        std::uint8_t dir = FirstOf(Undrawn(work[std::size_t(r0)][std::size_t(c0)]), kSideOrder);
        std::uint8_t back = 0;
        const auto [sr, sc] = TracePathToStartOfChain(work, r0, c0, dir, back);
        // The key is the open side at the end. For boxes (0, 0) to (0, 2) with only top and bottom
        // drawn, and a box without two lines after them, the chain starts at (0, 0) with the left
        // side and has length 3.
        TChain chain{sr, sc, KeyOfSide(dir), 0};
        chain.Length = TracePath(work, sr, sc, back);
        chains.push_back(chain);
    }
    return chains;
}

std::optional<TChain> BoxesGame::ChooseShortestChain() const {
    std::optional<TChain> best;
    // Above any possible length, as a 9 by 9 board has 81 boxes. Among equally short chains the
    // first one found stays.
    int shortest = 5000;
    for (const TChain& c : Chains())
        if (c.Length < shortest) {
            shortest = c.Length;
            best = c;
        }
    return best;
}

Move BoxesGame::AnyUndrawnSide() const {
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c)
            if (at(r, c).Owner == owNone) return {r, c, KeyOfSide(FirstOf(Undrawn(at(r, c)), kSideOrder))};
    return {};
}

std::optional<Move> BoxesGame::ChooseStrategicMove(Random& rng) {
    // Puts the lists in step with the board and undoes the shuffling below from an earlier call or
    // a hint.
    RebuildBoxLists();
    std::optional<Move> move;
    if (!ThreeLine.Entries.empty()) {
        const auto [r, c] = ThreeLine.Entries.front();
        // Three lines leave exactly one side, which KeyOfSide needs to give a key.
        move = Move{r, c, KeyOfSide(Undrawn(at(r, c)))};
    } else if (!Safe.Entries.empty()) {
        auto& e = Safe.Entries;
        // Mixes the order by swapping with the first entry, so the computer does not keep to the
        // top left corner.
        for (int i = 0; i < 5000; ++i) std::swap(e[std::size_t(rng.below(int(e.size())))], e[0]);
        for (const auto& [r, c] : e)
            if (const auto side = IsSafeSide(r, c, rng)) {
                move = Move{r, c, KeyOfSide(*side)};
                break;
            }
    }
    // With no safe side left the shortest chain is opened at an end; should
    // there be none, any side not yet drawn, so the computer always moves.
    if (!move)
        if (const auto chain = ChooseShortestChain()) move = Move{chain->StartRow, chain->StartCol, chain->Key};
    if (!move && !GameFinished()) move = AnyUndrawnSide();
    if (move) {
        // Both the drawing of the move and the spoken hint read the active box.
        ActiveRow = move->row;
        ActiveCol = move->col;
    }
    return move;
}

std::optional<std::pair<int, int>> BoxesGame::NextInList(TBoxList& list, bool& wrapped) {
    wrapped = false;
    if (list.Entries.empty()) return std::nullopt;
    // Position counts from 1. With two entries the calls give 1, 2 and then 1 again, with wrapped
    // set.
    if (++list.Position > list.Count()) {
        list.Position = 1;
        wrapped = true;
    }
    const auto cell = list.Entries[std::size_t(list.Position - 1)];
    ActiveRow = cell.first;
    ActiveCol = cell.second;
    return cell;
}

// ---- files ----------------------------------------------------------------------------

SavedGameFormat BoxesSavedGame() {
    SavedGameFormat f;
    f.file = "dotlines.gam";
    // Must stay equal to the tag that WriteSaved puts at the start of the record.
    f.tag = "VUR002";
    f.tagCapacity = 10;
    f.probeSize = 11;
    f.gameOffset = 12;
    f.size = kSavedGameSize;
    // The check is the full reading, so a file passes here under the same rules as when it is
    // resumed.
    f.check = [](const RecordBuffer& r) { return BoxesGame::ReadSaved(r).has_value(); };
    f.wording.olderFormat = {"Your saved game is in an older format and cannot be opened. It has been deleted."};
    f.wording.cannotOpen = {"Error. Cannot open your saved game file!"};
    f.wording.rezoomError = {"Error. Cannot open your saved game file!"};
    f.wording.notSaved = {"Error. Your game could not be saved!"};
    return f;
}

RecordBuffer BoxesGame::WriteSaved(std::uint8_t state) const {
    RecordBuffer b(kSavedGameSize);
    b.setShortString(0, 10, "VUR002");
    b.setByte(12, state);
    // All cells up to kMaxBoard are written whatever the size in play, which keeps the offsets
    // after them fixed.
    for (int r = 0; r < kMaxBoard; ++r)
        for (int c = 0; c < kMaxBoard; ++c) {
            // Two bytes a cell, owner then sides: (0, 0) is at 13 and (0, 1) at 15. ReadSaved uses
            // the same formula.
            const std::size_t o = 13 + std::size_t(r * kMaxBoard + c) * 2;
            b.setByte(o, Board[std::size_t(r)][std::size_t(c)].Owner);
            b.setByte(o + 1, Board[std::size_t(r)][std::size_t(c)].Sides);
        }
    b.setInteger(176, BoardSize);
    b.setInteger(180, ActiveRow);
    b.setInteger(184, ActiveCol);
    b.setByte(188, FirstPlayer);
    b.setByte(189, Skill);
    return b;
}

std::optional<BoxesGame> BoxesGame::ReadSaved(const RecordBuffer& b) {
    if (b.size() != kSavedGameSize) return std::nullopt;
    if (b.getByte(12) != gs_HumanTurn) return std::nullopt;
    BoxesGame g;
    g.BoardSize = b.getInteger(176);
    // Checked before anything that depends on it: OnBoard and the loops below use this size.
    if (g.BoardSize != 3 && g.BoardSize != 5 && g.BoardSize != 7 && g.BoardSize != 9) return std::nullopt;
    g.ActiveRow = b.getInteger(180);
    g.ActiveCol = b.getInteger(184);
    if (!g.OnBoard(g.ActiveRow, g.ActiveCol)) return std::nullopt;
    g.FirstPlayer = b.getByte(188);
    g.Skill = b.getByte(189);
    if (g.FirstPlayer < 1 || g.FirstPlayer > 2 || g.Skill < kSkillLow || g.Skill > kSkillHigh) return std::nullopt;
    for (int r = 0; r < kMaxBoard; ++r)
        for (int c = 0; c < kMaxBoard; ++c) {
            const std::size_t o = 13 + std::size_t(r * kMaxBoard + c) * 2;
            TBox& box = g.at(r, c);
            box.Owner = b.getByte(o);
            box.Sides = b.getByte(o + 1);
            // Cells beyond the chosen size are blanked rather than judged, so stray bytes there do
            // not reject the game.
            if (!g.OnBoard(r, c)) {
                box = TBox{};
                continue;
            }
            if (box.Owner > owYellow || (box.Sides & ~sdAll) != 0) return std::nullopt;
            // An owned box is complete, and a complete box is owned.
            if ((box.Owner != owNone) != (box.Sides == sdAll)) return std::nullopt;
        }
    // A line between two boxes is a side of both.
    for (int r = 0; r < g.BoardSize; ++r)
        for (int c = 0; c < g.BoardSize; ++c) {
            // Each pair is compared once, from its left box; the test below does the same from the
            // upper box.
            if (c + 1 < g.BoardSize && bool(g.at(r, c).Sides & sdRight) != bool(g.at(r, c + 1).Sides & sdLeft))
                return std::nullopt;
            if (r + 1 < g.BoardSize && bool(g.at(r, c).Sides & sdBottom) != bool(g.at(r + 1, c).Sides & sdTop))
                return std::nullopt;
        }
    // With every box owned there would be no line left to draw in the player's turn.
    if (g.GameFinished()) return std::nullopt;
    return g;
}

void TOptions::CountGame(bool won, bool wentFirst) {
    // The game is counted first, so the comparison below already includes it: the first win
    // compares 0 with 1.
    AddCount(GamesPlayed);
    // At the ceiling of games played a win is no longer counted: the wins
    // never outnumber the games.
    if (won && GamesWonFirst + GamesWonSecond < GamesPlayed) AddCount(wentFirst ? GamesWonFirst : GamesWonSecond);
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // These three offsets must match those in read.
    b.setInteger(44, GamesPlayed);
    b.setInteger(48, GamesWonFirst);
    b.setInteger(52, GamesWonSecond);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.GamesPlayed = b.getInteger(44);
    o.GamesWonFirst = b.getInteger(48);
    o.GamesWonSecond = b.getInteger(52);
    if (o.VoiceRate < -10 || o.VoiceRate > 10) return std::nullopt;
    // The sizes serve as scale and divisor when a window is drawn, so zero and negative values are
    // refused.
    for (std::int32_t size : {o.NormalWidth, o.NormalHeight, o.ActualWidth, o.ActualHeight, o.NormalClientWidth,
                              o.NormalClientHeight, o.ActualClientWidth, o.ActualClientHeight})
        if (size <= 0) return std::nullopt;
    if (!CountsReadable(o.GamesPlayed, o.GamesWonFirst, o.GamesWonSecond)) return std::nullopt;
    // Each game won was won going first or going second.
    if (std::int64_t(o.GamesWonFirst) + o.GamesWonSecond > o.GamesPlayed) return std::nullopt;
    return o;
}

}  // namespace korvane::dotlines
