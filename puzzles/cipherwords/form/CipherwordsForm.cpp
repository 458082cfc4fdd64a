/*
 * Runs the window of a word puzzle in which letters are hidden behind code numbers and the player
 * cracks them from the keyboard, guided by speech. FormKeyUp takes help keys, letter claims and
 * letter questions itself and leaves the rest to GameFrame. Handlers change Puzzle first, then
 * redraw panels from it, then speak. Puzzle holds the words, codes, cursor and active zone; the
 * highlight is also recorded on the panels themselves. ChangedSinceSaved decides whether Q asks
 * before quitting, and InSavedFile whether finishing the puzzle also ends the saved game.
 */
#include "CipherwordsForm.h"

#include <QCloseEvent>
#include <QFile>

#include "DictionaryStatus.h"
#include "KeyHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"

namespace cipherwords {

using namespace korvane;

namespace {

// A pitch of 64 leaves 4 pixels between panels 60 wide. A row of 13 takes 13 * 64 = 832 of the
// 1016 pixels.
constexpr int kClientWidth = 1016, kClientHeight = 734, kPanel = 60, kPitch = 64;
constexpr int wvIllegalAction = 0, wvWordLimit = 1, wvStartGame = 2, wvGameOver = 3;
const char* const kOptionsFile = "cipherwords.opt";
const char* const kDictionaryFile = "cipherwords.dic";

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString N(int n) { return QString::number(n); }
QString Name(char c) { return Q(LetterName(c)); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Code Breaker");
    s.savedGame = CipherwordsSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is Korvane code breaker, version 1.0");
    return s;
}

// The lower bound of 1 is needed because Qt rejects point sizes of zero or less, and shrinking the
// window may scale a small size down to 0.
void SetFontSize(QLabel* l, int size) {
    QFont f = l->font();
    f.setPointSize(std::max(1, size));
    l->setFont(f);
}

}  // namespace

// Builds the widgets in code, with no form file. The panel arrays filled here are indexed from 0,
// while codes, letters and cursor positions count from 1 elsewhere in the class.
TfrmMain::TfrmMain(QWidget* parent) : GameFrame("cipherwords", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Code Breaker 1.0"));
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setAutoFillBackground(true);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    // The object name is more than a label: ApplyColourScheme finds the captions by these names,
    // and uses the result unchecked, so a renamed caption must be renamed there as well.
    auto caption = [main](const char* name, const char* text, int y) {
        auto* l = new QLabel(QString::fromLatin1(text), main);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(16);
        l->setFont(f);
        l->setGeometry(28, y, 400, 28);
        return l;
    };
    int panelNumber = 0;
    // The counter is captured by reference, so the names run on from Panel1 in order of creation:
    // word cells first, then codes, decoded letters and coded letters. Creating the rows in
    // another order would rename the panels.
    auto panel = [main, &panelNumber](int x, int y) {
        auto* l = new QLabel(main);
        l->setObjectName(QStringLiteral("Panel%1").arg(++panelNumber));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(x, y, kPanel, kPanel);
        return l;
    };
    caption("lblCurrentWord", "Current Word", 8);
    // Both rows are centred. For the rows of 13 the left edge is (1016 - 832) / 2 = 92.
    const int wordLeft = (kClientWidth - MaxLength * kPitch) / 2, rowLeft = (kClientWidth - 13 * kPitch) / 2;
    for (int i = 0; i < MaxLength; ++i) WordPanels[std::size_t(i)] = panel(wordLeft + i * kPitch, 40);
    caption("lblDecodedLetters", "Decoded Letters", 116);
    // Codes fill two rows of 13, set two pitches apart to leave room for the decoded row under
    // each. Index 14 (code 15) falls in column 1 of the second row, at x = 92 + 64 = 156 and y =
    // 148 + 128 = 276.
    for (int n = 0; n < Letters; ++n)
        CodePanels[std::size_t(n)] = panel(rowLeft + (n % 13) * kPitch, 148 + (n / 13) * 2 * kPitch);
    // One pitch lower than the codes, so each decoded letter sits right under its number: index 14
    // lands at y = 340, below code 15 at 276. The second row ends at 400, clear of the next
    // caption at 416.
    for (int n = 0; n < Letters; ++n)
        DecodedPanels[std::size_t(n)] = panel(rowLeft + (n % 13) * kPitch, 148 + kPitch + (n / 13) * 2 * kPitch);
    caption("lblCodedLetters", "Coded Letters", 416);
    for (int n = 0; n < Letters; ++n)
        LetterPanels[std::size_t(n)] = panel(rowLeft + (n % 13) * kPitch, 448 + (n / 13) * kPitch);
    // These texts are set once, here. ResetPanels restores only the font size of both rows and
    // shows the coded letters again, so nothing later should overwrite the texts.
    for (int n = 0; n < Letters; ++n) {
        CodePanels[std::size_t(n)]->setText(N(n + 1));
        LetterPanels[std::size_t(n)]->setText(QString(QChar('A' + n)));
    }
    ContentPanel = main;
    // Entering gs_None makes OnEnterState speak the welcome prompt. The timer is only armed here;
    // FormCreate starts it once the dictionary has been read.
    tmrStart.setOnTimer([this] { SetGameState(gs_None); });
    GreetBeforeFirstKey(tmrStart);
}

// ---- options --------------------------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// ---- the panels ---------------------------------------------------------------------------------

void TfrmMain::Paint(QLabel* panel, bool highlighted) {
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, ToQColor(Scheme.colour(highlighted ? 4 : 1)));
    pal.setColor(QPalette::WindowText, ToQColor(Scheme.colour(highlighted ? 5 : 3)));
    panel->setPalette(pal);
    // This property is the record of which panel is highlighted. HighlightedWordPanel and
    // HighlightedLetterPanel read it back, so a highlight must be changed through Paint and not by
    // setting the palette alone.
    panel->setProperty("highlighted", highlighted);
}

// Recolours the whole window and leaves each panel unhighlighted. AfterColourSchemeToggle puts the
// highlight back for a puzzle on view.
void TfrmMain::ApplyColourScheme() {
    QWidget* main = centralWidget();
    QPalette pal = main->palette();
    pal.setColor(QPalette::Window, ToQColor(Scheme.colour(2)));
    main->setPalette(pal);
    for (const char* name : {"lblCurrentWord", "lblDecodedLetters", "lblCodedLetters"}) {
        auto* l = main->findChild<QLabel*>(QString::fromLatin1(name));
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, ToQColor(Scheme.colour(3)));
        l->setPalette(lp);
    }
    for (auto* rows : {&WordPanels[0], &CodePanels[0], &DecodedPanels[0], &LetterPanels[0]}) {
        // The word row has MaxLength panels and the other three have 26, so the row is recognised
        // by the address of its first element to choose the right count.
        const std::size_t count = rows == &WordPanels[0] ? std::size_t(MaxLength) : std::size_t(Letters);
        for (std::size_t i = 0; i < count; ++i) Paint(rows[i], false);
    }
}

void TfrmMain::AfterColourSchemeToggle() {
    // In gs_None no puzzle is on view, so there is no highlight to restore. Otherwise only the
    // active zone gets one back, since the two zones are not highlighted together.
    if (GameState() == gs_None || !Puzzle.HasPuzzle()) return;
    if (WordZone()) HighlightWordCell(Puzzle.CursorPos);
    else HighlightCodeLetter(Puzzle.HighlightedLetter, 1);
}

// The new sizes are worked out from the current ones, so successive rescalings build on each
// other. The sizes are stored before the panels are touched because ShowCurrentWord reads them.
void TfrmMain::WindowRescaled(int num, int den) {
    FontSmall = ScaleTruncated(FontSmall, num, den);
    FontLarge = ScaleTruncated(FontLarge, num, den);
    for (QLabel* l : CodePanels) SetFontSize(l, FontSmall);
    for (QLabel* l : DecodedPanels) SetFontSize(l, FontLarge);
    for (QLabel* l : LetterPanels) SetFontSize(l, FontLarge);
    // Word cells mix two sizes, large for cracked letters and small for code numbers, so with a
    // puzzle on view they have to be redrawn cell by cell. Without one they all take the small
    // size.
    if (Puzzle.HasPuzzle() && GameState() != gs_None) ShowCurrentWord();
    else for (QLabel* l : WordPanels) SetFontSize(l, FontSmall);
}

// Puts the panels in the state shown without a puzzle: empty word cells, and A to Z in the decoded
// row until ShowDecodedLetters replaces them. It does not touch the highlights or Puzzle.
void TfrmMain::ResetPanels() {
    for (QLabel* l : WordPanels) {
        l->show();
        l->clear();
        SetFontSize(l, FontSmall);
    }
    for (int n = 0; n < Letters; ++n) {
        DecodedPanels[std::size_t(n)]->setText(QString(QChar('A' + n)));
        SetFontSize(DecodedPanels[std::size_t(n)], FontLarge);
        SetFontSize(CodePanels[std::size_t(n)], FontSmall);
        SetFontSize(LetterPanels[std::size_t(n)], FontLarge);
        LetterPanels[std::size_t(n)]->show();
    }
}

void TfrmMain::ShowCurrentWord() {
    // Hiding the whole row first removes cells left from a longer word: after a word of eight
    // letters, one of five must not leave the last three on view.
    for (QLabel* l : WordPanels) l->hide();
    const std::string& w = Puzzle.Word();
    for (std::size_t i = 0; i < w.size() && i < WordPanels.size(); ++i) {
        QLabel* l = WordPanels[i];
        const bool cracked = Puzzle.IsCracked(w[i]);
        // An uncracked letter appears only as its code number, so the panel does not give the
        // answer away. With C cracked and A and T coded 12 and 5, CAT shows as C, 12, 5.
        l->setText(cracked ? QString(QChar(w[i])) : N(Puzzle.CodeOf(w[i])));
        SetFontSize(l, cracked ? FontLarge : FontSmall);
        l->show();
    }
}

void TfrmMain::ShowDecodedLetters() {
    for (int n = 0; n < Letters; ++n) {
        // Codes is indexed by code number less one, the same order as the panels, so Codes[6]
        // belongs to code 7 and fills the seventh panel. An uncracked code gives an empty panel.
        const TCodeEntry& e = Puzzle.Codes[std::size_t(n)];
        DecodedPanels[std::size_t(n)]->setText(e.Cracked ? QString(QChar(e.Letter)) : QString());
    }
}

void TfrmMain::ShowCodedLetters() {
    for (int n = 1; n <= Letters; ++n) LetterPanels[std::size_t(n - 1)]->setVisible(Puzzle.LetterVisible(n));
}

void TfrmMain::ShowAll() {
    ShowCurrentWord();
    ShowDecodedLetters();
    ShowCodedLetters();
}

// Clears the row, then highlights one cell and moves the cursor there. A position outside 1 to
// MaxLength, such as the 0 passed by SetActiveZone, only clears the row: CursorPos keeps its
// value, so the place in the word is not lost.
void TfrmMain::HighlightWordCell(int position) {
    for (QLabel* l : WordPanels) Paint(l, false);
    if (position < 1 || position > MaxLength) return;
    Paint(WordPanels[std::size_t(position - 1)], true);
    Puzzle.CursorPos = position;
}

// From the letter in the direction (1 forward, 2 backward) to the first
// letter still shown; none when no letter shows, or the letter is below 0.
void TfrmMain::HighlightCodeLetter(int letter, int direction) {
    for (QLabel* l : LetterPanels) Paint(l, false);
    const int n = Puzzle.VisibleLetterFrom(letter, direction);
    // With nothing to highlight, HighlightedLetter keeps its old value. Code that needs to know
    // whether a letter is really highlighted must ask HighlightedLetterPanel. Callers pass -1 on
    // purpose to clear the row.
    if (n < 1) return;
    Paint(LetterPanels[std::size_t(n - 1)], true);
    Puzzle.HighlightedLetter = n;
}

// Returns the position counted from 1, or 0 when no cell is highlighted, read from the property
// that Paint sets.
int TfrmMain::HighlightedWordPanel() const {
    for (int i = 0; i < MaxLength; ++i)
        if (WordPanels[std::size_t(i)]->property("highlighted").toBool()) return i + 1;
    return 0;
}

int TfrmMain::HighlightedLetterPanel() const {
    for (int i = 0; i < Letters; ++i)
        if (LetterPanels[std::size_t(i)]->property("highlighted").toBool()) return i + 1;
    return 0;
}

// Moves the highlight from one zone to the other. Leaving the word stores the cursor and returning
// restores it: with the cursor on 4, two presses of the space bar bring it back to 4. The coded
// letters instead start over from the first one still shown. A caller that wants another cursor
// position has to set SavedCursorPos before switching to the word, or highlight the cell
// afterwards.
void TfrmMain::SetActiveZone(std::uint8_t zone) {
    Puzzle.ActiveZone = zone;
    if (zone == zoneWord) {
        HighlightWordCell(Puzzle.SavedCursorPos);
        HighlightCodeLetter(-1, 1);
    } else {
        Puzzle.SavedCursorPos = Puzzle.CursorPos;
        HighlightWordCell(0);
        HighlightCodeLetter(1, 1);
    }
}

// ---- start, states, prompts -------------------------------------------------------------------------

void TfrmMain::FormCreate() {
    // A failed load is not reported here. The result is kept for NewGame, which passes it to
    // CheckDictionary when no puzzle can be made.
    DictionaryLoaded = Words.load(ProgramFile(std::string("Dictionary/") + kDictionaryFile));
    ResetPanels();
    tmrStart.start();
}

bool TfrmMain::SavedGameExists() const { return QFile::exists(Q(SavedGame().path())); }

QString TfrmMain::StatePrompt(std::uint8_t state, bool) {
    // The file is looked for each time a prompt is built, so the offer to rezoom follows saves
    // made during the session.
    const QString rezoom = SavedGameExists() ? QStringLiteral("Hit R to rezoom your saved game. ") : QString();
    switch (state) {
    case gs_None:
        return QStringLiteral("Welcome to Korvane Code Breaker. ") + rezoom +
               QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
    case gs_Playing:
        return WordZone()
                   ? QStringLiteral("The active zone is Current Word. Use Alt Letter to find if the letter has been "
                                    "cracked. Use Shift Letter to define the coded letter.")
                   : QStringLiteral("The active zone is Coded Letters. Use the left and right arrow keys to move "
                                    "through the letters yet to be cracked. Hit space bar to switch back to the "
                                    "Current Word.");
    case gs_ConfirmEnd: return QStringLiteral("Do you really want to end the game? Hit E again to end. Hit Escape to cancel.");
    case gs_GameOver:
        return QStringLiteral("Game over. ") + rezoom + QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
    case gs_ConfirmQuit:
        return QStringLiteral(
            "Do you really want to quit without saving your game? Hit Q again to Quit. Hit Escape to cancel.");
    case gs_ConfirmNewGame:
        return QStringLiteral("Do you really want to start a new game? Hit the N key again to start a new game. Hit "
                              "Escape to cancel.");
    default: return {};
    }
}

// Puzzle keeps its own copy of the state because it is written to the saved game. Only gs_None and
// gs_GameOver speak their prompt here; for the confirmation states the key handler calls
// SpeakStatePrompt itself, and NewGame has already spoken the first character before it enters
// gs_Playing.
void TfrmMain::OnEnterState(std::uint8_t state) {
    Puzzle.GameState = state;
    if (state == gs_None) {
        SpeakStatePrompt();
    } else if (state == gs_GameOver) {
        // Only a puzzle that is also in the saved file ends that saved game; a save of some other
        // puzzle is left alone. This comes before the prompt, which mentions a saved game if the
        // file exists.
        if (InSavedFile) SavedGameEnded();
        ChangedSinceSaved = false;
        // SetActiveZone goes back to SavedCursorPos, which may be out of date if the puzzle ended
        // in the word zone, so the current cursor is copied there first. The minimum of 1 matters
        // because 0 would highlight no cell.
        Puzzle.SavedCursorPos = std::max(1, Puzzle.CursorPos);
        SetActiveZone(zoneWord);
        SpeakStatePrompt();
    }
}

// These are the states HandleChoiceKey has a branch for. A new confirmation needs an entry in both
// places.
bool TfrmMain::IsChoiceState(std::uint8_t s) const {
    return s == gs_ConfirmEnd || s == gs_ConfirmQuit || s == gs_ConfirmNewGame;
}

// ---- a new puzzle ---------------------------------------------------------------------------------------

void TfrmMain::NewGame() {
    ResetPanels();
    TPuzzle next;
    // The puzzle is made in a local variable, so a failure leaves the one in Puzzle as it was.
    if (!next.Generate(Words, ProgramRandom())) {
        const auto status = words::CheckDictionary(kDictionaryFile, DictionaryLoaded, false);
        // ResetPanels has already emptied the cells, so the puzzle that stays has to be drawn
        // again.
        if (Puzzle.HasPuzzle() && GameState() != gs_None) ShowAll();
        // Heard to its end, then what the player can do instead.
        SayTextAndWait(Q(status.message));
        if (GameState() == gs_None || GameState() == gs_GameOver) SpeakStatePrompt();
        return;
    }
    Puzzle = next;
    // Called for its clearing of the coded-letter highlight as well as for the zone. The cursor it
    // sets comes from the fresh puzzle's SavedCursorPos, which is why position 1 is set explicitly
    // further down.
    SetActiveZone(zoneWord);
    Puzzle.CurrentWord = 1;
    Puzzle.Errors = 0;
    ShowAll();
    Puzzle.SavedCursorPos = 1;
    HighlightWordCell(1);
    SpeakCurrentChar();
    // The new puzzle is not the one in the saved file, so finishing it must not end that saved
    // game. It also counts as changed from the start, so Q asks for confirmation before the first
    // move.
    InSavedFile = false;
    ChangedSinceSaved = true;
    PlaySoundEffect(wvStartGame);
    // Must follow the assignment to Puzzle, since OnEnterState copies the state into it and the
    // assignment would overwrite that copy.
    SetGameState(gs_Playing);
}

// ---- the dispatcher -------------------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& ev) {
    Marks().noteKey(ev, profile().modifiers);
    if (ev.isModifier()) return;
    // Help first, whatever other modifiers are held with Ctrl.
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return;
    }
    // Letter claims and questions come before every state's own keys.
    if (ev.isLetter() && ev.shift == ssShift && WordZone()) {
        // The key is used up even when there is no puzzle, so a shifted letter in the word zone
        // does not go on to the frame. With the coded letters active it does.
        if (Puzzle.HasPuzzle()) CrackLetter(char(ev.key));
        return;
    }
    if (ev.isLetter() && ev.shift == ssAlt) {
        if (Puzzle.HasPuzzle()) AskLetter(char(ev.key));
        return;
    }
    GameFrame::FormKeyUp(ev);
}

// Each confirmation takes two keys: a repeat of the key that asked, or Escape to go back to the
// puzzle. Other keys do nothing and the question stays open.
void TfrmMain::HandleChoiceKey(const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    if (s == gs_ConfirmEnd) {
        if (ev.key == VK_ESCAPE) {
            SetGameStateDirectly(gs_Playing);
            SayText("End game cancelled. Continue playing.");
        } else if (ev.is('E')) {
            // The letters are revealed before the state changes, so the finished puzzle can be
            // read in gs_GameOver. A game ended this way is not added to the statistics, because
            // only CrackLetter calls Solved.
            Puzzle.RevealAll();
            ShowAll();
            // Heard to its end: the game-over prompt follows.
            SayTextAndWait("Your game has been ended, and the complete solution revealed.");
            SetGameState(gs_GameOver);
        }
    } else if (s == gs_ConfirmQuit) {
        if (ev.key == VK_ESCAPE) {
            QuitAllowed = false;
            SetGameStateDirectly(gs_Playing);
            SayText("Quit program cancelled. Continue playing.");
        } else if (ev.is('Q')) {
            QuitProgram();
        }
    } else if (s == gs_ConfirmNewGame) {
        if (ev.key == VK_ESCAPE) {
            SetGameStateDirectly(gs_Playing);
            SayText("Start new game has been cancelled. Continue playing.");
        } else if (ev.is('N')) {
            SayTextAndWait("A new game has been started.");
            NewGame();
        }
    }
}

bool TfrmMain::HandleCommandKey(const KeyEvent& ev) {
    const std::uint8_t s = GameState();
    // The name review covers playing and game over: keys that only read or move through the puzzle
    // test it, so the solution can still be explored after the end. Keys that ask about or change
    // a running game test playing.
    const bool playing = s == gs_Playing, over = s == gs_GameOver, review = playing || over;
    const bool plain = ev.shift == ssNone;
    const int k = ev.key;
    switch (k) {
    case VK_SPACE:
        if (plain && playing) SwitchZone();
        break;
    case VK_HOME:
    case VK_END:
        // No modifier is tested here, so Shift or Alt with Home or End acts like the key alone.
        if (review && WordZone()) MoveInWord(k == VK_HOME ? 1 : int(Puzzle.Word().size()), false);
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        const bool right = k == VK_RIGHT;
        // The cursor is restored by RezoomGame, so moving it counts as a change to the puzzle and
        // makes Q ask before quitting. The flag is set before it is known whether the key moves
        // anything.
        if (playing) ChangedSinceSaved = true;
        if (plain && review && WordZone()) {
            MoveInWord(Puzzle.CursorPos + (right ? 1 : -1), true);
        } else if (plain && review) {
            // The second argument tells which way to look when the neighbour is no longer shown.
            // From E, letter 5, with F hidden and G shown, the right arrow asks for 6 with
            // direction 1 and lands on 7.
            HighlightCodeLetter(Puzzle.HighlightedLetter + (right ? 1 : -1), right ? 1 : 2);
            SpeakHighlightedLetter();
        } else if (ev.shift == ssShift && playing && WordZone()) {
            const int p = right ? Puzzle.UncrackedAfter() : Puzzle.UncrackedBefore();
            // Zero means that no uncracked letter lies in that direction. The cursor then stays,
            // and only the sound is heard.
            if (p == 0) {
                PlaySoundEffect(wvWordLimit);
            } else {
                HighlightWordCell(p);
                SpeakCurrentChar();
            }
        } else if (ev.shift == ssAlt && review && WordZone()) {
            MoveInWord(right ? int(Puzzle.Word().size()) : 1, false);
        }
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const bool down = k == VK_DOWN;
        if (playing) ChangedSinceSaved = true;
        const int n = Puzzle.WordCount();
        // Plain arrows run round the list: down from the last word goes to word 1, up from word 1
        // to the last. With Shift the target is an incomplete word, so there is no complete word
        // to announce and false is passed.
        if (plain && review && WordZone())
            GoToWord(down ? (Puzzle.CurrentWord >= n ? 1 : Puzzle.CurrentWord + 1)
                          : (Puzzle.CurrentWord <= 1 ? n : Puzzle.CurrentWord - 1),
                     true);
        else if (ev.shift == ssShift && playing && WordZone())
            GoToWord(Puzzle.IncompleteWord(down), false);
        break;
    }
    case 'A':
        if (plain && review) SpeakCurrentChar();
        break;
    case 'E':
        if (!plain) break;
        if (playing) {
            SetGameState(gs_ConfirmEnd);
            SpeakStatePrompt();
        } else {
            SayText("You are not playing a game, so you cannot end it.");
        }
        break;
    case 'L':
        if (plain) SpeakPhonetic();
        break;
    case 'M':
        if (plain) ToggleWindowSize();
        break;
    case 'N':
        if (!plain) break;
        if (playing) {
            SetGameState(gs_ConfirmNewGame);
            SpeakStatePrompt();
        } else {
            NewGame();
        }
        break;
    case 'Q':
        if (!plain) break;
        // Quitting asks only while a game is running with changes not yet saved. Right after
        // rezooming, or once the game is over, Q quits at once.
        if (playing && ChangedSinceSaved) {
            SetGameState(gs_ConfirmQuit);
            SpeakStatePrompt();
        } else {
            QuitProgram();
        }
        break;
    // R and S are passed on without a test of state or modifiers; RezoomGame and SaveGame check
    // the state themselves.
    case 'R': RezoomGame(); break;
    case 'S': SaveGame(); break;
    case VK_F1:
        if (plain) ShowHelpFile();
        break;
    case VK_F2:
        if (plain) RepeatLastText();
        else if (ev.shift == ssShift) SpeakStatePrompt();
        else if (ev.shift == ssAlt && playing) SpeakActiveZone();
        break;
    case VK_F3:
        if (plain && playing) SpeakWordProgress();
        else if (ev.shift == ssShift && playing) SpeakCrackedCount();
        else if (ev.shift == ssAlt && review) SpellCurrentWord();
        break;
    case VK_F4:
        if (plain && playing) SpeakErrors();
        else if (ev.shift == ssShift && playing) SayText(LettersText(true));
        else if (ev.shift == ssAlt && playing) SayText(LettersText(false));
        break;
    case VK_F7:
        if (plain) {
            SayText(Q(GameOptions.Statistics.Text()));
        } else if (ev.shift == ssShift) {
            GameOptions.Statistics = {};
            SaveOptionsReported();
            SayText("The statistics have been reset to zero.");
        }
        break;
    case VK_F10:
        if (plain) {
            ToggleColourScheme();
            activateWindow();
            setFocus();
        }
        break;
    case VK_F6:
    case VK_F8:
    case VK_F9:
    case VK_F12: HandleShellKey(ev); break;
    default: break;
    }
    // True is returned for keys without a case as well, so the result does not tell the caller
    // whether anything happened.
    return true;
}

// ---- claims and questions -------------------------------------------------------------------------------

void TfrmMain::CrackLetter(char letter) {
    // The letter under the cursor is the true answer. The messages below name this letter and its
    // code, not the key that was pressed.
    const char c = Puzzle.CursorLetter();
    switch (Puzzle.CrackLetter(letter)) {
    case CrackResult::Wrong: PlaySoundEffect(wvIllegalAction); return;
    case CrackResult::AlreadyCracked:
        SayText(Verbose() ? QStringLiteral("Letter ") + Name(c) + QStringLiteral(" has already been cracked.")
                          : Name(c) + QStringLiteral(" already cracked."));
        return;
    case CrackResult::Cracked: break;
    }
    ChangedSinceSaved = true;
    // One claim can change panels in three places: each cell of the current word with that code,
    // the decoded letter under the code number, and the row of coded letters. All three are
    // therefore redrawn.
    ShowAll();
    HighlightWordCell(Puzzle.CursorPos);
    const QString code = N(Puzzle.CodeOf(c));
    SayTextAndWait(Verbose() ? QStringLiteral("Code ") + code + QStringLiteral(" defined as letter ") + Name(c)
                             : code + QStringLiteral(" defined as ") + Name(c));
    // A finished word is read out whole, so the player hears the result of the last letter before
    // a possible end of the puzzle.
    if (Puzzle.WordComplete(Puzzle.CurrentWord)) SayTextAndWait(Q(Puzzle.Word()));
    if (!Puzzle.IsSolved()) return;
    PlaySoundEffect(wvGameOver);
    SayTextAndWait("Congratulations! You have solved the puzzle!");
    // The puzzle is counted before the statistics are spoken, so the figures heard include it.
    // SetGameState comes last because OnEnterState then speaks the game-over prompt.
    GameOptions.Statistics.Solved(Puzzle.Errors);
    SaveOptionsReported();
    // Heard to its end: the game-over prompt follows.
    SayTextAndWait(Q(GameOptions.Statistics.Text()));
    SetGameState(gs_GameOver);
}

void TfrmMain::AskLetter(char letter) {
    if (Puzzle.IsCracked(letter)) {
        SayText(Verbose() ? QStringLiteral("Letter ") + Name(letter) + QStringLiteral(" has already been cracked.")
                          : Name(letter) + QStringLiteral(" already cracked."));
        return;
    }
    // With the coded letters active, the question also moves the highlight: Alt C gives 'C' - 'A'
    // + 1 = 3. The letter is known to be uncracked at this point. In the word zone the cursor
    // stays where it is.
    if (!WordZone()) HighlightCodeLetter(letter - 'A' + 1, 1);
    SayText(Verbose() ? QStringLiteral("Letter ") + Name(letter) + QStringLiteral(" not yet cracked.")
                      : Name(letter) + QStringLiteral(" not cracked."));
}

// ---- moving -----------------------------------------------------------------------------------------------

// To a position of the current word: arrows stop at the ends with the
// "WordLimit" sound; Home and End say where they went.
void TfrmMain::MoveInWord(int position, bool limit) {
    const int length = int(Puzzle.Word().size());
    // Only the arrows ask for this check. The other callers pass 1 or the length of the word, so
    // their position is already in range.
    if (limit && (position < 1 || position > length)) {
        PlaySoundEffect(wvWordLimit);
    } else if (limit) {
        HighlightWordCell(position);
    } else {
        HighlightWordCell(position);
        SayTextAndWait(position == 1 ? "Start" : "End");
    }
    // Also reached after the limit sound, so the player hears again the character on which the
    // cursor stayed.
    SpeakCurrentChar();
}

// CurrentWord has to be set first, because Puzzle.Word and the cursor letter are looked up through
// it. The cursor returns to the first cell with each change of word, so a position beyond the end
// of a shorter word cannot be left behind.
void TfrmMain::GoToWord(int word, bool sayComplete) {
    Puzzle.CurrentWord = word;
    ShowCurrentWord();
    HighlightWordCell(1);
    if (sayComplete && Puzzle.WordComplete(word)) SayText(Q(Puzzle.Word()));
    else SpeakCurrentChar();
}

// The active zone is written with the puzzle and taken up again by RezoomGame, so a switch counts
// as a change. The zone is announced to its end before the letter or code now under the highlight
// is spoken.
void TfrmMain::SwitchZone() {
    ChangedSinceSaved = true;
    if (WordZone()) {
        SetActiveZone(zoneLetters);
        SayTextAndWait(Verbose() ? "Active zone switched to coded letters." : "Coded letters.");
        SpeakHighlightedLetter();
    } else {
        SetActiveZone(zoneWord);
        SayTextAndWait(Verbose() ? "Active zone switched to current word." : "Current word.");
        SpeakCurrentChar();
    }
}

// ---- reports ------------------------------------------------------------------------------------------------

void TfrmMain::SpeakCurrentChar() {
    if (!Puzzle.HasPuzzle()) return;
    const char c = Puzzle.CursorLetter();
    // The name is spoken only for a cracked letter. Otherwise the player hears the code, as on the
    // panel.
    SayText(Puzzle.IsCracked(c) ? Name(c) : N(Puzzle.CodeOf(c)));
}

void TfrmMain::SpeakHighlightedLetter() {
    // The panels are asked first because HighlightedLetter keeps its last value when no coded
    // letter is shown. Letter 3 gives 'A' + 3 - 1 = 'C'.
    if (HighlightedLetterPanel() > 0) SayText(Name(char('A' + Puzzle.HighlightedLetter - 1)));
}

void TfrmMain::SpeakPhonetic() {
    if (!Puzzle.HasPuzzle() || GameState() == gs_None) return;
    if (WordZone()) {
        const char c = Puzzle.CursorLetter();
        // An uncracked letter of the word gets no answer, since spelling it would reveal the
        // solution. The coded letters below are no secret and are spelled freely.
        if (Puzzle.IsCracked(c)) SayText(Q(SpellPhonetic(c, profile().spell)));
    } else if (HighlightedLetterPanel() > 0) {
        SayText(Q(SpellPhonetic(char('A' + Puzzle.HighlightedLetter - 1), profile().spell)));
    }
}

void TfrmMain::SpeakWordProgress() {
    const int k = Puzzle.CountCrackedInWord(), n = int(Puzzle.Word().size());
    // A complete word is spoken itself instead of a count. With two of three letters cracked the
    // answer is "2 letters defined out of 3", or "2 out of 3" in the short form.
    if (k == n) SayText(Q(Puzzle.Word()));
    else if (!Verbose()) SayText(QStringLiteral("%1 out of %2").arg(k).arg(n));
    else SayText(QStringLiteral("%1 %2 defined out of %3").arg(k).arg(k == 1 ? "letter" : "letters").arg(n));
}

void TfrmMain::SpeakCrackedCount() {
    const int k = Puzzle.CountCracked();
    if (Verbose())
        SayText(k == 1 ? QStringLiteral("You have cracked 1 letter out of 26.")
                       : QStringLiteral("You have cracked %1 letters out of 26.").arg(k));
    else
        SayText(k == 1 ? QStringLiteral("Cracked 1 of 26.") : QStringLiteral("Cracked %1 of 26.").arg(k));
}

void TfrmMain::SpellCurrentWord() {
    const std::string& w = Puzzle.Word();
    QString t;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (i > 0) t += QStringLiteral(", ");
        t += Puzzle.IsCracked(w[i]) ? Name(w[i]) : N(Puzzle.CodeOf(w[i]));
    }
    // The last piece may already end with a full stop, so one is added only when it is absent.
    if (!t.endsWith(QLatin1Char('.'))) t += QLatin1Char('.');
    SayText(t);
}

void TfrmMain::SpeakErrors() {
    const int e = Puzzle.Errors;
    const QString count = N(e) + (e == 1 ? QStringLiteral(" error.") : QStringLiteral(" errors."));
    SayText(Verbose() ? QStringLiteral("So far you have made ") + count : count);
}

QString TfrmMain::LettersText(bool cracked) const {
    QStringList names;
    // Goes through the alphabet, so the names come in order from A to Z and not in the order of
    // cracking. When no letter fits, the sentence ends after its colon.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (Puzzle.IsCracked(c) == cracked) names << Name(c);
    return (cracked ? QStringLiteral("The following letters have already been cracked: ")
                    : QStringLiteral("The following letters have not yet been cracked: ")) +
           names.join(QStringLiteral(", "));
}

void TfrmMain::SpeakActiveZone() {
    if (Verbose())
        SayText(WordZone() ? "The active zone is current word." : "The active zone is coded letters.");
    else
        SayText(WordZone() ? "Current word." : "Coded letters.");
}

// ---- the saved game -----------------------------------------------------------------------------------------------

void TfrmMain::SaveGame() {
    const std::uint8_t s = GameState();
    // SaveRefused is told about the two states without a running game. The confirmation states
    // also end here, so a puzzle is saved only while it is being played.
    if (SaveRefused(s == gs_None, s == gs_GameOver) || s != gs_Playing) return;
    RecordBuffer rec = NewSavedGameRecord();
    // OnEnterState may have left a confirmation state in this copy. The record must hold
    // gs_Playing, the state in which a rezoomed game goes on.
    Puzzle.GameState = gs_Playing;
    Puzzle.write(rec);
    SaveGameRecord(std::move(rec));
}

// Loads the saved puzzle only from the welcome or game-over state, so a running puzzle cannot be
// replaced by it.
void TfrmMain::RezoomGame() {
    const std::uint8_t s = GameState();
    if (s != gs_None && s != gs_GameOver) {
        // Heard to its end, then the puzzle's prompt.
        if (s == gs_Playing) RezoomRecord(false);
        return;
    }
    const std::optional<RecordBuffer> rec = ReadSavedGameRecord();
    // Reading the file and decoding the record can each fail, and both end as an empty p. Puzzle
    // is assigned only after that test, so a failed rezoom leaves the present one intact.
    const std::optional<TPuzzle> p = rec ? TPuzzle::read(*rec) : std::nullopt;
    if (!p) return;  // said why
    Puzzle = *p;
    ChangedSinceSaved = false;
    SetGameStateDirectly(gs_Playing);
    ResetPanels();
    ShowAll();
    // SetActiveZone is avoided here: for the coded letters it would overwrite the restored
    // SavedCursorPos and jump to the first letter shown. Setting the highlights directly keeps the
    // saved place in either zone.
    if (WordZone()) {
        HighlightWordCell(Puzzle.CursorPos);
        HighlightCodeLetter(-1, 1);
    } else {
        HighlightWordCell(0);
        HighlightCodeLetter(Puzzle.HighlightedLetter, 1);
    }
    SayText("Your game has been rezoomed.");
    // From now on, finishing this puzzle also ends the saved game, as OnEnterState checks this
    // flag. NewGame clears it again.
    InSavedFile = true;
}

// ---- closing --------------------------------------------------------------------------------------------------------

// Only Q closes the window: a window manager's Alt+F4 during a puzzle keeps
// the key's meaning in the game (the letters not yet cracked).
void TfrmMain::RefuseClose() {
    if (GameState() == gs_Playing) SayText(LettersText(false));
    else GameFrame::RefuseClose();
}

// ---- key help -------------------------------------------------------------------------------------------------------

QString TfrmMain::KeyHelp(int key) {
    // The text depends on the key alone, not on the state, zone or modifier, so each entry has to
    // describe the Shift and Alt forms too. A key whose action changes in HandleCommandKey or
    // FormKeyUp needs its text changed here. Keys handled by the frame take their text from the
    // shared helpers.
    switch (key) {
    case VK_SPACE: return "Hit the space bar to toggle the active zone between the current word and the coded letters.";
    case VK_END: return "Hit the End key to move to the end of the current word.";
    case VK_HOME: return "Hit the Home key to move to the start of the current word.";
    case VK_LEFT:
        return "Hit the left arrow to move to the previous character of the current word. You cannot move left beyond "
               "the first character of the word. Hit Shift left arrow to move to the previous uncracked letter of the "
               "current word. Hit Alt left arrow to move to the start of the current word.";
    case VK_UP:
        return "Hit the up arrow to move to the previous word in the word list. Hit Shift up arrow to move to the "
               "previous incomplete word.";
    case VK_RIGHT:
        return "Hit the right arrow to move to the next character of the current word. You cannot move right beyond "
               "the last character of the word. Hit Shift right arrow to move to the next uncracked letter of the "
               "current word. Hit Alt right arrow to move to the end of the current word.";
    case VK_DOWN:
        return "Hit the down arrow to move to the next word in the word list. Hit Shift down arrow to move to the next "
               "incomplete word.";
    case 'A': return "Hit the ay key to speak the current character of the currently displayed word in the word list.";
    case 'E': return "Hit the E key to end a game prematurely.";
    case 'L': return "Hit the L key to spell the letter of the current word using the International Phonetic Alphabet.";
    case 'M': return "Hit the M key to toggle the game window from normalized to maximized and vice versa.";
    case 'N': return "Hit the N key to start playing a new game.";
    case 'Q': return "Hit the Q key to quit the program.";
    case 'R': return "Hit the R key to rezoom a previously saved game.";
    case 'S': return "Hit the S key to save the current game for continuation at a later time.";
    case VK_F1: return "Hit F 1 to display the Code Breaker reference manual.";
    case VK_F2:
        return "Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear the current prompt. Hit Alt F 2 while "
               "playing a game, to hear the current active zone.";
    case VK_F3:
        return "Hit F 3 to hear how many letters of the current word have been cracked. Hit Shift F 3 to hear how many "
               "letters out of 26 have been cracked. Hit Alt F 3 to hear each letter and code of the current word "
               "spelled out.";
    case VK_F4:
        return "Hit F 4 while playing a game, to hear how many errors you have made so far. Hit Shift F 4 while playing "
               "a game to hear the letters which have been cracked so far. Hit Alt F 4 while playing a game to hear the "
               "letters which have not yet been cracked.";
    case VK_F6: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F7:
        return "Hit F 7 to hear your statistics including the number of games played and the average number of "
               "errors. Hit Shift F 7 to reset the statistics to zero.";
    case VK_F8:
    case VK_F9: return QString::fromUtf8(ShellKeyHelpText(key));
    case VK_F10:
        return "Hit F 10 to hear the current setting of the Color Scheme option. Hit F 10 again to toggle the Color "
               "Scheme option between Black letters on White, and White letters on Black.";
    case VK_F12: return QString::fromUtf8(CommonKeyHelpText(key));
    default: return QStringLiteral("This key is not used by Korvane Code Breaker.");
    }
}

}  // namespace cipherwords
