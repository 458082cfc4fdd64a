/*
 * Runs a spoken word game in one Qt window, drawing a score sheet, a letter grid and the current
 * word, and turning keys into moves. The rules and the saved data live in Game; methods here
 * change it, call ShowGame to redraw from it, then speak or play the result. A round goes from
 * ready to making words to scoring, then back to ready or on to the finished game, with
 * OnEnterState doing the work each step needs. Confirmations are states too, answered in
 * HandleChoiceKey, while other keys go through HandleCommandKey. Options and the top ten are kept
 * in a separate file from the saved game.
 */
#include "LetterDiceWindow.h"

#include <QFont>
#include <QPalette>

#include "DictionaryStatus.h"
#include "KeyHelp.h"
#include "LetterPanels.h"
#include "PlayerNameDialog.h"
#include "ShellFields.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"

namespace korvane::letterdice {

namespace {

// The grid starts at 250 and is 298 wide, so it ends at 548 and leaves 8 pixels on the right, the
// same margin as on the left. The word strip, 8 + 540, ends there too.
constexpr int kClientWidth = 556;
constexpr int kClientHeight = 550;
constexpr const char* kOptionsFile = "ZEK.opt";
constexpr const char* kDictionaryFile = "words.txt";
const QColor kGreen(0, 128, 0);
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kLime(0, 255, 0);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function because its result is handed to the GameFrame constructor, when no member of the
// window exists yet.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Word Fivedice");
    s.savedGame = WordFivediceSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Word Fivedice, version 1.0");
    return s;
}

// The digit of a top-row or keypad key, 0 for any other key.
int Digit(const KeyEvent& ev) {
    // The 0 key also gives 0 and cannot be told from a key that is no digit. That does no harm to
    // the command keys, which act on 3 to 8.
    const char c = ev.character();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

// Defined here, after LetterPanels.h is included, because deleting the row held by the unique_ptr
// needs its full type.
LetterDiceWindow::~LetterDiceWindow() = default;

// Builds the widgets from the outside in: each panel's position is relative to its parent, and Qt
// deletes it with that parent, so the stored label pointers are not owned by this class. No game
// exists yet; the panels get their values from ShowGame.
LetterDiceWindow::LetterDiceWindow(QWidget* parent) : GameFrame("letterdice", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Word Fivedice"));
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    PaintPanel(main, kGreen, Qt::white);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    QFont sheetFont(QStringLiteral("Arial"));
    sheetFont.setBold(true);
    sheetFont.setPixelSize(15);
    auto panel = [](QWidget* parent, const QString& name, const QRect& r, const QFont& f, const QColor& back,
                    const QColor& text) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
        PaintPanel(l, back, text);
        return l;
    };
    // The sheet: four silver sections of caption and value panels.
    struct Section {
        const char* name;
        int first, last, top;
    };
    // Each box is 26 pixels a line plus 6, and the tops must follow from that. Four lines make
    // 110, so the first box ends at 118 and the next starts at 122; the other boxes also follow
    // with a gap of 4.
    const Section sections[] = {{"pnlTopSection", 1, 4, 8},
                                {"pnlTopTotal", 5, 6, 122},
                                {"pnlBottomSection", 7, 11, 184},
                                {"pnlBottomTotal", 12, 14, 324}};
    for (const Section& s : sections) {
        const int lines = s.last - s.first + 1;
        auto* box = panel(main, QString::fromLatin1(s.name), {8, s.top, 232, lines * 26 + 6}, sheetFont, kSilver,
                          Qt::black);
        for (int n = s.first; n <= s.last; ++n) {
            const int y = 4 + (n - s.first) * 26;
            auto* caption = panel(box, QStringLiteral("pnlCaption%1").arg(n), {4, y, 140, 24}, sheetFont, Qt::black,
                                  Qt::white);
            caption->setText(Q(LineCaption(n)));
            // Score lines are numbered from 1 and the array from 0. ShowGame relies on the same
            // shift, and on the sections together covering every line without a gap.
            pnlValue[static_cast<std::size_t>(n - 1)] =
                panel(box, QStringLiteral("Panel%1").arg(n), {148, y, 80, 24}, sheetFont, Qt::black, Qt::white);
        }
    }
    // The grid.
    QFont letterFont(QStringLiteral("Arial"));
    letterFont.setBold(true);
    letterFont.setPixelSize(40);
    auto* grid = panel(main, QStringLiteral("Panel16"), {250, 8, 298, 298}, letterFont, Qt::black, Qt::white);
    for (int r = 0; r < kGridSize; ++r)
        for (int c = 0; c < kGridSize; ++c) {
            // The letter panel is 60 pixels square and sits 5 pixels inside a frame of 70, so the
            // frame shows as a border. ShowGame marks the active cell by recolouring that border
            // and leaves the letter panel's colours alone.
            auto* frame = panel(grid, QStringLiteral("pnlFrame%1%2").arg(r + 1).arg(c + 1),
                                {4 + c * 74, 4 + r * 74, 70, 70}, letterFont, Qt::black, Qt::white);
            pnlFrame[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = frame;
            pnlLetter[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                panel(frame, QStringLiteral("pnlLetter%1%2").arg(r + 1).arg(c + 1), {5, 5, 60, 60}, letterFont,
                      Qt::black, Qt::white);
        }
    QFont infoFont = sheetFont;
    infoFont.setPixelSize(20);
    auto* roundBox = panel(main, QStringLiteral("pnlRound"), {250, 314, 298, 92}, infoFont, kSilver, Qt::black);
    pnlRoundNumber = panel(roundBox, QStringLiteral("pnlRoundNumber"), {4, 4, 141, 40}, infoFont, Qt::black, Qt::yellow);
    pnlLettersLeft = panel(roundBox, QStringLiteral("pnlLettersLeft"), {153, 4, 141, 40}, infoFont, Qt::black, kLime);
    pnlWordsMade = panel(roundBox, QStringLiteral("pnlWordsMade"), {4, 48, 290, 40}, infoFont, Qt::black, kLime);
    QFont wordFont = letterFont;
    wordFont.setPixelSize(30);
    auto* strip = panel(main, QStringLiteral("Panel15"), {8, 420, 540, 58}, wordFont, Qt::black, Qt::white);
    WordStrip = std::make_unique<words::LetterPanelRow>(strip, QStringLiteral("pnlWordLetter"), 1, kMaxWordLength,
                                                         QPoint(6, 6), 46, 53, wordFont);
    WordStrip->paint(Qt::darkGray, Qt::white);
    ContentPanel = main;

    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // Only the action is set here. The timer is started when the round's letters are spent, by
    // SubmitWord or by RezoomGame, and moves the game on to scoring.
    tmrEndRound.setOnTimer([this] { SetGameState(gs_Scoring); });
}

// ---- options and start ---------------------------------------------------------------------

void LetterDiceWindow::LoadOptions() {
    // A new file is written with verbose off and the rate 0; the stored
    // rate is kept for the file but not given to the voice.
    auto defaults = [this] {
        // The record starts with the game's own defaults and the shell's fields are written into
        // it afterwards, since both share one buffer.
        RecordBuffer d = TOptions{}.write();
        WriteDefaultShellFields(d, TOptions::kShellFields, 0, DesignWindowSizes());
        return d;
    };
    // Both halves of the record have to be readable, the shell's fields and the game's, or the
    // file does not count as valid.
    auto valid = [this](const RecordBuffer& r) {
        return ShellFieldsReadable(r, TOptions::kShellFields) && TOptions::read(r).has_value();
    };
    const RecordBuffer record = LoadOptionsReported(ProgramFile(kOptionsFile), TOptions::kSize, defaults, valid);
    // Falls back to fresh options should the record not be readable, so GameOptions has usable
    // values in either case.
    GameOptions = TOptions::read(record).value_or(TOptions{});
    ReadShellFields(record, TOptions::kShellFields, Options, Window);
}

// The file is written whole from what is held in memory, game fields first and shell fields over
// them, so a change to either part is saved along with the other. The result is for the caller to
// report.
WriteResult LetterDiceWindow::SaveOptions() {
    RecordBuffer record = GameOptions.write();
    WriteShellFields(record, TOptions::kShellFields, Options, Window);
    return WriteRecordFile(ProgramFile(kOptionsFile), record);
}

// A dictionary that fails to load does not stop the start: the result is kept, and DictionaryReady
// speaks about it when a game or round is begun. Game is set up before ShowGame, which reads every
// line and cell of it.
void LetterDiceWindow::FormCreate() {
    DictionaryLoaded = Dictionary.load(ProgramFile(std::string("Dictionary/") + kDictionaryFile));
    Game.NewGame();
    ShowGame();
    SetGameState(gs_Welcome);
}

// The confirmation states are not counted, although a game may be waiting behind them; their keys
// are dealt with in HandleChoiceKey, which does not ask this.
bool LetterDiceWindow::InGame() const {
    const auto s = GameState();
    return s == gs_RoundReady || s == gs_MakingWords || s == gs_Scoring;
}

bool LetterDiceWindow::DictionaryReady() {
    // Besides a successful load, the check is told whether the list holds two words of eight
    // letters. On a failure the callers return at once, so the state and the game stay as they
    // were.
    const auto d = words::CheckDictionary(kDictionaryFile, DictionaryLoaded, HasTwoEightLetterWords(Dictionary));
    if (d.ok()) return true;
    // Heard to its end, then what the player can do instead.
    SayTextAndWait(Q(d.message));
    SpeakStatePrompt();
    return false;
}

// ---- the display --------------------------------------------------------------------------------

void LetterDiceWindow::ShowGame() {
    // Redraws everything from Game and changes nothing in it, so a caller must update the game
    // first. It can be called in any state.
    const TGameBlock& g = Game.G;
    for (int n = 1; n <= kSheetLines; ++n) {
        QLabel* v = pnlValue[static_cast<std::size_t>(n - 1)];
        v->setText(QString::number(g.line(n).Value));
        // Red marks a category still open, whose value is a possible score; white is for points
        // already taken and for lines that are not categories.
        const bool potential = IsCategory(n) && !g.line(n).Used;
        PaintPanel(v, n == g.ActiveScore ? kBlue : QColor(Qt::black), potential ? QColor(Qt::red) : QColor(Qt::white));
    }
    for (int r = 1; r <= kGridSize; ++r)
        for (int c = 1; c <= kGridSize; ++c) {
            const char letter = g.cell(r, c).Letter;
            // An empty cell holds the character 0, which is shown as no text.
            pnlLetter[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]->setText(
                letter ? QString(QChar(letter)) : QString());
            const bool active = r == g.ActiveRow && c == g.ActiveCol;
            PaintPanel(pnlFrame[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)],
                   active ? kAqua : QColor(Qt::black), Qt::white);
        }
    WordStrip->showFirst(static_cast<int>(g.Word.size()));
    WordStrip->setLetters(Game.CurrentWord());
    pnlRoundNumber->setText(QStringLiteral("Round %1").arg(g.Round));
    // The count is also tested for being zero or less elsewhere; a value below zero is shown as 0.
    pnlLettersLeft->setText(QString::number(std::max(0, g.LettersLeft)));
    pnlWordsMade->setText(g.Words.empty() ? QString() : QStringLiteral("Words made: %1").arg(g.Words.size()));
}

// ---- states -----------------------------------------------------------------------------------------

void LetterDiceWindow::StateStored(std::uint8_t s) { Game.G.State = s; }

// Does the work of arriving in a state. Some of it must not be repeated for a game that is merely
// resumed, as making the letters would replace the grid, so cancelled questions and reloaded games
// use SetGameStateDirectly and speak for themselves.
void LetterDiceWindow::OnEnterState(std::uint8_t s) {
    switch (s) {
        // The welcome is a passing state: once the greeting is given the window moves on to
        // gs_None, which ends in the default branch and its prompt.
        case gs_Welcome:
            SpeakGreeting();
            SetGameState(gs_None);
            return;
        case gs_RoundReady:
            Game.PrepareRound();
            ShowGame();
            SpeakStatePrompt();
            return;
        case gs_MakingWords:
            // The letters must exist before the redraw and before the prompt, which tells a new
            // round from a continued one by the number of letters left.
            Game.MakeRoundLetters(Dictionary, ProgramRandom());
            ShowGame();
            SpeakStatePrompt();
            return;
        case gs_Scoring:
            // An unfinished word is given up before scoring, by the same call that clears a word
            // on request. The sound is then heard out, so the prompt does not talk over it.
            Game.ReturnLetters(false);
            PlaySoundEffectAndWait(sndEndRound);
            // Each scoring phase starts on the first line of the sheet, wherever the player was
            // before.
            Game.G.ActiveScore = 1;
            ShowGame();
            SpeakStatePrompt();
            return;
        case gs_GameFinished: FinishGame(); return;
        // The questions come here: they have no work of their own and just speak their prompt.
        default: SpeakStatePrompt(); return;
    }
}

QString LetterDiceWindow::StatePrompt(std::uint8_t s, bool verbose) {
    const TGameBlock& g = Game.G;
    switch (s) {
        case gs_RoundReady: return QStringLiteral("Hit Enter to start round %1.").arg(g.Round);
        case gs_MakingWords:
            // An untouched count means that no word has been paid for yet, so the wording is
            // "Start" and not "Continue". The text spells out 100 itself and has to be changed
            // together with kLettersPerRound.
            if (g.LettersLeft == kLettersPerRound)
                return QStringLiteral("Start making words for round %1. You have 100 letters left.").arg(g.Round);
            if (g.LettersLeft == 1)
                return QStringLiteral("Continue making words for round %1. You have one letter left.").arg(g.Round);
            return QStringLiteral("Continue making words for round %1. You have %2 letters left.")
                .arg(g.Round)
                .arg(g.LettersLeft);
        case gs_ConfirmEndRound:
            return QStringLiteral("Do you really want to end this round? Hit E again to score the round. Hit Escape to "
                                  "continue playing.");
        case gs_Scoring: return QStringLiteral("Score this round.");
        case gs_ConfirmEnd:
            return QStringLiteral(
                "Do you really want to end the current game? Hit E again to end. Hit Escape to continue playing.");
        case gs_ConfirmQuit:
            return QStringLiteral("Do you really want to quit without saving? Hit Q again to Quit. Hit Escape to "
                                  "continue playing.");
        case gs_ConfirmNewGame:
            // Verbose shortens only this question and the one about resetting the statistics; the
            // other prompts are the same either way.
            return verbose ? QStringLiteral("Are you sure you want to start a new game? Hit N again to start a new "
                                            "game. Hit Escape to continue playing. ")
                           : QStringLiteral("Hit N again to start a new game. Hit Escape to continue playing. ");
        case gs_ConfirmResetTopTen:
            return verbose ? QStringLiteral("Hit Shift F 7 again to reset your statistics. Hit Escape to cancel.")
                           : QStringLiteral("Hit Shift F 7 again or Escape to cancel.");
        default: return {};
    }
}

void LetterDiceWindow::SpeakStatePrompt() {
    switch (GameState()) {
        case gs_None:
        case gs_AfterGame:
            SayText(IdlePrompt());
            return;
        case gs_Welcome: SpeakGreeting(); return;
        case gs_MakingWords:
            // The opening prompt of a round is heard to its end because StartRound speaks the
            // active cell straight after it. A later prompt can go through the frame's ordinary
            // path, reached by the break.
            if (Game.G.LettersLeft == kLettersPerRound) {
                SayTextAndWait(StatePrompt(gs_MakingWords, Verbose()));
                return;
            }
            break;
        default: break;
    }
    GameFrame::SpeakStatePrompt();
}

// ---- keys ----------------------------------------------------------------------------------------------

bool LetterDiceWindow::IsChoiceState(std::uint8_t s) const {
    // Every state listed here needs its own case in HandleChoiceKey, whose default does nothing.
    return s == gs_ConfirmEndRound || s == gs_ConfirmEnd || s == gs_ConfirmQuit || s == gs_ConfirmNewGame ||
           s == gs_ConfirmResetTopTen;
}

void LetterDiceWindow::HandleChoiceKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone;
    // The state the question was asked from. Escape goes back to it directly, without
    // OnEnterState, which would otherwise prepare a round or make new letters.
    const auto back = PreviousState();
    switch (GameState()) {
        case gs_ConfirmEndRound:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait("End round cancelled.");
                SetGameStateDirectly(back);
                SpeakStatePrompt();
            } else if (ev.key == 'E') {
                // Takes the full route into scoring, so the unfinished word is dropped and the end
                // sound is played exactly as when the letters run out.
                SetGameState(gs_Scoring);
            }
            return;
        case gs_ConfirmEnd:
            if (ev.key == VK_ESCAPE) {
                CancelEnd(back);
            } else if (ev.key == 'E' && none) {
                // When the game being ended came from the saved file, SavedGameEnded is told. A
                // game begun with N has InSavedFile false and leaves the file alone.
                if (InSavedFile) SavedGameEnded();
                ChangedSinceSaved = false;
                SayTextAndWait("Your current game has been ended.");
                SetGameState(gs_AfterGame);
            }
            return;
        case gs_ConfirmQuit: ConfirmQuitKey(ev, back); return;
        case gs_ConfirmNewGame:
            if (ev.key == VK_ESCAPE) {
                // Returns to making words by name, because N asks this question from that state
                // alone.
                SetGameStateDirectly(gs_MakingWords);
                SpeakStatePrompt();
            } else if (ev.key == 'N') {
                NewGame();
            }
            return;
        case gs_ConfirmResetTopTen:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait("Reset statistics cancelled. ");
                SetGameStateDirectly(back);
            } else if (ev.is(VK_F7, ssShift)) {
                GameOptions.ResetTopTen();
                // Written at once, so the cleared table does not wait for some later save.
                SaveOptionsReported();
                SayText("The top ten has been reset.");
                SetGameStateDirectly(back);
            } else if (ev.key == VK_F7) {
                SayText("Hit Shift F 7 to reset your statistics or Escape to cancel.");
            }
            return;
        default: return;
    }
}

// Many keys depend on the state: S saves in one and picks a line in another. A known key pressed
// at the wrong time is swallowed in silence, and the method returns true on every path.
bool LetterDiceWindow::HandleCommandKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    const auto s = GameState();
    const bool making = s == gs_MakingWords, scoring = s == gs_Scoring, ready = s == gs_RoundReady;
    const int digit = Digit(ev);
    switch (ev.key) {
        case VK_RETURN:
            // Enter moves each phase forward: it starts the round, hands in the word, or scores
            // the active line. Shift+Enter while making words hands the word in but does not give
            // its letters back to the grid.
            if (ready && none) StartRound();
            else if (making && none) SubmitWord(true);
            else if (making && shift) SubmitWord(false);
            else if (scoring && none) ScoreActiveLine();
            return true;
        case VK_BACK:
            if (making && none) RemoveLastLetter();
            else if (making && shift) ClearWord();
            return true;
        case VK_SPACE:
            if (making && none) AddLetter();
            return true;
        case VK_HOME:
        case VK_END: {
            const int at = ev.key == VK_HOME ? 1 : kGridSize;
            // Row and column get the same number, which gives the top left corner for Home and the
            // bottom right for End. Neither the state nor the modifier is looked at.
            Game.G.ActiveRow = Game.G.ActiveCol = at;
            ShowGame();
            return true;
        }
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: {
            // The four arrows become one axis and one step of -1 or 1, used for the grid while
            // making words and for the score sheet before a round or while scoring.
            const bool vertical = ev.key == VK_UP || ev.key == VK_DOWN;
            const int step = ev.key == VK_LEFT || ev.key == VK_UP ? -1 : 1;
            if (making && none) {
                MoveActiveCell(vertical ? step : 0, vertical ? 0 : step);
            } else if (ready || scoring) {
                if (!vertical && (none || shift)) {
                    SpeakActiveScore();
                } else if (vertical && none) {
                    SetActiveScore((Game.G.ActiveScore - 1 + step + kSheetLines) % kSheetLines + 1);
                } else if (vertical && shift) {
                    // A result of 0 means no unused category was found, and the active line then
                    // stays put.
                    if (const int line = Game.FindUnusedCategory(step)) SetActiveScore(line);
                }
            }
            return true;
        }
        case 'S':
            // Scoring takes the key first, so a game cannot be saved with S while a round is being
            // scored.
            if (scoring && none) SetActiveScore(slSmallStraight);
            else if ((ready || making) && none) SaveGame();
            return true;
        case 'T':
        case 'H':
        case 'L':
        case 'C':
            if (scoring && none)
                SetActiveScore(ev.key == 'T'   ? slTwentyPlus
                               : ev.key == 'H' ? slFullHouse
                               : ev.key == 'L' ? slLargeStraight
                                               : slChance);
            return true;
        case 'A':
            if (none) SpeakActiveCell(false);
            else if (shift) SpeakActiveCell(true);
            return true;
        case 'E':
            // While making words E asks about the round; before a round it asks about the whole
            // game. During scoring it does nothing, since the round must be scored to go on.
            if (!none) return true;
            if (making) SetGameState(gs_ConfirmEndRound);
            else if (ready) SetGameState(gs_ConfirmEnd);
            return true;
        case 'M':
            if (none) ToggleWindowSize();
            return true;
        case 'N':
            if (!none) return true;
            // With no game running N starts one at once, and while making words it asks first.
            // Before a round or while scoring the key has no effect.
            if (!InGame()) NewGame();
            else if (making) SetGameState(gs_ConfirmNewGame);
            return true;
        case 'Q':
            if (!none) return true;
            // The question is asked only when a running game has changes that are not saved;
            // otherwise the program closes without a word.
            if (InGame() && ChangedSinceSaved) SetGameState(gs_ConfirmQuit);
            else QuitProgram();
            return true;
        case 'R':
            // Outside a game R loads the saved one; while making words it recalls the last word.
            // The modifiers are not checked, so Shift+R does the same.
            if (!InGame()) RezoomGame();
            else if (making) RecallLastWord();
            return true;
        case VK_F3:
            if (none && InGame()) SpeakWordsMade();
            else if (shift && InGame()) SpeakWordCounts();
            return true;
        case VK_F4:
            if (none) SpeakPotentialScores();
            else if (shift && making) SpeakAvailableCategories();
            return true;
        case VK_F5:
            if (none && (ready || making)) SpeakStatus();
            return true;
        case VK_F7:
            if (none) SayText(Q(GameOptions.TopTenText()));
            else if (shift) SetGameState(gs_ConfirmResetTopTen);
            return true;
        case VK_F12:
            if (ev.shift == ssAlt) ToggleVerbose();
            else if (none) HandleShellKey(ev);
            return true;
        default: break;
    }
    if (digit >= 3 && digit <= 8 && none) {
        // Relies on the lines for threes to sixes being consecutive: 5 gives slThrees + 2, the
        // fives. Digits 7 and 8 have no such line and are ignored while scoring.
        if (scoring && digit <= 6) SetActiveScore(slThrees + digit - 3);
        else if (making) SpeakWordsOfLength(digit);
        return true;
    }
    // F1, F2, Shift+F2, F6, Shift+F6, F8, Shift+F8, F9, Shift+F9; any other
    // key is silent.
    switch (ev.key) {
        case VK_F1:
        case VK_F2:
        case VK_F6:
        case VK_F8:
        case VK_F9: HandleShellKey(ev); break;
        default: break;
    }
    return true;
}

// ---- a game and its rounds ------------------------------------------------------------------------------

void LetterDiceWindow::NewGame() {
    // Checked before anything is touched, so a missing dictionary leaves the game on the sheet as
    // it was.
    if (!DictionaryReady()) return;
    Game.NewGame();
    // The saved game, if any, stays for R; this game does not own it.
    InSavedFile = false;
    ShowGame();
    PlaySoundEffect(sndGameStart);
    SetGameState(gs_RoundReady);
}

// The order matters to the ear and to the game: the start sound is heard out, entering the state
// makes the letters and speaks the prompt, and only then is there a letter in the active cell to
// read.
void LetterDiceWindow::StartRound() {
    if (!DictionaryReady()) return;
    PlaySoundEffectAndWait(sndStartRound);
    SetGameState(gs_MakingWords);
    SpeakActiveCell(false);
    // From here on there is something to lose, so Q will ask before closing.
    ChangedSinceSaved = true;
}

void LetterDiceWindow::SpeakCurrentWord() {
    const std::string w = Game.CurrentWord();
    if (w.empty()) {
        SayText("No letters in current word.");
        return;
    }
    QString text;
    // A full stop after each letter makes the voice spell the word rather than pronounce it: CAT
    // becomes "C. A. T. ".
    for (char c : w) text += QString(QChar(c)) + QStringLiteral(". ");
    SayText(text);
}

void LetterDiceWindow::AddLetter() {
    switch (Game.AddLetter()) {
        case Taken::TooLong:
            ShowGame();
            PlaySoundOrSay(sndWordLengthError, "Maximum word length exceeded.");
            return;
        case Taken::Empty: PlaySoundOrSay(sndEmptyCell, "Empty."); return;
        case Taken::Added:
            ShowGame();
            SpeakCurrentWord();
            return;
    }
}

void LetterDiceWindow::RemoveLastLetter() {
    // Nothing was removed, so nothing is redrawn or said.
    if (!Game.RemoveLastLetter()) return;
    ShowGame();
    SpeakCurrentWord();
}

void LetterDiceWindow::ClearWord() {
    SayText(Verbose() ? "The current word has been cleared." : "Cleared.");
    Game.ReturnLetters(false);
    ShowGame();
}

// The last word is brought back only into an empty current word; a word in progress is kept, and
// the player is told why. What was recalled is spelled out, as after adding a letter.
void LetterDiceWindow::RecallLastWord() {
    switch (Game.RecallLastWord()) {
        case Recall::NotEmpty:
            SayText(Verbose() ? "The current word must be empty before you can recall the last word entered."
                              : "Current word not empty.");
            return;
        case Recall::NoLastWord: SayText("There is no last word to recall."); return;
        case Recall::Recalled:
            ShowGame();
            SpeakCurrentWord();
            return;
    }
}

void LetterDiceWindow::SubmitWord(bool returnLetters) {
    // The result carries its own copy of the word for the messages below, which therefore do not
    // read the current word back from Game after it has been handed in.
    const Submitted r = Game.SubmitWord(returnLetters, Dictionary);
    ShowGame();
    const QString w = Q(r.word);
    switch (r.check) {
        case WordCheck::TooShort: PlaySoundOrSay(sndWordLengthError, "A word must be at least 3 letters long."); break;
        case WordCheck::NotInDictionary: PlaySoundOrSay(sndNotInDictionary, w + QStringLiteral(" not in dictionary.")); break;
        case WordCheck::AlreadyFound: SayText(w + QStringLiteral(" already found.")); break;
        case WordCheck::Accepted:
            if (r.eights) PlaySoundOrSay(sndEightsBonus, "Eights bonus.");
            UpdateScoreSheet();
            // Heard to its end, so the count of letters left that follows does not cut it off. The
            // sheet is updated first, and the spoken count comes from the game after the word has
            // been paid for.
            SayTextAndWait(r.first ? w + QLatin1Char('.') : w);
            SpeakLettersLeft();
            ChangedSinceSaved = true;
            break;
    }
    // Stands outside the switch, so it looks at the count after every word handed in, accepted or
    // not. Scoring is left to the timer and does not start inside this call.
    if (Game.G.LettersLeft <= 0) tmrEndRound.start();
}

void LetterDiceWindow::SpeakLettersLeft() {
    const int left = Game.G.LettersLeft;
    const QString count = left == 1 ? QStringLiteral("one letter left.") : QStringLiteral("%1 letters left.").arg(left);
    SayText(Verbose() ? QStringLiteral("You have ") + count : count);
}

void LetterDiceWindow::UpdateScoreSheet() {
    // The possible scores are worked out again only while words are being made. The redraw
    // follows, so the sheet shows the new figures before the announcement that letters are all
    // used.
    if (GameState() == gs_MakingWords) Game.UpdatePotentials();
    ShowGame();
    const std::string used = Game.AllLettersUsedText();
    if (!used.empty()) PlaySoundOrSay(sndAllUsed, Q(used));
}

void LetterDiceWindow::ScoreActiveLine() {
    const int active = Game.G.ActiveScore;
    // The arrows can stop on total lines as well, which take no score. Both refusals leave the
    // state at scoring, so the player can choose another line.
    if (!IsCategory(active)) {
        SayText("You must score against a category!");
        return;
    }
    if (Game.G.line(active).Used) {
        SayText("You have already scored against this category!");
        return;
    }
    Game.ScoreCategory();
    ShowGame();
    // The question is put after the category has been scored, as that may have been the last one
    // open. Entering gs_RoundReady then prepares the next round.
    SetGameState(Game.GameOver() ? gs_GameFinished : gs_RoundReady);
}

// The order is what the player hears: the end sound, the name, the place in the top ten. The saved
// game is given up only after the result has been entered.
void LetterDiceWindow::FinishGame() {
    PlaySoundEffectAndWait(sndGameOver);
    ChangedSinceSaved = false;
    TfrmPlayerName form(this, *this, Q(GameOptions.PlayerName));
    const QString name = form.Ask();
    // The fitted name is the one stored, and the same one goes into the top ten. Saving here keeps
    // it as next time's suggestion even if the score earns no place.
    GameOptions.PlayerName = FitName(name.toStdString());
    SaveOptionsReported();
    // The name is heard to its end before the top ten is announced.
    if (!name.isEmpty()) SayTextAndWait(name);
    const int place = GameOptions.AddToTopTen(GameOptions.PlayerName, Game.G.line(slTotalScore).Value);
    // A place of 0 or less means the score did not get in, and then there is no change to the
    // table to save.
    if (place > 0) {
        SaveOptionsReported();
        SayTextAndWait(QStringLiteral("Congratulations! You are ") + Q(OrdinalNumber(place)) +
                       QStringLiteral(" in the Word Fivedice top ten."));
    } else {
        SayTextAndWait("Sorry. You did not make the Word Fivedice top ten.");
    }
    if (InSavedFile) SavedGameEnded();
    SetGameState(gs_AfterGame);
}

void LetterDiceWindow::MoveActiveCell(int dRow, int dCol) {
    // The active cell does not wrap: a refused step leaves it where it was and is announced as the
    // edge.
    if (!Game.MoveActiveCell(dRow, dCol)) {
        PlaySoundOrSay(sndEdgeOfBoard, "Edge.");
        return;
    }
    ShowGame();
    SpeakActiveCell(false);
}

void LetterDiceWindow::SetActiveScore(int line) {
    Game.G.ActiveScore = line;
    ShowGame();
    SpeakActiveScore();
}

// ---- read-outs ----------------------------------------------------------------------------------------------

void LetterDiceWindow::SpeakActiveCell(bool phonetic) {
    const TGameBlock& g = Game.G;
    const TLetterCell& c = g.cell(g.ActiveRow, g.ActiveCol);
    if (c.Letter == 0) {
        PlaySoundOrSay(sndEmptyCell, "Empty.");
        return;
    }
    const QString said = phonetic ? Q(SpellPhonetic(c.Letter, profile().spell)) : QString(QChar(c.Letter));
    // The integer division turns the level into a number of passes: 200 gives 2, so a cell used
    // twice is read plainly and one used three times counts as used in the present pass.
    if (c.Uses <= g.AllUsedLevel / 100) {
        SayText(said + QLatin1Char('.'));
        return;
    }
    // A letter already used in this pass over the grid.
    const bool fullHouseScored = g.line(slFullHouse).Used;
    const bool effects = Options.soundEffectsOn();
    // The phonetic reading marks a used letter even after the full house has been scored; the
    // plain reading below stops doing so.
    if (phonetic) {
        PlaySoundEffect(sndLetterUsed);
        SayText(said + (effects ? QStringLiteral(".") : QStringLiteral(". Used.")));
        return;
    }
    if (!fullHouseScored) PlaySoundEffect(sndLetterUsed);
    // The word "Used." stands in for the sound when effects are off. With the full house still
    // open, a used B is then read as "B. Used."; once it is scored, just "B.".
    SayText(said + (effects || fullHouseScored ? QStringLiteral(".") : QStringLiteral(". Used.")));
}

void LetterDiceWindow::SpeakActiveScore() { SayText(Q(Game.ScoreText(Game.G.ActiveScore))); }

void LetterDiceWindow::SpeakStatus() {
    const TGameBlock& g = Game.G;
    const QString left = g.LettersLeft == 1 ? QStringLiteral("You have one letter left. ")
                                            : QStringLiteral("You have %1 letters left. ").arg(g.LettersLeft);
    // The two arg calls belong to the second text alone, since they bind before the +. The first
    // text has its number already and is not searched for placeholders again.
    SayText(left + QStringLiteral("You have made %1 words this round. Your total score so far is %2 points.")
                       .arg(g.Words.size())
                       .arg(g.line(slTotalScore).Value));
}

void LetterDiceWindow::SpeakWordsMade() {
    if (Game.G.Words.empty()) {
        SayText("You have not made any words yet.");
        return;
    }
    QString text;
    for (const auto& w : Game.G.Words.items()) text += Q(w) + QStringLiteral(". ");
    SayText(text);
}

void LetterDiceWindow::SpeakWordCounts() {
    if (Game.G.Words.empty()) {
        SayText("You have not made any words yet.");
        return;
    }
    QString text = QStringLiteral("You have made: ");
    for (int len = 3; len <= 8; ++len) {
        // The last step gathers all words of eight letters or more, so a ten-letter word is
        // counted there. Lengths with no words are left out of the sentence.
        const int n = len == 8 ? Game.CountLongWords() : Game.CountWordsOfLength(len);
        if (n == 0) continue;
        if (len == 8)
            text += n == 1 ? QStringLiteral("one word of eight letters ore more. ")
                           : QStringLiteral("%1 words of eight letters or more. ").arg(n);
        else
            text += n == 1 ? QStringLiteral("one %1-letter word. ").arg(len)
                           : QStringLiteral("%1 %2-letter words. ").arg(n).arg(len);
    }
    SayText(text);
}

void LetterDiceWindow::SpeakWordsOfLength(int length) {
    const auto& words = Game.G.Words.items();
    if (words.empty()) {
        SayText("You have not made any words yet.");
        return;
    }
    QString list;
    // Asking for 8 means eight or more, and other lengths must match exactly. The order is that of
    // the word list.
    for (const auto& w : words)
        if (length == 8 ? w.size() >= 8 : static_cast<int>(w.size()) == length) list += Q(w) + QStringLiteral(". ");
    // Words have been made, but none of this length, which gets its own message apart from the one
    // for an empty list.
    if (list.isEmpty()) {
        SayText(length == 8 ? QStringLiteral("You have not yet made any words of 8 letters or greater. ")
                            : QStringLiteral("You have not made any %1-letter words yet. ").arg(length));
        return;
    }
    SayText((length == 8 ? QStringLiteral("Words of eight letters or greater: ")
                         : QStringLiteral("%1-letter words: ").arg(length)) +
            list);
}

void LetterDiceWindow::SpeakPotentialScores() {
    static const std::pair<int, const char*> names[] = {
        {slThrees, "Threes: "},         {slFours, "Fours: "},
        {slFives, "Fives: "},           {slSixes, "Sixes: "},
        {slTwentyPlus, "Twenty plus: "}, {slFullHouse, "Full house: "},
        {slSmallStraight, "Small straight: "}, {slLargeStraight, "Large straight: "},
        {slChance, "Chance: "}};
    QString text;
    for (const auto& [line, name] : names) {
        const TScoreLine& l = Game.G.line(line);
        // A used line holds points already taken, not a possible score, and is skipped; so is an
        // open line worth 0. When nothing is left, the other sentence is spoken.
        if (!l.Used && l.Value > 0) text += QString::fromLatin1(name) + QStringLiteral("%1 points. ").arg(l.Value);
    }
    SayText(text.isEmpty() ? QStringLiteral("All potential progressive scores are zero.")
                           : QStringLiteral("Potential progressive scores are: ") + text);
}

void LetterDiceWindow::SpeakAvailableCategories() {
    static const std::pair<int, const char*> names[] = {
        {slThrees, "Threes. "},           {slFours, "Fours. "},
        {slFives, "Fives. "},             {slSixes, "Sixes. "},
        {slTwentyPlus, "TwentyPlus. "},   {slFullHouse, "FullHouse. "},
        {slSmallStraight, "Small Straight. "}, {slLargeStraight, "Large Straight. "},
        {slChance, "Chance. "}};
    QString text = QStringLiteral("Available categories are: ");
    // Unlike the reading of possible scores, this names every open category, including those now
    // worth 0, because a category can be scored for nothing.
    for (const auto& [line, name] : names)
        if (!Game.G.line(line).Used) text += QString::fromLatin1(name);
    SayText(text);
}

// ---- files ------------------------------------------------------------------------------------------------------

void LetterDiceWindow::SaveGame() {
    // The frame supplies the record and takes it back for writing; the game fills in its own
    // fields between the two. The move hands the buffer over, so it must not be used afterwards.
    RecordBuffer rec = NewSavedGameRecord();
    Game.G.write(rec);
    SaveGameRecord(std::move(rec));
}

void LetterDiceWindow::RezoomGame() {
    const auto rec = ReadSavedGameRecord();
    // A record that could not be had leaves the present game and state untouched; the game is
    // replaced only once both reads have succeeded.
    if (!rec) return;
    const auto g = TGameBlock::read(*rec);
    if (!g) return;  // the format's check read it already
    Game.G = *g;
    // Marks the game as the one in the file, so finishing or ending it calls SavedGameEnded. It
    // was just read, so there is nothing unsaved yet.
    InSavedFile = true;
    ChangedSinceSaved = false;
    // The cell and the score line start from the top whatever was stored in the file.
    Game.G.ActiveRow = Game.G.ActiveCol = 1;
    Game.G.ActiveScore = 1;
    ShowGame();
    SpeakSavedGameMessage(SavedGame().wording().rezoomed);
    // Set directly, because arriving in gs_MakingWords through OnEnterState would make new letters
    // over the grid just loaded. The prompt is therefore spoken separately below.
    SetGameStateDirectly(g->State);
    // Saved in the moment between the word that spent the round's letters
    // and the scoring: the round is scored now, as it would have been.
    if (g->State == gs_MakingWords && g->LettersLeft <= 0) {
        tmrEndRound.start();
        return;
    }
    SpeakStatePrompt();
}

// ---- help --------------------------------------------------------------------------------------------------------

QString LetterDiceWindow::KeyHelp(int key) {
    // The table of names covers 3 to 6, the digits with a category, and d - 3 is its index; 7 and
    // 8 take the other branches. QString::arg replaces every %1 at once, so the digit is passed a
    // single time.
    auto digitHelp = [](int d) {
        static const char* names[] = {"threes", "fours", "fives", "sixes"};
        QString text;
        if (d <= 6)
            text = QStringLiteral("While you are scoring, hit the %1 key on the main keyboard, or the %1 key on the "
                                  "numeric keypad, to move directly to the %2 category in the score sheet. While you "
                                  "are making words, hit the %1 key on the main keyboard, or the %1 key on the numeric "
                                  "keypad, to hear a list of the %1-letter words you have made so far in the current "
                                  "round. ")
                       .arg(d)
                       .arg(QString::fromLatin1(names[d - 3]));
        else if (d == 7)
            text = QStringLiteral("While you are making words, hit the 7 key on the main keyboard, or the 7 key on the "
                                  "numeric keypad to hear a list of the 7-letter words you have made so far in the "
                                  "current round. ");
        else
            text = QStringLiteral("While you are making words, hit the 8 key on the main keyboard, or the 8 key on the "
                                  "numeric keypad to hear a list of the words of 8 letters or more which you have made "
                                  "so far in the current round. ");
        return text;
    };
    // A main keyboard digit has the code of its character, and a keypad digit counts up from
    // VK_NUMPAD0. Both are brought to the plain number, so the two keys give the same help.
    if (key >= '3' && key <= '8') return digitHelp(key - '0');
    if (key >= VK_NUMPAD0 + 3 && key <= VK_NUMPAD0 + 8) return digitHelp(key - VK_NUMPAD0);
    switch (key) {
        case VK_BACK:
            return QStringLiteral("Hit the backspace key when making words, to return the last letter of the current "
                                  "word to the letter grid. Hit shift backspace when making words, to clear the "
                                  "current word, and return all letters to the letter grid.");
        case VK_RETURN:
            return QStringLiteral("Hit the Enter key when prompted, to start a new round. Hit the Enter key when making "
                                  "words, to complete the current word, and return the letters to the letter grid. Hit "
                                  "Shift Enter when making words, to complete the current word without returning the "
                                  "letters to the letter grid.");
        case VK_SPACE:
            return QStringLiteral("Hit the space bar when making words to transfer the current active letter to the "
                                  "end of the current word.");
        case VK_END:
            return QStringLiteral("Hit the end key when making words, to set the active cell to the bottom right "
                                  "corner of the letter grid.");
        case VK_HOME:
            return QStringLiteral("Hit the home key when making words, to set the active cell to the top left corner "
                                  "of the letter grid.");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow key when making words, to move the active cell left to the "
                                  "previous column of the letter grid. Hit the left arrow before you start a round, or "
                                  "while you are scoring, to hear the score for the current active score in the score "
                                  "sheet. ");
        case VK_UP:
            return QStringLiteral("Hit the up arrow key when making words, to move the active cell up to the previous "
                                  "row of the letter grid. Hit the up arrow before you start a round, or while you are "
                                  "scoring, to move the active score up to the previous line of the score sheet. Hit "
                                  "Shift up arrow before you start a round, or while you are scoring, to move the "
                                  "active score up to the previous unused category.");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow key when making words, to move the active cell right to the "
                                  "next column of the letter grid. Hit the right arrow before you start a round, or "
                                  "while you are scoring, to hear the score for the current active score in the score "
                                  "sheet. ");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow key when making words, to move the active cell down to the next "
                                  "row of the letter grid. Hit the down arrow before you start a round, or while you "
                                  "are scoring, to move the active score down to the next line of the score sheet. Hit "
                                  "Shift down arrow before you start a round, or while you are scoring, to move the "
                                  "active score down to the next unused category.");
        case 'A':
            return QStringLiteral("Hit the A. key while making words, to hear the attributes of the active cell. Hit "
                                  "Shift A. while making words, to hear the active letter phonetically.");
        case 'C':
            return QStringLiteral("Hit the C key while you are scoring, to move directly to the chance category in the "
                                  "score sheet.");
        case 'E':
            return QStringLiteral("Hit the E key while making words, to end the current round and proceed to the "
                                  "scoring phase. Hit the E key before you start a round, to end the current game "
                                  "immediately.");
        case 'H':
            return QStringLiteral("Hit the H key while you are scoring, to move directly to the full house category in "
                                  "the score sheet.");
        case 'L':
            return QStringLiteral("Hit the L key while you are scoring, to move directly to the large straight category "
                                  "in the score sheet.");
        case 'M': return QStringLiteral("Hit the M key at any time to maximize the size of the game window. ");
        case 'N': return QStringLiteral("Hit the N key when prompted, to begin a new game.");
        case 'Q': return QStringLiteral("Hit the Q key to quit the program.");
        case 'R':
            return QStringLiteral("Hit the R key before you start playing a game, to rezoom a previously saved game. "
                                  "Hit the R key while making words to recall the last word entered.");
        case 'S':
            return QStringLiteral("Hit the S key before the start of a round, or while making words, to save your game "
                                  "to your hard drive. Hit the S key while scoring, to move directly to the small "
                                  "straight category in the score sheet.");
        case 'T':
            return QStringLiteral("Hit the T key while you are scoring, to move directly to the twenty plus category "
                                  "in the score sheet.");
        case VK_F1: return QStringLiteral("Hit F 1 to display the Korvane Word Fivedice reference manual.");
        case VK_F2:
            return QStringLiteral("Hit F 2 to hear the last thing spoken. Hit Shift F 2 to hear what to do next. ");
        case VK_F3:
            return QStringLiteral("Hit F 3 to hear the words you have made this round. Hit Shift F 3 to hear how many "
                                  "words of each word length you have made.");
        case VK_F4:
            return QStringLiteral("Hit F 4 while making words to hear the progressive potential scores for each "
                                  "category not yet scored against. Hit Shift F 4 while making words to hear the "
                                  "categories not yet scored against.");
        case VK_F5:
            return QStringLiteral("Hit F 5 to hear how many words you have made this round, the number of letters left "
                                  "this round, and your score for this game.");
        // These keys are handled by the frame's shell, and their help comes from the shared text
        // as well.
        case VK_F6:
        case VK_F8:
        case VK_F9: return Q(std::string(ShellKeyHelpText(key)));
        case VK_F7:
            return QStringLiteral("Hit F 7 to hear the top ten. Hit Shift F 7 to clear the top ten except for the "
                                  "all-time high score. ");
        case VK_F12:
            return QStringLiteral("Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to "
                                  "toggle the Verbose option on and off.");
        // An empty text means that the key has no help of its own here.
        default: return {};
    }
}

}  // namespace korvane::letterdice
