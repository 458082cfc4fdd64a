/*
 * Runs the letter game as a spoken, keyboard-driven window over the model in LetterDropGame.
 * HandleChoiceKey gives the current state the first say on a key, and both it and HandleCommandKey
 * pass what is left to HandleGeneralKey. Actions change the model, call RefreshDisplay to copy it
 * to the panels, speak the result and move to the next state, where OnEnterState speaks a prompt
 * or starts a timer. Timers drive the clock and the steps that close a level or a game.
 * SetGameStateDirectly is used where the state must change before its prompt is due.
 */
#include "LetterDropWindow.h"

#include <QFont>
#include <QPalette>

#include "DictionaryStatus.h"
#include "PanelPaint.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"
#include "platform/Waits.h"

namespace korvane::letterdrop {

namespace {

constexpr int kClientWidth = 672;
constexpr int kClientHeight = 377;
constexpr const char* kOptionsFile = "JEX.opt";
constexpr const char* kDictionaryFile = "LetterDrop.dic";
const QColor kGreen(0, 128, 0);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A free function, so that it can supply the base class's argument before any member of the window
// is constructed.
FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Letter Drop");
    s.savedGame = LetterDropSavedGame();
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Letter Drop version 1.0a");
    return s;
}

}  // namespace

LetterDropWindow::LetterDropWindow(QWidget* parent) : GameFrame("letterdrop", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Letter Drop"));
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    main->setAutoFillBackground(true);
    QPalette pal = main->palette();
    pal.setColor(QPalette::Window, kGreen);
    main->setPalette(pal);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    QFont big(QStringLiteral("Arial"));
    big.setBold(true);
    big.setPixelSize(48);
    QFont letters = big;
    letters.setPixelSize(64);
    // Each label is a child of main, so Qt deletes it with the window; the pointers kept in the
    // members do not own it.
    auto panel = [&](const char* name, const QRect& r, const QFont& f) {
        auto* l = new QLabel(main);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(f);
        PaintPanel(l, Qt::black, Qt::white);
        return l;
    };
    pnlLevel = panel("pnlLevel", {8, 8, 230, 56}, big);
    pnlTimeDisplay = panel("pnlTimeDisplay", {246, 8, 150, 56}, big);
    pnlWordsRequired = panel("pnlWordsRequired", {404, 8, 260, 56}, big);
    pnlScore = panel("pnlScore", {8, 72, 320, 56}, big);
    pnlHighScore = panel("pnlHighScore", {336, 72, 328, 56}, big);
    for (int i = 0; i < 6; ++i) {
        // Six columns 110 apart, from 8 to 558; the last one ends at 658, inside the client width
        // of 672.
        const int left = 8 + i * 110;
        pnlWord[static_cast<std::size_t>(i)] = panel("pnlWord", {left, 138, 100, 100}, letters);
        // The frame is created before the letter panel, so Qt stacks it underneath. The letter
        // panel is inset by 8 pixels on each side, and the rim that stays visible is what marks
        // the current letter.
        auto* frame = new QLabel(main);
        frame->setGeometry(left, 262 - 12, 100, 100);
        PaintPanel(frame, kGreen, Qt::white);
        pnlHighlight[static_cast<std::size_t>(i)] = frame;
        pnlLetter[static_cast<std::size_t>(i)] = panel("pnlLetter", {left + 8, 258, 84, 84}, letters);
        // Replaces the shared name given by the lambda with a numbered one. The numbers run from 1
        // to 6 like the model's positions, while the arrays count from 0.
        pnlWord[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("pnlWord%1").arg(i + 1));
        frame->setObjectName(QStringLiteral("pnlHighlight%1").arg(i + 1));
        pnlLetter[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("pnlLetter%1").arg(i + 1));
    }
    ContentPanel = main;
    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // The last two timers close a level and a game from a callback of their own, after the state
    // change that started them has returned.
    tmrLevel.setOnTimer([this] { LevelClockTick(); });
    tmrTraining.setOnTimer([this] { TrainingClockTick(); });
    tmrEndOfLevel.setOnTimer([this] { CompleteLevel(); });
    tmrGameOver.setOnTimer([this] { EndGameOnTime(); });
}

LetterDropWindow::~LetterDropWindow() = default;

// ---- options and start ------------------------------------------------------------

void LetterDropWindow::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult LetterDropWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

void LetterDropWindow::FormCreate() {
    // A failed load is not reported here. The result is kept for NewGame, which checks it before a
    // game can begin.
    DictionaryLoaded = WordList.load(ProgramFile(std::string("Dictionary/") + kDictionaryFile));
    // Finder is given the address of WordList, not a copy, and SetUpLevel later uses both
    // together.
    Finder.setLists(&WordList);
    // SpeakHighScore reads Game.G.Timed even before the first game, so it must match the options
    // from the start. GameOptions therefore has to be loaded before this runs.
    Game.G.Timed = GameOptions.Timed;
    ClearLevelDisplay();
    SetGameState(gs_Welcome);
}

// The short-lived states count as a game too: checking a word, the end of a level, time up and the
// quit question.
bool LetterDropWindow::GameInProgress() const {
    const auto s = GameState();
    return s != gs_Welcome && s != gs_None && s != gs_GameOver;
}

// ---- states and prompts ---------------------------------------------------------------

void LetterDropWindow::OnEnterState(std::uint8_t state) {
    // Runs the entry action of a state. States without a case of their own just speak their
    // prompt, so entering gs_MakingWords again after each word repeats the prompt with the new
    // count.
    switch (state) {
        case gs_Welcome:
            SpeakGreeting();
            // The greeting state passes straight on to gs_None, whose prompt then says which keys
            // start a game.
            SetGameState(gs_None);
            break;
        // Silent, because SubmitWord speaks the verdict itself.
        case gs_CheckingWord: break;
        case gs_EndOfLevel:
            SayTextAndWait("End of level.");
            tmrLevel.stop();
            // CompleteLevel runs when this timer fires. The untimed clock is stopped there.
            tmrEndOfLevel.start();
            break;
        case gs_TimeUp:
            // LevelClockTick has not restarted the clock at zero; the rest of the ending is left
            // to EndGameOnTime.
            tmrLevel.stop();
            tmrGameOver.start();
            break;
        default: SpeakStatePrompt(); break;
    }
}

// Empty for every state, since SpeakStatePrompt does the speaking: several prompts need waiting,
// queueing or more than one utterance, which a single string cannot express.
QString LetterDropWindow::StatePrompt(std::uint8_t, bool) { return {}; }

void LetterDropWindow::SpeakStatePrompt() {
    const TLevel& l = Game.L;
    switch (GameState()) {
        case gs_Welcome: SpeakGreeting(); break;
        case gs_None:
        case gs_GameOver:
            // R is offered only when CheckSavedGame finds a game to resume.
            SayText(CheckSavedGame() ? "Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the "
                                       "program."
                                     : "Hit N to start a new game. Hit Q to quit the program.");
            break;
        case gs_ChooseTimed:
            // Drops keys pressed before the question, so that an early Y or N does not answer it
            // unheard.
            FlushKeyUps();
            SayTextAndWait(Game.G.Timed ? "You will be playing against the clock."
                                        : "You will not be playing against the clock.");
            SayText("Do you want to change this setting? Hit Y for yes, or N for no.");
            break;
        case gs_LevelReady:
            FlushKeyUps();
            // Level is the last level started, 0 in a new game, so the next one is Level + 1.
            SayText(QStringLiteral("Hit Enter to start level %1.").arg(Game.G.Level + 1));
            break;
        case gs_MakingWords: {
            // Spoken without waiting, so that every key typed from now on is
            // taken as it comes; the current letter follows the prompt
            // rather than cutting it off, and after a word the prompt
            // follows the verdict.
            const QString prompt =
                Verbose() ? QStringLiteral("Make word %1 of %2. Hit enter to submit.")
                                .arg(l.WordsFound + 1)
                                .arg(l.WordsRequired)
                          : QStringLiteral("Make word %1 of %2").arg(l.WordsFound + 1).arg(l.WordsRequired);
            // After a submitted word the prompt queues behind the verdict; in other cases it is
            // spoken at once.
            if (promptAfterVerdict_)
                SayTextQueued(prompt);
            else
                SayText(prompt);
            // Good for one prompt only. SubmitWord sets it again for the next verdict.
            promptAfterVerdict_ = false;
            SayTextQueued(LetterText(l.Position));
            break;
        }
        case gs_ConfirmQuit:
            SayText(ChangedSinceSaved ? "You have not saved your game. Hit the Q Key to quit without saving. Hit "
                                        "Escape to continue playing."
                                      : "Hit the Q key again to quit, or Escape to continue playing.");
            break;
        default: break;
    }
}

// ---- keys -------------------------------------------------------------------------------

bool LetterDropWindow::IsChoiceState(std::uint8_t s) const {
    // The same four states have a case in HandleChoiceKey; a state added to one belongs in the
    // other.
    return s == gs_ChooseTimed || s == gs_LevelReady || s == gs_MakingWords || s == gs_ConfirmQuit;
}

// A return means the state has used up the key, even if a modifier made it do nothing; a break
// lets it go on to the general keys. Shift with Y at the timed question is thus swallowed, while
// F5 there still reaches HandleGeneralKey.
void LetterDropWindow::HandleChoiceKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone;
    switch (GameState()) {
        case gs_ChooseTimed:
            if (ev.key == 'Y' || ev.key == 'N') {
                if (none) AnswerTimedQuestion(ev.key == 'Y');
                return;
            }
            break;
        case gs_LevelReady:
            if (ev.key == VK_RETURN) {
                // Enter with a modifier does not start the level but repeats the prompt.
                if (none) StartLevel();
                else SpeakStatePrompt();
                return;
            }
            break;
        case gs_ConfirmQuit:
            if (ev.key == VK_ESCAPE) {
                if (none) {
                    SayTextAndWait("Quit program cancelled. Continue playing.");
                    // The quit question is asked only from gs_LevelReady, so that is where play
                    // goes back to. The prompt is spoken by the separate call that follows.
                    SetGameStateDirectly(PreviousState());
                    SpeakStatePrompt();
                }
                return;
            }
            if (ev.key == 'Q') {
                if (none) QuitProgram();
                return;
            }
            break;
        case gs_MakingWords:
            if (HandleMakingWordsKey(ev)) return;
            break;
        default: break;
    }
    // Reached only by keys the current state did not use, so letters typed into a word are not
    // noted as marks.
    Marks().noteKey(ev, profile().modifiers);
    HandleGeneralKey(ev);
}

// Returns true when the key is used up and false to let the general keys have it. Backspace and
// Enter accept no modifier or Shift alone; any other combination is passed on.
bool LetterDropWindow::HandleMakingWordsKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    switch (ev.key) {
        case VK_BACK:
            if (none) RemoveLastLetter();
            else if (shift) ClearWord();
            else return false;
            return true;
        case VK_RETURN:
            // Plain Enter clears the word after judging it. With Shift the letters stay, so a
            // longer word can be built on the one just submitted.
            if (none) SubmitWord(true);
            else if (shift) SubmitWord(false);
            else return false;
            return true;
        // Space and the arrow keys act the same whatever modifier is held.
        case VK_SPACE:
        case VK_UP: MoveLetterToWord(); return true;
        case VK_LEFT: MoveCurrentPosition(-1); return true;
        case VK_RIGHT: MoveCurrentPosition(1); return true;
        case VK_DOWN: SpeakCurrentLetter(); return true;
        default: break;
    }
    // Every letter is used up from here on, with or without a modifier, so the general letter
    // commands such as N, Q and S cannot be reached while words are being made.
    if (!ev.isLetter()) return false;
    // Every letter types itself, Q, N, M, R and S too.
    if (none) TypeLetter(static_cast<char>(ev.key));
    else if (ev.key == 'A' && shift) SpeakCurrentLetterPhonetic();
    return true;
}

// Reports the key as handled whether or not HandleGeneralKey found a use for it.
bool LetterDropWindow::HandleCommandKey(const KeyEvent& ev) {
    HandleGeneralKey(ev);
    return true;
}

// Commands that do not depend on a state's own keys. Each case tests the state and the modifiers
// itself, and a return keeps the key from HandleShellKey even when nothing was done.
void LetterDropWindow::HandleGeneralKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift, alt = ev.shift == ssAlt;
    const auto s = GameState();
    const bool idle = s == gs_None || s == gs_GameOver;
    switch (ev.key) {
        case 'M': ToggleWindowSize(); return;
        case 'N':
            if (!none) return;
            if (idle) NewGame();
            else SayTextAndWait("You cannot start a new game while you are already playing a game.");
            return;
        case 'Q':
            if (!none) return;
            if (idle) QuitProgram();
            else if (s == gs_LevelReady) SetGameState(gs_ConfirmQuit);
            else SayTextAndWait("You can only Quit the program at the end of a level.");
            return;
        case 'R':
            if (idle) RezoomGame();
            return;
        case 'S':
            // Saving is limited to the time between levels because the record holds no letters,
            // word or clock of a running level.
            if (s == gs_LevelReady) SaveGame();
            return;
        case VK_F3:
            if (none) SpeakWordLetters(false);
            else if (shift) SpeakAvailableLetters(false);
            else if (alt) SpeakWordLetters(true);
            else if (ev.shift == (ssShift | ssAlt)) SpeakAvailableLetters(true);
            return;
        // Alt reads the results again, which takes a level already played; before level 1 the key
        // does nothing.
        case VK_F4:
            if (none) SpeakSixLetterWords(false);
            else if (shift) SpeakSixLetterWords(true);
            else if (alt && s == gs_LevelReady && Game.G.Level > 0) SpeakLevelResults();
            return;
        case VK_F5:
            if (none) SpeakTotalScore();
            else if (shift) SpeakHighScore();
            else if (alt) SpeakGameType();
            return;
        case VK_F12:
            // Only the Alt form is handled here. The other forms of F12 leave the switch and go to
            // HandleShellKey.
            if (alt) {
                ToggleVerbose();
                return;
            }
            break;
        default: break;
    }
    HandleShellKey(ev);
}

// ---- a game and its levels ------------------------------------------------------------------

void LetterDropWindow::NewGame() {
    // Checked before anything is changed, so a missing or empty dictionary leaves the window in
    // its idle state with just the message spoken.
    if (const auto d = words::CheckDictionary(kDictionaryFile, DictionaryLoaded, !WordList.empty()); !d.ok()) {
        SayText(Q(d.message));
        return;
    }
    PlaySoundEffectAndWait(sndGameStart);
    Game.NewGame(GameOptions.Timed);
    // The saved game, if any, belongs to another game.
    InSavedFile = false;
    ChangedSinceSaved = false;
    ClearLevelDisplay();
    SetGameState(gs_ChooseTimed);
}

// Yes means change the setting, not play timed. NewGame copied the option into the game, so the
// two are equal here and flipping both keeps them equal: from timed, Y makes both untimed and
// saves that as the next default.
void LetterDropWindow::AnswerTimedQuestion(bool yes) {
    if (yes) {
        Game.G.Timed = !Game.G.Timed;
        GameOptions.Timed = !GameOptions.Timed;
        SaveOptionsReported();
        SayTextAndWait(Game.G.Timed ? "You are playing against the clock." : "You are not playing against the clock.");
    }
    SetGameState(gs_LevelReady);
}

void LetterDropWindow::StartLevel() {
    ClearLevelDisplay();
    // The setup is built apart from Game, so when no word fits, the level number, the limit and
    // the used words are untouched and the state is still gs_LevelReady.
    const auto setUp = SetUpLevel(WordList, Finder, ProgramRandom(), Game.G);
    if (!setUp) {
        // Nothing left to play: the game stays between levels.
        SayText(Q(words::DictionaryUnsuitable(kDictionaryFile).message));
        return;
    }
    Game.StartLevel(*setUp);
    RefreshDisplay();
    // Lets the new letters be painted before the spoken announcements hold up this method.
    ProcessMessages();
    // Set without the prompt, because SpeakAvailableLetters below says nothing in any other state.
    // The prompt comes with the SetGameState at the end.
    SetGameStateDirectly(gs_MakingWords);
    ChangedSinceSaved = true;
    SayTextAndWait(QStringLiteral("Level %1 has a time limit of %2").arg(Game.G.Level).arg(Q(SpeakDuration(Game.G.TimeLimit))));
    SpeakAvailableLetters(false);
    // On level 1 the clock starts with the first good word.
    if (Game.G.Level >= 2) StartClock();
    // Keys pressed while the level was announced are dropped; the prompt
    // drops none, so nothing typed after it began is lost.
    FlushKeyUps();
    SetGameState(gs_MakingWords);
}

void LetterDropWindow::StartClock() {
    // A timed game counts SecondsRemaining down with tmrLevel; an untimed one counts
    // SecondsElapsed up with tmrTraining. LevelSeconds and RefreshDisplay make the same choice.
    if (Game.G.Timed)
        tmrLevel.start();
    else
        tmrTraining.start();
}

// Each tick takes one second and starts the timer again, except the one that reaches zero, which
// ends the game. With a limit of 15 the fifteenth tick does so.
void LetterDropWindow::LevelClockTick() {
    TLevel& l = Game.L;
    --l.SecondsRemaining;
    pnlTimeDisplay->setText(Q(FormatClock(l.SecondsRemaining)));
    // Sounds from 29 seconds left down to 0, so a level with a limit of 15 ticks throughout.
    if (l.SecondsRemaining < kClockTickBelow) PlaySoundEffect(sndClockTick);
    if (l.SecondsRemaining > 0)
        tmrLevel.start();
    else
        SetGameState(gs_TimeUp);
}

// Counts up with no limit and cannot end the game; CompleteLevel stops the timer.
void LetterDropWindow::TrainingClockTick() {
    ++Game.L.SecondsElapsed;
    pnlTimeDisplay->setText(Q(FormatClock(Game.L.SecondsElapsed)));
}

void LetterDropWindow::CompleteLevel() {
    // Stopped before the sound is waited for, so the timer cannot fire a second time and add the
    // level's score to the total again.
    tmrEndOfLevel.stop();
    tmrTraining.stop();
    PlaySoundEffectAndWait(sndLevelComplete);
    Game.CompleteLevel();
    // The high score belongs to timed games and is raised after each level, not at the end of the
    // game. This comes after Game.CompleteLevel, which brings the total up to date, and before
    // RefreshDisplay, which shows both.
    if (Game.G.Timed && Game.G.TotalScore > GameOptions.HighScore) {
        GameOptions.HighScore = Game.G.TotalScore;
        SaveOptionsReported();
    }
    RefreshDisplay();
    ProcessMessages();
    // Puts the game between levels without a prompt, so that the results are heard first and the
    // invitation to the next level follows them.
    SetGameStateDirectly(gs_LevelReady);
    SpeakLevelResults();
    // Keys pressed while the results were read are dropped by the prompt.
    SetGameState(gs_LevelReady);
}

// Reads the finished level from Game.L, which stays in place until the next StartLevel, so Alt
// with F4 can repeat the same figures.
void LetterDropWindow::SpeakLevelResults() {
    const TLevel& l = Game.L;
    const TGameRecord& g = Game.G;
    SayTextAndWait(QStringLiteral("You have completed level %1.").arg(g.Level));
    QString s = QStringLiteral("You have scored %1 points for this level, made up of. Word score: %2 points. ")
                    .arg(Game.LevelScore())
                    .arg(l.WordScore);
    // Named only when LevelScore counts it. In an untimed game TimeBonus is still computed but is
    // not part of the points, and the parts read out would not add up.
    if (g.Timed) s += QStringLiteral("Time bonus: %1 points. ").arg(l.TimeBonus);
    s += QStringLiteral("Six-letter word bonus: %1 points. Your total score for the game so far is: %2 points. You "
                        "completed the level in %3")
             .arg(l.SixLetterBonus)
             .arg(g.TotalScore)
             .arg(Q(SpeakDuration(Game.LevelSeconds())));
    SayTextAndWait(s);
}

void LetterDropWindow::EndGameOnTime() {
    // The total covers completed levels only: points made in the level that ran out stay in Game.L
    // and are not added.
    PlaySoundEffectAndWait(sndGameOver);
    const TGameRecord& g = Game.G;
    if (g.Timed) {
        SayTextAndWait(QStringLiteral("You failed to complete level %1.").arg(g.Level));
        SayTextAndWait(QStringLiteral("Your final score for the game is: %1 points.").arg(g.TotalScore));
        if (GameOptions.HighScore == g.TotalScore)
            SayTextAndWait(
                QStringLiteral("Congratulations! You have achieved a new high score of %1 points.").arg(GameOptions.HighScore));
        else
            SayTextAndWait(QStringLiteral("Unfortunately you did not beat your previous high score of %1 points.")
                               .arg(GameOptions.HighScore));
        // The level compared is the one that was running when the time ended, although it was not
        // completed.
        if (g.Level > GameOptions.HighestLevel) {
            GameOptions.HighestLevel = g.Level;
            SaveOptionsReported();
            SayTextAndWait(QStringLiteral(
                               "You have beaten your previous highest level! Your highest level is now level %1. ")
                               .arg(g.Level));
        } else if (g.Level == GameOptions.HighestLevel) {
            SayTextAndWait(QStringLiteral("You have equalled your previous highest level, which is level %1. ").arg(g.Level));
        } else {
            SayTextAndWait(QStringLiteral("You have not beaten your highest level, which is level %1. ")
                               .arg(GameOptions.HighestLevel));
        }
    }
    // The saved game of this game is used up.
    if (InSavedFile) {
        SavedGameEnded();
        // With the saved game gone and this one over, nothing is left to save.
        ChangedSinceSaved = false;
    }
    // Comes last, because the prompt of gs_GameOver asks CheckSavedGame whether to offer R, and by
    // then the used-up game has been dealt with.
    SetGameState(gs_GameOver);
}

// ---- making words ----------------------------------------------------------------------------------

QString LetterDropWindow::LetterText(int position) const {
    // The position must be within 1 to 6, as letterAt does not check it. Callers pass
    // Level.Position, which the wrap keeps in that range.
    const char c = Game.L.letterAt(position);
    return c == ' ' ? QStringLiteral("Empty.") : QString(QChar(c)) + QLatin1Char('.');
}

// The position stays where it is, so the current letter is a blank afterwards and a second press
// answers that there is no letter.
void LetterDropWindow::MoveLetterToWord() {
    if (!Game.L.MoveLetterToWord(Game.L.Position)) {
        SayText("No letter here.");
        return;
    }
    RefreshDisplay();
    SayText("Added.");
}

// Takes the leftmost available copy of the letter and leaves the current position alone, unlike
// the arrow keys. The move cannot fail, since Find returned a position that holds a letter.
void LetterDropWindow::TypeLetter(char letter) {
    const int p = Game.L.Find(letter);
    if (p == 0) {
        SayText(QString(QChar(letter)) + QStringLiteral(". is not available."));
        return;
    }
    SayText(QString(QChar(letter)) + QLatin1Char('.'));
    Game.L.MoveLetterToWord(p);
    RefreshDisplay();
}

void LetterDropWindow::RemoveLastLetter() {
    const char c = Game.L.RemoveLastLetter();
    // The model's 0 stands for an empty word; a removed letter is never 0.
    if (c == 0) {
        SayText("Word is empty.");
        return;
    }
    SayText(QString(QChar(c)) + QStringLiteral(". Removed. "));
    RefreshDisplay();
}

void LetterDropWindow::ClearWord() {
    Game.L.ClearWord();
    RefreshDisplay();
    SayText("Word is empty.");
}

void LetterDropWindow::MoveCurrentPosition(int direction) {
    if (Game.L.MoveCurrentPosition(direction)) {
        // Wrapping left waits for the sound before the letter; right does not.
        if (direction < 0)
            PlaySoundOrSayAndWait(sndWrap, "Wrap.");
        else
            PlaySoundOrSay(sndWrap, "Wrap.");
    }
    // Needed although no letter has moved, because the highlight follows the position.
    RefreshDisplay();
    SayText(LetterText(Game.L.Position));
}

void LetterDropWindow::SpeakCurrentLetter() { SayText(LetterText(Game.L.Position)); }

void LetterDropWindow::SpeakCurrentLetterPhonetic() {
    const char c = Game.L.letterAt(Game.L.Position);
    SayText(c == ' ' ? QStringLiteral("Empty.") : Q(SpellPhonetic(c, profile().spell)));
}

// Judges the word and picks the next state. The state is gs_CheckingWord meanwhile, which
// IsChoiceState does not list, so the keys for making words are not acted on until the verdict is
// given.
void LetterDropWindow::SubmitWord(bool clearAfter) {
    SetGameStateDirectly(gs_CheckingWord);
    // Copied first, because judging may clear the word and the verdict still has to say it.
    const std::string w = Game.L.Word;
    const WordCheck r = Game.SubmitWord(clearAfter);
    RefreshDisplay();
    switch (r) {
        case WordCheck::Empty: SayTextAndWait("Word is empty."); break;
        case WordCheck::NotKnown: PlaySoundOrSay(sndNotKnown, Q("Not known. " + w + ".")); break;
        case WordCheck::AlreadyFound: PlaySoundOrSay(sndAlreadyFound, Q("Already found. " + w + ".")); break;
        case WordCheck::Good:
            PlaySoundOrSay(sndNewWord, Q("Good word. " + w + "."));
            // Level 1's clock has not been started by StartLevel; the first good word does it,
            // once. Later levels already have theirs running.
            if (Game.L.WordsFound == 1 && Game.G.Level == 1) StartClock();
            ChangedSinceSaved = true;
            if (Game.LevelDone()) {
                // The return skips the prompt for another word, as the level is over.
                SetGameState(gs_EndOfLevel);
                return;
            }
            break;
    }
    // Tells SpeakStatePrompt to queue the next prompt behind the verdict instead of cutting it
    // off.
    promptAfterVerdict_ = true;
    SetGameState(gs_MakingWords);
}

// ---- read-outs ---------------------------------------------------------------------------------------

void LetterDropWindow::SpeakWordLetters(bool phonetic) {
    if (GameState() != gs_MakingWords) return;
    if (Game.L.Word.empty()) {
        SayText("Word is empty.");
        return;
    }
    for (char c : Game.L.Word)
        SayTextAndWait((phonetic ? Q(SpellPhonetic(c, profile().spell)) : QString(QChar(c))) + QLatin1Char('.'));
}

void LetterDropWindow::SpeakAvailableLetters(bool phonetic) {
    if (GameState() != gs_MakingWords) return;
    // Each move adds one letter to the word and blanks one position, so six letters in the word
    // mean that all positions are blank.
    if (Game.L.Word.size() >= 6) {
        SayText("All letters have been used.");
        return;
    }
    SayTextAndWait("Available letters.");
    // Read in order of position, skipping the blanks left by letters already in the word.
    for (char c : Game.L.Letters)
        if (c != ' ')
            SayTextAndWait((phonetic ? Q(SpellPhonetic(c, profile().spell)) : QString(QChar(c))) + QLatin1Char('.'));
}

void LetterDropWindow::SpeakWordAndLetters(const std::string& word) {
    SayTextAndWait(Q(word + "."));
    for (char c : word) SayTextAndWait(QString(QChar(c)) + QLatin1Char('.'));
}

void LetterDropWindow::SpeakSixLetterWords(bool foundOnly) {
    // Kept until the level is over, since the list would give away words still to be found.
    if (GameState() != gs_LevelReady || Game.G.Level < 1) {
        SayText("The six letter words are not available.");
        return;
    }
    const TLevel& l = Game.L;
    if (!foundOnly) {
        SayTextAndWait("The six letter words were: ");
        for (const auto& w : l.Words.items())
            if (w.size() == 6) SpeakWordAndLetters(w);
        return;
    }
    // NotFound starts as a copy of Words, so equal counts mean that no six-letter word was taken
    // out of it.
    if (l.SixLetterWordsNotFound() == l.SixLetterWords()) {
        SayTextAndWait("You did not find any six letter words. ");
        return;
    }
    SayTextAndWait("You found the following six letter words: ");
    // There is no list of found words; they are worked out as those in Words that are missing from
    // NotFound.
    for (const auto& w : l.Words.items())
        if (w.size() == 6 && !l.NotFound.contains(w)) SpeakWordAndLetters(w);
}

// While words are being made, this is the total up to the previous level. The current level's
// points join it in CompleteLevel.
void LetterDropWindow::SpeakTotalScore() {
    const auto s = GameState();
    if (s == gs_LevelReady || s == gs_MakingWords)
        SayTextAndWait(QStringLiteral("Your score so far is: %1.").arg(Game.G.TotalScore));
}

void LetterDropWindow::SpeakHighScore() {
    const auto s = GameState();
    // Left out for an untimed game, which neither sets nor shows a high score.
    if ((s == gs_None || s == gs_LevelReady || s == gs_GameOver) && Game.G.Timed)
        SayTextAndWait(QStringLiteral("Your high score is: %1.").arg(GameOptions.HighScore));
}

void LetterDropWindow::SpeakGameType() {
    if (Game.G.Timed)
        SayTextAndWait(QStringLiteral("You are playing a timed game. This is level %1 with a time limit of %2 per level. ")
                           .arg(Game.G.Level)
                           .arg(Q(SpeakDuration(Game.G.TimeLimit))));
    else
        SayTextAndWait(QStringLiteral("You are playing an untimed game. This is level %1").arg(Game.G.Level));
}

// ---- display -----------------------------------------------------------------------------------------

void LetterDropWindow::RefreshDisplay() {
    // Copies the whole model to the panels and changes nothing in it, so it has to be called after
    // each change to the letters, the word, the position or the scores. The ticking clocks update
    // their one panel themselves.
    const TLevel& l = Game.L;
    const TGameRecord& g = Game.G;
    pnlLevel->setText(QStringLiteral("Level %1").arg(g.Level));
    pnlScore->setText(QString::number(g.TotalScore));
    pnlTimeDisplay->setText(Q(FormatClock(g.Timed ? l.SecondsRemaining : l.SecondsElapsed)));
    pnlWordsRequired->setText(QStringLiteral("%1 of %2").arg(l.WordsFound).arg(l.WordsRequired));
    pnlHighScore->setText(QString::number(GameOptions.HighScore));
    pnlHighScore->setVisible(g.Timed);
    for (std::size_t i = 0; i < 6; ++i) {
        pnlWord[i]->setText(i < l.Word.size() ? QString(QChar(l.Word[i])) : QString());
        pnlLetter[i]->setText(l.Letters[i] == ' ' ? QString() : QString(QChar(l.Letters[i])));
        // Array index 0 is position 1. Frames other than the current one are painted in the
        // window's own green and so blend into the background.
        PaintPanel(pnlHighlight[i],
                   static_cast<int>(i) + 1 == l.Position ? palette().color(QPalette::Button) : kGreen, Qt::white);
    }
}

void LetterDropWindow::ClearLevelDisplay() {
    // Empties the panels but not the model, so the next RefreshDisplay brings back whatever Game
    // holds.
    for (QLabel* p : {pnlLevel, pnlTimeDisplay, pnlScore, pnlHighScore, pnlWordsRequired}) p->clear();
    for (std::size_t i = 0; i < 6; ++i) {
        pnlWord[i]->clear();
        pnlLetter[i]->clear();
        PaintPanel(pnlHighlight[i], kGreen, Qt::white);
    }
}

// ---- files -------------------------------------------------------------------------------------------

void LetterDropWindow::SaveGame() {
    RecordBuffer rec = NewSavedGameRecord();
    // The format's check accepts a record in this state only, and the window's state changes do
    // not themselves write to Game.G, so it is set just before writing.
    Game.G.State = gs_LevelReady;
    Game.G.write(rec, kGameRecordOffset);
    SaveGameRecord(std::move(rec));
}

void LetterDropWindow::RezoomGame() {
    const auto rec = ReadSavedGameRecord();
    // Both this and the next test leave before anything is changed, so a failed read keeps the
    // current state and scores.
    if (!rec) return;
    const auto g = TGameRecord::read(*rec, kGameRecordOffset);
    if (!g) return;  // the format's check read it already
    Game.G = *g;
    // The file holds no level, so letters, word and clock are reset until Enter starts the next
    // one.
    Game.L = TLevel{};
    SpeakSavedGameMessage(SavedGame().wording().rezoomed);
    ClearLevelDisplay();
    // The check let only gs_LevelReady through, so this puts the game between levels. The prompt
    // waits until the flags below are set, and offers the saved level plus one.
    SetGameStateDirectly(Game.G.State);
    // From now on this game and the file belong together, and EndGameOnTime will discard the file
    // when the time runs out.
    InSavedFile = true;
    ChangedSinceSaved = false;
    SpeakStatePrompt();
}

// ---- help --------------------------------------------------------------------------------------------

QString LetterDropWindow::KeyHelp(int key) {
    // Looked up by key alone: one text covers the plain key and its Shift and Alt forms. A key
    // without an entry gives an empty string.
    switch (key) {
        case VK_BACK:
            return QStringLiteral("Hit Backspace when entering words, to delete the last letter entered into the "
                                  "current word. ");
        case VK_RETURN:
            return QStringLiteral("Hit Enter during a game, to start the next level. Hit Enter while making "
                                  "words, to submit a word.");
        case VK_SPACE:
            return QStringLiteral("Hit the space bar when entering words, to transfer the current letter into "
                                  "the current word. ");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow to move left through the available letters. ");
        case VK_UP:
            return QStringLiteral("Hit the up arrow while making words, to transfer the current letter to the "
                                  "current word. ");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow to move right through the available letters. ");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow while making words, to hear the current letter. ");
        case 'A':
            return QStringLiteral("Hit Shift A. while making words, to hear the current letter spoken, using the "
                                  "International Phonetic Alphabet.");
        case 'M':
            return QStringLiteral("Hit the M key, to toggle the game window between normalized and maximized.");
        case 'N':
            return QStringLiteral("Hit the N key, to start a new game.");
        case 'Q':
            return QStringLiteral("Hit the Q key to quit the program.");
        case 'R':
            return QStringLiteral("Hit the R key when not playing a game, to resume a previously saved game.");
        case 'S':
            return QStringLiteral("Hit the S key during a game, to save the current game to your hard drive.");
        case VK_F1:
            return QStringLiteral("Hit F 1 to display the KV Letter Drop reference manual.");
        case VK_F2:
            return QStringLiteral("Hit F 2 to repeat the last thing spoken. Hit Shift F 2 to hear what to do "
                                  "next.");
        case VK_F3:
            return QStringLiteral("Hit F 3 when entering words, to read the letters of the current word. Hit "
                                  "Shift F 3 to read the available letters. ");
        case VK_F4:
            return QStringLiteral("Hit F 4 at the end of a level, to hear the six-letter words which could have "
                                  "been made. Hit Shift F 4 at the end of a level, to hear the six-letter words "
                                  "which you actually made. Hit Alt F 4 at the end of the level, to repeat the "
                                  "results for that level. ");
        case VK_F5:
            return QStringLiteral("Hit F 5 during a game, to hear your score so far. Hit Shift F 5 to hear your "
                                  "current high scores. Hit Alt F 5 during a game, to hear the game type. ");
        case VK_F6:
            return QStringLiteral("Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear "
                                  "the program version number only.");
        case VK_F8:
            return QStringLiteral("Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate.");
        case VK_F9:
            return QStringLiteral("Hit F 9 to hear the current setting of the background music option. Hit F 9 "
                                  "again to toggle the background music on and off. Hit Shift F 9 to hear the "
                                  "current setting of the sound effects option. Hit Shift F 9 again to toggle "
                                  "the sound effects option on and off.");
        case VK_F12:
            return QStringLiteral("Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to "
                                  "toggle the Verbose option on and off.");
        default: return {};
    }
}

}  // namespace korvane::letterdrop
