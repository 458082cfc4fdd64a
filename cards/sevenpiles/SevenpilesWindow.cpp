/*
 * Runs a Klondike game from the keyboard. A key becomes a question to the functions in
 * KlondikeModel.h. Their answer is spoken, and a permitted move is then applied to State, redrawn,
 * highlighted and pushed for undo, in that order. The player's and the automatic moves home share
 * MoveCardHome, which tells them apart by GameState. TurnStockCard notes ReturnColumn, and
 * AfterAutoMove makes that column active again once the automatic moves are over.
 */
#include "SevenpilesWindow.h"

namespace korvane::sevenpiles {

using namespace klondike;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

FamilyWords KlondikeWords() {
    FamilyWords w;
    w.name = QStringLiteral("Klondike Solitaire");
    w.farewellName = QStringLiteral("Klondike Solitaire");
    w.saveMessageEndsWithQuit = true;
    w.rezoomFailed = QStringLiteral("Game cannot be re-zoomed.");
    w.rezoomChecksFile = true;
    w.closeNoSaysReturned = false;
    w.stopSpeechOnWin = true;
    w.columns = kColumns;
    return w;
}

// The base numbers share one grid: 231 is 120 + 111 and 453 is 120 + 3 * 111, so the stock, the
// turn-up pile and the home cells stand above columns 1, 2 and 4 to 7. Change the step of 111 in
// one place and they no longer line up.
Point StockAt(const ClientArea& a) { return {a.W(120), a.H(16)}; }
Point TurnUpAt(const ClientArea& a) { return {a.W(231), a.H(16)}; }
Point HomeAt(const ClientArea& a, int i) { return {Stepped(a.width, 453, 111, i), a.H(16)}; }
Point ColumnAt(const ClientArea& a, int c, int r) { return {Stepped(a.width, 120, 111, c), Stepped(a.height, 191, 32, r)}; }

}  // namespace

SevenpilesWindow::SevenpilesWindow()
    : SolitaireGame("sevenpiles", OptionsLayout::KlondikePenguin, KlondikeWords()) {}

// Cards of a pile are listed from the bottom up. All stock cards share one point, as do all
// turn-up cards, so only their order in the list tells the top card from those beneath it.
std::vector<CardPlace> SevenpilesWindow::Placements(const ClientArea& area) const {
    std::vector<CardPlace> places;
    // Face states are looked up by card Id, not by place, so a card keeps its face when it changes
    // piles.
    auto face = [this](const TDeckCard& c) { return State.FaceStates[static_cast<std::size_t>(c.Id)]; };
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < State.count(c); ++r) {
            const TDeckCard& card = State.card(c, r);
            places.push_back({card.Id, ColumnAt(area, c, r), face(card)});
        }
    for (int i = 0; i < State.StockCount; ++i) {
        const TDeckCard& card = State.Stock[static_cast<std::size_t>(i)];
        places.push_back({card.Id, StockAt(area), face(card)});
    }
    for (int i = 0; i < State.TurnUpCount; ++i) {
        const TDeckCard& card = State.TurnUp[static_cast<std::size_t>(i)];
        places.push_back({card.Id, TurnUpAt(area), face(card)});
    }
    for (int i = 0; i < kHomeCells; ++i) {
        const TCardCell& cell = State.HomeCells[static_cast<std::size_t>(i)];
        // A cell gives only its top card, face up without a lookup; the lower cards of the suit
        // get no place at all.
        if (cell.Occupied) places.push_back({cell.Card.Id, HomeAt(area, i), cs_FaceUp});
    }
    return places;
}

std::vector<Point> SevenpilesWindow::MarkerPlaces(const ClientArea& area) const {
    return {StockAt(area), TurnUpAt(area), HomeAt(area, 0), HomeAt(area, 1), HomeAt(area, 2), HomeAt(area, 3)};
}

std::optional<int> SevenpilesWindow::ActiveCardId() const {
    if (State.ActiveZone == kZoneTurnUp) {
        // This test has to come first: turnUpTop reads index TurnUpCount - 1, which is out of
        // range for an empty pile.
        if (!State.hasTurnUp()) return std::nullopt;
        return State.turnUpTop().Id;
    }
    if (!State.hasColumnCard()) return std::nullopt;
    return State.activeColumnCard().Id;
}

ActivePosition SevenpilesWindow::GetActive() const { return {State.ActiveZone, State.ActiveColumn, State.ActiveRow}; }

// Fits any position to the cards now in State instead of refusing it. Row 5 in a column of four
// cards becomes row 3, and the turn-up zone falls back to the columns when that pile is empty.
void SevenpilesWindow::SetActive(const ActivePosition& p) {
    State.ActiveColumn = std::clamp(p.column, 0, kColumns - 1);
    const int n = State.count(State.ActiveColumn);
    // An empty column has row -1. It is kept away from std::clamp, whose upper bound of -1 would
    // lie below the lower bound of 0.
    State.ActiveRow = n == 0 ? -1 : std::clamp(p.row, 0, n - 1);
    // A face-down card cannot stay active, so the last card of the column takes over. This looks
    // at the row stored just above, so the two lines must keep their order.
    if (n > 0 && State.faceDown(State.activeColumnCard())) State.ActiveRow = n - 1;
    State.ActiveZone = p.zone == kZoneTurnUp && State.hasTurnUp() ? kZoneTurnUp : kZoneColumns;
}

// Unlike SetActive this does not adjust the position: a column or row out of range gives nullopt.
// In the turn-up zone column and row are ignored.
std::optional<int> SevenpilesWindow::CardIdAt(const ActivePosition& p) const {
    if (p.zone == kZoneTurnUp) {
        if (!State.hasTurnUp()) return std::nullopt;
        return State.turnUpTop().Id;
    }
    if (p.column < 0 || p.column >= kColumns || p.row < 0 || p.row >= State.count(p.column)) return std::nullopt;
    return State.card(p.column, p.row).Id;
}

QString SevenpilesWindow::DescribeText() const {
    return Q(sevenpiles::DescribeActiveCard(State, Opt.ColumnNumbers != 0));
}

QString SevenpilesWindow::RezoomHint() const {
    return SavedGameExists() ? QStringLiteral("Hit R to re-zoom a saved game.") : QString();
}

QString SevenpilesWindow::EndGameMessage() const {
    return QStringLiteral("The current game has been ended. Hit N to start a new game. ") + RezoomHint();
}

// Returns true only after the game has been ended as lost and the player told; false leaves State
// as it was, and the caller still has to deal with the request.
bool SevenpilesWindow::EndWithoutAsking() {
    if (!LostWithoutAsking(State)) return false;
    EndCurrentGame(kGameLost);
    SayText(QStringLiteral("Bad luck! You have lost this game. Better luck next time! Hit N to start a new game. ") +
            RezoomHint());
    return true;
}

// ---------------------------------------------------------------- the stock

void SevenpilesWindow::TurnStockCard() {
    StopSpeech();
    // Automatic moves that follow the turn return to this column.
    ReturnColumn = State.ActiveColumn;
    // The qualified name picks the model's function; inside the class the plain name means this
    // method. The two refusals are spoken and return before anything is redrawn or pushed for
    // undo, while a turned-over pile is announced first and then handled like an ordinary turn.
    switch (sevenpiles::TurnStockCard(State)) {
    case StockTurn::Exhausted: SayText(kStockExhausted); return;
    case StockTurn::NoCardUsed: SayText(kNoCardUsed); return;
    case StockTurn::TurnedOver: SayText(kTurnedOver); [[fallthrough]];
    case StockTurn::Turned:
        RedrawLayout();
        HighlightActiveCard();
        DescribeActiveCard();
        PushUndo();
        return;
    }
}

// ---------------------------------------------------------------- moves

bool SevenpilesWindow::IsMoveKey(const KeyEvent& key) const {
    return ColumnDigit(key) != 0 || key.is('C') || key.is('H');
}

// The last branch takes every key that is neither a digit nor C, so a key must have passed
// IsMoveKey first. ColumnDigit counts from 1 and gives 0 for other keys: digit 3 means column
// index 2.
void SevenpilesWindow::MoveActiveCard(const KeyEvent& key) {
    if (const int n = ColumnDigit(key))
        MoveToColumn(n - 1);
    else if (key.is('C'))
        MoveToAnyColumn();
    else
        MoveToHomeCells();
}

void SevenpilesWindow::MoveToColumn(int target) {
    const MoveCheck check = CheckMoveToColumn(State, target);
    // The text is either the refusal or the announcement of the move, so it is spoken before the
    // verdict is looked at.
    SayText(Q(check.text));
    if (check.verdict == MoveVerdict::Refused) return;
    // Read before the move is applied, because a move from the turn-up pile leaves the columns as
    // the active zone.
    const bool fromTurnUp = State.ActiveZone == kZoneTurnUp;
    PlaySoundEffect(check.verdict == MoveVerdict::Block ? snd_BlockMove : snd_CardMove);
    ApplyMoveToColumn(State, target);
    RedrawLayout();
    HighlightActiveCard();
    PushUndo();
    MoveMade = true;
    if (fromTurnUp) return;
    HighlightActiveCard();
    DescribeActiveCard();
}

void SevenpilesWindow::MoveToAnyColumn() {
    const TargetSearch found = FindTargetColumns(State);
    if (!found.refusal.empty()) {
        SayText(Q(found.refusal));
        return;
    }
    // A single target is played at once through MoveToColumn, which checks it again and announces
    // it. Any other number, none included, goes on to the message below.
    if (found.targets.size() == 1) {
        MoveToColumn(found.targets[0].column);
        return;
    }
    SayText(Q(ChooseColumnMessage(found.cardName, found.targets)));
}

void SevenpilesWindow::MoveToHomeCells() {
    const HomeCheck h = CheckMoveToHomeCells(State);
    if (!h.allowed) {
        SayText(Q(h.text));
        return;
    }
    MoveCardHome(h.source, h.column, h.cell);
}

// Expects a source card and cell that were already found to fit, as nothing is checked here. Only
// a move made in gs_MoveInProgress is announced and described; automatic moves run through the
// same steps without words.
void SevenpilesWindow::MoveCardHome(HomeSource source, int column, int cell) {
    const bool player = GameState == gs_MoveInProgress;
    if (player) {
        // The card is fetched and named before ApplyMoveCardHome, which takes it off its pile.
        const TDeckCard& card =
            source == HomeSource::TurnUp ? State.turnUpTop() : State.card(column, State.count(column) - 1);
        SayText(Q(MovingHomeText(card, source)));
        PlaySoundEffect(snd_CardMove);
    }
    ApplyMoveCardHome(State, source, column, cell);
    RedrawLayout();
    HighlightActiveCard();
    if (player) DescribeActiveCard();
    PushUndo();
    MoveMade = true;
    LetMessagesRun();
    // Tested after player and automatic moves alike, since either can bring the last card home.
    if (CountHomeCards(State) == 52) GameWon();
}

// Makes at most one move per call and leaves gs_AutoMoving set, so a run takes repeated calls; the
// call that finds no card to move sets gs_Playing.
void SevenpilesWindow::AutoMoveCards() {
    // With the option off, or no more than one entry in History, this returns without touching
    // GameState.
    if (!Opt.AutoMove || History.count() <= 1) return;
    if (auto next = FindAutoMove(State)) {
        SetGameState(gs_AutoMoving);
        MoveCardHome(next->source, next->column, next->cell);
        return;
    }
    SetGameState(gs_Playing);
}

void SevenpilesWindow::AfterAutoMove() {
    PlaySoundEffect(snd_AutoMove);
    SayText("Auto moving complete.");
    // With all 52 cards home there is no column card to go back to, and MoveCardHome has already
    // called GameWon.
    if (CountHomeCards(State) == 52) return;
    State.ActiveZone = kZoneColumns;
    State.ActiveColumn = ReturnColumn;
    // If the return column has been emptied this gives -1, the same row SetActive uses for a
    // column without cards.
    State.ActiveRow = State.count(ReturnColumn) - 1;
    HighlightActiveCard();
    DescribeActiveCard();
}

// ---------------------------------------------------------------- keys

bool SevenpilesWindow::GameKey(const KeyEvent& key) {
    // Only the up and down arrows use this: they act the same alone, with Shift or with Ctrl, and
    // with another modifier they end in the final return false.
    const bool plainShiftOrCtrl = key.shift == ssNone || key.shift == ssShift || key.shift == ssCtrl;
    if (key.is(VK_RETURN)) {
        // Outside gs_Playing the key does nothing but still counts as handled.
        if (GameState == gs_Playing) TurnStockCard();
    } else if (key.is(VK_SPACE)) {
        StopSpeech();
        Navigated(SwitchZone(State));
    } else if (key.is(VK_LEFT) || key.is(VK_RIGHT)) {
        StopSpeech();
        Navigated(StepColumn(State, key.key == VK_LEFT ? -1 : 1));
    } else if ((key.key == VK_UP || key.key == VK_DOWN) && plainShiftOrCtrl) {
        StopSpeech();
        Navigated(key.key == VK_UP ? StepUp(State) : StepDown(State));
    } else if (key.is(VK_HOME) || key.is(VK_END)) {
        Navigated(key.key == VK_HOME ? GoHome(State) : GoEnd(State));
    } else if (key.is(VK_F3)) {
        SayText(Q(SpeakTurnUpCard(State)));
    } else if (key.is(VK_F4)) {
        for (const std::string& line : SpeakHomeCells(State)) SayText(Q(line));
    } else if (key.is(VK_F5)) {
        SayText(Q(SpeakEmptyColumns(State)));
    } else if (key.is(VK_F5, ssShift)) {
        SayText(Q(SpeakStockSummary(State)));
    } else {
        return false;
    }
    return true;
}

void SevenpilesWindow::LocateCard(int rank, char suit) {
    const Located found = sevenpiles::LocateCard(State, rank, suit);
    if (LocateMode == 2 && found.movesActive) {
        State.ActiveZone = found.zone;
        // A card found on the turn-up pile has no column or row, so the old ones stay in State and
        // are there when the player switches back to the columns.
        if (found.zone == kZoneColumns) {
            State.ActiveColumn = found.column;
            State.ActiveRow = found.row;
        }
        HighlightActiveCard();
    }
    SayText(Q(found.text));
}

// Reads rank and suit of the active card and sends them through LocateCard, so the wording is the
// same as for a card asked for by name. An empty pile or column has no card to read and is
// reported here.
void SevenpilesWindow::LocateActiveCard() {
    if (State.ActiveZone == kZoneTurnUp) {
        if (!State.hasTurnUp()) {
            SayText("The Turn up pile is empty.");
            return;
        }
        LocateCard(State.turnUpTop().Rank, State.turnUpTop().Suit);
        return;
    }
    if (!State.hasColumnCard()) {
        SayText(QStringLiteral("Column %1 is empty.").arg(State.ActiveColumn + 1));
        return;
    }
    LocateCard(State.activeColumnCard().Rank, State.activeColumnCard().Suit);
}

// Changes only State; highlighting and describing are left to the caller. An empty column returns
// false with the active card unchanged. The column must be in range, as it is not checked.
bool SevenpilesWindow::GoToColumn(int column) {
    if (State.count(column) == 0) return false;
    State.ActiveZone = kZoneColumns;
    State.ActiveColumn = column;
    State.ActiveRow = FirstBlockRow(State, column);
    return true;
}

}  // namespace korvane::sevenpiles
