// The word maze window driven by keys: the start, walking and collecting,
// unjumbling and typed solutions, the confirmations, the saved game, the
// end of the game and the pictures the two surfaces show.
#include <gtest/gtest.h>

#include "RecordCases.h"
#include "ShellTesting.h"
#include "WordFormTesting.h"
#include "WordMazeWindow.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::lettertrail;
using namespace korvane::testing;

namespace {

const QString kWelcome = QStringLiteral("Welcome to Korvane Word Maze.");
const QString kIdle = QStringLiteral("Hit N to start a new game. Hit Q to quit the program.");
// Said in place of kIdle when the folder holds a lettertrail.gam with the current tag. The tag
// alone decides it: the 13-byte file written below earns this prompt too, although R then fails to
// open it.
const QString kIdleWithR =
    QStringLiteral("Hit N to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program.");
const QString kWalkPrompt = QStringLiteral("Use the arrow keys to move through the maze.");
const QString kUnjumblePrompt = QStringLiteral("Unjumble letters to make the longest word possible.");

int ArrowOf(Direction d) {
    switch (d) {
        case dirLeft: return VK_LEFT;
        case dirRight: return VK_RIGHT;
        case dirUp: return VK_UP;
        // Breaks out to the return after the switch, so the function returns a key on every path.
        case dirDown: break;
    }
    return VK_DOWN;
}

// Each test gets a new fixture object and with it a new program folder, so options and saved games
// never pass from one test to the next. Within a test the folder outlasts each window, which lets
// a second window find what the first one left on disk.
class WordMazeForm : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // Must come before a level is built: with the draws fixed, a run meets the same words and
        // mazes every time.
        SetProgramRandomSeed(23);
        words::testing::UseGeneratedList(folder, KORVANE_GAMES_DIR, "lettertrail", "lettertrail.dic");
    }
    // The seed belongs to the whole program, so it would otherwise carry over into tests run later
    // in the same process.
    void TearDown() override { ClearProgramRandomSeed(); }

    // Brings a window to its idle prompt without waiting: the welcome timer is fired by hand. With
    // effects off, a refusal that would be a sound is spoken instead, so this argument decides
    // whether a test looks at the sounds or at the texts.
    std::unique_ptr<WordMazeWindow> Open(bool effects = false) {
        auto w = std::make_unique<WordMazeWindow>();
        w->Start();
        w->show();
        w->Options.soundEffects = effects ? 1 : 0;
        w->tmrWelcome.fire();
        return w;
    }
    // The arrow from each path entry to the next.
    static std::vector<int> PathArrows(const WordMazeWindow& w) {
        std::vector<int> keys;
        const TMaze& m = w.Game.Maze;
        // Path entries count from 1, so the first step leads from entry 1 to entry 2, and a path
        // of n cells gives n - 1 keys. A path A 1, A 2, B 2 becomes right, down: for each pair the
        // four neighbours are tried until one equals the next entry.
        for (int e = 2; e <= m.PathLength; ++e)
            for (Direction d : {dirLeft, dirRight, dirUp, dirDown})
                if (TMaze::neighbour(m.path(e - 1), d) == m.path(e)) keys.push_back(ArrowOf(d));
        return keys;
    }
    static void WalkToGoal(WordMazeWindow& w) {
        // The list of keys is made once, before the first tap, and covers the whole path from its
        // first entry.
        for (int k : PathArrows(w)) TapKey(w, k);
        // A failed ASSERT leaves only this helper, not the calling test, which would go on from
        // the wrong state. ASSERT also requires the function to return void.
        ASSERT_EQ(w.GameState(), gs_Unjumbling);
    }
    // Shift+Enter, the word, Enter.
    static void TypeSolution(WordMazeWindow& w, const std::string& word) {
        TapKey(w, VK_RETURN, ssShift);
        TypeKeys(w, word);
        TapKey(w, VK_RETURN);
    }

    // Windows are locals of the test bodies and so are gone before this folder is.
    TempProgramFolder folder;
};

}  // namespace

TEST_F(WordMazeForm, StartsWithTheGreetingAndANewLevel) {
    auto w = Open();
    EXPECT_EQ(w->windowTitle(), "Korvane Word Maze");
    EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, kIdle}));
    // No key has been hit yet: opening the window is enough to write the options file.
    ASSERT_EQ(folder.read("lettertrail.opt").size(), 32u);

    // Drops the greeting, so that the first text recorded from here on is the level's
    // announcement.
    Recorder(*w).clear();
    w->Options.soundEffects = 1;
    TapKey(*w, 'N');
    // value(0) gives an empty string when nothing was played, so a silent start fails the check
    // instead of indexing past the end.
    EXPECT_EQ(SoundRecorder(*w).played().value(0), "StartLevel");
    const QStringList said = Recorder(*w).texts();
    EXPECT_EQ(said.first(), "Level 1. Travel from A. 1 to D 6. There are 4 letters to collect.");
    EXPECT_EQ(said.last(), kWalkPrompt);
    EXPECT_EQ(w->pnlLevelNumber->text(), "Level 1");
    TapKey(*w, 'A');
    EXPECT_EQ(Recorder(*w).lastText(), "You are at A. 1. Heading for D 6. ");
    // Shift changes only the reading of the row: the phonetic word replaces the letter.
    TapKey(*w, 'A', ssShift);
    EXPECT_EQ(Recorder(*w).lastText(), "You are at Alpha. 1. Heading for Delta 6. ");
    TapKey(*w, VK_SPACE);
    // The expected text comes from the maze itself, so this checks that Space describes the cell
    // the player stands in, not the wording of the directions.
    EXPECT_EQ(Recorder(*w).lastText(), QString::fromStdString(w->Game.Maze.DirectionsText({1, 1})));
    TapKey(*w, 'B');  // no use here: the prompt
    EXPECT_EQ(Recorder(*w).lastText(), kWalkPrompt);
}

TEST_F(WordMazeForm, WalkingWallsLettersAndGoingBack) {
    // Effects are on because the steps are told apart by their sounds.
    auto w = Open(true);
    TapKey(*w, 'N');
    const TMaze& m = w->Game.Maze;
    // Into a wall: the sound alone.
    for (Direction d : {dirLeft, dirUp, dirRight, dirDown}) {
        // Only closed sides are tried. A step into a wall leaves the player at A 1, so the
        // remaining directions are still tested from the same cell.
        if (m.cell(1, 1).open(d)) continue;
        SoundRecorder(*w).clear();
        Recorder(*w).clear();
        TapKey(*w, ArrowOf(d));
        EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"HitWall"}));
        EXPECT_TRUE(Recorder(*w).texts().isEmpty());
    }
    // Along the path: each letter picked up as the cell is first entered.
    const auto arrows = PathArrows(*w);
    // A letter in the start cell is collected as the level begins, without a step, so the count
    // has to include it from the outset.
    int collected = m.cell(1, 1).Letter ? 1 : 0;
    // The last arrow is left out: it would enter the goal and turn the game to unjumbling, where
    // Backspace no longer walks back.
    for (std::size_t i = 0; i + 1 < arrows.size(); ++i) {
        SoundRecorder(*w).clear();
        Recorder(*w).clear();
        TapKey(*w, arrows[i]);
        // Read after the key, when Current is already the cell just entered. The letter stays in
        // the cell after it is picked up, so it can still be compared here.
        const char letter = static_cast<char>(m.cell(w->Game.Current).Letter);
        if (letter) {
            ++collected;
            // The order matters: the step into a new cell sounds first, the letter after it.
            EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"Unvisited", "PickUpLetter"}));
            EXPECT_EQ(Recorder(*w).texts(), QStringList({QStringLiteral("Pick up the letter %1").arg(letter)}));
        } else {
            EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"Unvisited"}));
        }
    }
    // A letter lying on the goal is not in this count, since the walk stopped one cell before it.
    EXPECT_EQ(static_cast<int>(w->Game.Arrangement.size()), collected);
    TapKey(*w, VK_F3, ssShift);
    EXPECT_TRUE(Recorder(*w).lastText().startsWith("You have collected: "));
    // Backspace: back to the cell of the last letter.
    SoundRecorder(*w).clear();
    TapKey(*w, VK_BACK);
    EXPECT_EQ(w->Game.Current, w->Game.Back);
    // The cell was entered on the way out, so the return plays the sound of a known cell and picks
    // nothing up again.
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"AlreadyVisited"}));
}

TEST_F(WordMazeForm, UnjumblingAndTypedSolutions) {
    auto w = Open(true);
    TapKey(*w, 'N');
    Recorder(*w).clear();
    WalkToGoal(*w);
    const QStringList said = Recorder(*w).texts();
    EXPECT_EQ(said.last(), kUnjumblePrompt);
    // On arrival the active letter is spoken just before the prompt. Positions count from 1 and
    // string indexes from 0, so position 1 is Arrangement[0].
    EXPECT_EQ(said[said.size() - 2], QString(QChar(w->Game.Arrangement[0])));
    EXPECT_EQ(w->Game.ActivePosition, 1);

    // Moves the letter at position 1 to position 2. The expected text is built after the key, when
    // that letter is already at Arrangement[1].
    TapKey(*w, '2');
    EXPECT_EQ(Recorder(*w).lastText(),
              QStringLiteral("Letter %1. moved to position 2.").arg(QChar(w->Game.Arrangement[1])));
    SoundRecorder(*w).clear();
    Recorder(*w).clear();
    TapKey(*w, VK_NUMPAD0);  // position 10 of a 4-letter word
    EXPECT_EQ(SoundRecorder(*w).played(), QStringList({"HitWall"}));
    EXPECT_TRUE(Recorder(*w).texts().isEmpty());
    // The same refused key again without effects: the sound is replaced by a sentence.
    w->Options.soundEffects = 0;
    TapKey(*w, VK_NUMPAD0);
    EXPECT_EQ(Recorder(*w).lastText(), "Cannot move current letter beyond end of word.");

    // A typed word with a letter not collected: refused, the jumble back.
    const std::string jumble = w->Game.Jumble;
    TapKey(*w, VK_RETURN, ssShift);
    EXPECT_EQ(Recorder(*w).lastText(), "Enter your solution. Escape to cancel.");
    // isVisible is false while a parent is hidden; isVisibleTo asks whether the panel would show
    // if the window did. Either answer proves that the entry panel was opened.
    EXPECT_TRUE(w->pnlEnterWord->isVisible() || w->pnlEnterWord->isVisibleTo(w.get()));
    // Enter on an empty entry is refused but leaves the entry open, so the letters typed next
    // still go into it.
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(Recorder(*w).lastText(), "Word must be at least 3 letters long.");
    // The word has 4 letters, so the fifth Q is the one refused and four remain.
    TypeKeys(*w, "QQQQQ");
    EXPECT_EQ(Recorder(*w).lastText(), "You have entered the maximum number of letters.");
    TapKey(*w, VK_F3);
    EXPECT_EQ(Recorder(*w).lastText(), "Q");
    Recorder(*w).clear();
    TapKey(*w, VK_RETURN);
    // Only the first two texts and the last are fixed; what is said between them as the jumble
    // returns is left open.
    EXPECT_EQ(Recorder(*w).texts().mid(0, 2),
              QStringList({"You have used a letter not in the original word.", "Try again."}));
    EXPECT_EQ(Recorder(*w).lastText(), kUnjumblePrompt);
    EXPECT_EQ(w->Game.Arrangement, jumble);
    // One, although Enter was hit twice: the entry that was too short does not count as a wrong
    // solution.
    EXPECT_EQ(w->Game.WrongSolutions, 1);

    // The hidden word typed: double points less one for the wrong solution.
    Recorder(*w).clear();
    TypeSolution(*w, w->Game.HiddenWord);
    const QStringList scored = Recorder(*w).texts();
    // Stops the test before the indexes counted from the end could go below zero.
    ASSERT_GE(scored.size(), 3);
    EXPECT_EQ(scored[scored.size() - 3],
              QString::fromStdString("Your word was: " + w->Game.HiddenWord +
                                     ". You score double points for a maximum length word. "));
    // Four letters at double points make 8, and the one wrong solution takes 1 off: 7.
    EXPECT_EQ(scored[scored.size() - 2], "You lose 1 point for an incorrect solution. You score 7 points. ");
    EXPECT_EQ(scored.last(), "Hit Enter to start the next level.");
    EXPECT_EQ(w->GameState(), gs_LevelComplete);
    EXPECT_EQ(w->pnlScore->text(), "7");
    // Space now spells the word one letter per text, so the last text is the word's last letter.
    TapKey(*w, VK_SPACE);
    EXPECT_EQ(Recorder(*w).lastText(), QString(QChar(w->Game.HiddenWord.back())));
    TapKey(*w, VK_RETURN);
    EXPECT_EQ(w->Game.Level, 2);
    EXPECT_EQ(w->GameState(), gs_Traversing);
}

// Each question is answered both ways where it matters: the same key again carries the action out,
// Escape drops it and returns to the prompt of the current state.
TEST_F(WordMazeForm, ConfirmationsOfNewGameEndAndQuit) {
    auto w = Open();
    RecordingVoice& voice = Recorder(*w);
    w->close();  // refused without a word
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(voice.lastText(), kIdle);
    TapKey(*w, 'E');
    EXPECT_EQ(voice.lastText(), "You are not playing a game, so you cannot end it.");
    TapKey(*w, 'N');
    // The first N started a game, so this one only asks. The game is kept until a further N.
    TapKey(*w, 'N');
    EXPECT_EQ(voice.lastText(),
              "You are already playing a game. Hit N again to scrap the current game and start a new one. Hit Escape "
              "to cancel.");
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(voice.lastText(), "Start new game cancelled. Continue traversing the maze.");
    EXPECT_EQ(w->GameState(), gs_Traversing);
    // During a game Q has to be hit twice. At the end of this test, with no game running, a single
    // Q closes the window.
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Hit the Q key again to quit, or Escape to continue playing.");
    TapKey(*w, VK_ESCAPE);
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2),
              QStringList({"Quit program cancelled. Continue playing.", kWalkPrompt}));
    TapKey(*w, 'E');
    TapKey(*w, 'E');
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2), QStringList({"Your current game has been ended.", kIdle}));
    // Resetting the statistics also needs the key twice, even with no game in progress.
    TapKey(*w, VK_F7, ssShift);
    TapKey(*w, VK_F7, ssShift);
    EXPECT_EQ(voice.texts().mid(voice.texts().size() - 2),
              QStringList({"Your statistics have been reset to zero.", kIdle}));
    TapKey(*w, 'Z', ssCtrl);
    EXPECT_EQ(voice.lastText(), "Not used by KV Word Maze.");
    TapKey(*w, VK_F4, ssCtrl);
    EXPECT_TRUE(voice.lastText().startsWith("Hit F 4 to reshuffle"));
    TapKey(*w, 'Q');
    EXPECT_EQ(voice.lastText(), "Thank you for playing Korvane Word Maze.");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WordMazeForm, SavedGameRoundTripAndBadFiles) {
    // Declared outside the blocks so that the word outlives the first window and can be compared
    // with the one the second window loads.
    std::string hidden;
    {
        auto w = Open();
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Save is not active when a game is not in progress.");
        TapKey(*w, 'N');
        // One step, so that the game is saved after the walk has begun and not in its starting
        // state.
        TapKey(*w, PathArrows(*w).front());
        TapKey(*w, 'S');
        EXPECT_EQ(Recorder(*w).lastText(), "Your current game has been saved.");
        const auto bytes = folder.read("lettertrail.gam");
        ASSERT_EQ(bytes.size(), 7008u);
        // The tag is stored as a length byte, 6, followed by its six characters. The hex escape
        // ends at the Z, which is not a hex digit.
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("\x06ZOR001"));
        hidden = w->Game.HiddenWord;
        Recorder(*w).clear();
        TapKey(*w, 'R');
        // The refusal, then what to do now.
        EXPECT_EQ(Recorder(*w).texts(),
                  QStringList({"You cannot rezoom a game, while you are playing a game.", kWalkPrompt}));
        // A game is running, so quitting takes two keys. The save stays on disk for the next
        // window.
        TapKey(*w, 'Q');
        TapKey(*w, 'Q');
    }
    {
        auto w = Open();
        EXPECT_EQ(Recorder(*w).texts(), QStringList({kWelcome, kIdleWithR}));
        Recorder(*w).clear();
        TapKey(*w, 'R');
        EXPECT_EQ(Recorder(*w).texts(), QStringList({"Your game has been rezoomed.", kWalkPrompt}));
        EXPECT_EQ(w->Game.HiddenWord, hidden);
        // Walked on and finished, the game deletes its save.
        WalkToGoal(*w);
        // Saved again while unjumbling, so that ending the game has a file to delete.
        TapKey(*w, 'S');
        TapKey(*w, 'E');
        TapKey(*w, 'E');
        EXPECT_TRUE(folder.read("lettertrail.gam").empty());
        Recorder(*w).clear();
        TapKey(*w, 'R');
        EXPECT_EQ(Recorder(*w).texts(), QStringList({"There is no saved game to rezoom.", kIdle}));
    }
    // A short file passes the probe and fails on R.
    ASSERT_TRUE(folder.write("lettertrail.gam", {6, 'Z', 'O', 'R', '0', '0', '1', 0, 0, 0, 0, 0, 2}));
    {
        auto w = Open();
        EXPECT_EQ(Recorder(*w).lastText(), kIdleWithR);
        Recorder(*w).clear();
        TapKey(*w, 'R');
        // A file that fails to load is not deleted: the prompt still offers R.
        EXPECT_EQ(Recorder(*w).texts(), QStringList({"Error. Cannot open your saved game file!", kIdleWithR}));
    }
    // Another tag: deleted at the idle prompt.
    ASSERT_TRUE(folder.write("lettertrail.gam", std::vector<std::uint8_t>(7008, 0)));
    // Full length with the earlier tag, so the tag alone is the ground for refusing it.
    std::vector<std::uint8_t> older(7008, 0);
    older[0] = 6;
    for (int i = 0; i < 6; ++i) older[std::size_t(i + 1)] = static_cast<std::uint8_t>("ZOR000"[i]);
    ASSERT_TRUE(folder.write("lettertrail.gam", older));
    {
        auto w = Open();
        // The notice comes between the greeting and the prompt, and the prompt no longer offers R
        // because the file is already gone.
        EXPECT_EQ(Recorder(*w).texts(),
                  QStringList({kWelcome, "Your saved game is in an older format and cannot be opened. It has been deleted.",
                               kIdle}));
        EXPECT_TRUE(folder.read("lettertrail.gam").empty());
    }
}

TEST_F(WordMazeForm, TheLastLevelEndsTheGame) {
    auto w = Open(true);
    TapKey(*w, 'N');
    // The game jumps to the last level.
    w->Game.Level = kLevels - 1;
    w->Game.Score = 40;
    TapKey(*w, 'S');  // saved: the end deletes it
    // Raises Level by one to the last level and builds it directly, without the window's own
    // change of level.
    w->Game.BuildNextLevel(w->Dictionary, ProgramRandom());
    w->Game.MarkVisited();
    WalkToGoal(*w);
    SoundRecorder(*w).clear();
    Recorder(*w).clear();
    TypeSolution(*w, w->Game.HiddenWord);
    // The state is awaited with the event loop running, because the end of the game need not be
    // reached within the key press itself.
    ASSERT_TRUE(RunEventLoopUntil([&] { return w->GameState() == gs_GameOver; }, 3000));
    EXPECT_TRUE(SoundRecorder(*w).played().contains("GameOver"));
    // The last word adds 20 points to the 40 set above. With no earlier games both records stood
    // at 0, so 60 beats the high score and the average alike.
    EXPECT_TRUE(Recorder(*w).texts().contains(
        "Congratulations! You have beaten your previous highest score of 0 points. Your new high score is: 60 points. "
        "You have also beaten your previous average score. "));
    EXPECT_EQ(Recorder(*w).lastText(), kIdle);
    EXPECT_TRUE(folder.read("lettertrail.gam").empty());
    TapKey(*w, VK_F7);
    EXPECT_EQ(Recorder(*w).lastText(),
              "Your statistics are as follows: Games played: 1, High score: 60 points, Average score: 60 points. ");
    // Read back from disk, which shows that the finished game was stored and not merely counted in
    // the window.
    EXPECT_EQ(ReadRecordFile(folder.file("lettertrail.opt"), 32)->getInteger(20), 1);
    // The whole maze shows once the game is over.
    const QImage over = w->MazePicture({777, 634});
    const TMaze& m = w->Game.Maze;
    // Whole-pixel cell sizes, rounded down. The samples below rely on the picture using the same
    // division.
    const int cw = 777 / m.Columns, ch = 634 / m.Rows;
    int drawnWalls = 0;
    // Takes the middle column and looks in each row at the cell's left edge at half height and its
    // top edge at half width. Which walls stand depends on the maze, so only the presence of some
    // white is required.
    for (int r = 1; r <= m.Rows; ++r)
        drawnWalls += over.pixelColor((m.Columns / 2) * cw, (r - 1) * ch + ch / 2) == Qt::white ||
                      over.pixelColor((m.Columns / 2) * cw + cw / 2, (r - 1) * ch) == Qt::white;
    EXPECT_GT(drawnWalls, 0);
}

TEST_F(WordMazeForm, PicturesShowVisitedCellsAndTheActiveLetter) {
    auto w = Open();
    const QSize maze(777, 634), strip(1016, 104);
    const QColor green(0, 128, 0);
    // No game: the grounds alone.
    EXPECT_EQ(w->MazePicture(maze).pixelColor(100, 100), green);
    TapKey(*w, 'N');
    const TMaze& m = w->Game.Maze;
    // Level 1 ends at D 6, so with 6 columns and 4 rows a cell is 129 by 158 pixels and the start
    // cell's centre is at 64, 79.
    const int cw = 777 / m.Columns, ch = 634 / m.Rows;
    QImage img = w->MazePicture(maze);
    // The current cell (the start) is inverted; an unvisited cell is ground.
    const QColor inside = img.pixelColor(cw / 2, ch / 2);
    EXPECT_NE(inside, green);
    // Two pixels below the top edge of the goal cell, in its middle: x = 5 * 129 + 64 = 709, y = 3
    // * 158 + 2 = 476.
    EXPECT_EQ(img.pixelColor((m.Columns - 1) * cw + cw / 2, (m.Rows - 1) * ch + 2), green);
    // The goal's top wall appears once the goal is visited.
    WalkToGoal(*w);
    // A picture is a snapshot, so it has to be drawn again after the walk.
    img = w->MazePicture(maze);
    // The player has left the start, so its centre is no longer inverted. A letter there may cover
    // that pixel, so green is demanded only of a cell without one.
    EXPECT_EQ(img.pixelColor(cw / 2, ch / 2), m.cell(1, 1).Letter ? img.pixelColor(cw / 2, ch / 2) : green);
    // The strip: the letters, the active one inverted (mostly white), the
    // others white on black.
    auto whiteIn = [](const QImage& s, int x0, int x1) {
        // Counts pure white only, in columns x0 up to but not including x1; blended pixels at the
        // edges of a letter do not count.
        int white = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < s.height(); ++y) white += s.pixelColor(x, y) == Qt::white;
        return white;
    };
    const QImage active = w->StripPicture(strip);
    TapKey(*w, VK_RETURN, ssShift);  // solution entry: no active letter
    const QImage plain = w->StripPicture(strip);
    // Half the pixels of the 26 columns from 4 to 29: 26 * 104 / 2 = 1352. An inverted first
    // letter lies above that, a plain one below it.
    const int half = 26 * strip.height() / 2;
    EXPECT_GT(whiteIn(active, 4, 30), half);
    EXPECT_LT(whiteIn(plain, 4, 30), half);
    EXPECT_GT(whiteIn(plain, 4, 400), 0);
}

TEST_F(WordMazeForm, AMissingWordListStartsNothing) {
    // Removed before the window opens, so the window never sees the list.
    QFile::remove(QString::fromStdString(folder.file("Dictionary/lettertrail.dic")));
    auto w = Open();
    const QString missing = QStringLiteral("Cannot find dictionary file Dictionary/lettertrail.dic");
    // The refusal, then the prompt of the idle state, on N and on R.
    for (int key : {'N', 'R'}) {
        Recorder(*w).clear();
        TapKey(*w, key);
        EXPECT_EQ(Recorder(*w).texts(), QStringList({missing, kIdle}));
        EXPECT_EQ(w->GameState(), gs_None);
    }
}

TEST_F(WordMazeForm, ADamagedOptionsFileIsReplacedByTheDefaults) {
    // An undamaged file to compare with, taken from a first window that is closed before the
    // damage is done.
    std::vector<std::uint8_t> defaults;
    {
        auto w = Open();
        defaults = folder.read("lettertrail.opt");
    }
    ASSERT_EQ(defaults.size(), 32u);
    for (const auto& damaged : DamagedCopies(defaults, {{8, 2, true, "maximised 2"}})) {
        ASSERT_TRUE(folder.write("lettertrail.opt", damaged));
        auto w = Open();
        // Checked before any key, so the repair has to happen while the window opens.
        EXPECT_EQ(folder.read("lettertrail.opt"), defaults) << "written back at once";
        TapKey(*w, VK_F7);
        EXPECT_EQ(Recorder(*w).lastText(),
                  "Your statistics are as follows: Games played: 0, High score: 0 points, Average score: 0 points. ");
    }
}

TEST_F(WordMazeForm, NPressedWhileTheWelcomeSpeaksStartsAGameAfterIt) {
    // Not through Open, which fires the welcome timer by hand: here the key has to arrive while
    // the greeting is still being spoken.
    WordMazeWindow w;
    words::testing::StartWithAKeyDuringTheGreeting(w, 'N');
    ASSERT_TRUE(RunEventLoopUntil([&] { return w.GameState() == gs_Traversing; }, 5000));
    const QStringList said = Recorder(w).texts();
    EXPECT_EQ(said.value(0), kWelcome);
    // The level follows the greeting directly; the idle prompt is not spoken in between.
    EXPECT_TRUE(said.value(1).startsWith("Level 1. Travel from A. 1 to D 6.")) << said.value(1).toStdString();
    RunEventLoop(300);  // the welcome's timer leaves the game alone
    EXPECT_EQ(w.GameState(), gs_Traversing);
}
