/*
 * Puts the cell games' rules on screen and on the keyboard: keys become calls on the CellsState
 * that Cells() returns, and the results are spoken, drawn and highlighted. A player's move is
 * checked first; a refusal only speaks. An allowed move changes the state, redraws the table,
 * pushes one undo entry and sets MoveMade. Moves home share one routine whether the player or the
 * auto move starts them, with the game state telling the two apart. The active zone, column, row
 * and free cell are the cursor that drawing, description and the next move all read.
 */
#include "CellsWindow.h"

namespace korvane::klondike {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Empty texts are skipped, so callers can pass optional parts, such as a check's second sentence,
// without testing them.
void CellsWindow::Say(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        if (!t.empty()) SayText(Q(t));
}

// The layout is redrawn first, so that the highlight lands on the active card where the move has
// put it.
void CellsWindow::ShowMove() {
    RedrawLayout();
    HighlightActiveCard();
}

// ---------------------------------------------------------------- the table

std::vector<CardPlace> CellsWindow::Placements(const ClientArea& area) const {
    const CellsState& s = Cells();
    std::vector<CardPlace> places;
    for (int c = 0; c < s.columns(); ++c)
        for (int r = 0; r < s.count(c); ++r) places.push_back({s.card(c, r).Id, ColumnCardAt(area, c, r), cs_FaceUp});
    for (int i = 0; i < s.freeCells(); ++i)
        if (s.freeCell(i).Occupied) places.push_back({s.freeCell(i).Card.Id, FreeCellAt(area, i), cs_FaceUp});
    // A home cell adds only its top card: one built up from the ace to the 5 adds the 5, and the
    // four cards under it get no place in the list.
    for (int i = 0; i < kHomeCellCount; ++i) {
        const TCardCell& cell = s.HomeCells[static_cast<std::size_t>(i)];
        if (cell.Occupied) places.push_back({cell.Card.Id, HomeCellAt(area, i), cs_FaceUp});
    }
    return places;
}

// Free cells and home cells are marked whether occupied or not; columns get no marker.
std::vector<Point> CellsWindow::MarkerPlaces(const ClientArea& area) const {
    std::vector<Point> marks;
    for (int i = 0; i < Cells().freeCells(); ++i) marks.push_back(FreeCellAt(area, i));
    for (int i = 0; i < kHomeCellCount; ++i) marks.push_back(HomeCellAt(area, i));
    return marks;
}

std::optional<int> CellsWindow::ActiveCardId() const {
    const CellsState& s = Cells();
    if (s.ActiveZone == kZoneFreeCells) {
        if (!s.hasFreeCard()) return std::nullopt;
        return s.activeFreeCard().Id;
    }
    if (!s.hasColumnCard()) return std::nullopt;
    return s.activeColumnCard().Id;
}

// In zone 1 the column field carries the free cell's index and the row is -1. SetActive and
// CardIdAt read positions the same way.
ActivePosition CellsWindow::GetActive() const {
    const CellsState& s = Cells();
    if (s.ActiveZone == kZoneFreeCells) return {kZoneFreeCells, s.ActiveFreeCell, -1};
    return {kZoneCellColumns, s.ActiveColumn, s.ActiveRow};
}

// Restores a position that may no longer fit the cards. A free cell that is out of range or empty
// falls back to the columns, keeping the active column and row already there.
void CellsWindow::SetActive(const ActivePosition& p) {
    CellsState& s = Cells();
    if (p.zone == kZoneFreeCells && p.column >= 0 && p.column < s.freeCells() && s.freeCell(p.column).Occupied) {
        s.ActiveZone = kZoneFreeCells;
        s.ActiveFreeCell = p.column;
        return;
    }
    s.ActiveZone = kZoneCellColumns;
    if (p.zone == kZoneFreeCells) return;
    s.ActiveColumn = std::clamp(p.column, 0, s.columns() - 1);
    const int n = s.count(s.ActiveColumn);
    // Row 9 in a column of 5 cards becomes 4. The empty column is handled first because std::clamp
    // needs a low bound not above the high one, and n - 1 would be -1.
    s.ActiveRow = n == 0 ? -1 : std::clamp(p.row, 0, n - 1);
}

std::optional<int> CellsWindow::CardIdAt(const ActivePosition& p) const {
    const CellsState& s = Cells();
    if (p.zone == kZoneFreeCells) {
        if (p.column < 0 || p.column >= s.freeCells() || !s.freeCell(p.column).Occupied) return std::nullopt;
        return s.freeCell(p.column).Card.Id;
    }
    // The column is tested before count() uses it, so the order of these conditions matters.
    if (p.column < 0 || p.column >= s.columns() || p.row < 0 || p.row >= s.count(p.column)) return std::nullopt;
    return s.card(p.column, p.row).Id;
}

QString CellsWindow::DescribeText() const {
    // The namespace is spelled out because the member DescribeActiveCard would otherwise hide the
    // model's function.
    return Q(klondike::DescribeActiveCard(Cells(), Opt.ColumnNumbers != 0, BlockMovesOn()));
}

// ---------------------------------------------------------------- moves

bool CellsWindow::IsMoveKey(const KeyEvent& key) const {
    return ColumnDigit(key) != 0 || key.is('C') || key.is('H') || key.is('F');
}

// Expects a key that IsMoveKey accepts: whatever is not a digit, C or H is treated as F. Digits
// count from 1 and columns from 0, so digit 3 gives column 2.
void CellsWindow::MoveActiveCard(const KeyEvent& key) {
    if (const int n = ColumnDigit(key))
        MoveToColumn(n - 1);
    else if (key.is('C'))
        MoveToAnyColumn();
    else if (key.is('H'))
        MoveToHomeCells();
    else
        MoveToFreeCells();
}

void CellsWindow::MoveToColumn(int target) {
    CellsState& s = Cells();
    const MoveCheck check = CheckMoveToColumn(s, target, BlockMovesOn());
    Say({check.text, check.more});
    if (check.verdict == MoveVerdict::Refused) return;
    // Read before the move, while the zone still tells where the card comes from.
    const bool fromFreeCell = s.ActiveZone == kZoneFreeCells;
    PlaySoundEffect(check.verdict == MoveVerdict::Block ? snd_BlockMove : snd_CardMove);
    ApplyMoveToColumn(s, target, BlockMovesOn());
    ShowMove();
    PushUndo();
    MoveMade = true;
    if (fromFreeCell && !s.rules().describeFreeCellMoves) return;
    HighlightActiveCard();
    DescribeActiveCard();
}

// The choice yields either a column, which then goes through the same check and announcement as a
// digit key, or texts explaining why none was picked.
void CellsWindow::MoveToAnyColumn() {
    const ColumnChoice choice = ChooseTargetColumn(Cells(), BlockMovesOn());
    if (choice.column >= 0)
        MoveToColumn(choice.column);
    else
        Say(choice.texts);
}

void CellsWindow::MoveToFreeCells() {
    CellsState& s = Cells();
    const FreeCellCheck check = CheckMoveToFreeCells(s, BlockMovesOn());
    if (check.verdict == MoveVerdict::Refused) {
        SayText(Q(check.text));
        return;
    }
    if (check.verdict == MoveVerdict::Card) {
        SayText(Q(check.text));
        PlaySoundEffect(snd_CardMove);
        ApplyMoveCardToFreeCell(s, check.cell, BlockMovesOn());
        RedrawLayout();
    } else {
        // Card by card from the bottom of the block, each seen moving.
        for (int i = 0; i < check.cards; ++i) {
            // Looked up again on each pass, since the previous card has just filled a cell. A
            // block of three goes last card first, each into the next empty cell.
            const int cell = FindEmptyFreeCell(s);
            if (cell < 0) break;
            ApplyMoveCardToFreeCell(s, cell, BlockMovesOn());
            RedrawLayout();
            LetMessagesRun();
        }
        SayText(kMovingBlockToFreeCells);
        PlaySoundEffect(snd_BlockMove);
    }
    // Pushed once after the loop, so a whole block is a single undo entry.
    PushUndo();
    MoveMade = true;
    HighlightActiveCard();
    DescribeActiveCard();
}

void CellsWindow::MoveToHomeCells() {
    const HomeMove m = CheckMoveToHomeCells(Cells());
    if (!m.allowed) {
        SayText(Q(m.text));
        return;
    }
    MoveCardHome(m);
}

// Only a move made in gs_MoveInProgress is announced, sounded and described; an auto move runs
// through the same steps silently.
void CellsWindow::MoveCardHome(const HomeMove& m) {
    CellsState& s = Cells();
    const bool player = GameState == gs_MoveInProgress;
    if (player) {
        // The card is named before the move, while it still lies in the column or free cell that m
        // points to.
        SayText(Q(MovingHomeText(HomeMoveCard(s, m))));
        PlaySoundEffect(snd_CardMove);
    }
    ApplyMoveCardHome(s, m, BlockMovesOn());
    ShowMove();
    if (player) DescribeActiveCard();
    PushUndo();
    MoveMade = true;
    LetMessagesRun();
    if (AllCardsHome(s)) GameWon();
}

// Moves at most one card per call. The state is set to gs_AutoMoving before MoveCardHome, which
// reads it to stay silent; when no card can go, play resumes with gs_Playing.
void CellsWindow::AutoMoveCards() {
    if (!Opt.AutoMove || History.count() <= 1) return;
    if (const auto next = FindAutoMove(Cells())) {
        SetGameState(gs_AutoMoving);
        MoveCardHome(*next);
        return;
    }
    SetGameState(gs_Playing);
}

void CellsWindow::AfterAutoMove() {
    PlaySoundEffect(snd_AutoMove);
    SayText("Auto moving complete.");
    CellsState& s = Cells();
    // With every card home there is none left to select, so the cursor is left alone.
    if (AllCardsHome(s)) return;
    s.ActiveZone = kZoneCellColumns;
    s.ActiveColumn = ReturnColumn;
    s.ActiveRow = FirstBlockRow(s, ReturnColumn, BlockMovesOn());
    HighlightActiveCard();
}

// ---------------------------------------------------------------- keys

bool CellsWindow::GameKey(const KeyEvent& key) {
    CellsState& s = Cells();
    const bool plainOrCtrl = key.shift == ssNone || key.shift == ssCtrl;
    const bool navigation = key.is(VK_SPACE) || ((key.key == VK_LEFT || key.key == VK_RIGHT || key.key == VK_UP ||
                                                  key.key == VK_DOWN) && plainOrCtrl);
    // Returning true uses up the key without moving the cursor. Home, End and the Shift+arrow
    // searches are not held back here.
    if (navigation && Words().arrowsNeedGame && GameState != gs_Playing) return true;
    if (key.is(VK_SPACE)) {
        StopSpeech();
        Navigated(SwitchZone(s));
    } else if ((key.key == VK_LEFT || key.key == VK_RIGHT) && plainOrCtrl) {
        StopSpeech();
        Navigated(MoveToNeighbour(s, key.key == VK_LEFT ? -1 : 1, BlockMovesOn()));
    } else if ((key.key == VK_UP || key.key == VK_DOWN) && plainOrCtrl) {
        StopSpeech();
        Navigated(key.key == VK_UP ? MoveUpInColumn(s) : MoveDownInColumn(s));
    } else if (key.is(VK_UP, ssShift) || key.is(VK_DOWN, ssShift)) {
        StopSpeech();
        // Mode 2 makes LocateCard move the cursor to the card it finds instead of only saying
        // where it is.
        LocateMode = 2;
        const NextRankSearch next = NextRankOfActive(s, key.key == VK_UP ? 1 : -1);
        if (!next.refusal.empty())
            SayText(Q(next.refusal));
        else if (!next.none)
            LocateCard(next.rank, next.suit);
    } else if (key.is(VK_HOME) || key.is(VK_END)) {
        Navigated(key.key == VK_HOME ? GoToFirstRow(s) : GoToLastRow(s));
    } else if (key.is(VK_F3)) {
        Say(SpeakFreeCells(s));
    } else if (key.is(VK_F4)) {
        Say(SpeakHomeCells(s.HomeCells));
    } else if (key.is(VK_F5) || key.is(VK_F5, ssShift)) {
        SayText(Q(SpeakEmptyCellsAndColumns(s)));
    } else {
        return OwnKey(key);
    }
    return true;
}

// The cursor moves only in mode 2 and only for a card in a free cell or column; a card in the home
// cells is just spoken.
void CellsWindow::LocateCard(int rank, char suit) {
    CellsState& s = Cells();
    const Located found = klondike::LocateCard(s, rank, suit);
    if (LocateMode == 2 && found.found) {
        s.ActiveZone = found.zone;
        if (found.zone == kZoneFreeCells) {
            s.ActiveFreeCell = found.index;
        } else {
            s.ActiveColumn = found.index;
            s.ActiveRow = found.row;
        }
        HighlightActiveCard();
    }
    SayText(Q(found.text));
}

void CellsWindow::LocateActiveCard() {
    const CellsState& s = Cells();
    if (s.ActiveZone == kZoneFreeCells) {
        if (!s.hasFreeCard()) {
            SayText(s.rules().freeCellsEmpty);
            return;
        }
        LocateCard(s.activeFreeCard().Rank, s.activeFreeCard().Suit);
        return;
    }
    if (!s.hasColumnCard()) {
        SayText(Q(ColumnEmpty(s.ActiveColumn)));
        return;
    }
    LocateCard(s.activeColumnCard().Rank, s.activeColumnCard().Suit);
}

// Returns false for an empty column and leaves the cursor as it was. Otherwise the cursor goes to
// the head of the column's movable block, not to its last card.
bool CellsWindow::GoToColumn(int column) {
    CellsState& s = Cells();
    if (s.count(column) == 0) return false;
    s.ActiveZone = kZoneCellColumns;
    s.ActiveColumn = column;
    s.ActiveRow = FirstBlockRow(s, column, BlockMovesOn());
    return true;
}

}  // namespace korvane::klondike
