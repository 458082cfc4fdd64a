/*
 * Connects the Scorpion rules to the shared solitaire window: it turns keys into calls on the
 * model, then speaks, redraws and highlights the outcome. All game data sits in State, and the
 * active card is simply the column and row stored there. A move goes from the key to
 * MoveActiveCard, then to MoveToColumn, which asks the model for a verdict before it changes
 * anything. Dealing the reserve follows its own path, because it does not count as a move.
 */
#include "ClawdeckWindow.h"

namespace korvane::clawdeck {

using namespace klondike;

namespace {

// The model builds std::string texts; fromStdString reads them as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

FamilyWords ScorpionWords() {
    FamilyWords w;
    w.name = QStringLiteral("Scorpion Solitaire");
    w.farewellName = QStringLiteral("Scorpion Solitaire");
    w.saveMessageEndsWithQuit = false;
    w.rezoomFailed = QStringLiteral("There is no saved game to re-zoom.");
    w.rezoomChecksFile = false;
    w.closeNoSaysReturned = true;
    w.stopSpeechOnWin = false;
    w.columns = kColumns;
    return w;
}

}  // namespace

ClawdeckWindow::ClawdeckWindow()
    : SolitaireGame("clawdeck", OptionsLayout::Scorpion, ScorpionWords()) {}

// Lists each column from row 0 down, then the reserve. Face states are looked up by card Id, not
// by position, so a card keeps its state when it changes column.
std::vector<CardPlace> ClawdeckWindow::Placements(const ClientArea& area) const {
    std::vector<CardPlace> places;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < State.count(c); ++r) {
            const TDeckCard& card = State.card(c, r);
            places.push_back({card.Id, {Stepped(area.width, 176, 111, c), Stepped(area.height, 16, 32, r)},
                              State.FaceStates[static_cast<std::size_t>(card.Id)]});
        }
    for (int i = 0; i < State.ReserveCount; ++i) {
        const TDeckCard& card = State.Reserve[static_cast<std::size_t>(i)];
        // The reserve cards all get the same point, so they lie on top of one another.
        places.push_back({card.Id, {area.W(65), area.H(16)}, State.FaceStates[static_cast<std::size_t>(card.Id)]});
    }
    return places;
}

// The same point as the reserve pile in Placements; change the two together, or the marker and the
// pile will part.
std::vector<Point> ClawdeckWindow::MarkerPlaces(const ClientArea& area) const { return {{area.W(65), area.H(16)}}; }

std::optional<int> ClawdeckWindow::ActiveCardId() const {
    if (!State.hasColumnCard()) return std::nullopt;
    return State.activeColumnCard().Id;
}

// The leading 1 is constant and SetActive ignores it: the reserve can never hold the active card.
ActivePosition ClawdeckWindow::GetActive() const { return {1, State.ActiveColumn, State.ActiveRow}; }

// Accepts any position and brings it into range. An empty column gives row -1, which also keeps
// std::clamp from being called with an upper bound below its lower one.
void ClawdeckWindow::SetActive(const ActivePosition& p) {
    State.ActiveColumn = std::clamp(p.column, 0, kColumns - 1);
    const int n = State.count(State.ActiveColumn);
    State.ActiveRow = n == 0 ? -1 : std::clamp(p.row, 0, n - 1);
    // A face-down card cannot be active, so the last card of the column is taken instead. Just
    // after a deal, column 0 with row 2 becomes row 6.
    if (n > 0 && State.faceDown(State.activeColumnCard())) State.ActiveRow = n - 1;
}

std::optional<int> ClawdeckWindow::CardIdAt(const ActivePosition& p) const {
    if (p.column < 0 || p.column >= kColumns || p.row < 0 || p.row >= State.count(p.column)) return std::nullopt;
    return State.card(p.column, p.row).Id;
}

// The namespace is spelled out because the window has a member of the same name, which would hide
// the model's function. The same holds for DealReserveCards and LocateCard below.
QString ClawdeckWindow::DescribeText() const { return Q(clawdeck::DescribeActiveCard(State, Opt.ColumnNumbers != 0)); }

QString ClawdeckWindow::EndGameMessage() const { return BadLuckMessage(); }

// ---------------------------------------------------------------- moves

bool ClawdeckWindow::IsMoveKey(const KeyEvent& key) const { return ColumnDigit(key) != 0 || key.is('C'); }

// ColumnDigit gives 0 for a key that is not a column digit, so C ends up in the search for a
// target. Digit 3 means column index 2.
void ClawdeckWindow::MoveActiveCard(const KeyEvent& key) {
    if (const int n = ColumnDigit(key))
        MoveToColumn(n - 1);
    else
        MoveToAnyColumn();
}

void ClawdeckWindow::MoveToColumn(int target) {
    const MoveCheck check = CheckMove(State, target);
    // The check supplies a text for refusals as well as for moves, so it is spoken before the
    // verdict is tested.
    SayText(Q(check.text));
    if (check.verdict != MoveVerdict::ToColumn && check.verdict != MoveVerdict::ToEmptyColumn) return;
    PlaySoundEffect(snd_CardMove);
    // ApplyMove does no checking of its own and relies on the verdict above. PushUndo comes after
    // it and so sees the new position.
    ApplyMove(State, target);
    RedrawLayout();
    PushUndo();
    if (IsGameWon(State)) GameWon();
    MoveMade = true;
    HighlightActiveCard();
    DescribeActiveCard();
}

void ClawdeckWindow::MoveToAnyColumn() {
    if (!State.hasColumnCard()) {
        SayText(QStringLiteral("Column %1 is empty.").arg(State.ActiveColumn + 1));
        return;
    }
    const std::vector<TargetColumn> targets = FindTargetColumns(State);
    // FindTargetColumns returns at most one entry, so the message below is reached only with an
    // empty list.
    if (targets.size() == 1) {
        MoveToColumn(targets[0].column);
        return;
    }
    SayText(Q(ChooseColumnMessage(GetCardName(State.activeColumnCard()), targets)));
}

// There is no win test here: suits completed by the deal alone leave the game in play, and
// ScorpionState::Check accepts such a position.
void ClawdeckWindow::DealReserveCards() {
    if (!clawdeck::DealReserveCards(State)) {
        SayText("You have already used the reserve cards from the stock.");
        return;
    }
    RedrawLayout();
    HighlightActiveCard();
    DescribeActiveCard();
    LetMessagesRun();
    PushUndo();
    SayText("The reserve cards have been dealt from the stock.");
}

// ---------------------------------------------------------------- keys

bool ClawdeckWindow::GameKey(const KeyEvent& key) {
    if (key.is(VK_RETURN)) {
        // Outside play the key does nothing but still counts as handled.
        if (GameState == gs_Playing) DealReserveCards();
    } else if (key.is(VK_LEFT) || key.is(VK_RIGHT)) {
        StopSpeech();
        Navigated(StepColumn(State, key.key == VK_LEFT ? -1 : 1));
    } else if (key.is(VK_UP) || key.is(VK_DOWN)) {
        StopSpeech();
        Navigated(key.key == VK_UP ? StepUp(State) : StepDown(State));
    } else if (key.is(VK_HOME) || key.is(VK_END)) {
        Navigated(key.key == VK_HOME ? GoHome(State) : GoEnd(State));
    } else if (key.is(VK_UP, ssCtrl) || key.is(VK_DOWN, ssCtrl)) {
        // On an empty column the model returns the "empty" text and moves nothing, so Navigated is
        // skipped.
        const bool empty = !State.hasColumnCard();
        SayText(Q(key.key == VK_UP ? GoToTopOfSequence(State) : GoToBottomOfSequence(State)));
        if (!empty) Navigated({});
    } else if (key.is(VK_UP, ssShift) || key.is(VK_DOWN, ssShift)) {
        StopSpeech();
        // Mode 2 is the mode in which LocateCard also moves the active card. Up asks for the next
        // higher rank and Down for the next lower.
        LocateMode = 2;
        LocateInput = 0;
        SayText(Q(LocateNext(State, key.key == VK_UP ? 1 : -1)));
        HighlightActiveCard();
    } else if (key.is(VK_F5)) {
        SayText(Q(SpeakEmptyColumns(State)));
    } else if (key.is(VK_F5, ssShift)) {
        SayText(Q(SpeakReserveSummary(State)));
    } else {
        return false;
    }
    return true;
}

void ClawdeckWindow::LocateCard(int rank, char suit) {
    const Located found = clawdeck::LocateCard(State, rank, suit, false);
    // In other modes, or when the card is not found, the place is only spoken and the active card
    // stays where it is.
    if (LocateMode == 2 && found.found) {
        State.ActiveColumn = found.column;
        State.ActiveRow = found.row;
        HighlightActiveCard();
    }
    SayText(Q(found.text));
}

void ClawdeckWindow::LocateActiveCard() {
    if (!State.hasColumnCard()) {
        SayText(QStringLiteral("Column %1 is empty.").arg(State.ActiveColumn + 1));
        return;
    }
    LocateCard(State.activeColumnCard().Rank, State.activeColumnCard().Suit);
}

// Activates the last card of the column. An empty column returns false and leaves the position
// unchanged. The index is not checked here, so it must already be in range.
bool ClawdeckWindow::GoToColumn(int column) {
    if (State.count(column) == 0) return false;
    State.ActiveColumn = column;
    State.ActiveRow = State.count(column) - 1;
    return true;
}

}  // namespace korvane::clawdeck
