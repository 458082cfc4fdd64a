// The crossword grid model: one crossword (grid shape, solution letters,
// numbered word lists with clues, the player's letters), its four grid
// modes, the current word and typing direction, the dictionary with its
// pattern and anagram searches, the solution check, and every file the grid
// reads or writes. Plain C++ (no Qt): the grid widget (widget/) draws it and
// fills the view hooks; the crossword player drives it through the public
// operations and the events. See README.md for the rules of use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace xword {

enum TGridMode : std::uint8_t { xgmSkeleton, xgmSolution, xgmClue, xgmSolve };
enum TSkeletonMode : std::uint8_t { xsmOneWay, xsmTwoWay, xsmFourWay };
enum TDirection : std::uint8_t { xdrNone, xdrAcross, xdrDown };
enum TSuggestionMode : std::uint8_t { smSolution = 1, smSolve = 2 };
using TSuggestionModes = std::uint8_t;  // a set of TSuggestionMode bits
enum TFileFormat : std::uint8_t {
    ff_None,
    ff_AcrossLiteBinary,
    ff_AcrossLiteText,
    ff_Gridsmith,
    ff_CrosswordPlus,
    ff_Tactra,
    ff_GuardianHTML,
};
// The kind of a message box the grid reports through `OnMessage`.
enum class TMessageKind : std::uint8_t { Error, Information, Plain };
// How the clue window closed.
enum class TClueResult : std::uint8_t { Cancel, OK, Change };
// Mouse buttons and keys the grid handles itself.
enum class TMouseButton : std::uint8_t { Left, Right, Middle };
enum class TGridKey : std::uint8_t { Other, Backspace, Tab, Enter, Space, Left, Up, Right, Down, Delete, Letter };

// Cursor numbers: across, down, and the plain arrow of skeleton mode.
constexpr int crAcross = 100;
constexpr int crDown = 101;
constexpr int crArrow = -2;

constexpr int MaxGridSize = 31;      // rows and columns accepted (a word has at most 31 squares)
constexpr std::uint32_t clSilver = 0xC0C0C0, clYellow = 0xFFFF00, clFuchsia = 0xFF00FF, clGray = 0x808080;

// What the clue window shows and returns.
struct TClueDialog {
    std::string Prompt;     // "Enter a clue for 007 Across (5 letters)"
    std::string Word;       // the word, as the dictionary writes it when it knows it
    std::string Clue;       // the memo's text, in and out
    bool ShowChange = false;
    bool CaretAtEnd = false;
};

// The drawing side of the grid. The widget implements it; without one the
// model draws nothing and every dialog answers Cancel. Inside these calls
// no user input may be handled.
class TGridView {
public:
    virtual ~TGridView() = default;
    virtual void Repaint() {}                        // draw the whole grid (shows the highlight in solution and solve mode)
    virtual void ProcessMessages() {}                // let pending paints and timers run (no input)
    virtual void CursorChanged(int /*cursor*/) {}    // crAcross, crDown or crArrow
    virtual void DrawSquare(int /*row*/, int /*col*/) {}   // one square redrawn as it now is, unhighlighted
    virtual void InvertSquare(int /*row*/, int /*col*/) {} // exclusive or with the highlight picture
    virtual void RedrawCellNumbers() {}
    virtual void FocusGrid() {}
    virtual bool IsEnabled() const { return true; }
    virtual TClueResult EditClueDialog(TClueDialog& /*dialog*/) { return TClueResult::Cancel; }
    // The word choice window: true with `chosen` set when OK was chosen.
    virtual bool ChooseSuggestion(const std::vector<std::string>& /*words*/, std::string& /*chosen*/) { return false; }
};

struct TImported;

struct TSquarePos {
    int Row = 0;
    int Col = 0;
};

class TXWordGrid {
public:
    TXWordGrid();
    TXWordGrid(const TXWordGrid&) = delete;
    TXWordGrid& operator=(const TXWordGrid&) = delete;

    // ---- Events, raised in the order the modes and edits give ----
    std::function<void()> BeforeGridModeChange;
    std::function<void()> AfterGridModeChange;
    std::function<void()> GridModeChangeError;
    std::function<void()> AfterDirectionChange;
    std::function<void(const std::vector<std::string>& across, const std::vector<std::string>& down)> AfterClueChange;

    // ---- Hooks ----
    // Every message box of the grid: its exact text and its kind. The widget
    // shows it; the player speaks it; unset, messages are dropped.
    std::function<void(const std::string& text, TMessageKind kind)> OnMessage;
    // The phrase prompt of AddWordToDictionary: the word in, the edited
    // phrase out; false for Cancel. Unset, the word is taken as it is.
    std::function<bool(std::string& word)> OnPhrasePrompt;
    void SetView(TGridView* view) { view_ = view ? view : &nullView_; }
    TGridView& View() const { return *view_; }

    // ---- Properties ----
    int Rows() const { return FRows; }
    int Cols() const { return FCols; }
    // 1 to 31; stores, empties both grid strings and returns to skeleton
    // mode. Any other value is refused (false) and changes nothing.
    bool SetRows(int rows);
    bool SetCols(int cols);
    TGridMode GridMode() const { return FGridMode; }
    void SetGridMode(TGridMode mode);
    TSkeletonMode SkeletonMode() const { return FSkeletonMode; }
    void SetSkeletonMode(TSkeletonMode m) { FSkeletonMode = m; }
    TDirection Direction() const { return FDirection; }
    void SetDirection(TDirection d);
    int Cursor() const { return FCursor; }

    const std::string& CellContents() const { return FCellContents; }
    const std::string& SolveContents() const { return FSolveContents; }
    // Replace a grid string whole (for hosts, tools and tests); refused
    // (false) unless it holds exactly Rows x Cols characters. The word lists
    // and the mode are not touched.
    bool SetCellContents(const std::string& cells);
    bool SetSolveContents(const std::string& solve);
    const std::vector<std::string>& AcrossWords() const { return FAcrossWords; }
    const std::vector<std::string>& DownWords() const { return FDownWords; }
    const std::vector<std::string>& AcrossClues() const { return FAcrossClues; }
    const std::vector<std::string>& DownClues() const { return FDownClues; }

    const std::string& CrosswordTitle() const { return FCrosswordTitle; }
    void SetCrosswordTitle(const std::string& s) { FCrosswordTitle = s; FModified = true; }
    const std::string& CompiledBy() const { return FCompiledBy; }
    void SetCompiledBy(const std::string& s) { FCompiledBy = s; FModified = true; }
    const std::string& Copyright() const { return FCopyright; }
    void SetCopyright(const std::string& s) { FCopyright = s; FModified = true; }
    const std::string& CurrentFileName() const { return FCurrentFileName; }
    void SetCurrentFileName(const std::string& s) { FCurrentFileName = s; }
    bool Modified() const { return FModified; }
    void SetModified(bool m) { FModified = m; }

    bool AutoClueWordLength() const { return FAutoClueWordLength; }
    void SetAutoClueWordLength(bool b) { FAutoClueWordLength = b; }
    bool AutoAddToDictionary() const { return FAutoAddToDictionary; }
    void SetAutoAddToDictionary(bool b) { FAutoAddToDictionary = b; }
    bool SearchSingleWords() const { return FSearchSingleWords; }
    void SetSearchSingleWords(bool b) { FSearchSingleWords = b; }
    TSuggestionModes SuggestionModes() const { return FSuggestionModes; }
    void SetSuggestionModes(TSuggestionModes m) { FSuggestionModes = m; }

    // Colours as 0xRRGGBB.
    std::uint32_t ClueIndicatorColor = clYellow;
    std::uint32_t SolutionErrorColor = clFuchsia;
    std::uint32_t SquareColor = clSilver;
    // Printing and picture layout (millimetres, pixels per millimetre).
    int TopMarginMM = 15, LHMarginMM = 25, GutterWidthMM = 6, SquareSizeMM = 8, BitmapPixelsPerMM = 6;
    int LineWidth = 2;

    // The one-shot repaint switch: false skips the repaint of the next grid
    // mode change (and is set back to true by it).
    void SetPaint(bool paint) { FPaint = paint; }

    // ---- The grid ----
    int CellIndex(int row, int col) const { return (row - 1) * FCols + col - 1; }  // 0-based index
    bool InGrid(int row, int col) const { return row >= 1 && row <= FRows && col >= 1 && col <= FCols; }
    char Cell(int row, int col) const;      // of CellContents; "1" outside the grid
    char Solve(int row, int col) const;     // of SolveContents; "1" outside the grid
    void ClearGrid();
    void ClearLetters();
    void UpperCaseLetters();
    void InitSolveGrid();
    void ClearSolveGrid();
    void ClearSkeleton();
    void ToggleBlackSquare(int row, int col);
    // The squares that start a down and an across word (the numbering rules).
    bool StartsDown(const std::string& cells, int row, int col) const;
    bool StartsAcross(const std::string& cells, int row, int col) const;
    void BuildWordLists();
    void BuildClueLists();
    bool AllCluesDefined() const;
    bool NoCluesDefined() const;

    // ---- The current word and the typing direction ----
    void FindWordAt(int row, int col);
    void SetCursorDirection(int cursor);
    int GetClueIndex() const;
    void SelectWord(int index);
    int CurrentWordLength() const { return FCurrentWordLength; }
    int CurrentChar() const { return FCurrentChar; }
    TDirection CurrentDirection() const { return FCurrentDirection; }
    TSquarePos CurrentWordSquare(int i) const { return FarrCurrentWord[i]; }  // 1 .. CurrentWordLength
    void ClearCurrentWordSelection();   // no current word (length 0, position 0, direction none)
    // Restarts the solving: every player's letter emptied, clues kept, then
    // saved to CurrentFileName (false when that fails).
    bool ResolvePuzzle();

    // ---- Editing (what the widget's mouse and keys do) ----
    void ToggleWordHighlight();
    void MoveInWord(bool forward);
    void EnterLetter(char c);
    void DeleteLetter();
    void BackspaceLetter();
    void NextWord(bool forward);
    void MouseUp(TMouseButton button, bool shift, int row, int col);
    void GridKeyPress(TGridKey key, bool shift, char letter = 0);
    void EditClue();
    void FillClueDialog(TClueDialog& dialog);
    void StoreClue(const std::string& text);

    // ---- Dictionary, matching and checking ----
    const std::string& DictionaryName() const { return FDictionaryName; }
    // Stores the name and loads the file ("Cannot load dictionary '...'"
    // when it cannot be read; the list is then empty).
    void SetDictionaryName(const std::string& name);
    const std::vector<std::string>& Dictionary() const { return FDictionary; }
    bool WordIsInDictionary(const std::string& word) const;
    bool AddWordToDictionary(const std::string& word);
    bool AddWordToDictionary(const std::string& word, bool formatPrompt);
    bool DeleteWordFromDictionary(const std::string& word);
    void FindMatches(const std::string& pattern, std::vector<std::string>& matches);
    void BuildPattern(const std::string& contents);
    const std::string& Pattern() const { return FPattern; }
    void SuggestWord(bool solveContents);
    std::vector<std::string> FillSuggestionList();
    void InsertWordInPuzzle(std::string& contents, const std::string& word);
    void InsertWordInCells(const std::string& word) { InsertWordInPuzzle(FCellContents, word); }
    void InsertWordInSolve(const std::string& word) { InsertWordInPuzzle(FSolveContents, word); }
    void UpdateEntryWord(const std::string& word);
    void ClearCurrentWord();
    bool CrossingWordComplete(const std::string& contents, int row, int col) const;
    bool CheckSolution();
    void WordEnumeration(std::string& word, std::string& enumeration) const;

    // ---- Files (false: not read or not written, nothing crashed) ----
    bool LoadFromFile(const std::string& fileName);
    bool SaveToFile(const std::string& fileName);
    bool SaveSkeleton(const std::string& fileName);
    bool AppendCluesFromFile(const std::string& fileName);
    bool ImportFromFile(const std::string& fileName, TFileFormat format);
    bool ExportToFile(const std::string& fileName, TFileFormat format);
    std::vector<std::string> GridFileLines() const;        // WriteGridFile
    std::vector<std::string> SkeletonFileLines() const;    // WriteSkeletonFile

    // The two memo lines of the exports.
    static const char* const MemoLines[2];

    // Reports a message through OnMessage.
    void Message(const std::string& text, TMessageKind kind) const;

private:
    void SetCursor(int cursor);
    bool WordThrough(int row, int col, TDirection dir, std::array<TSquarePos, MaxGridSize + 1>& squares, int& length,
                     int& position) const;
    void ToggleSquare(int row, int col);
    std::string AcrossWordAt(int row, int col) const;
    std::string DownWordAt(int row, int col) const;
    bool ApplyGridFile(const std::vector<std::string>& lines);
    bool ApplyImported(const TImported& data);
    bool FinishImport(TImported& data, const std::string& newName);
    bool ImportGuardian(const std::string& fileName);

    TGridView nullView_;
    TGridView* view_ = &nullView_;

    int FRows = 15, FCols = 15;
    std::string FCellContents;
    std::string FSolveContents;
    TGridMode FGridMode = xgmSkeleton;
    TSkeletonMode FSkeletonMode = xsmFourWay;
    std::vector<std::string> FDictionary;
    std::vector<std::string> FAcrossClues, FDownClues;
    std::vector<std::string> FAcrossWords, FDownWords;
    int FCurrentChar = 0;
    std::array<TSquarePos, MaxGridSize + 1> FarrCurrentWord{};  // places 1 .. 31
    int FCurrentWordLength = 0;
    TDirection FCurrentDirection = xdrNone;
    TDirection FDirection = xdrAcross;
    int FCursor = crArrow;
    bool FAutoClueWordLength = true;
    int FClueIndex = -1;
    std::string FCrosswordTitle, FDictionaryName;
    TSuggestionModes FSuggestionModes = 0;
    std::string FPattern;
    bool FAutoAddToDictionary = true;
    std::string FCurrentFileName;
    bool FPaint = true;
    bool FModified = false;
    bool FSearchSingleWords = false;
    std::string FCompiledBy, FCopyright;
};

// The name of a grid mode as the native file writes it.
const char* GridModeWord(TGridMode mode);

}  // namespace xword
