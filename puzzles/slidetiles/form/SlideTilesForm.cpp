/*
 * Runs the window of a sliding puzzle with fifteen tiles that is played by keyboard and speech. A
 * released key goes to the dispatcher, which updates the Game object through one handler, and the
 * handler then repaints the tiles and speaks or plays the result. Game holds the board, cursor,
 * moves and target; the labels are copies that have to be refreshed after it changes. Texts come
 * in two kinds, those that are waited for and those that are not, and a text followed by another
 * is usually waited for so that it is not cut off. A solved board is announced from a timer, which
 * tests the board again first, so code that replaces the board stops that timer.
 */
#include "SlideTilesForm.h"

#include <QFile>
#include <QFrame>

#include "KeyHelp.h"
#include "PanelPaint.h"
#include "platform/ProgramFolder.h"

namespace slidetiles {

using namespace korvane;

namespace {

constexpr int kClientWidth = 632, kClientHeight = 446;
const char* const kOptionsFile = "slidetiles.opt";
const char* const kSavedGameFile = "slidetiles.gam";
constexpr int wvGameStart = 0, wvHitEdge = 3, wvMoveTile = 4, wvCorrectPlace = 5, wvIllegalAction = 7, wvAlarm = 8;

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : ShellWindow("slidetiles", parent) {
    SetGameName(QStringLiteral("15 Puzzle"));
    setWindowTitle(QStringLiteral("KV 15 Puzzle"));
    // Qt needs CustomizeWindowHint before single title bar buttons can be left out. The size of
    // the window is changed with the M key.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowMaximizeButtonHint);
    // The dispatcher clears the pending marks itself, after the Ctrl help.
    AutoClearToggleMarks = false;
    // A mark remembers that a key was pressed once, so that a second press can change what the
    // first one merely reported.
    tgTileColour = Marks().add(VK_F10, ssNone);
    tgHighScore = Marks().add(VK_F7, ssNone);
    // Only another key clears these marks, whatever the modifiers of F7 and F10.
    for (ShiftState m : {ssShift, ssAlt}) {
        Marks().bind(tgTileColour, VK_F10, m);
        Marks().bind(tgHighScore, VK_F7, m);
    }

    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    PaintPanel(main, ToQColor(0xC0FFC0), Qt::black);
    main->resize(kClientWidth, kClientHeight);
    setCentralWidget(main);
    resize(kClientWidth, kClientHeight);

    auto* frame = new QFrame(main);
    frame->setObjectName(QStringLiteral("pnlFrame"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(16, 16, 413, 413);
    PaintPanel(frame, ToQColor(0x00C000), Qt::black);
    for (int cell = 0; cell < 16; ++cell) {
        // Cells run row by row from the top left. Cell 6 is row 1, column 2, so its label is
        // placed at x = 4 + 202 = 206 and y = 4 + 101 = 105.
        const int row = cell / 4, column = cell % 4;
        // The name belongs to the place and not to the tile shown there: cell 0 is Panel1 and cell
        // 15 is Panel0, whatever number moves onto them.
        const QByteArray name = "Panel" + QByteArray::number(cell == 15 ? 0 : cell + 1);
        QLabel* t = BoldLabel(frame, QString(), name.constData(), QRect(4 + 101 * column, 4 + 101 * row, 101, 101), 64);
        t->setFrameStyle(QFrame::Panel | QFrame::Raised);
        t->setLineWidth(2);
        tiles_[std::size_t(cell)] = t;
    }
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    BoldLabel(main, QStringLiteral("Korvane 15 Puzzle"), "Label1", QRect(440, 30, 186, 30), 16, left);
    lblMoveCount = BoldLabel(main, QStringLiteral("Moves : 0"), "lblMoveCount", QRect(445, 120, 180, 30), 18, left);
    lblTarget = BoldLabel(main, QStringLiteral("Target : 0"), "lblTarget", QRect(445, 170, 180, 30), 18, left);
    lblScore = BoldLabel(main, QStringLiteral("Score : 0"), "lblScore", QRect(445, 220, 180, 30), 18, left);
    ContentPanel = main;

    tmrStart.setOnTimer([this] { Greet(); });
    GreetBeforeFirstKey(tmrStart);
    tmrPuzzleSolved.setOnTimer([this] {
        // A move after the solving one may have undone it: the game goes on.
        if (Game.IsPuzzleSolved()) PuzzleSolved();
    });
}

// ---- options ---------------------------------------------------------------------------

void TfrmMain::LoadOptions() { GameOptions = LoadGameOptions<TOptions>(kOptionsFile); }

WriteResult TfrmMain::SaveOptions() { return SaveGameOptions(kOptionsFile, GameOptions); }

void TfrmMain::FormCreate() {
    // The window starts with an empty board and no game. The greeting comes later, when tmrStart
    // fires.
    Game.ClearBoard();
    ShowTiles();
    // No toggle may be half pressed at the start, or the first F10 or F9 would change a setting
    // without having read it out.
    Marks().disarm(tgTileColour);
    Marks().disarm(tgMusic);
    Marks().disarm(tgSoundEffects);
    tmrStart.start();
}

// ---- states -------------------------------------------------------------------------------

void TfrmMain::Greet() {
    // Sets the cursor colour from the loaded options and repaints, so it must follow the loading
    // of the options.
    ApplyTileColours(GameOptions.TileColour == 1);
    // SetGameState takes the previous state from Game.State. Setting gs_None first makes it see no
    // earlier game and add the welcome to the prompt.
    Game.State = gs_None;
    SetGameState(gs_None);
}

bool TfrmMain::SavedGameExists() const { return QFile::exists(QString::fromStdString(ProgramFile(kSavedGameFile))); }

QString TfrmMain::IdlePrompt() const {
    return (SavedGameExists() ? QStringLiteral("Hit R to resume your saved game. ") : QString()) +
           QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
}

QString TfrmMain::MenuText() const {
    return QStringLiteral("Hit N to start a new game. ") +
           (SavedGameExists() ? QStringLiteral("Hit R to re-zoom your saved game. ") : QString()) +
           QStringLiteral("Hit Q to quit the program.");
}

// Speaks as well as sets the state. Going to gs_None after a game gives the prompt without the
// welcome. Any other state is treated as the start of a new game and clears the move count, so a
// resumed game must not come through here. The target must be set before the call, as it is read
// out.
void TfrmMain::SetGameState(std::uint8_t state) {
    previousState_ = Game.State;
    Game.State = state;
    if (state == gs_None) {
        const QString welcome = previousState_ == gs_None ? QStringLiteral("Welcome to Korvane 15 Puzzle. ") : QString();
        SayText(welcome + IdlePrompt());
    } else {
        Game.Moves = 0;
        lblScore->setText(QStringLiteral("Score : 0"));
        ShowMoveCount();
        ShowTarget(true);
        // Heard to its end: the first tile follows at once.
        SayTextAndWait("The tiles are shuffled.");
    }
}

// ---- the board on the screen ------------------------------------------------------------------

void TfrmMain::ShowTiles() {
    // A 0 in Cells is the blank and is shown without text. The highlight is drawn again at the end
    // because it belongs to the cursor's cell and not to a tile.
    for (int cell = 0; cell < 16; ++cell) {
        const int v = Game.Cells[std::size_t(cell)];
        tiles_[std::size_t(cell)]->setText(v == 0 ? QString() : QString::number(v));
    }
    HighlightCursor();
}

void TfrmMain::PaintTiles() {
    // Paints all sixteen labels, which also wipes the highlight from the cell where the cursor was
    // before.
    const bool white = GameOptions.TileColour == 1;
    for (QLabel* t : tiles_) PaintPanel(t, white ? Qt::white : Qt::black, white ? Qt::black : Qt::white);
}

void TfrmMain::HighlightCursor() {
    PaintTiles();
    // With no cursor, as on a cleared board, the tiles stay in their plain colours.
    if (!Game.HasCursor()) return;
    // Row 2, column 1 is cell 2 * 4 + 1 = 9. The text keeps the colour that PaintTiles has just
    // given it, and the background alone changes.
    QLabel* t = tiles_[std::size_t(Game.CursorRow * 4 + Game.CursorColumn)];
    PaintPanel(t, cursorColour_, t->palette().color(QPalette::WindowText));
}

void TfrmMain::ApplyTileColours(bool white) {
    // Only the cursor colour comes from the argument. The tiles are painted from
    // GameOptions.TileColour, so a caller has to change the option first and pass the matching
    // value. Cyan goes with black numbers and blue with white ones.
    cursorColour_ = white ? QColor(Qt::cyan) : QColor(Qt::blue);
    HighlightCursor();
}

void TfrmMain::ShowMoveCount() { lblMoveCount->setText(QStringLiteral("Moves : %1").arg(Game.Moves)); }

void TfrmMain::ShowScore() { lblScore->setText(QStringLiteral("Score : %1").arg(Game.Score)); }

void TfrmMain::ShowTarget(bool speak) {
    lblTarget->setText(QStringLiteral("Target : %1").arg(Game.Target));
    // Draws the label at once. Otherwise the new target might not be seen until the speech below
    // is over.
    lblTarget->repaint();
    if (speak) SayTextAndWait(QStringLiteral("Your target for this game is %1 moves.").arg(Game.Target));
}

// ---- the cursor and the readouts ----------------------------------------------------------------

void TfrmMain::SpeakCell(int row, int column, bool wait) {
    // Row and column count from 0 and must lie on the board. CursorMove tests for the edge before
    // it calls this.
    const int v = Game.Cell(row, column);
    const QString text = v == 0 ? QStringLiteral("Blank.") : QString::number(v);
    if (wait)
        SayTextAndWait(text);
    else
        SayText(text);
}

void TfrmMain::SpeakCurrentTile(bool wait) {
    // Safe to call from a key at any time: without a game or a cursor nothing is said.
    if (Game.State != gs_Playing || !Game.HasCursor()) return;
    SpeakCell(Game.CursorRow, Game.CursorColumn, wait);
}

void TfrmMain::CheckCorrectPlace() {
    if (Game.CursorOnHomeTile()) PlaySoundEffect(wvCorrectPlace);
}

// A plain arrow moves the cursor, and Shift with an arrow reads the neighbour and leaves the
// cursor where it is. No tile is moved here.
void TfrmMain::CursorMove(int key, bool shift) {
    if (Game.State != gs_Playing) return;
    struct Way {
        int key, dRow, dColumn;
        const char *edge, *neighbour;
    };
    // One row for each arrow key, with the step it takes and the two texts for Shift. Rows grow
    // downwards, so up is -1.
    static const Way kWays[] = {{VK_UP, -1, 0, "Top of board.", "The tile above is "},
                                {VK_DOWN, 1, 0, "Bottom of board.", "The tile below is "},
                                {VK_LEFT, 0, -1, "Left edge of board.", "The tile on the left is "},
                                {VK_RIGHT, 0, 1, "Right edge of board.", "The tile on the right is "}};
    for (const Way& w : kWays) {
        if (w.key != key) continue;
        // The target cell is worked out before anything changes. From row 0, up gives row -1,
        // which counts as an edge and leaves the cursor alone.
        const int row = Game.CursorRow + w.dRow, column = Game.CursorColumn + w.dColumn;
        const bool edge = row < 0 || row > 3 || column < 0 || column > 3;
        if (shift) {
            if (edge) {
                SayText(w.edge);
            } else {
                // Waited for, so that the number spoken next does not cut off the words leading to
                // it.
                SayTextAndWait(w.neighbour);
                SpeakCell(row, column);
            }
        } else if (edge) {
            PlaySoundEffect(wvHitEdge);
        } else {
            // The cursor is moved first, since the sound, the highlight and the spoken tile all
            // read it from Game.
            Game.CursorRow = row;
            Game.CursorColumn = column;
            CheckCorrectPlace();
            HighlightCursor();
            SpeakCurrentTile();
        }
        return;
    }
}

void TfrmMain::FindBlank() {
    if (Game.State != gs_Playing) return;
    // TilePosition counts from 1 and the cells from 0. A blank at position 7 is cell 6, which is
    // row 1, column 2.
    const int cell = Game.TilePosition(0) - 1;
    Game.CursorRow = cell / 4;
    Game.CursorColumn = cell % 4;
    HighlightCursor();
    SpeakCurrentTile();
}

void TfrmMain::SpeakMovesSoFar(bool wait) {
    if (Game.State != gs_Playing) return;
    const QString text = QStringLiteral("So far you  have %1moves towards a target of %2.").arg(Game.Moves).arg(Game.Target);
    if (wait)
        SayTextAndWait(text);
    else
        SayText(text);
}

// ---- moves and the end of a game ------------------------------------------------------------------

void TfrmMain::MoveTile() {
    // The number is needed for the refusal text below. It is 0 without a game or a cursor, so that
    // CursorTile is not asked then.
    const int tile = Game.State == gs_Playing && Game.HasCursor() ? Game.CursorTile() : 0;
    // This call both tests the move and carries it out, so it must run just once for a key press.
    // A refused move gives the sound, or a text when sound effects are off.
    switch (Game.MoveTile()) {
    case MoveResult::NotPlaying: return;
    case MoveResult::Blank:
        if (Options.soundEffectsOn()) PlaySoundEffect(wvIllegalAction);
        else SayText("You cannot move the blank space!");
        return;
    case MoveResult::NotNextToBlank:
        if (Options.soundEffectsOn()) PlaySoundEffect(wvIllegalAction);
        else SayText(QStringLiteral("The %1 is not next to the blank space.").arg(tile));
        return;
    case MoveResult::Moved: break;
    }
    ShowTiles();
    // The announcement is left to the timer, so that the move count and the sound of this move
    // come first.
    if (Game.IsPuzzleSolved()) tmrPuzzleSolved.start();
    ShowMoveCount();
    PlaySoundEffect(wvMoveTile);
    // Tests for equality, so the warning comes once: with a target of 20 it is heard at move 21
    // and not again at 22.
    if (Game.Moves == Game.Target + 1) {
        if (Options.soundEffectsOn()) PlaySoundEffect(wvAlarm);
        else SayText("You have exceeded the target!");
    }
}

void TfrmMain::PuzzleSolved() {
    // The score is taken from the moves and target of the finished game, before the state changes
    // at the end of this method.
    Game.Score = ScoreFor(Game.Target, Game.Moves);
    ShowScore();
    // Shows the score before the long sentence that is waited for.
    lblScore->repaint();
    SayTextAndWait(QStringLiteral("You have solved the puzzle in %1 moves. Your target was %2 moves. You have scored "
                                  "%3 points.")
                       .arg(Game.Moves)
                       .arg(Game.Target)
                       .arg(Game.Score));
    // A score equal to the highest does not count as beating it. The old value is spoken before it
    // is overwritten, then saved.
    if (Game.Score > GameOptions.HighestScore) {
        SayTextAndWait(
            QStringLiteral("Congratulations! You have beaten your previous highest score of %1").arg(GameOptions.HighestScore));
        GameOptions.HighestScore = Game.Score;
        SaveOptionsReported();
    }
    // The state is still that of the game here, so the prompt is spoken without the welcome.
    SetGameState(gs_None);
}

void TfrmMain::SpeakHighScore() {
    // An armed mark means that F7 was the last key too, so this press resets the score.
    if (Marks().armed(tgHighScore)) {
        GameOptions.HighestScore = 0;
        SaveOptionsReported();
        // Without this a third F7 would reset again instead of reading the score.
        Marks().disarm(tgHighScore);
        SayText("Your highest score has been reset to zero.");
        return;
    }
    // Spoken to its end: the reminder after it would cut it off.
    SayTextAndWait(QStringLiteral("Your highest score so far is %1").arg(GameOptions.HighestScore));
    Marks().arm(tgHighScore);
    SayText("Hit F7 again to re-set your highest score.");
}

void TfrmMain::DemonstrateSounds() {
    const std::pair<const char*, int> kDemo[] = {
        {"When you move a tile by hitting the space bar, you will hear this sound.", wvMoveTile},
        {"When the current tile is in the correct position, you will hear this sound.", wvCorrectPlace},
        {"When you use an arrow key to move the position of the current tile, but you are already at the edge of "
         "the board, you will hear this sound.",
         wvHitEdge},
        {"When you perform an illegal action, you will hear this sound.", wvIllegalAction},
        {"When you have exceeded the number of target moves, you will hear this sound.", wvAlarm},
    };
    // Sentence and sound are both waited for, so a sound is heard right after the words that
    // explain it. Five sounds have four pauses between them and none after the last.
    for (std::size_t i = 0; i < std::size(kDemo); ++i) {
        SayTextAndWait(kDemo[i].first);
        PlaySoundEffectAndWait(kDemo[i].second);
        if (i + 1 < std::size(kDemo)) PauseFor(500);
    }
}

void TfrmMain::ToggleTileColour() {
    // True when this press is the one that changes the setting. On a first press the current
    // setting is just spoken below.
    if (TwoPressToggle(tgTileColour)) {
        // Switches between 0 and 1. The option has to change before ApplyTileColours, because the
        // tiles are painted from it.
        GameOptions.TileColour ^= 1;
        SaveOptionsReported();
        ApplyTileColours(GameOptions.TileColour == 1);
    }
    SayText(GameOptions.TileColour == 1 ? "Tiles are white with black numbers."
                                         : "Tiles are black with white numbers.");
}

void TfrmMain::NewGame() {
    if (Game.State == gs_Playing) {
        SayText("You are already playing a game. To start a new game you must end the current game first. Hit the "
                "Ee key to end the current game prematurely.");
        return;
    }
    // An announcement still waiting must not fire on the new board, which is in solved order until
    // the shuffle.
    tmrPuzzleSolved.stop();
    Game.SetSolvedBoard();
    // Shuffling starts from the solved order set on the line before. The text returned is kept in
    // SolutionText.
    SolutionText = Game.ShufflePuzzle(ProgramRandom());
    ShowTiles();
    PlaySoundEffect(wvGameStart);
    // Clears the moves, then speaks the target and the shuffle message to the end. The tile below
    // can be spoken after this alone, since SpeakCurrentTile stays silent unless a game is being
    // played.
    SetGameState(gs_Playing);
    SpeakCurrentTile();
}

// The game leaves the board: no game, no cursor, the board cleared.
void TfrmMain::CloseGame() {
    // Set directly and not through SetGameState, which would speak its own prompt. The callers say
    // what fits their case.
    Game.State = gs_None;
    tmrPuzzleSolved.stop();
    Game.ClearBoard();
    ShowTiles();
}

void TfrmMain::EndGame() {
    if (Game.State != gs_Playing) {
        SayText("End game does not function, when there is no game in progress.");
        return;
    }
    // No is the one answer that returns to the game; any other ends it.
    if (AskFixed(FixedQuestion::EndGame, true) == mrNo) {
        SayText("You have been returned to the game.");
        return;
    }
    CloseGame();
    SayText(MenuText());
}

void TfrmMain::SaveKey() {
    if (Game.State != gs_Playing) {
        SayText("You can only save a game, when a game is in progress.");
        return;
    }
    StopSpeech();
    // The question comes up just when an older saved game would be overwritten. Here Yes alone
    // goes on, so any other answer keeps the old file.
    if (SavedGameExists() && AskFixed(FixedQuestion::SaveGame, true) != mrYes) {
        SayText("You have been returned to the game you were playing.");
        return;
    }
    // The file is written before the game is closed, as CloseGame clears the board that is being
    // saved.
    if (!WriteRecordFile(ProgramFile(kSavedGameFile), Game.write())) {
        // Nothing is lost: the game stays in play.
        SayText("Error. Your game could not be saved!");
        return;
    }
    CloseGame();
    // CloseGame leaves these numbers alone, so they are cleared here and the three labels are
    // refreshed. The target is shown without being spoken, because the closing text follows.
    Game.Moves = Game.Target = Game.Score = 0;
    ShowMoveCount();
    ShowTarget(false);
    ShowScore();
    SayText("Your game has been saved, and the current game has been closed. Hit N to start a new game. Hit R to "
            "re-zoom your saved game. Hit Q to quit the program.");
}

void TfrmMain::ResumeKey() {
    StopSpeech();
    if (Game.State == gs_Playing) {
        SayText("You can only resume a game, when no game is in progress. To end this game prematurely, hit the E "
                "key.");
        return;
    }
    // A refusal is heard to its end, then what can be done instead.
    if (!SavedGameExists()) {
        SayTextAndWait("There is no game to re-zoom.");
        SayText(IdlePrompt());
        return;
    }
    const std::string path = ProgramFile(kSavedGameFile);
    const auto record = ReadRecordFile(path, TGame::kSize);
    // Two checks: the file must give a record of the expected size, and the record must make a
    // valid game. If either fails, the current Game is untouched and the file stays.
    const auto game = record ? TGame::read(*record) : std::nullopt;
    if (!game) {
        SayTextAndWait("Game cannot be re-zoomed.");
        SayText(IdlePrompt());
        return;
    }
    // Removed once the record has been accepted, and not before, so a failed attempt does not
    // delete it.
    QFile::remove(QString::fromStdString(path));  // a saved game is resumed once
    tmrPuzzleSolved.stop();
    // Takes over the state and the move count together with the board. SetGameState is left out on
    // purpose of the count: it would set the moves back to 0. The timer was stopped above so that
    // it does not judge this board for an older one.
    Game = *game;
    ShowTiles();
    ShowMoveCount();
    ShowTarget(true);
    // Each part of the report is heard to its end before the next.
    SpeakMovesSoFar(true);
    HighlightCursor();
    SpeakCurrentTile(true);
    SayText("Your game has been re-zoomed. Get ready to play.");
    // Saved in the moment between the solving move and its announcement:
    // the puzzle is scored now, as it would have been.
    if (Game.IsPuzzleSolved()) tmrPuzzleSolved.start();
}

bool TfrmMain::ConfirmClose() {
    // Closing asks the same question as ending a game. No gives false, and any other answer gives
    // true.
    if (AskFixed(FixedQuestion::EndGame, true) == mrNo) {
        SayText("You have been returned to the game.");
        return false;
    }
    return true;
}

// ---- the dispatcher ---------------------------------------------------------------------------

void TfrmMain::FormKeyUp(const KeyEvent& ev) {
    // A modifier pressed alone is passed to the marks, which get to know it, and does nothing
    // else.
    if (ev.isModifier()) {
        Marks().noteKey(ev, profile().modifiers);
        return;
    }
    // Ctrl with a key explains the key and does not carry it out: Ctrl+N starts no game. It
    // returns before the marks are told, so the key asked about does not itself clear a pending
    // toggle.
    if (ev.shift.has(ssCtrl)) {
        SpeakKeyHelp(ev.key);
        return;
    }
    // Must come before the handlers, so that a mark left by a different key is dropped before F7
    // or F10 looks at its own.
    Marks().noteKey(ev, profile().modifiers);
    const int k = ev.key;
    // True for exactly Shift or no modifier. F1 or F6 with Alt therefore falls through to the
    // common keys at the end.
    const bool shift = ev.shift == ssShift, plainOrShift = ev.shift == ssNone || shift;
    if (k == VK_RETURN || k == VK_SPACE) {
        MoveTile();
    } else if (k == VK_ESCAPE) {
        StopSpeech();
    } else if (k == VK_LEFT || k == VK_RIGHT || k == VK_UP || k == VK_DOWN) {
        // Shift is enough here, even together with Alt, while F1 and F6 ask for Shift alone.
        CursorMove(k, ev.shift.has(ssShift));
    } else if (k == 'E') {
        StopSpeech();
        EndGame();
    } else if (k == 'M') {
        StopSpeech();
        ToggleWindowSize();
    } else if (k == 'N') {
        StopSpeech();
        NewGame();
    } else if (k == 'Q') {
        StopSpeech();
        close();
    } else if (k == 'R') {
        // R and S do not stop the speech here because their handlers do so. SaveKey stops it after
        // it has made sure that a game is in progress.
        ResumeKey();
    } else if (k == 'S') {
        SaveKey();
    } else if (k == 'X') {
        StopSpeech();
        FindBlank();
    } else if (k == VK_F1 && plainOrShift) {
        if (shift) DemonstrateSounds();
        else ShowHelpFile();
    } else if (k == VK_F3) {
        SpeakCurrentTile();
    } else if (k == VK_F5) {
        SpeakMovesSoFar();
    } else if (k == VK_F6 && plainOrShift) {
        ShowCredits(shift);
    } else if (k == VK_F7) {
        SpeakHighScore();
    } else if (k == VK_F10) {
        ToggleTileColour();
    } else if (ev.is(VK_F4, ssAlt)) {
        close();
    } else {
        // Keys without a case above go to the shared handler, and F4 without Alt is one of them.
        HandleCommonKey(ev);
    }
}

void TfrmMain::SpeakKeyHelp(int key) {
    // Cuts off what is being said, so that the help is heard at once.
    StopSpeech();
    QString text;
    switch (key) {
    case VK_RETURN: text = "Hit the enter key when playing a game to move the current tile into the space."; break;
    case VK_SPACE: text = "Hit the spacebar when playing a game to move the current tile into the space."; break;
    case VK_LEFT:
        text = "Hit the left arrow key to move the current tile one column to the left. Hit Shift left arrow to speak "
               "the tile to the left of the current tile.";
        break;
    case VK_UP:
        text = "Hit the up arrow key to move the current tile one row up. Hit Shift up arrow to speak the tile "
               "immediately above the current tile.";
        break;
    case VK_RIGHT:
        text = "Hit the right arrow key to move the current tile one column to the right. Hit Shift right arrow to "
               "speak the tile to the right of the current tile.";
        break;
    case VK_DOWN:
        text = "Hit the down arrow key to move the current tile one row down. Hit Shift down arrow to speak the tile "
               "immediately below the current tile.";
        break;
    case 'E': text = "Hit the Ee key to end the current game prematurely."; break;
    case 'M':
        text = "Hit the M key to toggle between a normalized and a maximized window. The maximized window is ideal "
               "for visually impaired players.";
        break;
    case 'N':
        text = "Hit the N key to start a new game. You can only do this if you are not already playing a game. To "
               "end the current game hit the Ee key.";
        break;
    case 'Q': text = "Hit the Q key to quit Korvane 15 Puzzle."; break;
    case 'R': text = "Hit the R key when no game is in progress, to resume a previously saved game."; break;
    case 'S': text = "Hit the S key while a game is in progress, to save the current game for later."; break;
    case VK_ADD: text = "Hit the plus key on the numeric keypad to increase the voice rate."; break;
    case VK_SUBTRACT: text = "Hit the minus key on the numeric keypad to decrease the voice rate."; break;
    case VK_F1: text = "Hit F 1 to display the on-line help."; break;
    case VK_F2: text = "Hit F 2 to repeat the last thing spoken."; break;
    case VK_F3: text = "Hit F 3 to speak the current tile."; break;
    case VK_F5: text = "Hit F 5 to find your moves so far."; break;
    // F6 and F8 take their text from the shared shell, whose strings are read as UTF-8.
    case VK_F6: text = QString::fromUtf8(ShellKeyHelpText(key)); break;
    case VK_F7:
        text = "Hit F 7 to hear your highest score to date. Hit F 7 again to reset the highest scopre to zero.";
        break;
    case VK_F8: text = QString::fromUtf8(ShellKeyHelpText(key)); break;
    case VK_F9:
        text = "Hit F 9 to hear the current setting of the background music option. Hit F 9 again, without hitting "
               "any other key, to toggle the background music on and off. Hit Shift F 9 to hear the current setting "
               "of the sound effects option. Hit Shift F 9 again, without hitting any other key, to toggle the sound "
               "effects option on and off.";
        break;
    case VK_F10:
        text = "F 10 is an option for partially sighted players. It specifies how the tiles look on the screen. They "
               "can be white with black numbers, or black with white numbers. Hit F 10 to hear the current setting "
               "of the tile color option. Hit F10 again without hitting any other key, to toggle the tile color "
               "option.";
        break;
    default: text = "This key is not used by Korvane 15 Puzzle."; break;
    }
    SayText(text);
}

}  // namespace slidetiles
