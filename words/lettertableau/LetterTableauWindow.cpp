/*
 * Builds the board's widgets in code and turns each key press into a call on the Game object, then
 * repaints and speaks the result. Command keys pass through HandleCommandKey and the answers to
 * the three confirmation questions through HandleChoiceKey. A turn runs through PlaceLetter, which
 * scores the letter, raises the high score and either draws the next letter or moves to
 * gs_GameOver. ShowGame copies the whole record to the screen, so changes to Game.G or GameOptions
 * are followed by a repaint. GameFinished, NewHighScore, InSavedFile and ChangedSinceSaved carry
 * what the record itself does not hold, and starting and resuming a game must set all four.
 */
#include "LetterTableauWindow.h"

#include <QFont>
#include <QPalette>

#include "DictionaryStatus.h"
#include "KeyHelp.h"
#include "LetterPanels.h"
#include "ShellFields.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"
#include "platform/Waits.h"

namespace korvane::lettertableau {

namespace {

// The board sits on a pitch of 64 pixels from an 8 pixel margin. Five letter cells and one score
// cell end at 8 + 6 * 64 = 392 in both directions, and the side panels reach x = 600, so both
// sizes leave room.
constexpr int kClientWidth = 632;
constexpr int kClientHeight = 446;
constexpr const char* kOptionsFile = "JAK.opt";
constexpr const char* kDictionaryFile = "JAK.dic";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function, because its result is an argument of the base class constructor and no member
// of the window exists yet at that point.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Lettertableau");
    s.savedGame = LetterTableauSavedGame();
    s.ctrlHelpFirst = false;
    s.versionText = QStringLiteral("This is KV Lettertableau version 1.0");
    return s;
}

}  // namespace

// All labels become children of pnlMain, so Qt deletes them with it and the raw pointers kept in
// the members own nothing. The positions are fixed, with no layout.
LetterTableauWindow::LetterTableauWindow(QWidget* parent) : GameFrame("lettertableau", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Lettertableau"));
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    // Sizes are in pixels, not points, so that the text keeps its proportion to the fixed panel
    // rectangles whatever the screen's resolution.
    auto font = [](int pixels, const char* family = "Times New Roman") {
        QFont f(QString::fromLatin1(family));
        f.setBold(true);
        f.setPixelSize(pixels);
        return f;
    };
    // The object name given here matters beyond identification: ShowGame picks the title labels by
    // the ending of their name.
    auto panel = [main](const QString& name, const QRect& r, const QFont& f) {
        auto* l = new QLabel(main);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
        l->setFrameShape(QFrame::Box);
        return l;
    };
    // Each row is handed 1, 6, 11, 16 or 21 as its first number, and panel(c + 1) counts from 1
    // while the grid index counts from 0. Row 2, column 3 is thus pnlGrid[13], taken from
    // GridRows[2] as panel 4.
    for (int r = 0; r < kSize; ++r) {
        GridRows[static_cast<std::size_t>(r)] = std::make_unique<words::LetterPanelRow>(
            main, QStringLiteral("Panel"), r * kSize + 1, kSize, QPoint(8, 8 + r * 64), 60, 64, font(48));
        for (int c = 0; c < kSize; ++c)
            pnlGrid[static_cast<std::size_t>(r * kSize + c)] = GridRows[static_cast<std::size_t>(r)]->panel(c + 1);
        // Row scores stand in a sixth column at x = 8 + 5 * 64 = 328, level with their row. They
        // are numbered from 26, after the 25 cells.
        pnlRowScore[static_cast<std::size_t>(r)] =
            panel(QStringLiteral("Panel%1").arg(26 + r), {8 + 5 * 64, 8 + r * 64, 60, 60}, font(32));
    }
    // Column scores stand in a sixth row at y = 328 and are numbered from 31, after the five row
    // scores.
    for (int c = 0; c < kSize; ++c)
        pnlColScore[static_cast<std::size_t>(c)] =
            panel(QStringLiteral("Panel%1").arg(31 + c), {8 + c * 64, 8 + 5 * 64, 60, 60}, font(32));
    pnlLetter = panel(QStringLiteral("pnlLetter"), {440, 8, 105, 105}, font(96));
    auto* scoreTitle = panel(QStringLiteral("pnlScoreTitle"), {420, 140, 180, 36}, font(24));
    scoreTitle->setText(QStringLiteral("Score"));
    pnlScore = panel(QStringLiteral("pnlScore"), {420, 180, 180, 60}, font(40));
    auto* highTitle = panel(QStringLiteral("pnlHighScoreTitle"), {420, 260, 180, 36}, font(24));
    highTitle->setText(QStringLiteral("High Score"));
    pnlHighScore = panel(QStringLiteral("pnlHighScore"), {420, 300, 180, 60}, font(40));
    ContentPanel = main;

    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // Started when the player confirms ending a game early. A full grid enters gs_GameOver
    // directly from PlaceLetter instead.
    tmrGameOver.setOnTimer([this] { SetGameState(gs_GameOver); });
}

// Defined here, where LetterPanelRow is a complete type, which the pointers in GridRows need in
// order to delete their rows.
LetterTableauWindow::~LetterTableauWindow() = default;

// ---- options and start --------------------------------------------------------------------

void LetterTableauWindow::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult LetterTableauWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// gs_Startup has to come first: OnEnterState speaks the greeting only when gs_None is entered from
// it. A dictionary that fails to load is reported in speech and in a message box, but the window
// still opens and reaches gs_None.
void LetterTableauWindow::FormCreate() {
    SetGameState(gs_Startup);
    if (!Lists.load(ProgramFile(std::string("Dictionary/") + kDictionaryFile))) {
        const QString message = Q(words::DictionaryMissing(kDictionaryFile).message);
        SayText(message);
        ShowMessageBox(message);
    }
    ShowGame();
    SetGameState(gs_None);
}

// The guard is needed because ShowGame also reaches through centralWidget(). Colour 2 is the
// background behind the panels, 1 the panel face, 3 the text and 4 the active cell.
void LetterTableauWindow::ApplyColourScheme() {
    if (!centralWidget()) return;
    PaintPanel(centralWidget(), ToQColor(Scheme.colour(2)), ToQColor(Scheme.colour(3)));
    ShowGame();
}

// Scales the wait in whole numbers, multiplying before dividing so that small percentages survive:
// 200 ms at 25 percent gives 5000 / 100 = 50 ms.
void LetterTableauWindow::Pause(int ms) { PauseFor(ms * PausePercent / 100); }

// ---- the display ------------------------------------------------------------------------------

void LetterTableauWindow::ShowGame() {
    // Repaints everything from Game.G and GameOptions and changes neither, so it can be repeated
    // freely once the constructor has made the panels.
    const TGameRecord& g = Game.G;
    const QColor face = ToQColor(Scheme.colour(1)), font = ToQColor(Scheme.colour(3)),
                 cursor = ToQColor(Scheme.colour(4));
    for (int r = 0; r < kSize; ++r) {
        words::LetterPanelRow& row = *GridRows[static_cast<std::size_t>(r)];
        // The view covers exactly five characters of the grid with no terminator after them, and
        // an empty cell is passed on as a 0 character.
        row.setLetters(std::string_view(g.Grid.data() + r * kSize, kSize));
        // The cursor column counts from 1 and 0 means no cursor in this row. With the active cell
        // at row 2, column 3, row 2 gets 4 and the other rows get 0.
        row.paint(face, font, r == g.ActiveRow ? g.ActiveCol + 1 : 0, cursor);
    }
    for (int i = 0; i < kSize; ++i) {
        pnlRowScore[static_cast<std::size_t>(i)]->setText(QString::number(g.RowScores[static_cast<std::size_t>(i)]));
        pnlColScore[static_cast<std::size_t>(i)]->setText(QString::number(g.ColScores[static_cast<std::size_t>(i)]));
    }
    for (QLabel* l : pnlRowScore) PaintPanel(l, face, font);
    for (QLabel* l : pnlColScore) PaintPanel(l, face, font);
    // The title labels have no member pointing to them, so they are found by a name ending in
    // "Title"; a title named otherwise would keep its old colours. The condition also passes over
    // the letter cells, whose cursor colour must not be painted over.
    for (QLabel* l : centralWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (l == pnlLetter || l == pnlScore || l == pnlHighScore || l->objectName().endsWith(QStringLiteral("Title")))
            PaintPanel(l, face, font);
    // Before the first draw and on a wild-card turn the panel stays empty.
    pnlLetter->setText(g.CurrentLetter && g.CurrentLetter != kWildCard ? QString(QChar(g.CurrentLetter)) : QString());
    pnlScore->setText(QString::number(g.Score));
    // This is the high score since the last reset, not the all-time one, which is only spoken.
    pnlHighScore->setText(QString::number(GameOptions.HighCurrent));
}

// ---- states ---------------------------------------------------------------------------------------

void LetterTableauWindow::OnEnterState(std::uint8_t s) {
    switch (s) {
        case gs_None:
            if (PreviousState() == gs_Startup) {
                SpeakGreeting();
                SpeakStatePrompt();
            }
            return;
        case gs_Startup: return;
        // GameFinished tells a filled grid from a game ended early: only the first gets EndOfGame
        // with its sound and score. The flags are cleared after EndOfGame, so that during it
        // InSavedFile still speaks for the game just finished.
        case gs_GameOver:
            if (GameFinished) EndOfGame();
            GameFinished = false;
            InSavedFile = false;
            ChangedSinceSaved = false;
            SpeakStatePrompt();
            return;
        default: SpeakStatePrompt(); return;
    }
}

// The keys named in these texts must agree with those HandleChoiceKey accepts. States without a
// question of their own give an empty string, and SpeakStatePrompt covers idle and playing itself.
QString LetterTableauWindow::StatePrompt(std::uint8_t s, bool) {
    switch (s) {
        case gs_ConfirmQuit:
            return QStringLiteral("Do you really want to quit? Hit Q again to Quit. Hit Escape to continue playing.");
        case gs_ConfirmEnd:
            return QStringLiteral(
                "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
        case gs_ConfirmResetStatistics:
            return QStringLiteral("Do you really want to reset your current statistics to zero? Hit Shift F7 again to "
                                  "reset. Hit Escape to cancel.");
        default: return {};
    }
}

// Doubles as the reminder for keys that cannot act, such as Enter on a wild-card turn. In play the
// prompt is the letter waiting to be placed.
void LetterTableauWindow::SpeakStatePrompt() {
    switch (GameState()) {
        case gs_None:
        case gs_GameOver:
            SayText(IdlePrompt(true));
            return;
        case gs_Playing: SpeakLetterToPlay(false); return;
        default: GameFrame::SpeakStatePrompt(); return;
    }
}

// ---- keys --------------------------------------------------------------------------------------------

bool LetterTableauWindow::IsChoiceState(std::uint8_t s) const {
    // Has to name each state that HandleChoiceKey has a case for.
    return s == gs_ConfirmQuit || s == gs_ConfirmEnd || s == gs_ConfirmResetStatistics;
}

void LetterTableauWindow::HandleChoiceKey(const KeyEvent& ev) {
    // Help on a key leaves the question open, and so does a key that is not one of its answers.
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return;
    }
    const bool none = ev.shift == ssNone;
    switch (GameState()) {
        // Shift+F7 works during a game as well as outside one, so both answers return to
        // PreviousState() and not to a fixed state. Asked after a finished game, for instance, the
        // question leads back to gs_GameOver. The prompt is then spoken explicitly.
        case gs_ConfirmResetStatistics:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait("Command cancelled.");
                SetGameStateDirectly(PreviousState());
                SpeakStatePrompt();
            } else if (ev.is(VK_F7, ssShift)) {
                SpeakStatistics(true);
                SetGameStateDirectly(PreviousState());
                SpeakStatePrompt();
            }
            return;
        // The question is only asked during play, so cancelling returns to gs_Playing. On the
        // second E the state stays as it is until tmrGameOver fires. GameFinished is still false
        // then, so EndOfGame is passed over and RecordGame is never called for this game.
        case gs_ConfirmEnd:
            if (ev.key == VK_ESCAPE) {
                CancelEnd(gs_Playing);
            } else if (ev.key == 'E' && none) {
                SayTextAndWait("Your current game has been ended.");
                tmrGameOver.start();
            }
            return;
        case gs_ConfirmQuit: ConfirmQuitKey(ev, gs_Playing); return;
        default: return;
    }
}

bool LetterTableauWindow::HandleCommandKey(const KeyEvent& ev) {
    // Tested before everything else, so that Ctrl with a letter explains the key and never carries
    // out its command, even when Alt is down too.
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return true;
    }
    const auto s = GameState();
    const bool playing = s == gs_Playing;
    // Alt with a key names the wild card.
    if (playing && Game.G.WildCardPending && ev.shift.has(ssAlt)) {
        // While a wild card waits, a key pressed with Alt ends here, whatever it is, and does not
        // reach the switch below.
        PlayWildCard(ev);
        return true;
    }
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift, alt = ev.shift == ssAlt;
    const bool notAlt = !ev.shift.has(ssAlt);
    // With no wild card waiting, Alt and a letter repeats the prompt. It must be caught before the
    // switch, where the same letter would be taken as a command.
    if (ev.isLetter() && ev.shift.has(ssAlt)) {
        SpeakStatePrompt();
        return true;
    }
    const char digit = ev.character();
    if (digit >= '1' && digit <= '5' && (none || shift)) {
        if (playing) SayText(Q(Game.LineContentsText((shift ? kSize : 0) + digit - '1')));
        return true;
    }
    switch (ev.key) {
        case VK_RETURN:
            if (playing) PlayCurrentLetter();
            return true;
        case VK_END:
        case VK_HOME:
            if (playing && (none || shift)) {
                // Plain keys run along the row and Shift along the column. From row 1, column 2,
                // End goes to row 1, column 4 and Shift+End to row 4, column 2.
                const int edge = ev.key == VK_END ? kSize - 1 : 0;
                SetActiveCell(shift ? edge : Game.G.ActiveRow, shift ? Game.G.ActiveCol : edge);
            }
            return true;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: MoveActiveCell(ev); return true;
        case 'A':
            if (none || shift) SpeakActiveCell(shift);
            return true;
        case 'E':
            if (!notAlt) return true;
            if (playing) SetGameState(gs_ConfirmEnd);
            else PlaySoundOrSay(sndIllegalAction, "You are not playing a game, so you cannot end it.");
            return true;
        case 'M':
            if (notAlt) ToggleWindowSize();
            return true;
        case 'N':
            if (!none) return true;
            if (playing) SayText("You are already playing a game. Hit E to end the game without scoring.");
            else NewGame();
            return true;
        case 'Q':
            if (!none) return true;
            // Asks only when a letter has been placed since the game was started, saved or
            // resumed; otherwise the program quits at once.
            if (playing && ChangedSinceSaved) SetGameState(gs_ConfirmQuit);
            else QuitProgram();
            return true;
        case 'R':
            if (notAlt) RezoomGame();
            return true;
        case 'S':
            if (notAlt) SaveGame();
            return true;
        case VK_ADD: IncreaseVoiceRate(); return true;
        case VK_SUBTRACT: DecreaseVoiceRate(); return true;
        case VK_F3:
            // Outside a game Alt+F3 also goes to SpeakLetterToPlay, which answers that the key
            // only functions during a game.
            if (none || shift) SpeakLetterToPlay(shift);
            else if (alt && playing) SayText(Q(Game.LettersLeftText()));
            else if (alt) SpeakLetterToPlay(false);
            return true;
        case VK_F4:
            if (none) SpeakScore();
            else if (shift)
                SayText(QStringLiteral("Your high score is %1 points. Your all time highest score is %2 points.")
                            .arg(GameOptions.HighCurrent)
                            .arg(GameOptions.HighAllTime));
            return true;
        case VK_F5:
            if ((none || shift) && (playing || s == gs_GameOver))
                SayText(Q(Game.ScoreLineText(shift ? kSize + Game.G.ActiveCol : Game.G.ActiveRow)));
            return true;
        case VK_F7:
            if (none) SpeakStatistics(false);
            else if (shift) SetGameState(gs_ConfirmResetStatistics);
            return true;
        case VK_F10:
            if (none) {
                ToggleColourScheme();
                setFocus();
            }
            return true;
        case VK_F12:
            if (alt) ToggleVerbose();
            else if (none) HandleShellKey(ev);
            return true;
        case VK_F1:
        case VK_F2:
        case VK_F6:
        case VK_F8:
        case VK_F9: HandleShellKey(ev); return true;
        default: return true;
    }
}

// ---- the game ------------------------------------------------------------------------------------------

void LetterTableauWindow::NewGame() {
    // The first letter is drawn here, before the state changes, because entering gs_Playing speaks
    // the letter to play.
    Game.NewGame(ProgramRandom());
    NewHighScore = false;
    GameFinished = false;
    // A saved game, if any, belongs to another game.
    InSavedFile = false;
    ChangedSinceSaved = false;
    ShowGame();
    PlaySoundEffect(sndGameStart);
    SetGameState(gs_Playing);
}

// Checks the state itself, so callers need not. A current letter of 0 means nothing has been drawn
// and a blank means a wild card; both must be told apart from real letters before one is put into
// the sentence.
void LetterTableauWindow::SpeakLetterToPlay(bool phonetic) {
    if (GameState() != gs_Playing) {
        SayText("This key only functions during a game.");
        return;
    }
    const char c = Game.G.CurrentLetter;
    if (c == 0) {
        SayText("There is no current letter.");
    } else if (c == kWildCard) {
        SayText(Verbose() ? "Hit Alt and a letter key to play the letter of your choice to the grid."
                          : "Wild card letter.");
    } else if (phonetic) {
        const QString word = Q(SpellPhonetic(c, profile().spell));
        SayText(Verbose() ? QStringLiteral("Hit Enter to play the letter %1 to the grid.").arg(word)
                          : QStringLiteral("Play the letter %1.").arg(word));
    } else {
        SayText(Verbose() ? QStringLiteral("Hit Enter to play the letter %1. to the grid.").arg(QChar(c))
                          : QStringLiteral("Play the letter %1.").arg(QChar(c)));
    }
}

// The occupied test must stay ahead of PlaceLetter, which does not look at the result of
// Game.PlaceLetter and would go on to draw, losing the current letter. A waiting wild card has no
// letter for Enter to place, so the prompt is repeated.
void LetterTableauWindow::PlayCurrentLetter() {
    if (Game.G.cell(Game.G.ActiveRow, Game.G.ActiveCol) != 0) {
        PlaySoundOrSay(sndIllegalAction, "The active cell is already occupied.");
    } else if (Game.G.WildCardPending) {
        SpeakStatePrompt();
    } else {
        PlaceLetter(Game.G.CurrentLetter);
    }
}

void LetterTableauWindow::PlayWildCard(const KeyEvent& ev) {
    if (Game.G.cell(Game.G.ActiveRow, Game.G.ActiveCol) != 0) {
        PlaySoundOrSay(sndIllegalAction, "The active cell is already occupied.");
    } else if (!ev.isLetter()) {
        PlaySoundOrSay(sndNotALetter, "Not a letter!");
    } else {
        // Cleared only after both checks, so that a refused key leaves the wild card to be played.
        // It must also come before PlaceLetter, which draws the next turn: that one may be a wild
        // card again, and clearing afterwards would wipe its mark.
        Game.G.WildCardPending = false;
        // The virtual-key codes of the letters equal the ASCII capitals, so the key code is the
        // letter itself.
        PlaceLetter(static_cast<char>(ev.key));
    }
}

// Completes one turn for normal letters and wild cards alike. The active cell must be empty on
// entry; both callers check that.
void LetterTableauWindow::PlaceLetter(char letter) {
    ChangedSinceSaved = true;
    Game.PlaceLetter(letter, Lists);
    ShowGame();
    // Spoken to its end: the next letter's announcement would cut it off.
    SayTextAndWait(QString(QChar(letter)));
    // Tested after each letter, so the high score is raised and saved in mid-game, as soon as it
    // is passed. An equal score is no record: with a high of 40, a score of 40 changes nothing,
    // while 41 stores 41 and sets NewHighScore.
    if (Game.G.Score > GameOptions.HighCurrent) {
        GameOptions.HighCurrent = Game.G.Score;
        SaveOptionsReported();
        NewHighScore = true;
        ShowGame();
    }
    ProcessMessages();
    // The game is counted and saved before gs_GameOver is entered, and GameFinished must be set by
    // then because OnEnterState reads it to decide on EndOfGame. Returning here keeps a further
    // letter from being drawn with no cell left for it.
    if (Game.GridFull()) {
        GameOptions.RecordGame(Game.G.Score);
        SaveOptionsReported();
        GameFinished = true;
        SetGameState(gs_GameOver);
        return;
    }
    // Drawing comes before repainting and speaking, as both read CurrentLetter.
    Game.DrawLetter(ProgramRandom());
    ShowGame();
    SpeakLetterToPlay(false);
}

void LetterTableauWindow::EndOfGame() {
    PlaySoundOrSay(sndGameOver, "The grid is complete.");
    Pause(4100);
    // PlaceLetter has already raised HighCurrent to this game's score if it was beaten, so
    // comparing the two here would show no record. NewHighScore is what remembers it.
    if (NewHighScore) {
        SayTextAndWait("Congratulations! You have beaten your previous high score.");
        if (GameOptions.HighCurrent > GameOptions.HighAllTime) {
            GameOptions.HighAllTime = GameOptions.HighCurrent;
            SayTextAndWait("You have also beaten your all time high score!");
        }
    } else {
        SayTextAndWait(QStringLiteral("Unfortunately you did not beat your previous high score of %1 points.")
                           .arg(GameOptions.HighCurrent));
    }
    SaveOptionsReported();
    SpeakScore();
    // The saved game belongs to this game only when it was saved or resumed.
    SavedGameEnded();
}

// Says nothing before the first game or while a question is open.
void LetterTableauWindow::SpeakScore() {
    const auto s = GameState();
    if (s != gs_Playing && s != gs_GameOver) return;
    const int score = Game.G.Score;
    // The wording follows the turns played, not the state, so a game ended with turns left still
    // gets "So far" after it is over.
    if (Game.GridFull()) SayTextAndWait(QStringLiteral("You have scored a total of %1 points.").arg(score));
    else if (score == 1) SayTextAndWait("So far, you have scored 1 point.");
    else SayTextAndWait(QStringLiteral("So far, you have scored %1 points.").arg(score));
}

void LetterTableauWindow::SpeakStatistics(bool reset) {
    if (reset) {
        // Clears only the figures since the last reset; the all-time ones stay.
        GameOptions.ResetCurrent();
        SaveOptionsReported();
        // Heard to its end: the prompt of the state it returns to follows at once.
        SayTextAndWait("Your current statistics have been re-set to zero.");
        // The one panel that shows a cleared figure is set directly, without a full repaint.
        pnlHighScore->setText(QStringLiteral("0"));
        return;
    }
    if (GameOptions.GamesAllTime <= 0) SayText(Q(GameOptions.StatisticsText()));
    else SayTextAndWait(Q(GameOptions.StatisticsText()));
}

// ---- the cursor ----------------------------------------------------------------------------------------

void LetterTableauWindow::SetActiveCell(int row, int col) {
    // Nothing is range-checked here: callers must pass 0 to 4, because cell() indexes the grid
    // with these values as they are. They are stored first since SpeakActiveCell and ShowGame read
    // them from the record.
    Game.G.ActiveRow = row;
    Game.G.ActiveCol = col;
    SpeakActiveCell(false);
    ShowGame();
}

void LetterTableauWindow::MoveActiveCell(const KeyEvent& ev) {
    TGameRecord& g = Game.G;
    // One key sets just one of the two steps to -1 or 1, so below a zero step means that this
    // coordinate stays as it is.
    const int dRow = ev.key == VK_UP ? -1 : ev.key == VK_DOWN ? 1 : 0;
    const int dCol = ev.key == VK_LEFT ? -1 : ev.key == VK_RIGHT ? 1 : 0;
    // Jumping to an empty cell follows reading order, so only up and down have a meaning, and only
    // in play. When no empty cell lies that way, the edge is announced instead.
    if (ev.shift == ssAlt) {
        if (dRow == 0 || GameState() != gs_Playing) return;
        if (!Game.MoveToEmptyCell(dRow)) {
            PlaySoundOrSay(sndEdgeOfGrid, dRow < 0 ? "Top." : "Bottom.");
            Pause(200);
            return;
        }
        // MoveToEmptyCell has already moved the active cell in the record and g refers to that
        // record, so this call serves to speak and repaint the new cell.
        SetActiveCell(g.ActiveRow, g.ActiveCol);
        return;
    }
    if (ev.shift == ssShift) {
        // Shift jumps to the edge in the key's direction. From row 2, column 3, Shift+Left gives
        // row 2, column 0 and Shift+Down gives row 4, column 3.
        SetActiveCell(dRow == 0 ? g.ActiveRow : (dRow < 0 ? 0 : kSize - 1), dCol == 0 ? g.ActiveCol : (dCol < 0 ? 0 : kSize - 1));
        return;
    }
    const int row = g.ActiveRow + dRow, col = g.ActiveCol + dCol;
    // Tested on the copies before anything is stored, so a refused step leaves the active cell
    // where it was.
    if (row < 0 || row >= kSize || col < 0 || col >= kSize) {
        const char* edge = dCol < 0 ? "Left edge of grid." : dRow < 0 ? "Top edge of grid." : dCol > 0 ? "Right edge of grid." : "Bottom edge of grid.";
        PlaySoundOrSay(sndEdgeOfGrid, edge);
        return;
    }
    SetActiveCell(row, col);
}

void LetterTableauWindow::SpeakActiveCell(bool phonetic) {
    // Still answers after the game so that the final grid can be read. In other states the cell
    // can move but nothing is spoken.
    const auto s = GameState();
    if (s != gs_Playing && s != gs_GameOver) return;
    const char c = Game.G.cell(Game.G.ActiveRow, Game.G.ActiveCol);
    if (c == 0) PlaySoundOrSay(sndBlank, "Blank.");
    else SayText(phonetic ? Q(SpellPhonetic(c, profile().spell)) : QString(QChar(c)));
}

// ---- files ------------------------------------------------------------------------------------------------

void LetterTableauWindow::SaveGame() {
    switch (GameState()) {
        case gs_None: SayText("Save is not active when a game is not in progress."); return;
        case gs_GameOver: SayText("Save is not active when the game is over."); return;
        // Only a game in play is written. The buffer is moved into SaveGameRecord and must not be
        // used after that.
        case gs_Playing: {
            RecordBuffer rec = NewSavedGameRecord();
            WriteSavedGame(rec, Game.G);
            SaveGameRecord(std::move(rec));
            return;
        }
        default: return;
    }
}

void LetterTableauWindow::RezoomGame() {
    const auto s = GameState();
    // Resuming is offered only when no game is running. Both early returns come before Game.G is
    // touched, so a failed attempt leaves the grid on screen as it was.
    const auto rec = RezoomRecord(s == gs_None || s == gs_GameOver, sndIllegalAction);
    if (!rec) return;
    const auto g = ReadSavedGame(*rec);
    if (!g) return;  // the format's check read it already
    Game.G = *g;
    // The line words of the restored grid; its scores are the saved ones.
    const auto rows = Game.G.RowScores, cols = Game.G.ColScores;
    // LineWords is not part of the saved record, so without this call F5 would have no words of
    // the restored grid to read. ScoreGrid also overwrites the line scores; with a different word
    // list these could disagree with the saved total in G.Score, so the copies taken above are put
    // back.
    Game.ScoreGrid(Lists);
    Game.G.RowScores = rows;
    Game.G.ColScores = cols;
    NewHighScore = false;
    GameFinished = false;
    ShowGame();
    SetGameStateDirectly(gs_Playing);
    SpeakStatePrompt();
    // The resumed game is the one in the file and is unchanged so far, so Q quits without a
    // question until the next letter is placed.
    InSavedFile = true;
    ChangedSinceSaved = false;
}

// ---- help ----------------------------------------------------------------------------------------------------

QString LetterTableauWindow::KeyHelp(int key) {
    // These texts are separate from the key handling, so a change to a key in HandleCommandKey
    // needs the matching change here. A key with no case gets the closing sentence.
    switch (key) {
        case VK_RETURN:
            return QStringLiteral("Hit the Enter key during play, to play the new random letter to a vacant cell of the "
                                  "grid.");
        case VK_END:
            return QStringLiteral("Hit the End key to move the active cell to the extreme right of the current row. Hit "
                                  "Shift End to move the active cell to the bottom of the current column.");
        case VK_HOME:
            return QStringLiteral("Hit the Home key to move the active cell to the extreme left of the current row. Hit "
                                  "Shift Home to move the active cell to the top of the current column.");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow key to move the active cell one column to the left. Hit Shift left "
                                  "arrow to move to the extreme left of the current row.");
        case VK_UP:
            return QStringLiteral("Hit the up arrow key to move the active cell one row up. Hit Shift up arrow to move "
                                  "to the top of the current column. Hit Alt up arrow when the grid is nearly full, to "
                                  "move up to the previous blank cell.");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow key to move the active cell one column to the right. Hit Shift "
                                  "right arrow to move to the extreme right of the current row.");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow key to move the active cell one row down. Hit Shift down arrow to "
                                  "move to the bottom of the current column. Hit Alt down arrow when the grid is nearly "
                                  "full, to move down to the next blank cell.");
        case 'A':
            return QStringLiteral("Hit the A. key to read the attributes of the active cell. A popping sound means that "
                                  "cell is empty. Hit Shift A. to read the attributes of the active cell phonetically.");
        case 'E':
            return QStringLiteral("Hit the E key to end the current game prematurely. Your score will not be "
                                  "remembered.");
        case 'M':
            return QStringLiteral("Hit the M key to toggle between a normalized and a maximized window. The maximized "
                                  "window is ideal for visually impaired players.");
        case 'N': return QStringLiteral("Hit the N key when not playing a game, to start a new game.");
        case 'Q': return QStringLiteral("Hit the Q key to quit Korvane Lettertableau.");
        case 'R': return QStringLiteral("Hit the R key while not playing a game, to rezoom your saved game.");
        case 'S': return QStringLiteral("Hit the S key while playing a game, to save your current game to disk.");
        case VK_ADD: return QStringLiteral("Hit the plus key on the numeric keypad to increase the voice rate.");
        case VK_SUBTRACT: return QStringLiteral("Hit the minus key on the numeric keypad to decrease the voice rate.");
        case VK_F1: return QStringLiteral("Hit the F 1 key to display the on-line help.");
        case VK_F2:
            return QStringLiteral("Hit the F 2 key to repeat the last thing spoken. Hit Shift F 2 to hear what to do "
                                  "next.");
        case VK_F3:
            return QStringLiteral("Hit the F 3 key to hear the new random letter. Hit Shift F 3 to hear the new random "
                                  "letter phonetically. Hit Alt F 3 to hear how many letters you have yet to play, and "
                                  "how many wildcards you have left.");
        case VK_F4:
            return QStringLiteral("Hit F 4 to hear your score so far. Hit Shift F 4 to hear your highest score to date.");
        case VK_F5:
            return QStringLiteral("Hit F 5 to hear the words and scores for the current row. Hit Shift F 5 to hear the "
                                  "words and scores for the current column.");
        // HandleCommandKey passes these keys on to the shell, so their help comes from the shell
        // as well.
        case VK_F6:
        case VK_F8:
        case VK_F9: return Q(std::string(ShellKeyHelpText(key)));
        case VK_F7:
            return QStringLiteral("Hit F 7 to speak your statistics. Hit Shift F 7 to reset your current statistics to "
                                  "zero.");
        case VK_F10:
            return QStringLiteral("Hit F 10 to hear the current setting of the color scheme option. Hit F 10 again to "
                                  "toggle between Black numbers on a white background, and White numbers on a black "
                                  "background.");
        case VK_F12:
            return QStringLiteral("Hit F 12 to hear the current setting of the verbose option. Hit F 12 again to toggle "
                                  "the verbose option on and off.");
        default: return QStringLiteral("This key is not used by Korvane Lettertableau.");
    }
}

}  // namespace korvane::lettertableau
