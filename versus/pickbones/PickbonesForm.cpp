/*
 * Turns keys, the computer's turns and the frame's requests into plays on Model, then speaks,
 * sounds and draws the outcome. A play checks the domino, settles its end, takes it from the hand,
 * places it on the chain, and lastly runs EndOfHandCheck, whose answer tells the caller whether
 * the turn passes on. When a player's domino fits two different ends, a modal dialog settles the
 * end before anything changes, so cancelling costs nothing. The winning score and game counts live
 * in GameOptions, while a game under way carries its own winning score in Model.
 */
#include "PickbonesForm.h"

#include <QPainter>

#include "KeyHelp.h"
#include "LeftRightDialog.h"

namespace korvane::pickbones {

using namespace korvane::dominoes;

namespace {

const char* const kOptionsFile = "QEM.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Draw Dominoes");
    s.savedGame = PickbonesSavedGame();
    s.ctrlHelpFirst = true;
    return s;
}

}  // namespace

PickbonesForm::PickbonesForm(QWidget* parent) : DominoesFrame("pickbones", Settings(), kStates, parent) {
    setWindowTitle(QStringLiteral("Korvane Draw Dominoes"));
    // F11 with any shift state but Ctrl alone (which asks for its help).
    tgWinningScore = Marks().add(VK_F11, ssNone);
    // With the plain key above, these six make seven of the eight Shift, Alt and Ctrl states,
    // matching HandleGameKey, which tests F11 by key code alone.
    for (ShiftState s : {ssShift, ssAlt, ssShift | ssAlt, ssCtrl | ssShift, ssCtrl | ssAlt, ssCtrl | ssShift | ssAlt})
        Marks().bind(tgWinningScore, VK_F11, s);
}

// ---- options ---------------------------------------------------------------

void PickbonesForm::LoadOptions() { GameOptions = LoadOptionsFile<TOptions>(kOptionsFile); }

WriteResult PickbonesForm::SaveOptions() { return SaveOptionsFile(kOptionsFile, GameOptions); }

QString PickbonesForm::IdlePromptStart() {
    return QStringLiteral("Hit N to start a new game of first to %1. ").arg(GameOptions.WinningScore);
}

// ---- plays -------------------------------------------------------------------

PlayOutcome PickbonesForm::PlayerPlayDomino(int position) {
    // Positions count from 1, so 0 or a number past the hand's count is refused without a sound or
    // a word.
    if (position < 1 || position > Model.PlayerHand.Count) return PlayOutcome::Refused;
    // A copy, because the domino is still placed and named after its place in the hand has been
    // given up.
    const TDomino d = Model.PlayerHand.at(position);
    const QString name = Q(DominoName(d));
    if (!Model.IsPlayable(d)) {
        PlaySoundEffectAndWait(sndCannotPlay);
        SayText("You cannot play this domino!");
        return PlayOutcome::Refused;
    }
    // An empty chain has no open ends to match, so the first domino must bypass PlainEnd and
    // FitsBothEnds.
    if (Model.ChainEmpty()) {
        Model.RemoveFromHand(Model.PlayerHand, position);
        ChangedSinceSaved = true;
        Model.PlaceFirst(d);
        SayTextAndWait("You play a " + name);
        PlaySoundEffect(sndPlayDomino);
        return EndOfHandCheck() ? PlayOutcome::HandOver : PlayOutcome::Played;
    }
    // With ends 3 and 5, a 5-6 has no 3 and goes right. With ends 4 and 4, a 4-6 goes left without
    // a question, and the spoken sentence names no end.
    int end = Model.PlainEnd(d);
    QString where;
    if (Model.FitsBothEnds(d)) {
        // Must be set before AskEnd: the dialog speaks its question through SpeakEndQuestion,
        // which reads PendingDomino.
        PendingDomino = d;
        end = AskEnd();
        // 0 is neither endLeft (1) nor endRight (2). Returning here, before the removal, leaves
        // the hand, the chain and ChangedSinceSaved as they were.
        if (end == 0) {
            SayText("Play domino cancelled.");
            return PlayOutcome::Cancelled;
        }
        where = end == endLeft ? QStringLiteral(" on the left end.") : QStringLiteral(" on the right end.");
    }
    // Arrow keys may have moved the active domino during the question; position was passed by
    // value and still names the domino being played.
    Model.RemoveFromHand(Model.PlayerHand, position);
    ChangedSinceSaved = true;
    Model.PlaceOn(end, d);
    SayTextAndWait("You play a " + name + where);
    PlaySoundEffect(sndPlayDomino);
    return EndOfHandCheck() ? PlayOutcome::HandOver : PlayOutcome::Played;
}

int PickbonesForm::AskEnd() {
    LeftRightDialog dialog(this, {[this] { SpeakEndQuestion(); }, [this](int step) { MoveActiveDomino(step); },
                                  DXLayout, [this] { return !IsSpeaking(); }});
    ObserveDialog(&dialog);
    switch (dialog.Ask()) {
        case mrLeft: return endLeft;
        case mrRight: return endRight;
        // Escape and closing the window both give mrCancel, which becomes 0.
        default: return 0;
    }
}

void PickbonesForm::SpeakEndQuestion() { SayText(Q(EndQuestion(Model, PendingDomino))); }

// True means the domino was played and the hand goes on; false covers both a position outside the
// hand and a play that ended the hand.
bool PickbonesForm::ComputerPlayDomino(int position) {
    if (position < 1 || position > Model.ComputerHand.Count) return false;
    const TDomino d = Model.RemoveFromHand(Model.ComputerHand, position);
    ChangedSinceSaved = true;
    // The computer needs no question: if its domino fits two different ends, a random number picks
    // the right end from 25 upwards and the left below that.
    if (Model.ChainEmpty())
        Model.PlaceFirst(d);
    else if (Model.FitsBothEnds(d))
        Model.PlaceOn(ProgramRandom().below(50) >= 25 ? endRight : endLeft, d);
    else
        Model.PlaceOn(Model.PlainEnd(d), d);
    PlaySoundEffect(sndPlayDomino);
    SayTextAndWait("I play a " + Q(DominoName(d)));
    return !EndOfHandCheck();
}

// Refused, Cancelled and HandOver all come back as false.
bool PickbonesForm::PlayerOpens(int position) { return PlayerPlayDomino(position) == PlayOutcome::Played; }

bool PickbonesForm::ComputerOpens(int position) { return ComputerPlayDomino(position); }

bool PickbonesForm::ComputerPlays() { return ComputerPlayDomino(Model.ChooseComputerDomino()); }

DominoesFrame::HandScore PickbonesForm::HandResult() {
    // Inside this class the name HandResult means this method and hides the struct of the same
    // name, hence auto.
    const auto r = Model.ScoreEndOfHand();
    return {r.text, r.computerPoints, r.playerPoints};
}

// ---- statistics and the saved game -------------------------------------------

void PickbonesForm::CountGame(bool won) {
    dominoes::CountGameIn(GameOptions.GamesPlayed, GameOptions.GamesWon, won);
}

void PickbonesForm::ResetStatistics() { GameOptions.GamesPlayed = GameOptions.GamesWon = 0; }

void PickbonesForm::WriteGame(RecordBuffer& record, std::uint8_t state) const { Model.write(record, state); }

std::uint8_t PickbonesForm::ReadGame(const RecordBuffer& record) { return Model.read(record); }

// ---- keys ------------------------------------------------------------------------

bool PickbonesForm::HandleGameKey(const KeyEvent& ev) {
    const auto s = GameState();
    const bool idle = s == gs_None || s == gs_GameOver;
    if (ev.is(VK_SPACE)) {
        // Just a completed play that leaves the hand running gives the computer its turn; the
        // other outcomes set no state here.
        if (PlayersTurn() && PlayerPlayDomino(Model.ActiveIndex) == PlayOutcome::Played) SetGameState(gs_ComputerPlay);
    } else if (ev.is(VK_DOWN)) {
        if (PlayersTurn()) SayText(Q(OpenEndsText(Model)));
    } else if (ev.key == 'R' && idle) {
        // Between games R is consumed even while dealing, though nothing is reloaded then; during
        // a game it falls through to false.
        if (!Dealing()) RezoomGame();
    } else if (ev.is(VK_F4, ssShift)) {
        // The option may differ from the score the current game is played to, so a running game
        // answers from Model.
        SayText(QStringLiteral("The game is first to %1.").arg(idle ? GameOptions.WinningScore : Model.GameWinningScore));
    } else if (ev.is(VK_F7)) {
        SayText(Q(StatisticsText(GameOptions.GamesPlayed, GameOptions.GamesWon, Verbose())));
    } else if (ev.key == VK_F11) {
        ToggleWinningScore();
    } else {
        return false;
    }
    return true;
}

QString PickbonesForm::GameKeyHelp(int key) {
    switch (key) {
        case 'E':
            return QStringLiteral(
                "Hit the E key when it is your turn to play to end the current game immediately.");
        case 'L':
            return QStringLiteral(
                "Hit the L key when prompted, to play your domino on the left end of the domino chain.");
        case 'R':
            return QStringLiteral("Hit the R key before you start playing a game, to rezoom a previously saved game. "
                                  "Hit the R key while playing a game, to play your domino on the right end of the "
                                  "domino chain.");
        case VK_F1: return QStringLiteral("Hit F 1 to display the Korvane Draw Dominoes reference manual.");
        case VK_F4:
            return QStringLiteral("Hit F 4 to hear the progressive scores during a game. Hit Shift F 4 to hear the "
                                  "winning score.");
        case VK_F11:
            return QStringLiteral("Hit F 11 to hear the current setting of the Winning Score option. Hit F 11 again "
                                  "to cycle through the possible settings. ");
        case VK_F12: return QString::fromUtf8(CommonKeyHelpText(key));
        default: return {};
    }
}

// ---- drawing ---------------------------------------------------------------------

void PickbonesForm::DescribeLayout(PictureKey& key) const {
    key.add(Model.LeftIndex).add(Model.RightIndex);
    // ClearLayout resets the two indexes but leaves old dominoes in Chain, so an empty chain must
    // not add them to the key.
    if (Model.ChainEmpty()) return;
    key.addPlain(Model.Chain).addPlain(Model.Slots);
}

void PickbonesForm::DrawLayout(QPainter& p) {
    if (Model.ChainEmpty()) return;
    for (int i = std::max(1, Model.LeftIndex); i <= std::min(kChainSize, Model.RightIndex); ++i) {
        const TArmSlot& s = Model.slot(i);
        if (s.Orientation == 0) continue;  // held, not drawn
        // QRect built from two points includes both corners, hence the minus 1: Left 336 and Right
        // 416 give a width of 80.
        DrawDomino(p, QRect(QPoint(s.Left, s.Top), QPoint(s.Right - 1, s.Bottom - 1)), Model.at(i));
    }
}

}  // namespace korvane::pickbones
