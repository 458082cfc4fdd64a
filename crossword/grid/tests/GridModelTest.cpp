// The grid model: modes, numbering, word and clue lists, symmetry, the
// current word and direction, the solution check.
#include <set>

#include "GridFixtures.h"

using namespace xword;
using namespace xword::testing;

namespace {

// The handlers write into two separate lists: the order of events among themselves is kept, but
// not where a message falls between them. The lambdas hold the recorder's address, so it must
// neither move nor be destroyed while the grid can still raise events.
struct Recorder {
    std::vector<std::string> events;
    std::vector<std::string> messages;
    // Attaching assigns the grid's handlers, so it takes the place of whatever was set before.
    // Tests choose the moment of the call to leave the set-up steps out of the record.
    void Attach(TXWordGrid& g) {
        g.BeforeGridModeChange = [this] { events.push_back("before"); };
        g.AfterGridModeChange = [this] { events.push_back("after"); };
        g.GridModeChangeError = [this] { events.push_back("error"); };
        g.AfterDirectionChange = [this] { events.push_back("direction"); };
        g.AfterClueChange = [this](const auto&, const auto&) { events.push_back("clues"); };
        g.OnMessage = [this](const std::string& t, TMessageKind) { messages.push_back(t); };
    }
};

// Everything a refused mode change must leave as it was.
struct Snapshot {
    std::string cells, solve;
    std::vector<std::string> across, down, acrossClues, downClues;
    TGridMode mode;
    TDirection direction;
    int length, position;
    // The members are values, not references, so the snapshot keeps the old state while the grid
    // goes on changing.
    explicit Snapshot(const TXWordGrid& g)
        : cells(g.CellContents()), solve(g.SolveContents()), across(g.AcrossWords()), down(g.DownWords()),
          acrossClues(g.AcrossClues()), downClues(g.DownClues()), mode(g.GridMode()), direction(g.Direction()),
          length(g.CurrentWordLength()), position(g.CurrentChar()) {}
    // The defaulted comparison covers the members one by one, so a new field joins it without
    // further code, but the constructor must fill that field as well.
    bool operator==(const Snapshot&) const = default;
};

// Squares of the current word are counted from 1 up to and including its length; without a current
// word the length is 0 and the list stays empty.
std::vector<TSquarePos> CurrentSquares(const TXWordGrid& g) {
    std::vector<TSquarePos> out;
    for (int i = 1; i <= g.CurrentWordLength(); ++i) out.push_back(g.CurrentWordSquare(i));
    return out;
}

}  // namespace

TEST(GridModel, CreateDefaults) {
    TXWordGrid g;
    EXPECT_EQ(g.Rows(), 15);
    EXPECT_EQ(g.Cols(), 15);
    // 15 x 15 gives 225 characters, one for each square, and '0' stands for an empty white square.
    EXPECT_EQ(g.CellContents(), std::string(225, '0'));
    EXPECT_EQ(g.GridMode(), xgmSkeleton);
    EXPECT_EQ(g.SkeletonMode(), xsmFourWay);
    EXPECT_EQ(g.Cursor(), crArrow);
    EXPECT_EQ(g.CurrentWordLength(), 0);
    EXPECT_TRUE(g.AutoAddToDictionary());
    EXPECT_TRUE(g.AutoClueWordLength());
    EXPECT_FALSE(g.SearchSingleWords());
    EXPECT_FALSE(g.Modified());
    EXPECT_EQ(g.SquareSizeMM, 8);
    EXPECT_EQ(g.BitmapPixelsPerMM, 6);
    EXPECT_EQ(g.SquareColor, clSilver);
}

TEST(GridModel, NumberingAndEntries) {
    TXWordGrid g;
    // The grid has to pass through solution mode on its way to clue mode; the word lists checked
    // below exist after these two steps.
    MakeGrid(g, SmallGrid());
    g.SetGridMode(xgmSolution);
    g.SetGridMode(xgmClue);
    ASSERT_EQ(g.GridMode(), xgmClue);
    EXPECT_EQ(g.AcrossWords(),
              (std::vector<std::string>{"001|01|01|03|CAT|", "004|03|01|03|WON|", "005|05|01|03|DOG|"}));
    // An entry reads number, row, column, length, word, clue, with an empty clue after the last
    // bar here. Across and down share one numbering: square (1,1) starts both CAT and COW and so
    // gives 001 to both, while (1,3) starts just TEN and takes 002.
    EXPECT_EQ(g.DownWords(),
              (std::vector<std::string>{"001|01|01|03|COW|", "002|01|03|03|TEN|", "003|01|05|03|ABC|"}));
    EXPECT_EQ(g.AcrossClues(), (std::vector<std::string>{"001. ", "004. ", "005. "}));

    // The enclosed square belongs to no word.
    g.FindWordAt(5, 5);
    EXPECT_EQ(g.CurrentWordLength(), 0);
    EXPECT_EQ(g.CurrentDirection(), xdrNone);
}

TEST(GridModel, NumbersRunWithoutGapsAndClueItemsKeepTheirDigits) {
    TXWordGrid g;
    // With no black squares the four squares of the top row start down words and take 1 to 4. The
    // left squares of rows 2 to 4 start across words and take 5 to 7, so MNOP is 007.
    MakeGrid(g, {"ABCD", "EFGH", "IJKL", "MNOP"});
    g.SetGridMode(xgmSolution);
    g.SetGridMode(xgmClue);
    std::set<int> numbers;
    // A number shared by an across and a down word appears in both lists; the set folds the two
    // into one, so a gap or an extra number would show.
    for (const auto* list : {&g.AcrossWords(), &g.DownWords()})
        for (const auto& e : *list) numbers.insert(std::stoi(e.substr(0, 3)));
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(g.AcrossWords()[3], "007|04|01|04|MNOP|");
    ClueAll(g, "Stones");
    // The clue text itself ends in digits here, so the test would notice if building the list
    // item, "number. clue", cut digits from the end of the text as well as from the front.
    EXPECT_EQ(g.AcrossClues()[3], "007. Stones 007");
    EXPECT_EQ(g.DownClues()[0], "001. Stones 001");
}

TEST(GridModel, ModeChangesRaiseEventsInOrder) {
    TXWordGrid g;
    Recorder rec;
    MakeGrid(g, SmallGrid());
    // Attached after the grid is built, so the record begins with the mode change under test.
    rec.Attach(g);
    g.SetGridMode(xgmSolution);
    // The clue lists are reported twice, once before and once after the "after" event. A handler
    // for them must therefore cope with a call in the middle of the change.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"before", "direction", "clues", "after", "clues"}));
    EXPECT_EQ(g.Cursor(), crAcross);
    rec.events.clear();
    g.SetGridMode(xgmSolution);  // the same mode: only the clue lists
    EXPECT_EQ(rec.events, (std::vector<std::string>{"before", "clues"}));
}

TEST(GridModel, RefusedModeChanges) {
    TXWordGrid g;
    Recorder rec;
    rec.Attach(g);
    MakeGrid(g, SmallGrid());

    // Solve straight from skeleton: no word lists.
    Snapshot before(g);
    // The recorder was attached before the grid was filled, so events from building it are dropped
    // here; otherwise the exact comparison below would count them.
    rec.events.clear();
    g.SetGridMode(xgmSolve);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{"You must define some clues before you can solve the puzzle."}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"before", "error"}));
    EXPECT_TRUE(Snapshot(g) == before);

    // One entry without a clue.
    rec.messages.clear();
    g.SetGridMode(xgmSolution);
    g.SetGridMode(xgmClue);
    // D002 is TEN, the down word starting at (1,3). It is left unclued, which is enough to keep
    // the puzzle from being solved.
    ClueAll(g, "Clue", "D002");
    Snapshot clued(g);
    g.SetGridMode(xgmSolve);
    EXPECT_EQ(rec.messages,
              (std::vector<std::string>{"You must define all the clues before you can solve the puzzle."}));
    EXPECT_TRUE(Snapshot(g) == clued);
    EXPECT_FALSE(g.AllCluesDefined());

    // Clue mode with an empty square: the error event and no message.
    TXWordGrid h;
    Recorder rec2;
    MakeGrid(h, {"AB", "C0"});
    h.SetGridMode(xgmSolution);
    // Attached after the step to solution mode, so that successful change adds nothing to the
    // refused one recorded below.
    rec2.Attach(h);
    Snapshot sol(h);
    h.SetGridMode(xgmClue);
    EXPECT_EQ(rec2.events, (std::vector<std::string>{"before", "error"}));
    EXPECT_TRUE(rec2.messages.empty());
    EXPECT_TRUE(Snapshot(h) == sol);
}

TEST(GridModel, WritingRowsOrColsEmptiesTheGrid) {
    TXWordGrid g;
    SolveSmallGrid(g);
    EXPECT_FALSE(g.SolveContents().empty());
    // Changing one dimension keeps the other: 5 rows by 7 columns give the 35 empty squares below.
    // The mode falls back to skeleton, and the solve letters and word lists go with the old
    // squares.
    ASSERT_TRUE(g.SetCols(7));
    EXPECT_EQ(g.GridMode(), xgmSkeleton);
    EXPECT_EQ(g.CellContents(), std::string(35, '0'));
    EXPECT_TRUE(g.SolveContents().empty());
    EXPECT_TRUE(g.AcrossWords().empty());
    // Sizes the current word cannot hold are refused.
    for (int bad : {0, -1, 32, 255}) {
        EXPECT_FALSE(g.SetRows(bad));
        EXPECT_FALSE(g.SetCols(bad));
    }
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.Cols(), 7);
    // 31 is the largest size accepted, next to the refused 32 above; the lower limit lies between
    // the refused 0 and the sizes in use.
    EXPECT_TRUE(g.SetRows(31));
}

TEST(GridModel, SymmetricToggles) {
    // "toggled" lists the complete set of squares that must turn black, the clicked one included;
    // any other square turning black fails the case.
    struct Case {
        int rows, cols;
        TSkeletonMode mode;
        TSquarePos clicked;
        std::vector<TSquarePos> toggled;
    };
    // Four-way symmetry turns (r,c) into (R+1-r, C+1-c), (c, R+1-r) and (C+1-c, r) for R rows and
    // C columns. In 15 x 15, (1,2) gives (15,14), (2,15) and (14,1). The centre (8,8) maps to
    // itself and must be toggled just once: an even number of toggles would leave it white.
    const std::vector<Case> cases{
        {15, 15, xsmFourWay, {1, 2}, {{1, 2}, {15, 14}, {2, 15}, {14, 1}}},
        {15, 15, xsmFourWay, {8, 8}, {{8, 8}}},
        {15, 13, xsmTwoWay, {1, 1}, {{1, 1}, {15, 13}}},
        {15, 13, xsmTwoWay, {8, 7}, {{8, 7}}},
        {15, 15, xsmOneWay, {3, 4}, {{3, 4}}},
        // Not square: a turned square outside the grid is left out, and
        // nothing wraps into the next row.
        {13, 15, xsmFourWay, {1, 2}, {{1, 2}, {13, 14}, {2, 13}}},
        {15, 13, xsmFourWay, {1, 2}, {{1, 2}, {15, 12}, {12, 1}}},
    };
    for (const auto& c : cases) {
        TXWordGrid g;
        // The sizes come before the click because writing either of them empties the grid and
        // would wipe out the toggled squares.
        g.SetRows(c.rows);
        g.SetCols(c.cols);
        g.SetSkeletonMode(c.mode);
        g.ToggleBlackSquare(c.clicked.Row, c.clicked.Col);
        std::string expected(static_cast<std::size_t>(c.rows * c.cols), '0');
        // Squares are stored row by row and counted from 1, so (2,15) in 15 columns is index 1 *
        // 15 + 14 = 29. With 13 columns the same sum would give 27, a square of row 3, which is
        // why squares outside the grid have to be dropped before the index is made.
        for (auto sq : c.toggled) expected[static_cast<std::size_t>((sq.Row - 1) * c.cols + sq.Col - 1)] = '1';
        EXPECT_EQ(g.CellContents(), expected) << c.rows << "x" << c.cols << " at " << c.clicked.Row << "," << c.clicked.Col;
        EXPECT_TRUE(g.Modified());
    }
}

TEST(GridModel, FindWordAtTurnsTheDirection) {
    TXWordGrid g;
    Recorder rec;
    MakeGrid(g, SmallGrid());
    g.SetGridMode(xgmSolution);
    ASSERT_EQ(g.Direction(), xdrAcross);
    rec.Attach(g);
    // Square (2,2) is black, so (2,1) has no across neighbour and no across word. The search then
    // falls back to the other direction and changes the grid's own direction along with the word.
    g.FindWordAt(2, 1);  // only in COW, a down word
    EXPECT_EQ(g.Direction(), xdrDown);
    EXPECT_EQ(g.Cursor(), crDown);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"direction", "clues"}));
    EXPECT_EQ(g.CurrentDirection(), xdrDown);
    ASSERT_EQ(g.CurrentWordLength(), 3);
    EXPECT_EQ(g.CurrentChar(), 2);
    EXPECT_EQ(g.CurrentWordSquare(1).Row, 1);
    EXPECT_EQ(g.CurrentWordSquare(3).Row, 3);

    // A black square, then the enclosed square: no word, direction kept.
    g.FindWordAt(2, 2);
    EXPECT_EQ(g.CurrentWordLength(), 0);
    g.FindWordAt(5, 5);
    EXPECT_EQ(g.CurrentWordLength(), 0);
    EXPECT_EQ(g.Direction(), xdrDown);
}

TEST(GridModel, ClueIndexAndSelectWord) {
    TXWordGrid g;
    SolveSmallGrid(g);
    g.SetDirection(xdrDown);
    // SelectWord counts from 0 in the list of the current direction, so 2 is the third down word.
    // GetClueIndex gives back the same kind of index, and -1 when no word is selected.
    g.SelectWord(2);  // ABC
    EXPECT_EQ(g.CurrentDirection(), xdrDown);
    EXPECT_EQ(g.CurrentWordSquare(1).Col, 5);
    EXPECT_EQ(g.GetClueIndex(), 2);
    g.SelectWord(7);  // no such entry: nothing changes
    EXPECT_EQ(g.GetClueIndex(), 2);
    g.ClearCurrentWordSelection();
    EXPECT_EQ(g.GetClueIndex(), -1);
}

TEST(GridModel, ResolvePuzzleEmptiesLettersAndKeepsClues) {
    TempDir dir;
    TXWordGrid g;
    SolveSmallGrid(g);
    // The grid needs a file name before ResolvePuzzle, as the last check reads the saved puzzle
    // back from it.
    g.SetCurrentFileName(dir.File("small.xwc"));
    g.SetDirection(xdrAcross);
    g.FindWordAt(1, 1);
    g.InsertWordInSolve("CAT");
    const auto across = g.AcrossWords();
    ASSERT_TRUE(g.ResolvePuzzle());
    EXPECT_EQ(g.GridMode(), xgmSolve);
    // With nothing but '0' and '1' left, the letters of CAT inserted above are gone while the
    // black squares are still in place.
    EXPECT_EQ(g.SolveContents().find_first_not_of("01"), std::string::npos);
    EXPECT_EQ(g.AcrossWords(), across);
    EXPECT_FALSE(ReadFile(dir.File("small.xwc")).empty());
}

TEST(GridModel, CheckSolutionMarksWrongLetters) {
    TXWordGrid g;
    SolveSmallGrid(g);
    std::string answer = UpperCaseAscii(g.CellContents());
    // One square empty: false, nothing marked.
    std::string partial = answer;
    // Index 0 is made empty and index 1 gets a wrong letter in lower case. The check has to stop
    // at the empty square without touching the text, so even the odd 'x' must come back as it was.
    partial[0] = '0';
    partial[1] = 'x';
    ASSERT_TRUE(g.SetSolveContents(partial));
    EXPECT_FALSE(g.CheckSolution());
    EXPECT_EQ(g.SolveContents(), partial);

    // One wrong letter turns lower case and stays so on a second check.
    std::string wrong = answer;
    wrong[2] = 'Q';  // T of CAT
    g.SetSolveContents(wrong);
    EXPECT_FALSE(g.CheckSolution());
    EXPECT_EQ(g.SolveContents()[2], 'q');
    // The second check reads the 'q' it marked itself: the comparison must still find it wrong,
    // and the mark must not flip back to upper case.
    EXPECT_FALSE(g.CheckSolution());
    EXPECT_EQ(g.SolveContents()[2], 'q');

    // Corrected (in any case): right. The clue marks of the solution
    // (lower case) never make a letter wrong.
    std::string right = LowerCaseAscii(answer);
    g.SetSolveContents(right);
    EXPECT_TRUE(g.CheckSolution());
    // A successful check also turns the letters to upper case, which removes marks left by an
    // earlier failed one.
    EXPECT_EQ(g.SolveContents(), answer);
}

TEST(GridModel, ClearCurrentWordKeepsLettersOfCompleteCrossings) {
    TXWordGrid g;
    SolveSmallGrid(g);
    // Fill COW (down) completely and CA of CAT.
    g.SetDirection(xdrDown);
    g.FindWordAt(1, 1);
    g.InsertWordInSolve("COW");
    g.SetDirection(xdrAcross);
    g.FindWordAt(1, 1);
    std::string s = g.SolveContents();
    // The first three characters are row 1, squares (1,1) to (1,3). Writing the whole solve text
    // keeps CAT as the current word, which the clearing below relies on.
    s[1] = 'A';
    s[2] = 'T';
    g.SetSolveContents(s);
    g.ClearCurrentWord();
    // C stays (COW is complete), A has no crossing word, T's crossing TEN is
    // incomplete.
    EXPECT_EQ(g.SolveContents().substr(0, 3), "C00");
}

TEST(GridModel, EditingInWords) {
    TXWordGrid g;
    SolveSmallGrid(g);
    g.FindWordAt(1, 3);  // the last square of CAT
    ASSERT_EQ(g.CurrentChar(), 3);
    // On the last square the letter is stored, in upper case, and the position stays at 3 instead
    // of running past the word.
    g.GridKeyPress(TGridKey::Letter, false, 't');
    EXPECT_EQ(g.Solve(1, 3), 'T');
    EXPECT_EQ(g.CurrentChar(), 3);

    g.FindWordAt(1, 1);
    g.GridKeyPress(TGridKey::Letter, false, 'C');
    EXPECT_EQ(g.CurrentChar(), 2);
    // The position is 2 after typing C, so the first Backspace brings it back to 1 and the second
    // acts on the first square.
    g.GridKeyPress(TGridKey::Backspace, false);
    g.GridKeyPress(TGridKey::Backspace, false);  // on the first square: empties it, stays
    EXPECT_EQ(g.Solve(1, 1), '0');
    EXPECT_EQ(g.CurrentChar(), 1);

    // Across: the down arrow does nothing.
    g.GridKeyPress(TGridKey::Down, false);
    EXPECT_EQ(g.CurrentChar(), 1);
    // Down: stops at the last square.
    g.SetDirection(xdrDown);
    g.FindWordAt(1, 1);
    // Two presses already reach square 3 of COW; the other three show that the position is held
    // there.
    for (int i = 0; i < 5; ++i) g.GridKeyPress(TGridKey::Down, false);
    EXPECT_EQ(g.CurrentChar(), 3);

    // In clue and skeleton mode typing changes no square.
    TXWordGrid h;
    MakeGrid(h, SmallGrid());
    h.SetGridMode(xgmSolution);
    h.SetGridMode(xgmClue);
    // A word is selected so that the keys have a square they could change; without one the
    // unchanged cells would prove little.
    h.FindWordAt(1, 1);
    const std::string cells = h.CellContents();
    h.GridKeyPress(TGridKey::Letter, false, 'Z');
    h.GridKeyPress(TGridKey::Delete, false);
    EXPECT_EQ(h.CellContents(), cells);
}

TEST(GridModel, NextWordWrapsAndSpaceMakesBlackSquares) {
    TXWordGrid g;
    SolveSmallGrid(g);
    g.FindWordAt(5, 1);  // DOG, the last across word
    g.GridKeyPress(TGridKey::Tab, false);
    EXPECT_EQ(g.CurrentWordSquare(1).Row, 1);
    EXPECT_EQ(g.CurrentWordSquare(1).Col, 1);
    EXPECT_EQ(g.CurrentChar(), 1);
    g.GridKeyPress(TGridKey::Tab, true);  // back to DOG
    EXPECT_EQ(g.CurrentWordSquare(1).Row, 5);

    TXWordGrid s;
    MakeGrid(s, {"ABCDE", "11111", "11111", "11111", "11111"});
    // One-way symmetry limits the change to the square under the cursor. The default four-way mode
    // would also reach its turned partners, such as (5,3).
    s.SetSkeletonMode(xsmOneWay);
    s.SetGridMode(xgmSolution);
    s.FindWordAt(1, 3);
    s.GridKeyPress(TGridKey::Space, false);
    EXPECT_EQ(s.Cell(1, 3), '1');
    ASSERT_EQ(s.CurrentWordLength(), 2);
    // Blackening the C of ABCDE splits it into AB and DE. The word after the new black square
    // becomes current, so typing can go on at D in column 4.
    EXPECT_EQ(s.CurrentWordSquare(1).Col, 4);
    EXPECT_EQ(s.CurrentChar(), 1);
}

TEST(GridModel, RightClickSwitchesDirectionAndDropsTheWord) {
    TXWordGrid g;
    SolveSmallGrid(g);
    g.MouseUp(TMouseButton::Left, false, 1, 1);
    EXPECT_EQ(g.CurrentDirection(), xdrAcross);
    // The right button changes the grid's direction but selects nothing, so the down word COW
    // becomes current only with the next left click.
    g.MouseUp(TMouseButton::Right, false, 1, 1);
    EXPECT_EQ(g.Direction(), xdrDown);
    EXPECT_EQ(g.CurrentWordLength(), 0);
    g.MouseUp(TMouseButton::Left, true, 1, 1);  // Shift does nothing more in solve mode
    EXPECT_EQ(g.CurrentDirection(), xdrDown);
    EXPECT_EQ(g.CurrentWordLength(), 3);
}
