/*
 * Connects the hangman model to the keyboard, speech, sounds and panels. A key goes through
 * HandleCommandKey, which first serves the three confirmation states and passes the rest to
 * HandleGeneralKey; from there it changes Game, repaints and speaks. A guess that decides the game
 * enters gs_Won or gs_Lost, which sets decided_ and starts a timer, and FinishGame then announces
 * and counts the result. The frame's GameState() leads, while the copy in Game.G.GameState serves
 * to report a guess's outcome and to be saved. An undecided game is written on closing and resumed
 * at the next start.
 */
#include "HangmanWindow.h"

#include <QFont>
#include <QPalette>
#include <QPixmap>

#include "DictionaryStatus.h"
#include "KeyHelp.h"
#include "platform/ProgramFolder.h"
#include "platform/TextUtil.h"

namespace korvane::gallows {

namespace {

constexpr int kClientWidth = 835;
constexpr int kClientHeight = 304;
constexpr const char* kOptionsFile = "QEV.opt";
constexpr const char* kDictionaryFile = "Hangman.dic";

QString Q(const std::string& s) { return QString::fromStdString(s); }

FrameSettings Settings() {
    FrameSettings s;
    s.gameName = QStringLiteral("Hangman");
    s.ctrlHelpFirst = true;
    s.versionText = QStringLiteral("This is KV Hangman 1.0");
    return s;
}

}  // namespace

HangmanWindow::HangmanWindow(QWidget* parent) : GameFrame("gallows", Settings(), parent) {
    setWindowTitle(QStringLiteral("Korvane Hangman"));
    pnlMain_ = new QWidget(this);
    pnlMain_->setObjectName(QStringLiteral("pnlMain"));
    pnlMain_->resize(kClientWidth, kClientHeight);
    setCentralWidget(pnlMain_);
    resize(kClientWidth, kClientHeight);

    QFont letters(QStringLiteral("Arial"));
    letters.setBold(true);
    letters.setPixelSize(48);
    WordPanels = std::make_unique<words::LetterPanelRow>(pnlMain_, QStringLiteral("Panel"), 1, kCells,
                                                         QPoint(12, 50), 60, 64, letters);
    BadPanels = std::make_unique<words::LetterPanelRow>(pnlMain_, QStringLiteral("Panel"), 10, kCells,
                                                        QPoint(12, 180), 60, 64, letters);
    pnlHangman = new QWidget(pnlMain_);
    pnlHangman->setObjectName(QStringLiteral("pnlHangman"));
    // The picture panel leaves 8 pixels at the top, right and bottom: 600 + 227 + 8 = 835 and 8 +
    // 288 + 8 = 304, the client size. The image inside keeps a margin of 4, so these numbers have
    // to change together.
    pnlHangman->setGeometry(600, 8, 227, 288);
    imgHangman = new QLabel(pnlHangman);
    imgHangman->setObjectName(QStringLiteral("imgHangman"));
    imgHangman->setGeometry(4, 4, 219, 280);
    imgHangman->setScaledContents(true);
    ContentPanel = pnlMain_;

    // F12 toggles verbose alone or with Alt: both presses arm the same mark.
    Marks().bind(tgVerbose, VK_F12, ssAlt);
    // The timer puts a pause between the deciding guess and the announcement of the result.
    // Closing the window can finish the game earlier, which is why FinishGame checks decided_.
    tmrGameOver.setOnTimer([this] { FinishGame(); });
}

HangmanWindow::~HangmanWindow() = default;

// ---- options, start and close ------------------------------------------------------------------

void HangmanWindow::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult HangmanWindow::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

// The zones are blanked and drawn before the state is set, as entering a state already speaks. A
// dictionary that fails to load is reported but does not stop the start: a saved game carries its
// own word, and a new game reports the problem again.
void HangmanWindow::FormCreate() {
    Game.InitZones();
    // The length limits must match the model's: a word longer than nine letters would not fit the
    // zones, the panels or the record, and decode refuses one shorter than five.
    if (!WordList.load(ProgramFile(std::string("Dictionary/") + kDictionaryFile), words::WordForm::AsWritten,
                       kMinWordLength, kMaxWordLength)) {
        const QString message = Q(words::DictionaryMissing(kDictionaryFile).message);
        SayText(message);
        ShowMessageBox(message);
    }
    UpdateWordDisplay();
    if (FileExists(ProgramFile(kSavedGameFile)))
        RezoomGame();
    else
        SetGameState(gs_Welcome);
}

// A won or lost game still counts as in progress until FinishGame has recorded it, so no new game
// can be started in between. Quitting can be asked for with or without a game, so for
// gs_ConfirmQuit the state before it decides: coming from gs_GameOver the answer is false.
bool HangmanWindow::GameInProgress() const {
    auto playing = [](std::uint8_t s) {
        return s == gs_Guessing || s == gs_Won || s == gs_Lost || s == gs_ConfirmEnd;
    };
    const auto s = GameState();
    return playing(s) || (s == gs_ConfirmQuit && playing(PreviousState()));
}

bool HangmanWindow::TrySaveGameOnClose(QString& said) {
    // A decided game could not be resumed from a file, because decode refuses a word without
    // blanks and a count of nine bad letters. It is therefore finished now instead of waiting for
    // the timer.
    if (decided_) {
        // Won or lost already: the game is counted rather than kept.
        tmrGameOver.stop();
        FinishGame();
        return true;
    }
    // A failed save is spoken here and does not hold up the closing: the method returns true on
    // every path, and said is filled in only when the file was written.
    if (SaveGame())
        said = QStringLiteral("Your current game has been saved. ");
    else
        SayTextAndWait(Q(SavedGameWording{}.notSaved.text));
    return true;
}

WriteResult HangmanWindow::SaveGame() {
    // The frame holds the current state, so it is copied into the record before encoding; the
    // model's own value can be older.
    Game.G.GameState = GameState();
    return WriteRecordFile(ProgramFile(kSavedGameFile), Game.G.encode());
}

void HangmanWindow::RezoomGame() {
    const std::string path = ProgramFile(kSavedGameFile);
    const auto bytes = ReadWholeFile(path);
    // A saved game is resumed once, whatever it holds.
    DeleteFileIfExists(path);
    // A file that cannot be read and a record that decode refuses end the same way: an error is
    // spoken and the program starts as if there were no saved game. The file is gone by then, so
    // the error does not come back at the next start.
    const auto g = bytes ? THangmanGame::decode(*bytes) : std::nullopt;
    if (!g) {
        SayTextAndWait(QStringLiteral("Error. Cannot open your saved game file!"));
        SetGameState(gs_Welcome);
        return;
    }
    Game.InitZones();
    Game.G = *g;
    UpdateWordDisplay();
    ApplyColourScheme();
    SayTextAndWait(QStringLiteral("Your %1 difficulty game has been rezoomed.").arg(Q(DifficultyName(Game.G.Difficulty))));
    SayTextAndWait(QStringLiteral("The word to guess has %1 letters.").arg(Game.WordLength()));
    // The game resumes in gs_Guessing whatever state the record holds, which is right because
    // decode lets only undecided games through.
    SetGameState(gs_Guessing);
}

// ---- states and prompts -------------------------------------------------------------------------

void HangmanWindow::OnEnterState(std::uint8_t state) {
    switch (state) {
        // gs_Welcome lasts just for the greeting and passes on to gs_None, whose prompt names the
        // keys that start a game.
        case gs_Welcome:
            SpeakStatePrompt();
            SetGameState(gs_None);
            break;
        case gs_Won:
        case gs_Lost:
            // No prompt is spoken here, as the result follows from FinishGame when the timer
            // fires. decided_ must be set before that, otherwise FinishGame returns without
            // counting the game.
            decided_ = true;
            tmrGameOver.start();
            break;
        case gs_GameOver:
            // With the count at zero, PictureFile names the empty picture from the next repaint
            // on. The bad zone itself keeps its letters, so F4 can still read them after the game.
            Game.G.BadCount = 0;
            SpeakStatePrompt();
            break;
        default: SpeakStatePrompt(); break;
    }
}

void HangmanWindow::SpeakStatePrompt() {
    if (GameState() == gs_Welcome) {
        SayTextAndWait(QStringLiteral("Welcome to Korvane Hangman."));
        return;
    }
    GameFrame::SpeakStatePrompt();
}

QString HangmanWindow::StatePrompt(std::uint8_t state, bool) {
    switch (state) {
        case gs_None:
        case gs_GameOver:
            return QStringLiteral(
                "Hit E to start a new easy game. Hit H to start a new hard game. Hit Q to quit the program.");
        case gs_Guessing: return QStringLiteral("Guess a letter.");
        case gs_ConfirmEnd: return QStringLiteral("Hit E again to end the current game. Hit Escape to cancel.");
        case gs_ConfirmQuit: return QStringLiteral("Hit Q again to confirm quitting. Hit Escape to cancel.");
        case gs_ConfirmResetStatistics:
            return resetIncludesLongest_ ? QStringLiteral("Hit F 7 again to reset your statistics, including the "
                                                          "longest winning streak. Hit Escape to cancel.")
                                         : QStringLiteral("Hit F 7 again to reset your statistics, except for the "
                                                          "longest winning streak. Hit Escape to cancel.");
        default: return {};
    }
}

// ---- keys -----------------------------------------------------------------------------------------

bool HangmanWindow::HandleCommandKey(const KeyEvent& ev) {
    // Each confirmation state swallows the keys it does not use, so a guess or a browsing key has
    // no effect until the question is answered. The method returns true for every key.
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift;
    switch (GameState()) {
        case gs_ConfirmResetStatistics:
            if (ev.key == VK_ESCAPE) {
                // The state goes back before anything is said, so that SpeakStatePrompt at the end
                // gives the prompt of the state returned to and not the reset question again.
                SetGameStateDirectly(PreviousState());
                SayTextAndWait(QStringLiteral("Resetting statistics cancelled."));
                SpeakStatePrompt();
            } else if (ev.key == VK_F2) {
                SpeakStatePrompt();
            } else if (ev.key == VK_F7) {
                SetGameStateDirectly(PreviousState());
                GameOptions.ResetStatistics(resetIncludesLongest_);
                SaveOptionsReported();
                SayTextAndWait(resetIncludesLongest_
                                   ? QStringLiteral("Your statistics have been reset, including the longest winning "
                                                    "streak.")
                                   : QStringLiteral("Your statistics have been reset, except for the longest winning "
                                                    "streak."));
                SpeakStatePrompt();
            }
            return true;
        case gs_ConfirmEnd:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait(QStringLiteral("End game cancelled. You have been returned to the game."));
                SetGameState(gs_Guessing);
            } else if (ev.key == 'E') {
                ScrapGame();
            } else if (ev.key == VK_F2 && none) {
                RepeatLastText();
            } else if (ev.key == VK_F2 && shift) {
                SpeakStatePrompt();
            }
            return true;
        case gs_ConfirmQuit:
            if (ev.key == VK_ESCAPE) {
                SayTextAndWait(QStringLiteral("Quitting cancelled. You have been returned to the game."));
                SetGameState(PreviousState());
            } else if (ev.key == 'Q') {
                // The state before the question is restored first, because SaveGame stores
                // whatever GameState() returns and would otherwise record gs_ConfirmQuit.
                SetGameStateDirectly(PreviousState());
                QuitProgram();
            } else if (ev.key == VK_F2 && none) {
                RepeatLastText();
            } else if (ev.key == VK_F2 && shift) {
                SpeakStatePrompt();
            }
            return true;
        default: HandleGeneralKey(ev); return true;
    }
}

// Function and cursor keys are dealt with in the first switch, letters after it. playing includes
// a decided game that is not yet counted, whereas guessing is true in gs_Guessing alone.
void HangmanWindow::HandleGeneralKey(const KeyEvent& ev) {
    const bool none = ev.shift == ssNone, shift = ev.shift == ssShift, alt = ev.shift == ssAlt;
    const bool playing = GameInProgress();
    const bool guessing = GameState() == gs_Guessing;
    switch (ev.key) {
        case VK_F1:
            if (none) ShowHelpFile();
            return;
        case VK_F2:
            if (none) RepeatLastText();
            else if (shift) SpeakStatePrompt();
            return;
        case VK_F3:
            if ((playing || GameState() == gs_GameOver) && (none || shift))
                SayText(Q(Game.WordLettersText(shift, profile().spell)));
            return;
        case VK_F4:
            if ((playing || GameState() == gs_GameOver) && (none || shift))
                SayText(Q(Game.BadLettersText(shift, profile().spell)));
            return;
        case VK_F5:
            // gs_None is entered after the greeting and after a scrapped game, when the bad zone
            // is blank, so F5 then answers that the gallows is empty.
            if (none && (playing || GameState() == gs_None)) SpeakGallows();
            return;
        case VK_F6:
            if (none) ShowCredits();
            else if (shift) SayText(settings().versionText);
            return;
        case VK_F7:
            if (none) {
                SayText(Q(GameOptions.StatisticsText()));
            } else if ((shift || alt) && !playing) {
                // Has to be set before the state is entered, because the prompt spoken on entry
                // and the reset itself both read it. Alt includes the longest streak, Shift leaves
                // it out.
                resetIncludesLongest_ = alt;
                SetGameState(gs_ConfirmResetStatistics);
            }
            return;
        case VK_F8:
        case VK_F9: HandleCommonKey(ev); return;  // alone and with Shift
        case VK_F11:
            if (!none) return;
            ToggleColourScheme();
            activateWindow();
            setFocus();
            return;
        case VK_F12:
            if (none || alt) ToggleVerbose();
            return;
        case VK_HOME:
            if (!Browsing()) return;
            Game.G.ActiveCell = 1;
            // The cursor is drawn by ApplyColourScheme, so a change of ActiveCell does not show
            // until this call.
            ApplyColourScheme();
            SpeakActiveCell(shift);
            return;
        case VK_UP:
        case VK_DOWN:
            if (Browsing()) SpeakActiveCell(shift);
            return;
        case VK_LEFT:
        case VK_RIGHT:
            if (Browsing()) MoveCell(ev.key == VK_LEFT ? -1 : 1, shift);
            return;
        default: break;
    }
    if (!ev.isLetter()) return;
    // The key code of a letter key equals its capital ASCII letter, which is the form the guesses
    // and the word use.
    const char c = static_cast<char>(ev.key);
    // Shift separates guesses from commands: Shift+E guesses the letter E, while E alone asks to
    // end the game or starts an easy one. With Shift held, no letter reaches the switch below,
    // even when no guess is possible.
    if (shift) {
        // Letters are guessed with Shift held.
        if (guessing) GuessLetter(c);
        return;
    }
    switch (c) {
        case 'E':
            if (!none) return;
            if (playing) SetGameState(gs_ConfirmEnd);
            else ChooseWord(dfEasy);
            return;
        case 'H':
            if (none && !playing) ChooseWord(dfHard);
            return;
        case 'M':
            if (none) ToggleWindowSize();
            return;
        case 'Q':
            if (none) SetGameState(gs_ConfirmQuit);
            return;
        case 'Z':
            // The zones can still be browsed after a game is over, since they keep their letters
            // until the next word is chosen.
            if (!playing && GameState() != gs_GameOver) return;
            if (none) SwitchZone();
            else if (alt) SpeakActiveZone();
            return;
        default: return;
    }
}

// ---- a game --------------------------------------------------------------------------------------

void HangmanWindow::ChooseWord(int difficulty) {
    // When no word can be drawn the model is unchanged, and so are the state and the display; the
    // player just hears the dictionary message.
    if (!Game.ChooseWord(WordList, difficulty, ProgramRandom())) {
        SayText(Q(words::DictionaryMissing(kDictionaryFile).message));
        return;
    }
    // A finish left pending by an earlier game must not end this one and count it.
    decided_ = false;
    tmrGameOver.stop();
    UpdateWordDisplay();
    SayTextAndWait(QStringLiteral("You are starting a new game of %1 difficulty.").arg(Q(DifficultyName(difficulty))));
    SayTextAndWait(QStringLiteral("The word to guess has %1 letters.").arg(Game.WordLength()));
    SetGameState(gs_Guessing);
    // UpdateWordDisplay above refreshes the letters and the picture only. This call also cuts the
    // word row to the length of the new word and paints the cursor.
    ApplyColourScheme();
}

void HangmanWindow::GuessLetter(char c) {
    const QString letter(QChar::fromLatin1(c));
    SayTextAndWait(QStringLiteral("You guess %1.").arg(letter));
    // Clears what the last game left here: Game.ChooseWord does not touch GameState, so an old
    // gs_Won would otherwise make the check at the end finish the new game on its first guess.
    Game.G.GameState = gs_Guessing;
    const GuessResult r = Game.GuessLetter(c);
    UpdateWordDisplay();
    ApplyColourScheme();
    // A repeated letter in an easy game costs nothing: the player is told so, and no sound is
    // played and no outcome checked.
    if (r.alreadyUsed) {
        SayTextAndWait(QStringLiteral("You have already used %1.").arg(letter));
        return;
    }
    PlaySoundOrSayAndWait(r.found ? sndGoodGuess : sndBadGuess, Q(r.message));
    // The model has only marked its own record so far. Passing the outcome to the frame starts the
    // timer through OnEnterState.
    if (Game.G.GameState == gs_Won || Game.G.GameState == gs_Lost) SetGameState(Game.G.GameState);
}

// Reached from the timer and from closing the window. decided_ lets the first call through and is
// cleared before any sound or speech, so that a second call cannot count the same game twice.
void HangmanWindow::FinishGame() {
    if (!decided_) return;
    decided_ = false;
    // Must be read before ShowLostWord, which fills the blanks and would make a lost game look
    // complete.
    const bool won = Game.WordComplete();
    if (won) {
        PlaySoundEffectAndWait(sndGameWin);
        SayTextAndWait(QStringLiteral("Congratulations! You have won the game."));
    } else {
        Game.ShowLostWord();
        UpdateWordDisplay();
        PlaySoundEffectAndWait(sndDeadMarch);
        SayTextAndWait(QStringLiteral("Sorry, you have lost the game. The word to guess was: ") + Q(Game.G.SecretWord));
    }
    // Recorded and saved at once under the difficulty the game was played at, before the state
    // allows a new game to overwrite that field.
    GameOptions.Of(Game.G.Difficulty).Record(won);
    SaveOptionsReported();
    SetGameState(gs_GameOver);
}

// An abandoned game is not recorded: neither the games lost nor the latest winning streak changes.
// The timer is stopped and the mark cleared so that no finish follows.
void HangmanWindow::ScrapGame() {
    tmrGameOver.stop();
    decided_ = false;
    Game.G.BadCount = 0;
    Game.InitZones();
    // With the word empty WordLength is 0, and ApplyColourScheme then shows all nine word panels
    // instead of the old word's length.
    Game.G.SecretWord.clear();
    UpdateWordDisplay();
    ApplyColourScheme();
    WordPanels->showFirst(kCells);
    SayTextAndWait(QStringLiteral("Your current game has been scrapped."));
    SetGameState(gs_None);
}

// ---- read-outs and browsing -----------------------------------------------------------------------

void HangmanWindow::SpeakGallows() {
    // One part is named for each bad letter, in the order they were drawn: after three bad letters
    // the player hears Rope, Head and Body.
    const auto parts = Game.GallowsParts();
    if (parts.empty()) {
        SayTextAndWait(QStringLiteral("Gallows is empty."));
        return;
    }
    SayTextAndWait(QStringLiteral("The state of the gallows is as follows: "));
    for (const std::string& p : parts) SayTextAndWait(Q(p));
}

void HangmanWindow::SpeakActiveCell(bool phonetic) {
    SayTextAndWait(Q(HangmanGame::ZoneName(Game.G.ActiveZone)));
    SayText(Q(Game.CellText(Game.G.ActiveZone, Game.G.ActiveCell, phonetic, profile().spell)));
}

void HangmanWindow::SpeakActiveZone() {
    SayTextAndWait(Q(HangmanGame::ActiveZoneText(Game.G.ActiveZone)));
    SayText(Q(Game.CellText(Game.G.ActiveZone, Game.G.ActiveCell, false, profile().spell)));
}

void HangmanWindow::SwitchZone() {
    Game.SwitchZone();
    ApplyColourScheme();
    SpeakActiveZone();
}

void HangmanWindow::MoveCell(int direction, bool phonetic) {
    // At the edge the cursor stays where it is, so after the sound or message the same cell is
    // read out again. In a five-letter word, moving right from cell 5 would give 6 and is refused.
    if (!Game.MoveCell(direction)) PlaySoundOrSayAndWait(sndEdgeOfBoard, Q(Game.EdgeText(direction)));
    ApplyColourScheme();
    SayText(Q(Game.CellText(Game.G.ActiveZone, Game.G.ActiveCell, phonetic, profile().spell)));
}

// ---- display -----------------------------------------------------------------------------------------

QString HangmanWindow::PictureFile() const {
    // The bad letters choose one of ten pictures, 0 to 9, and the scheme one of two sets. Three
    // bad letters give "Images/Hangman 3.bmp" in black on white and "Images/Hangman 3a.bmp"
    // otherwise. The clamp keeps the number within the set.
    const int parts = std::clamp(Game.G.BadCount, 0, kMaxBadLetters);
    return QStringLiteral("Images/Hangman %1%2.bmp").arg(parts).arg(Scheme.isBlackOnWhite() ? "" : "a");
}

void HangmanWindow::UpdateWordDisplay() {
    WordPanels->setLetters(Game.G.WordZone);
    BadPanels->setLetters(Game.G.BadZone);
    // Loaded anew on each update. A picture that cannot be loaded gives a null pixmap, which
    // leaves the label empty without stopping the game.
    imgHangman->setPixmap(QPixmap(QString::fromStdString(ProgramFile(PictureFile().toStdString()))));
}

void HangmanWindow::ApplyColourScheme() {
    const QColor face = ToQColor(Scheme.colour(1)), back = ToQColor(Scheme.colour(2)), font = ToQColor(Scheme.colour(3)),
                 cursor = ToQColor(Scheme.colour(4));
    PaintPanel(pnlMain_, back, font);
    PaintPanel(pnlHangman, Scheme.isBlackOnWhite() ? Qt::white : Qt::black, font);
    const bool browsing = Browsing();
    const int zone = Game.G.ActiveZone, cell = Game.G.ActiveCell;
    // Only the row of the active zone is given the cursor's cell. The other gets 0, which is no
    // cell because they count from 1; both get 0 when browsing is not possible.
    WordPanels->paint(face, font, browsing && zone == zWord ? cell : 0, cursor);
    BadPanels->paint(face, Qt::red, browsing && zone == zBad ? cell : 0, cursor);
    WordPanels->showFirst(Game.WordLength() > 0 ? Game.WordLength() : kCells);
    // The picture's file name depends on the scheme as well as on the count, so it has to be
    // loaded again when the colours change.
    UpdateWordDisplay();
}

// ---- help ---------------------------------------------------------------------------------------------

QString HangmanWindow::KeyHelp(int key) {
    // These texts repeat in words what HandleGeneralKey does, so a change to a key there needs the
    // same change here. A key without an entry gives an empty string.
    switch (key) {
        case VK_HOME:
            return QStringLiteral("Hit the Home key when playing a game, or immediately a game is over, to move the "
                                  "active cell to the left-most cell of the active zone.");
        case VK_LEFT:
            return QStringLiteral("Hit the left arrow when playing a game, or immediately a game is over, to move left "
                                  "through the active zone. Hit Shift left arrow to move left and to hear the current "
                                  "letter using the international phonetic alphabet.");
        case VK_UP:
            return QStringLiteral("Hit the up arrow when playing a game, or immediately a game is over, to hear the "
                                  "contents of the active cell. Hit Shift up arrow to hear the contents of the active "
                                  "cell using the international phonetic alphabet.");
        case VK_RIGHT:
            return QStringLiteral("Hit the right arrow when playing a game, or immediately a game is over, to move "
                                  "right through the active zone. Hit Shift right arrow to move right and hear the "
                                  "current letter using the international phonetic alphabet.");
        case VK_DOWN:
            return QStringLiteral("Hit the down arrow when playing a game, or immediately a game is over, to hear the "
                                  "contents of the active cell. Hit Shift down arrow to hear the contents of the "
                                  "active cell using the international phonetic alphabet.");
        case 'E':
            return QStringLiteral("Hit the E key when not playing a game to start a new Easy game. Hit the E key "
                                  "during a game, to end that game early. ");
        case 'H': return QStringLiteral("Hit the H key when not playing a game, to start a new Hard game. ");
        case 'Q':
            return QStringLiteral("Hit the Q key to quit the program. If you are playing a game, your game will be "
                                  "automatically saved.");
        case 'Z':
            return QStringLiteral("Hit the Z key during a game to switch the active zone between the Word letters zone "
                                  "and the Bad letters zone. Hit Alt Z to hear the active zone. ");
        case VK_F1:
            return QStringLiteral("Hit F 1 to display the KV Hangman reference manual in your Internet browser.");
        case VK_F3:
            return QStringLiteral("Hit F 3 to hear the contents of the Word letters zone from left to right. Hit Shift "
                                  "F 3 to hear the contents of the Word letters zone phonetically using the "
                                  "international phonetic alphabet. ");
        case VK_F4:
            return QStringLiteral("Hit F 4 to hear the contents of the Bad letters zone from left to right. Hit Shift "
                                  "F 4 to hear the contents of the Bad letters zone phonetically using the "
                                  "international phonetic alphabet. ");
        case VK_F5:
            return QStringLiteral("Hit F 5 during a game, to hear which elements of the gallows are visible.");
        case VK_F7:
            return QStringLiteral("Hit F 7 to hear your statistics. Hit Shift F 7 to reset the statistics, excluding "
                                  "the longest winning streak. Hit Alt F 7 to reset the statistics, including the "
                                  "longest winning streak. ");
        case VK_F8:
            return QStringLiteral("Hit F 8 to decrease the voice rate. Hit Shift F 8 to increase the voice rate. ");
        case VK_F9:
            return QStringLiteral("Hit F 9 to hear the current setting of the background music option. Hit F 9 again to "
                                  "toggle the background music on and off. Hit Shift F 9 to hear the current setting "
                                  "of the sound effects option. Hit Shift F 9 again to toggle the sound effects option "
                                  "on and off. ");
        case VK_F11:
            return QStringLiteral("Hit F 11 to hear the setting of the color scheme option. Hit F 11 again to toggle "
                                  "the color scheme option between Black on White and White on Black. ");
        case VK_F12:
            return QStringLiteral("Hit F 12 to hear the current setting of the Verbose option. Hit F 12 again to "
                                  "toggle the Verbose option on and off. ");
        // F6, M and F2 take their texts from the shared help functions instead of wording of their
        // own.
        case VK_F6: return Q(std::string(ShellKeyHelpText(key)));
        case 'M':
        case VK_F2: return Q(std::string(CommonKeyHelpText(key)));
        default: return {};
    }
}

}  // namespace korvane::gallows
