/*
 * Runs a spoken, keyboard-driven dice game in a Qt window. Key releases enter through FormKeyUp,
 * which picks a handler; the handler changes Card, Dice or the counters, then redraws the labels
 * and die faces and speaks the outcome. NewGame opens a game, RollDice runs up to three times a
 * round, and ScoreRow closes the round and, after the last one, the game. GameState, DiceSection,
 * DiceRolled and Rolls decide what a key may do, while CurrentRow and CurrentDie hold the player's
 * place. FormCreate has to run before FormShow, because the welcome depends on the state it sets.
 */
#include "FivediceForm.h"

#include <QPainter>
#include <QScreen>

#include "KeyHelp.h"
#include "PanelPaint.h"
#include "platform/ProgramFolder.h"

namespace fivedice {

using namespace korvane;

namespace {

constexpr int kClientWidth = 344, kClientHeight = 478;
const char* const kOptionsFile = "fivedice.opt";
// Sound numbers handed to PlaySoundEffect and PlaySoundOrSay.
constexpr int wvIllegalAction = 0, wvBonus = 1, wvDiceShake = 2, wvDiceRoll = 3, wvGameStart = 4;
// Die panel colours for a fixed and a free die. ShowDice uses them directly, so the dice look the
// same under every colour scheme.
constexpr std::uint32_t kFixed = 0xFFFF00, kFree = 0xF0FBFF;
const QString kMenu = QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// A die's face: blank, or one to six pips.
class DieFace : public QWidget {
public:
    using QWidget::QWidget;
    // The face keeps its own copy of the number, and setting it draws nothing: call update()
    // afterwards, as ShowDice does.
    int value = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 6, 6);
        // Pip places on a 3 x 3 grid: 0 left/top, 1 middle, 2 right/bottom.
        static const std::array<std::vector<std::pair<int, int>>, 7> kPips{{
            {},
            {{1, 1}},
            {{0, 0}, {2, 2}},
            {{0, 0}, {1, 1}, {2, 2}},
            {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
            {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
            {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
        }};
        // Any value outside 1 to 6 stops here, after the outline is drawn, so the die shows blank
        // and the table is never indexed out of range.
        if (value < 1 || value > 6) return;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Grid places 0, 1 and 2 fall at one, two and three quarters of the width. A 41 pixel face
        // leaves r 39 wide, so step is 9.75 and the pips sit 9.75, 19.5 and 29.25 from the edge.
        // The height is taken to equal the width, so the widget must stay square.
        const double step = r.width() / 4, radius = r.width() / 11;
        for (auto [x, y] : kPips[std::size_t(value)])
            p.drawEllipse(QPointF(r.left() + step * (x + 1), r.top() + step * (y + 1)), radius, radius);
    }
};

TfrmMain::TfrmMain(QWidget* parent) : ShellWindow("fivedice", parent) {
    SetGameName(QStringLiteral("Fivedice"));
    setWindowTitle(QStringLiteral("Korvane Fivedice"));
    // Done before the window is shown, since changing the flags of a visible Qt window hides it.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint) &
                   ~Qt::WindowMaximizeButtonHint);
    // The mark is bound to F7 with and without Shift because FormKeyUp calls SpeakHighScore for
    // both.
    tgHighScore = Marks().add(VK_F7, ssNone);
    Marks().bind(tgHighScore, VK_F7, ssShift);

    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->resize(kClientWidth, kClientHeight);
    setCentralWidget(pnlMain);
    resize(kClientWidth, kClientHeight);

    // The card: four groups of rows with a gap between them.
    int y = 10;
    for (int row = 1; row <= CardRows; ++row) {
        // Rows 1 to 6, 7 to 8, 9 to 15 and 16 onward form the groups. Row 6 sits at y 135, and row
        // 7 at 170 instead of 160.
        if (row == 7 || row == 9 || row == 16) y += 10;
        // Object names run on from captions to values: row 1 owns Panel1 and Panel18. The two
        // ranges stay apart only while there are no more than 17 rows.
        const int captionNumber = row, valueNumber = row + 17;
        captions_[std::size_t(row)] =
            BoldLabel(pnlMain, Q(RowCaption(row)), QByteArray("Panel" + QByteArray::number(captionNumber)).constData(),
                      QRect(8, y, 130, 23), 13, Qt::AlignLeft | Qt::AlignVCenter);
        captions_[std::size_t(row)]->setIndent(6);
        // The 0 is a placeholder; FormCreate calls PaintCard, which replaces it with the card's
        // own entry.
        values_[std::size_t(row)] = BoldLabel(pnlMain, QStringLiteral("0"),
                                              QByteArray("Panel" + QByteArray::number(valueNumber)).constData(),
                                              QRect(140, y, 50, 23), 13);
        y += 25;
    }
    // The dice, top to bottom, each with its marker beside it.
    for (int d = 1; d <= 5; ++d) {
        auto* panel = new QFrame(pnlMain);
        panel->setObjectName(QStringLiteral("pnlDie%1").arg(d));
        // Panels are 51 high and start 64 apart, which leaves 13 between them.
        panel->setGeometry(232, 12 + 64 * (d - 1), 51, 51);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        PaintPanel(panel, ToQColor(kFree), Qt::black);
        auto* face = new DieFace(panel);
        face->setObjectName(QStringLiteral("imgDie%1").arg(d));
        // A margin of 5 on each side of the 51 pixel panel leaves the square 41 pixel face that
        // DieFace needs.
        face->setGeometry(5, 5, 41, 41);
        auto* marker = new QWidget(pnlMain);
        marker->setObjectName(QStringLiteral("pnlIndicator%1").arg(d));
        // The 13 pixel marker is centred on its panel: (51 - 13) / 2 = 19, and 12 + 19 = 31.
        marker->setGeometry(212, 31 + 64 * (d - 1), 13, 13);
        PaintPanel(marker, Qt::black, Qt::black);
        marker->hide();
        // Dice are numbered from 1 in the game and object names but from 0 in these arrays, hence
        // the d - 1 here and in the other methods.
        diePanels_[std::size_t(d - 1)] = panel;
        faces_[std::size_t(d - 1)] = face;
        indicators_[std::size_t(d - 1)] = marker;
    }
    lblRound = BoldLabel(pnlMain, QStringLiteral("Round"), "lblRound", QRect(212, 350, 100, 26), 18);
    lblRoundNum = BoldLabel(pnlMain, QString(), "lblRoundNum", QRect(212, 380, 100, 50), 40);
    ContentPanel = pnlMain;
}

// ---- options and colours ----------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// Scheme slots 1 to 3 are the label face, the window background and the text. The value labels are
// left to PaintCard, which also needs slot 4 for the highlighted row.
void TfrmMain::ApplyColourScheme() {
    const QColor face = ToQColor(Scheme.colour(1)), back = ToQColor(Scheme.colour(2)),
                 font = ToQColor(Scheme.colour(3));
    PaintPanel(pnlMain, back, font);
    for (int row = 1; row <= CardRows; ++row) PaintPanel(captions_[std::size_t(row)], face, font);
    PaintPanel(lblRound, back, font);
    PaintPanel(lblRoundNum, back, font);
    PaintCard();
}

// Puts back the cue of the active area, the die marker or the highlighted row, without moving the
// player's place.
void TfrmMain::AfterColourSchemeToggle() {
    if (DiceSection)
        ShowDiceSelection(CurrentDie);
    else
        HighlightScoreRow(CurrentRow);
    activateWindow();
}

// ---- the card and the dice on the screen ----------------------------------------------------------

void TfrmMain::PaintCard() {
    const QColor face = ToQColor(Scheme.colour(1)), font = ToQColor(Scheme.colour(3)),
                 high = ToQColor(Scheme.colour(4));
    for (int row = 1; row <= CardRows; ++row) {
        QLabel* v = values_[std::size_t(row)];
        const auto& value = Card.Value[std::size_t(row)];
        // An empty entry gives a blank label, while a stored 0 is shown as 0, so the player can
        // tell the two apart.
        v->setText(value ? QString::number(*value) : QString());
        // Rows start at 1, so a CurrentRow of 0 matches none and the card has no highlight.
        PaintPanel(v, row == CurrentRow ? high : face, font);
    }
    // repaint() draws at once instead of waiting for the event loop, so the card is up to date
    // before any speech or pause that follows.
    pnlMain->repaint();
}

// Copies Dice to the screen. Call it after each change to a value or a Fixed flag, since the faces
// and panel colours do not follow Dice by themselves.
void TfrmMain::ShowDice() {
    for (int d = 1; d <= 5; ++d) {
        faces_[std::size_t(d - 1)]->value = Dice.Value[std::size_t(d - 1)];
        faces_[std::size_t(d - 1)]->update();
        PaintPanel(diePanels_[std::size_t(d - 1)], ToQColor(Dice.Fixed[std::size_t(d - 1)] ? kFixed : kFree),
                   Qt::black);
    }
    pnlMain->repaint();
}

// Reads the number on the face, not the one in Dice. The die must be 1 to 5, as nothing checks it
// here.
int TfrmMain::DieFaceShown(int die) const { return faces_[std::size_t(die - 1)]->value; }

// Moves the player's place as well as the highlight. Row 0 means no row and is what the dice area
// uses.
void TfrmMain::HighlightScoreRow(int row) {
    CurrentRow = row;
    PaintCard();
}

// Shows the marker of one die and hides the others. A number outside 1 to 5, such as the 0 from
// SelectSection, hides all five and leaves CurrentDie as it was.
void TfrmMain::ShowDiceSelection(int die) {
    for (QWidget* m : indicators_) m->hide();
    if (die >= 1 && die <= 5) {
        indicators_[std::size_t(die - 1)]->show();
        CurrentDie = die;
    }
    pnlMain->repaint();
}

// ---- states -------------------------------------------------------------------------------------

void TfrmMain::FormCreate() {
    Card.Clear();
    PaintCard();
    // Set directly, not through SetGameState, so that FormShow's later call finds gs_Startup as
    // the previous state and speaks the welcome.
    GameState = gs_Startup;
}

void TfrmMain::FormShow() {
    // Centred on the screen at its designed size (a stored size centres itself).
    if (Window.actualWidth == Window.normalWidth && screen())
        move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    SetGameState(gs_None);
}

void TfrmMain::SetGameState(std::uint8_t state) {
    // Saved before the overwrite, because the gs_None case must know whether the program is just
    // starting or a game was ended.
    previousState_ = GameState;
    GameState = state;
    switch (state) {
    case gs_Playing:
        PlaySoundEffect(wvGameStart);
        Pause(2200);
        // NewGame has already set RoundsScored to 0, so this shows 1 and agrees with the fixed
        // "Round 1" in the prompt below.
        lblRoundNum->setText(QString::number(RoundsScored + 1));
        lblRoundNum->repaint();
        SayText("Hit Enter to roll the dice for Round 1.");
        break;
    case gs_GameOver: SayText(kMenu); break;
    case gs_None:
        // Waits for the welcome to finish, or the menu prompt right after it would cut it off.
        if (previousState_ == gs_Startup) SayTextAndWait("Welcome to Korvane Fivedice.");
        SayText(kMenu);
        break;
    default: break;
    }
}

// ---- sections, moves and readouts -------------------------------------------------------------------

void TfrmMain::SpeakDieAttributes() {
    const int v = Dice.Value[std::size_t(CurrentDie - 1)];
    // A value of 0 is a die with no face yet, so nothing is spoken.
    if (v == 0) return;
    SayText((Dice.Fixed[std::size_t(CurrentDie - 1)] ? QStringLiteral("Fixed ") : QString()) + QString::number(v) +
            QStringLiteral("."));
}

void TfrmMain::SpeakCategoryName() { SayText(Q(RowName(CurrentRow))); }

// Switches area and always starts at its first item, die 1 or row 1; the earlier place is not
// restored. Only one cue is visible at a time: entering the dice area sets CurrentRow to 0, and
// entering the score area hides the marker.
void TfrmMain::SelectSection(bool dice) {
    DiceSection = dice;
    if (dice) {
        ShowDiceSelection(1);
        SpeakDieAttributes();
        HighlightScoreRow(0);
    } else {
        ShowDiceSelection(0);
        HighlightScoreRow(1);
    }
}

void TfrmMain::ToggleSection() {
    SelectSection(!DiceSection);
    SayText(DiceSection ? "Dice area." : "Score area.");
}

void TfrmMain::SpeakAttributes() {
    // A finished game is let through, so the final card can still be read out.
    if (GameState == gs_None || DiceSection || CurrentRow < 1) {
        PlaySoundEffect(wvIllegalAction);
        return;
    }
    SayText(Q(AttributesText(CurrentRow, Card, Dice, DiceRolled)));
}

// Plain moves step through every row, totals included, and wrap: down from the last row goes to 1,
// up from row 1 goes to the last. With unscored set, Card picks the row.
void TfrmMain::MoveInCard(bool down, bool unscored) {
    int row = CurrentRow;
    if (unscored)
        row = down ? Card.NextUnscoredRow(row) : Card.PreviousUnscoredRow(row);
    else
        row = down ? (row >= CardRows ? 1 : row + 1) : (row <= 1 ? CardRows : row - 1);
    HighlightScoreRow(row);
    SpeakCategoryName();
}

void TfrmMain::MoveDie(bool down, bool free) {
    if (!DiceRolled) {
        PlaySoundOrSay(wvIllegalAction, "The dice have not yet been rolled.");
        return;
    }
    int die = CurrentDie;
    // Looks at the four other dice in turn and stops at the first free one, wrapping past the
    // ends. If all four are fixed, die stays on the current one, which is then spoken again.
    if (free) {
        for (int step = 1; step < 5; ++step) {
            // From die 4 going down, steps 1 and 2 give dice 5 and 1. From die 1 going up, step 1
            // gives (0 - 1 + 10) % 5 + 1 = 5; the + 10 keeps the left side positive, as % in C++
            // would otherwise give a negative result.
            const int d = down ? (CurrentDie - 1 + step) % 5 + 1 : (CurrentDie - 1 - step + 10) % 5 + 1;
            if (!Dice.Fixed[std::size_t(d - 1)]) {
                die = d;
                break;
            }
        }
    } else if (down && die == 5) {
        PlaySoundOrSay(wvIllegalAction, "No more dice below this one.");
        return;
    } else if (!down && die == 1) {
        PlaySoundOrSay(wvIllegalAction, "No more dice above this one.");
        return;
    } else {
        die += down ? 1 : -1;
    }
    ShowDiceSelection(die);
    SpeakDieAttributes();
}

void TfrmMain::HotKey(int row) {
    // Must come first, because SelectSection puts the highlight on row 1 and would undo the jump.
    SelectSection(false);
    HighlightScoreRow(row);
    SpeakCategoryName();
}

void TfrmMain::SpeakDice(bool sorted) {
    // Rolls goes back to 0 after scoring, so between rounds there are no dice to read.
    if (GameState != gs_Playing || Rolls < 1) {
        PlaySoundEffect(wvIllegalAction);
        return;
    }
    if (sorted) {
        // Sorts Dice itself, not a copy, so the faces must be redrawn. CurrentDie keeps its
        // position, which may now hold a different number.
        Dice.SortAscending();
        ShowDice();
    }
    SayText(Q(Dice.Text()));
}

void TfrmMain::SpeakRollsLeft() {
    if (GameState == gs_Playing)
        SayText(QStringLiteral("You have %1 rolls left.").arg(3 - Rolls));
    else
        SayText("You are not playing a game.");
}

// ---- a game ---------------------------------------------------------------------------------------

void TfrmMain::UpdateTotals() {
    // The card reports a bonus through its return value; the new totals are painted afterwards in
    // either case.
    if (Card.UpdateTotals()) PlaySoundOrSay(wvBonus, "You have earned a bonus of 35 points!");
    PaintCard();
}

// Clearing DiceRolled blocks moving between dice and scoring until the next roll. Rolls is not
// touched, so NewGame and ScoreRow reset it themselves.
void TfrmMain::ClearDice() {
    Dice.Clear();
    DiceRolled = false;
    ShowDice();
}

void TfrmMain::NewGame() {
    // The dice are cleared first, so that the marker's die says nothing of the last game.
    ClearDice();
    SelectSection(true);
    // Both counters must be 0 before SetGameState below, which shows RoundsScored + 1 as the round
    // number.
    Rolls = RoundsScored = 0;
    Card.Clear();
    UpdateTotals();
    SetGameState(gs_Playing);
}

// Needs Rolls below 3 on entry, which HandleEnter checks; a fourth roll would index past the end
// of kRoll.
void TfrmMain::RollDice() {
    Dice.Roll(ProgramRandom());
    ShowDice();
    ++Rolls;
    static const char* const kRoll[] = {"First roll of round ", "Second roll of round ", "Last roll of round "};
    // Rolls has already been raised, so it is 1 to 3 here. On the second roll with four rounds
    // scored, this says "Second roll of round 5."
    SayTextAndWait(QString::fromLatin1(kRoll[Rolls - 1]) + QString::number(RoundsScored + 1) + QStringLiteral("."));
    PlaySoundEffect(wvDiceShake);
    Pause(1000);
    PlaySoundEffect(wvDiceRoll);
    DiceRolled = true;
    pnlMain->repaint();
    Pause(1000);
    // Returns to die 1 and speaks its new value, once the sounds and pauses are over.
    SelectSection(true);
}

void TfrmMain::ToggleFixDie() {
    // A die can be fixed only while a roll is done and another is left: before the first there is
    // nothing to keep, and after the third nothing more is rolled.
    if (DiceSection && (Rolls == 1 || Rolls == 2)) {
        // A reference, so the flip below changes the flag in Dice.
        bool& fixed = Dice.Fixed[std::size_t(CurrentDie - 1)];
        fixed = !fixed;
        ShowDice();
        SayText(QString::number(Dice.Value[std::size_t(CurrentDie - 1)]) +
                (fixed ? QStringLiteral(", fixed.") : QStringLiteral(", unfixed.")));
    } else if (DiceRolled) {
        SayText("You must score your roll against a category.");
    } else {
        SayText("Hit Enter to roll the dice.");
    }
}

// Enter rolls in the dice area and scores in the score area. ScoreRow makes no checks of its own,
// so the tests here are its preconditions: a game in play, a category row, rolled dice and a
// category not yet scored.
void TfrmMain::HandleEnter() {
    const bool playing = GameState == gs_Playing;
    if (!playing) {
        PlaySoundEffect(wvIllegalAction);
    } else if (DiceSection) {
        if (Rolls < 3) RollDice();
        else SayText("You must score your roll against a category.");
    } else if (!IsCategory(CurrentRow)) {
        SayText("This is not a scoring category.");
    } else if (!DiceRolled) {
        PlaySoundEffect(wvIllegalAction);
    } else if (Card.Scored(CurrentRow)) {
        SayText("You have already scored this category.");
    } else {
        ScoreRow();
    }
}

void TfrmMain::ScoreRow() {
    const int score = Card.ScoreCategory(CurrentRow, Dice);
    // Totals are brought up to date before the speech and before rwTotalScore is read at the end
    // of the game.
    UpdateTotals();
    SayTextAndWait(Q(ScoringText(CurrentRow, score)));
    ++RoundsScored;
    // RoundsScored already counts this round, so after the third score it is 3 and round 4 is
    // announced. Once it reaches Rounds, the code below ends the game and leaves the last dice on
    // the screen.
    if (RoundsScored < Rounds) {
        lblRoundNum->setText(QString::number(RoundsScored + 1));
        lblRoundNum->repaint();
        Rolls = 0;
        ClearDice();
        SelectSection(true);
        SayText(QStringLiteral(" Hit enter to roll the dice for Round %1.").arg(RoundsScored + 1));
        return;
    }
    lblRoundNum->setText(QString());
    lblRoundNum->repaint();
    SayTextAndWait(QStringLiteral("You have completed the game and have scored %1 points.").arg(Card.At(rwTotalScore)));
    CheckHighScore();
    // Comes last, because it speaks the menu prompt, which belongs after the score and the high
    // score message.
    SetGameState(gs_GameOver);
}

void TfrmMain::CheckHighScore() {
    const int total = Card.At(rwTotalScore);
    // A tie does not count as beating the record. With a best of 200, a total of 230 is announced
    // as 30 points better, and 200 takes the other branch.
    if (total > GameOptions.HighestScore) {
        SayTextAndWait(QStringLiteral("Congratulations! You have beaten your previous high score by %1 points.")
                           .arg(total - GameOptions.HighestScore));
        // Overwritten only after the message above has used the old record for its difference.
        GameOptions.HighestScore = total;
        SaveOptionsReported();
    } else {
        // Spoken to its end: the menu prompt after it would cut it off.
        SayTextAndWait(QStringLiteral("Unfortunately you did not beat your previous highest score of %1 points.")
                           .arg(GameOptions.HighestScore));
    }
}

void TfrmMain::SpeakHighScore() {
    // Works in two steps: the first press speaks the score and arms the mark, and a press that
    // finds it still armed resets the score and saves it.
    if (Marks().armed(tgHighScore)) {
        GameOptions.HighestScore = 0;
        SaveOptionsReported();
        Marks().disarm(tgHighScore);
        SayText("Your highest score has been re-set to zero.");
        return;
    }
    SayText(QStringLiteral("Your highest score is %1 points. Hit F7 again to re-set your highest score to zero.")
                .arg(GameOptions.HighestScore));
    Marks().arm(tgHighScore);
}

void TfrmMain::EndGame() {
    if (GameState != gs_Playing) {
        PlaySoundEffect(wvIllegalAction);
        return;
    }
    // The dialog keeps the answering key: its release never acts here.
    const int answer = AskYesNo(QStringLiteral("End current game"),
                                QStringLiteral("Do you really want to end this game? \n\nHit Y to end the game "
                                               "without scoring. \nHit N to continue playing."),
                                true);
    // Only mrNo keeps the game going; any other answer ends it. CheckHighScore is not called, so
    // an abandoned game leaves the record alone.
    if (answer == mrNo) {
        SayTextAndWait("You have chosen to return to your game.");
        return;
    }
    Card.Clear();
    PaintCard();
    ClearDice();
    SayTextAndWait("You have chosen to end the game prematurely.");
    SetGameState(gs_None);
}

// Gives false only for mrNo. GameState is not tested here, though the question takes a game in
// progress for granted.
bool TfrmMain::ConfirmClose() {
    const int answer = AskYesNo(QStringLiteral("Quit the program"),
                                QStringLiteral("You are playing a game. Do you really want to quit the program? \n\nHit "
                                               "Y to quit the program without scoring. \nHit N to continue playing."),
                                true);
    if (answer == mrNo) {
        SayTextAndWait("You have chosen to return to your game.");
        return false;
    }
    return true;
}

// ---- the dispatcher ---------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& ev) {
    // The pending marks are cleared by the shell before this (every key counts).
    if (ev.isModifier()) return;
    // Tested before any action, so Ctrl with a key explains that key instead of using it: Ctrl+Q
    // describes Q and does not quit.
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return;
    }
    const int k = ev.key;
    const bool shift = ev.shift.has(ssShift);
    // Letters paired with card rows 9 to 15. They must follow the card's row order and agree with
    // the texts in SpeakKeyHelp.
    static const std::pair<int, int> kHotKeys[] = {{'T', 9}, {'F', 10}, {'H', 11}, {'S', 12},
                                                   {'L', 13}, {'Y', 14}, {'C', 15}};
    if (k == VK_RETURN) {
        HandleEnter();
        return;
    }
    if (k == VK_SPACE) {
        ToggleFixDie();
        return;
    }
    if (k == VK_LEFT || k == VK_RIGHT) {
        // Only gs_None blocks the arrows, so a finished card can still be explored after the game.
        if (GameState != gs_None) ToggleSection();
        return;
    }
    if (k == VK_UP || k == VK_DOWN) {
        if (GameState == gs_None) return;
        // Shift turns a plain step into a search, for a free die in one area and an unscored row
        // in the other.
        if (DiceSection)
            MoveDie(k == VK_DOWN, shift);
        else
            MoveInCard(k == VK_DOWN, shift);
        return;
    }
    // Digits 1 to 6 are the row numbers themselves: '4' - '0' gives row 4. The keypad digits are
    // handled the same way on the next line.
    if (k >= '1' && k <= '6') return HotKey(k - '0');
    if (k >= VK_NUMPAD0 + 1 && k <= VK_NUMPAD0 + 6) return HotKey(k - VK_NUMPAD0);
    for (auto [key, row] : kHotKeys)
        if (k == key) return HotKey(row);
    switch (k) {
    case 'A':
    case VK_F3:
        if (GameState == gs_Playing || GameState == gs_GameOver) {
            if (DiceSection) SpeakDieAttributes();
            else SpeakAttributes();
        }
        return;
    case 'E': EndGame(); return;
    case 'M': ToggleWindowSize(); return;
    case 'N':
        if (GameState == gs_Playing)
            SayText("You are already playing a game. Hit E to end the game without scoring.");
        else
            NewGame();
        return;
    case 'Q': close(); return;
    case VK_F1: ShowHelpFile(); return;
    case VK_F4: SpeakRollsLeft(); return;
    case VK_F5: SpeakDice(shift); return;
    case VK_F6: ShowCredits(); return;
    case VK_F7: SpeakHighScore(); return;
    case VK_F10:
        ToggleColourScheme();
        return;
    // Keys without a case here go to HandleCommonKey, including some that SpeakKeyHelp describes,
    // such as F2, F8 and the keypad plus.
    default: HandleCommonKey(ev); return;
    }
}

// Stops current speech, then picks one text by key and speaks it at the end. A key added to
// FormKeyUp needs a case here too, or it is announced as not used.
void TfrmMain::SpeakKeyHelp(int key) {
    StopSpeech();
    // Shared sentence for the six number rows: hot("ones") names "the ones scoring category".
    auto hot = [](const char* what) {
        return QStringLiteral("Hit this key to move directly to the %1 scoring category.").arg(QString::fromLatin1(what));
    };
    QString t;
    switch (key) {
    case VK_RETURN:
        t = "Hit the Enter key in the scores section to enter your roll against a scoring category. Hit the Enter key "
            "in the dice section to roll the dice. Only those dice which have not been fixed will be rolled.";
        break;
    case VK_SPACE:
        t = "Hit the space bar in the dice section, to fix or unfix the active die. Fixing a die prevents it being "
            "re-rolled.";
        break;
    case VK_LEFT: t = "Hit the left arrow key to move between the dice section and the scores section."; break;
    case VK_UP:
        t = "Hit the up arrow key in the scores section to move up to the previous scoring category. Hit the up arrow "
            "key in the dice section to move up to the previous die. Hit Shift up arrow in the scores section to move "
            "up to the previoous category which has not yet been scored against. Hit Shift up arrow in the dice "
            "section to move up to the previous die which has not been fixed.";
        break;
    case VK_RIGHT: t = "Hit the right arrow key to move between the scores section and the dice section."; break;
    case VK_DOWN:
        t = "Hit the down arrow key in the scores section to move down to the next scoring category. Hit the down "
            "arrow key in the dice section to move down to the next die. Hit Shift down arrow in the scores section to "
            "move down to the next category which has not yet been scored against. Hit Shift down arrow in the dice "
            "section to move down to the next die which has not been fixed.";
        break;
    case '1': case VK_NUMPAD0 + 1: t = hot("ones"); break;
    case '2': case VK_NUMPAD0 + 2: t = hot("twos"); break;
    case '3': case VK_NUMPAD0 + 3: t = hot("threes"); break;
    case '4': case VK_NUMPAD0 + 4: t = hot("fours"); break;
    case '5': case VK_NUMPAD0 + 5: t = hot("fives"); break;
    case '6': case VK_NUMPAD0 + 6: t = hot("sixes"); break;
    case 'A':
        t = "Hit the A key to read the attributes of either the active category in the score section, or the active "
            "die in the dice section.";
        break;
    case 'C': t = "Hit the C key to move directly to the chance scoring category."; break;
    case 'E': t = "Hit the E key to end the current game prematurely."; break;
    case 'F': t = "Hit the F key to move directly to the four of a kind scoring category."; break;
    case 'H': t = "Hit the H key to move directly to the full house scoring category."; break;
    case 'L': t = "Hit the L key to move directly to the large straight scoring category."; break;
    case 'M':
        t = "Hit the M key to toggle between a normalized and a maximized window. The maximized window is ideal for "
            "visually impaired players.";
        break;
    case 'N': t = "Hit the N key when not playing a game, to start a new game."; break;
    case 'Q': t = "Hit the Q key to quit Korvane Fivedice."; break;
    case 'S': t = "Hit the S key to move directly to the short straight scoring category."; break;
    case 'T': t = "Hit the T key to move directly to the three of a kind scoring category."; break;
    case 'Y': t = "Hit the Y key to move directly to the Fivedice scoring category."; break;
    case VK_ADD: t = "Hit the plus key on the numeric keypad to increase the voice rate."; break;
    case VK_SUBTRACT: t = "Hit the minus key on the numeric keypad to decrease the voice rate."; break;
    case VK_F1: t = "Hit F 1 to display the on-line help."; break;
    case VK_F2: t = "Hit F 2 to repeat the last thing spoken."; break;
    case VK_F3:
        t = "Hit the F 3 key to read the attributes of either the active category in the score section, or the active "
            "die in the dice section.";
        break;
    case VK_F4: t = "Hit F 4 to announce the number of rolls left in the current round."; break;
    case VK_F5:
        t = "Hit F 5 to speak the dice roll in order from top to bottom. Hit Shift F 5 to sort and speak the dice roll "
            "in ascending sequence from top to bottom.";
        break;
    case VK_F6: t = "Hit F 6 to hear the program credits and version number."; break;
    case VK_F7:
        t = "Hit F 7 to speak your highest score. Hit F 7 again without first hitting any other key, to reset your "
            "highest score to zero.";
        break;
    // The text for these two keys comes from ShellKeyHelpText instead of being written here.
    case VK_F8:
    case VK_F9: t = QString::fromUtf8(ShellKeyHelpText(key)); break;
    case VK_F10:
        t = "Hit F 10 to hear the current setting of the color scheme option. Hit F 10 again to toggle between Black "
            "numbers on a white background, and White numbers on a black background.";
        break;
    default: t = "This key is not used by Korvane Fivedice."; break;
    }
    SayText(t);
}

}  // namespace fivedice
