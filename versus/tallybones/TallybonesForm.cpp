/*
 * Turns key presses into plays on Model, speaks what happened and draws the layout. The player's
 * dominoes go through PlayerPlayDomino and the computer's through ComputerPlayDomino; both change
 * the hand and layout first, then score, then check for the end of the hand. When several arms
 * would do, PlayActiveDomino stores the domino in the Pending fields and enters gs_ChoosingArm,
 * and HandleArmKey finishes the play from them. GameOptions holds the chosen settings and the
 * statistics, while Model keeps the game type of the game in play, so the two can differ until
 * AdoptGameOptions copies the type over.
 */
#include "TallybonesForm.h"

#include <QPainter>
#include <bit>


namespace korvane::tallybones {

using namespace korvane::dominoes;

namespace {

const char* const kOptionsFile = "QAL.opt";

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Fives Dominoes");
    s.savedGame = TallybonesSavedGame();
    s.ctrlHelpFirst = true;
    return s;
}

// The arm of an arm key.
int ArmOfKey(int key) {
    switch (key) {
        case 'L': return arm_Left;
        case 'R': return arm_Right;
        case 'U': return arm_Up;
        case 'D': return arm_Down;
        // Arms count from 1, so 0 means no arm and callers can test the result as a condition.
        default: return 0;
    }
}

}  // namespace

TallybonesForm::TallybonesForm(QWidget* parent) : DominoesFrame("tallybones", Settings(), kStates, parent) {
    setWindowTitle(QStringLiteral("Korvane Fives Dominoes"));
    // The same key serves two toggles that differ only by Shift, so each has its own mark;
    // ToggleGameType passes tgGameType to TwoPressToggle.
    tgWinningScore = Marks().add(VK_F11, ssNone);
    tgGameType = Marks().add(VK_F11, ssShift);
}

// ---- options ---------------------------------------------------------------

void TallybonesForm::LoadOptions() { GameOptions = LoadOptionsFile<TOptions>(kOptionsFile); }

WriteResult TallybonesForm::SaveOptions() { return SaveOptionsFile(kOptionsFile, GameOptions); }

// ---- prompts -----------------------------------------------------------------

QString TallybonesForm::GameTitle() const { return Q(GameTypeName(GameOptions.OptionGameType)); }

// Names the settings in GameOptions, which a new game would use, not those of the game held in
// Model.
QString TallybonesForm::IdlePromptStart() {
    return QStringLiteral("Hit N to start a new game of %1 first to %2. ")
        .arg(GameTitle())
        .arg(GameOptions.WinningScore);
}

QString TallybonesForm::GamePrompt(std::uint8_t state, bool verbose) {
    // The question is built from the Pending fields, so they must be filled before the state
    // becomes gs_ChoosingArm.
    if (state == gs_ChoosingArm) return Q(ArmQuestion(PendingDomino, PendingArms, verbose));
    if (state == gs_ChoosingStats)
        return verbose ? QStringLiteral("Which statistics do you want to hear? Hit T for Threes Dominoes. Hit F for "
                                        "Fives Dominoes. Hit B for Fives and Threes Dominoes.")
                       : QStringLiteral("Hit T, F, or B.");
    return {};
}

void TallybonesForm::SpeakYouArePlaying() {
    // Reads Model rather than GameOptions, because Shift F11 changes only the option and a game in
    // play keeps its own type.
    SayTextAndWait(QStringLiteral("You are playing %1 first to %2.")
                       .arg(Q(GameTypeName(Model.GameType)))
                       .arg(Model.GameWinningScore));
}

void TallybonesForm::AdoptGameOptions() { Model.GameType = GameOptions.OptionGameType; }
void TallybonesForm::AnnounceNewGame() { SpeakYouArePlaying(); }
void TallybonesForm::AnnounceRezoomed() { SpeakYouArePlaying(); }

// ---- the player's play ---------------------------------------------------------

void TallybonesForm::PlayActiveDomino() {
    // The Pending fields are set before any state change: the arm question reads the domino and
    // mask, and HandleArmKey plays the index.
    PendingIndex = Model.ActiveIndex;
    PendingDomino = Model.ActiveDomino();
    PendingArms = Model.PlayableArms(PendingDomino);
    if (PendingArms == 0) {
        PlaySoundEffectAndWait(sndCannotPlay);
        SayText("You cannot play this domino!");
        return;
    }
    int arm = 0;
    if (std::popcount(PendingArms) == 1) {
        // Arm n is bit n of the mask, so the lowest set bit gives the arm number. A mask of 8 has
        // only bit 3 set, which is arm_Up.
        arm = std::countr_zero(PendingArms);
    } else if (Model.ArmChoiceMatters(PendingDomino, PendingArms)) {
        // Nothing has been played yet; the domino stays in the hand until an arm key is hit.
        SetGameState(gs_ChoosingArm);
        return;
    } else {
        // Several arms take the domino but the choice makes no difference worth asking about, so
        // one of the offered arms is drawn at random.
        arm = FivesGame::RandomArm(PendingArms, ProgramRandom());
    }
    // Only Played passes the turn. A refusal leaves the player in the same state to try again, and
    // HandOver must not start the computer's turn.
    if (PlayerPlayDomino(PendingIndex, arm) == PlayOutcome::Played) SetGameState(gs_ComputerPlay);
}

PlayOutcome TallybonesForm::PlayerPlayDomino(int position, int arm) {
    // Positions run from 1 to Count; anything else, such as 0, is refused without a word.
    if (position < 1 || position > Model.PlayerHand.Count) return PlayOutcome::Refused;
    // Taken from the hand before the checks, while the hand itself is changed only once they have
    // passed. A refused play therefore leaves hand, layout and scores as they were.
    const TDomino d = Model.PlayerHand.at(position);
    const QString name = Q(DominoName(d));
    if (Model.ArmBlocked(arm)) {
        SayText(QStringLiteral("The %1 arm of the layout is blocked. Try again.").arg(Q(ArmName(arm))));
        return PlayOutcome::Refused;
    }
    // Here no arm takes the domino at all; the EndPips test further down handles one that fits
    // another arm but not this one.
    if (Model.PlayableArms(d) == 0) {
        PlaySoundEffectAndWait(sndCannotPlay);
        SayText("You cannot play this domino!");
        return PlayOutcome::Refused;
    }
    // The first domino becomes the spinner and the arm argument plays no part in where it goes.
    if (!Model.SpinnerPlayed()) {
        Model.RemoveFromHand(Model.PlayerHand, position);
        Model.PlaceSpinner(d);
        SayTextAndWait("You play a " + name);
    } else if (!d.has(Model.arm(arm).EndPips)) {
        PlaySoundEffectAndWait(sndCannotPlay);
        SayText(QStringLiteral("You cannot play a %1 on the %2 arm of the layout!").arg(name, Q(ArmName(arm))));
        return PlayOutcome::Refused;
    } else {
        Model.RemoveFromHand(Model.PlayerHand, position);
        Model.PlaceOnArm(d, arm);
        SayTextAndWait(QStringLiteral("You play a %1 on the %2 arm of the layout.").arg(name, Q(ArmName(arm))));
    }
    ChangedSinceSaved = true;
    PlaySoundEffect(sndPlayDomino);
    // Scoring comes before the end check because HandOver also looks at whether a score has
    // reached the winning score.
    ScorePlay(sidePlayer);
    return EndOfHandCheck() ? PlayOutcome::HandOver : PlayOutcome::Played;
}

bool TallybonesForm::ComputerPlayDomino(int position, int arm) {
    // False means either that nothing was played or that the hand is over. An ArmPlay still at its
    // default position 0 is turned away here.
    if (position < 1 || position > Model.ComputerHand.Count) return false;
    const TDomino d = Model.RemoveFromHand(Model.ComputerHand, position);
    const QString name = Q(DominoName(d));
    ChangedSinceSaved = true;
    if (!Model.SpinnerPlayed()) {
        Model.PlaceSpinner(d);
        PlaySoundEffect(sndPlayDomino);
        SayTextAndWait("I play a " + name);
    } else {
        // Unlike the player's play, the arm is not checked here, so the caller must pass one whose
        // end matches the domino.
        Model.PlaceOnArm(d, arm);
        SayTextAndWait(QStringLiteral("I play a %1 on the %2 arm of the layout.").arg(name, Q(ArmName(arm))));
        PlaySoundEffect(sndPlayDomino);
    }
    ScorePlay(sideComputer);
    return !EndOfHandCheck();
}

void TallybonesForm::ScorePlay(int side) {
    // The total is taken from the layout as it stands, so the domino must already be laid. For
    // example, 30 open pips in fives and threes add 16 points.
    const int points = Model.Points(Model.PipTotal());
    (side == sidePlayer ? Model.PlayerScore : Model.ComputerScore) += points;
    // A play that earns nothing is passed over in silence.
    if (points > 0) SayTextAndWait(Q(PlayScoreText(side, points)));
}

// Tells what the active domino would score on an arm without laying it or changing the hand.
void TallybonesForm::SpeakPlayScore(int arm) {
    const TDomino d = Model.ActiveDomino();
    if (d.none()) return;
    const auto total = Model.TotalAfter(d, arm);
    // Tests whether there is a total, not its value: a total of 0 is a real result and is still
    // previewed.
    if (!total)
        SayText(QStringLiteral("You cannot play a %1 on the %2 arm of the layout.").arg(Q(DominoName(d)), Q(ArmName(arm))));
    else
        SayText(Q(PreviewText(Model.Points(*total))));
}

// An opening play makes the spinner, so arm_Left only fills the argument. The result is false both
// for a refusal and for a hand that ended on this play.
bool TallybonesForm::PlayerOpens(int position) { return PlayerPlayDomino(position, arm_Left) == PlayOutcome::Played; }

bool TallybonesForm::ComputerOpens(int position) { return ComputerPlayDomino(position, arm_Left); }

bool TallybonesForm::ComputerPlays() {
    const ArmPlay p = Model.ChooseComputerDomino();
    return ComputerPlayDomino(p.position, p.arm);
}

DominoesFrame::HandScore TallybonesForm::HandResult() {
    // Inside this class the method's name hides the type HandResult, so auto avoids having to name
    // it.
    const auto r = Model.ScoreEndOfHand();
    // The values are matched by order, the computer's points before the player's; swapping them
    // would credit the wrong side.
    return {r.text, r.computerPoints, r.playerPoints};
}

// ---- statistics and options ------------------------------------------------------

void TallybonesForm::CountGame(bool won) {
    // stats() indexes with type less one and has no check of its own, so a type outside 1..3 must
    // stop here. The type comes from Model, so the game counts under the type it was played as.
    if (Model.GameType < gt_Threes || Model.GameType > gt_FivesAndThrees) return;
    TStats& s = GameOptions.stats(Model.GameType);
    dominoes::CountGameIn(s.Played, s.Won, won);
}

// Zeroes the counts of all three game types and leaves the other options alone.
void TallybonesForm::ResetStatistics() { GameOptions.Stats = {}; }

int TallybonesForm::PanelType() const {
    // A game in progress shows its own type, even if the option has been changed since it began.
    const int type = GameInProgress() ? Model.GameType : GameOptions.OptionGameType;
    // Always gives a type from 1 to 3, falling back to fives, so PanelStatistics can index the
    // array without a check.
    return type >= gt_Threes && type <= gt_FivesAndThrees ? type : gt_Fives;
}

std::pair<int, int> TallybonesForm::PanelStatistics() const {
    const TStats& s = GameOptions.Stats[static_cast<std::size_t>(PanelType() - 1)];
    return {s.Played, s.Won};
}

QString TallybonesForm::PanelTitle() const { return Q(GameTypeName(PanelType())); }

void TallybonesForm::SpeakGameSettings() {
    const auto s = GameState();
    // During play the game's own settings are spoken, and with no game the options. In other
    // states, such as the computer's turn, nothing is said.
    if (s == gs_StartingHand || s == gs_PlayerPlay || s == gs_ChoosingArm)
        SayText(QStringLiteral("You are playing %1 first to %2.")
                    .arg(Q(GameTypeName(Model.GameType)))
                    .arg(Model.GameWinningScore));
    else if (s == gs_None || s == gs_GameOver)
        SayText(QStringLiteral("Options set to %1 first to %2.").arg(GameTitle()).arg(GameOptions.WinningScore));
}

void TallybonesForm::ToggleGameType() {
    if (TwoPressToggle(tgGameType)) {
        std::uint8_t& t = GameOptions.OptionGameType;
        // Cycles 1, 2, 3 and back to 1; a value outside that range is left as it is.
        if (t >= gt_Threes && t <= gt_FivesAndThrees) t = t == gt_FivesAndThrees ? gt_Threes : t + 1;
        SaveOptionsReported();
        SetGameName(GameTitle());
    }
    // Spoken whether or not the type changed, and after the change, so it names the type now in
    // force.
    SayText(QStringLiteral("Game Type is set to %1.").arg(GameTitle()));
}

// ---- the saved game --------------------------------------------------------------

void TallybonesForm::WriteGame(RecordBuffer& record, std::uint8_t state) const { Model.write(record, state); }

std::uint8_t TallybonesForm::ReadGame(const RecordBuffer& record) { return Model.read(record); }

// ---- keys ----------------------------------------------------------------------------

bool TallybonesForm::HandleGameKey(const KeyEvent& ev) {
    const auto s = GameState();
    if (s == gs_ChoosingArm) {
        // While the arm question is open every key ends here, including those HandleArmKey
        // ignores, so none reaches the ordinary play keys below.
        HandleArmKey(ev);
        return true;
    }
    const int k = ev.key;
    const bool playStates = s == gs_StartingHand || s == gs_PlayerPlay;
    if (k == VK_SPACE) {
        // Space is compared by key alone, so it plays the active domino with or without Shift.
        if (PlayersTurn()) PlayActiveDomino();
    } else if (ev.is(VK_DOWN) || ev.is(VK_DOWN, ssShift)) {
        if (PlayersTurn()) SayText(Q(OpenEndsText(Model)));
    } else if (ev.is('R') && (s == gs_None || s == gs_GameOver)) {
        // R has two meanings. With no game on it rezooms, and this branch stands before the arm
        // keys so that it is not taken for the right arm.
        if (!Dealing()) RezoomGame();
    } else if (ArmOfKey(k) && (ev.shift == ssNone || ev.shift == ssShift)) {
        // Out of turn the arm keys do nothing but still count as handled.
        if (!PlayersTurn()) return true;
        // Shift makes the play tentative: the score is spoken and the domino stays in the hand.
        if (ev.shift == ssShift)
            SpeakPlayScore(ArmOfKey(k));
        else if (PlayerPlayDomino(Model.ActiveIndex, ArmOfKey(k)) == PlayOutcome::Played)
            SetGameState(gs_ComputerPlay);
    } else if (ev.is(VK_F4, ssShift)) {
        SpeakGameSettings();
    } else if (ev.is(VK_F5)) {
        if (playStates) SayText(QStringLiteral("The current pip total is %1.").arg(Model.PipTotal()));
    } else if (ev.is(VK_F5, ssShift)) {
        if (playStates) SayText(Q(SpinnerStatusText(Model)));
    } else if (ev.is(VK_F7)) {
        SetGameState(gs_ChoosingStats);
    } else if (ev.is(VK_F11)) {
        ToggleWinningScore();
    } else if (ev.is(VK_F11, ssShift)) {
        ToggleGameType();
    } else {
        // Tells the caller that the key has no meaning here; the branches above report a key as
        // handled even when the state makes it do nothing.
        return false;
    }
    return true;
}

void TallybonesForm::HandleArmKey(const KeyEvent& ev) {
    const int k = ev.key;
    const int arm = ArmOfKey(k);
    if (k == VK_ESCAPE) {
        SayTextAndWait("Play domino cancelled. Try again!");
        // The domino has not left the hand yet, so cancelling needs no undoing beyond the change
        // of state.
        SetGameState(gs_PlayerPlay);
    } else if (arm && ev.shift == ssNone) {
        // Plays the position stored when the question was asked.
        switch (PlayerPlayDomino(PendingIndex, arm)) {
            case PlayOutcome::Played: SetGameState(gs_ComputerPlay); break;
            // The end-of-hand timer finds the player's turn over.
            case PlayOutcome::HandOver: SetGameStateDirectly(gs_PlayerPlay); break;
            // A refused arm leaves the state at gs_ChoosingArm, so the player can name another arm
            // straight away.
            case PlayOutcome::Refused:
            case PlayOutcome::Cancelled: break;
        }
    } else if (arm && ev.shift == ssShift) {
        SpeakPlayScore(arm);
    } else if (ev.is(VK_LEFT) || ev.is(VK_RIGHT)) {
        MoveActiveDomino(k == VK_LEFT ? -1 : 1);
    } else if (ev.is(VK_LEFT, ssShift)) {
        PrevPlayableDomino();
    } else if (ev.is(VK_RIGHT, ssShift)) {
        NextPlayableDomino();
    } else if (ev.is(VK_DOWN) || ev.is(VK_DOWN, ssShift)) {
        SayText(Q(OpenEndsText(Model)));
    } else if (k == 'A') {
        SpeakActiveDomino(true);
    } else if (k == VK_F2) {
        SpeakStatePrompt();
    } else if (ev.is(VK_F3)) {
        SayText(Q(HandCountsText(Model)));
    } else if (ev.is(VK_F3, ssShift)) {
        SayText(Q(BoneyardCountText(Model)));
    } else if (ev.is(VK_F4)) {
        SayText(Q(ScoresText(Model)));
    } else if (ev.is(VK_F4, ssShift)) {
        SpeakGameSettings();
    } else if (ev.is(VK_F5)) {
        // Needs no state test like the one in HandleGameKey, since this method is reached only
        // while an arm is being chosen.
        SayText(QStringLiteral("The current pip total is %1.").arg(Model.PipTotal()));
    } else if (ev.is(VK_F5, ssShift)) {
        SayText(Q(SpinnerStatusText(Model)));
    }
}

void TallybonesForm::HandleGameChoiceKey(const KeyEvent& ev) {
    if (GameState() != gs_ChoosingStats) return;
    int type = 0;
    if (ev.is('T')) type = gt_Threes;
    else if (ev.is('F')) type = gt_Fives;
    else if (ev.is('B')) type = gt_FivesAndThrees;
    // Any other key leaves the question open.
    if (type == 0) return;
    // The type is 1, 2 or 3 by now, as stats() requires.
    const TStats& s = GameOptions.stats(type);
    SayTextAndWait(Q(StatisticsText(type, s.Played, s.Won)));
    Back();
}

QString TallybonesForm::GameKeyHelp(int key) {
    // Chosen by key without regard to Shift, so each text must cover both the plain and the
    // shifted use. A key without a text here gives an empty string.
    switch (key) {
        case 'D':
            return QStringLiteral("Hit the D key while playing a game, to play the active domino to the down arm of the "
                                  "layout. Hit Shift D when playing a game to make a tentative play of the active "
                                  "domino to the down arm.");
        case 'E':
            return QStringLiteral(
                "Hit the E key when it is your turn to play, to end the current game immediately.");
        case 'L':
            return QStringLiteral("Hit the L key when playing a game to play the active domino to the left arm of the "
                                  "layout. Hit Shift L when playing a game to make a tentative play of the active "
                                  "domino to the left arm.");
        case 'R':
            return QStringLiteral("Hit the R key before you start playing a game, to rezoom a previously saved game. "
                                  "Hit the R key while playing a game, to play the active domino to the right arm of "
                                  "the layout. Hit Shift R when playing a game to make a tentative play of the active "
                                  "domino to the right arm.");
        case 'U':
            return QStringLiteral("Hit the U key when playing a game, to play the active domino to the up arm of the "
                                  "layout. Hit Shift U when playing a game to make a tentative play of the active "
                                  "domino to the up arm.");
        case VK_F1: return QStringLiteral("Hit F 1 to display the Korvane Fives Dominoes reference manual.");
        case VK_F4:
            return QStringLiteral("Hit F 4 to hear the progressive scores during a game. Hit Shift F 4 to hear the "
                                  "game type and winning score.");
        case VK_F5:
            return QStringLiteral("Hit F 5 during a game, to hear the current pip total for the layout. Hit Shift F 5 "
                                  "to hear the current status of the spinner.");
        case VK_F11:
            return QStringLiteral("Hit F 11 to hear the setting of the Winning Score option. Hit F 11 again to cycle "
                                  "through the possible settings. Hit Shift F 11 to hear the current setting of the "
                                  "Game Type option. Hit Shift F 11 again to cycle through the possible settings. ");
        case VK_F12:
            return QStringLiteral("Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to "
                                  "toggle the Verbose option on and off. ");
        default: return {};
    }
}

// ---- drawing ---------------------------------------------------------------------------

void TallybonesForm::DescribeLayout(PictureKey& key) const {
    // The key takes in what DrawLayout reads: the spinner, its rectangle and the arms. Anything
    // new that is drawn from Model should be added here too.
    key.addPlain(Model.Spinner);
    // Without a spinner DrawLayout draws nothing, so the arms and the rectangle have no bearing on
    // the picture.
    if (!Model.SpinnerPlayed()) return;
    key.addPlain(Model.SpinnerRect).addPlain(Model.Arms);
}

void TallybonesForm::DrawLayout(QPainter& p) {
    if (!Model.SpinnerPlayed()) return;
    const TArmSlot& s = Model.SpinnerRect;
    // A QRect made from two points includes the second one, while Right and Bottom lie just past
    // the domino, hence the less one. Left 360 and Right 400 cover pixels 360 to 399, a width of
    // 40.
    DrawDomino(p, QRect(QPoint(s.Left, s.Top), QPoint(s.Right - 1, s.Bottom - 1)), Model.Spinner);
    for (const TLayoutArm& a : Model.Arms)
        for (int i = 1; i <= a.Count && i <= kArmCapacity; ++i) {
            // Positions count from 1, and the loop stops at kArmCapacity as well as Count, so
            // slot() and at() stay within their arrays.
            const TArmSlot& r = a.slot(i);
            DrawDomino(p, QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), a.at(i));
        }
}

}  // namespace korvane::tallybones
