/*
 * Builds mazes level by level, hides a jumbled word along the way through each one, and keeps the
 * player's walk, word and score. BuildNextLevel runs the steps in a fixed order: carve the maze,
 * find the way from A 1 to the far corner, choose a word, lay its letters on that way. Walk then
 * gathers the letters into Arrangement, which the editing methods reorder and which CheckSolution
 * and ScoreWord judge, in that order. Hints and wrong solutions reset with each new level, while
 * the score runs on. The whole state goes to a record of fixed layout, and reading it back refuses
 * values that play could not have produced.
 */
#include "WordMaze.h"

#include <algorithm>
#include <bit>

#include "Jumble.h"
#include "Keys.h"

namespace korvane::lettertrail {

namespace {

std::string Num(long long n) { return std::to_string(n); }

// The offsets of the saved game, from the start of the file.
constexpr std::size_t kState = 12, kGrid = 13, kCellSize = 6, kPath = 2896, kPathLength = 6896, kRows = 6900,
                      kColumns = 6904, kCurrentRow = 6908, kCurrentCol = 6912, kBackRow = 6916, kBackCol = 6920,
                      kScore = 6924, kWrong = 6928, kHints = 6932, kHidden = 6936, kJumble = 6957,
                      kArrangement = 6978, kActive = 7000, kLevel = 7004;

constexpr Direction kWalkDirections[4] = {dirUp, dirDown, dirLeft, dirRight};
// After the dead ends are filled, a carved maze offers one way on at each step, so this order does
// not matter there. It decides just where a loaded or odd grid has several.
constexpr Direction kTraceOrder[4] = {dirUp, dirDown, dirLeft, dirRight};

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

Direction Opposite(Direction d) {
    switch (d) {
        case dirLeft: return dirRight;
        case dirRight: return dirLeft;
        case dirUp: return dirDown;
        // Leaves the switch for the return below, so the function has a result on each path.
        case dirDown: break;
    }
    return dirUp;
}

// An empty cell or position yields character 0, which is named as unknown instead of being put
// into the speech.
std::string LetterName(char c) { return IsLetter(c) ? std::string(1, c) : std::string("unknown letter"); }

// Rows count from 1, and 64 + 1 is the code of A, so row 3 is C. Rows beyond 26 would leave the
// alphabet.
char RowLetter(int row) { return static_cast<char>(64 + row); }

// ---- the maze ------------------------------------------------------------------------------

TPosition TMaze::neighbour(TPosition p, Direction d) {
    // Does no range check: up from row 1 gives row 0. Callers must know that the side is open or
    // test the result with inside before using it as a cell.
    switch (d) {
        case dirLeft: return {p.Row, p.Col - 1};
        case dirRight: return {p.Row, p.Col + 1};
        case dirUp: return {p.Row - 1, p.Col};
        case dirDown: break;
    }
    return {p.Row + 1, p.Col};
}

// Has to come before Carve and FindSolutionPath, which take the level's bounds from these two
// fields.
void TMaze::SetLevelSize(int level) {
    Rows = RowsOfLevel(level);
    Columns = ColumnsOfLevel(level);
}

// Clears the level's cells and marks the sides that may still be carved. Sides on the outer edge
// are taken out at once, which is what keeps Carve from stepping outside: cell (1,1) keeps just
// right and down.
void TMaze::InitMazeCells() {
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) {
            TMazeCell& m = cell(r, c);
            m = TMazeCell{};
            m.Uncarved = kAllDirections;
            if (r == 1) m.Uncarved &= static_cast<std::uint8_t>(~Bit(dirUp));
            if (r == Rows) m.Uncarved &= static_cast<std::uint8_t>(~Bit(dirDown));
            if (c == 1) m.Uncarved &= static_cast<std::uint8_t>(~Bit(dirLeft));
            if (c == Columns) m.Uncarved &= static_cast<std::uint8_t>(~Bit(dirRight));
        }
}

// Walks at random from cell to unvisited cell, opening a passage at each step, and jumps elsewhere
// when stuck. Each passage adds one new cell, so the result has total - 1 passages, no loops and a
// single way between two cells, which FindSolutionPath relies on.
void TMaze::Carve(Random& rng) {
    InitMazeCells();
    const int total = Rows * Columns;
    TPosition cur{rng.below(Rows) + 1, rng.below(Columns) + 1};
    cell(cur).Visited = 1;
    int visited = 1;
    // A cell from which a passage can still be carved into an unvisited one.
    auto canCarveFrom = [this](TPosition p) {
        const TMazeCell& m = cell(p);
        if (!m.Visited || m.Uncarved == 0) return false;
        for (Direction d : kWalkDirections)
            if ((m.Uncarved & Bit(d)) && !cell(neighbour(p, d)).Visited) return true;
        return false;
    };
    while (visited < total) {
        TMazeCell& here = cell(cur);
        Direction d = dirUp;
        int tries = 0;
        if (here.Uncarved != 0) {
            // Draws that hit a side already carved or on the edge are repeated for free. That
            // ends, because the test above found at least one side left.
            for (;;) {
                d = kWalkDirections[rng.below(4)];
                if (!(here.Uncarved & Bit(d))) continue;  // not counted
                ++tries;
                if (!cell(neighbour(cur, d)).Visited || tries >= kWalkTries) break;
            }
        }
        // A draw that succeeds on the last allowed try also lands in the hunt below. Nothing is
        // lost, as the cell can still be found there and carved from.
        if (here.Uncarved != 0 && tries < kWalkTries) {
            here.Uncarved &= static_cast<std::uint8_t>(~Bit(d));
            here.Openings |= Bit(d);
            cur = neighbour(cur, d);
            TMazeCell& next = cell(cur);
            // The passage is recorded in both cells, so it can be walked from either side and
            // FindSolutionPath can close it from either side.
            next.Uncarved &= static_cast<std::uint8_t>(~Bit(Opposite(d)));
            next.Openings |= Bit(Opposite(d));
            next.Visited = 1;
            ++visited;
        } else {
            // Hunt: some visited cell borders an unvisited one while any is left.
            TPosition p;
            // A side loses its uncarved mark just at the outer edge or when a passage is cut, so
            // the side between a visited and an unvisited cell still has it, and the random search
            // has something to find.
            do p = {rng.below(Rows) + 1, rng.below(Columns) + 1};
            while (!canCarveFrom(p));
            cur = p;
        }
    }
    // Carving used Visited as its own mark. In play it means that the player has been there, so it
    // must start at 0 or Walk would collect no letters.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) cell(r, c).Visited = 0;
}

// Fills dead ends one after another until what is left is the way from start to goal, then traces
// that way into the path list. It works on a copy of the openings, so the maze itself keeps its
// side passages.
void TMaze::FindSolutionPath() {
    struct Work {
        std::uint8_t openings = 0;
        bool alive = true;
    };
    std::array<Work, kMaxRows * kMaxColumns> work{};
    auto w = [&work](TPosition p) -> Work& { return work[index(p.Row, p.Col)]; };
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) work[index(r, c)] = {cell(r, c).Openings, true};

    const TPosition start{1, 1}, end = goal();
    for (;;) {
        bool filled = false;
        for (int r = 1; r <= Rows && !filled; ++r)
            for (int c = 1; c <= Columns && !filled; ++c) {
                const TPosition p{r, c};
                // Start and goal often have a single opening themselves; filling them would eat
                // the way from its ends.
                if (p == start || p == end) continue;
                Work& x = w(p);
                // One opening left means a dead end. The bit's index is the direction, and closing
                // the neighbour's side may turn that neighbour into the next dead end.
                if (std::popcount(x.openings) != 1) continue;
                const Direction d = static_cast<Direction>(std::countr_zero(x.openings));
                x.alive = false;
                x.openings = 0;
                w(neighbour(p, d)).openings &= static_cast<std::uint8_t>(~Bit(Opposite(d)));
                // Ends both loops, and the scan starts again from the first cell until a whole
                // pass fills nothing.
                filled = true;
            }
        if (!filled) break;
    }
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Columns; ++c) cell(r, c).OnPath = work[index(r, c)].alive ? 1 : 0;

    TPosition cur = start;
    path(1) = cur;
    PathLength = 1;
    // Zero stands for no direction, both here before the first step and in next when no exit is
    // found.
    int last = 0;
    while (!(cur == end) && PathLength < kMaxPath) {
        int next = 0;
        // Takes the first open side that does not lead straight back to the cell just left.
        for (Direction d : kTraceOrder)
            if ((w(cur).openings & Bit(d)) && last != Opposite(d)) {
                next = d;
                break;
            }
        if (next == 0) break;  // a maze has a way; a damaged grid ends here
        cur = neighbour(cur, static_cast<Direction>(next));
        last = next;
        path(++PathLength) = cur;
    }
}

// Lays the letters at even steps back from the goal, taking a random free place when the steps run
// out. With 20 entries and 5 letters the step is 20 / 5 + 1 = 5, giving entries 20, 15, 10 and 5;
// the next would be 0, so the fifth letter is drawn at random. With 24 entries the places 24, 19,
// 14, 9 and 4 are enough.
void TMaze::LayLetters(std::string_view jumble, Random& rng) {
    const int letters = static_cast<int>(jumble.size());
    if (letters == 0 || PathLength < 1) return;
    auto free = [this](int entry) {
        const TMazeCell& m = cell(path(entry));
        return m.OnPath && m.Letter == 0;
    };
    auto freeEntries = [&] {
        int n = 0;
        for (int e = 1; e <= PathLength; ++e) n += free(e) ? 1 : 0;
        return n;
    };
    // Repeats until it hits a free entry, so it must not be called when none is left. Both callers
    // count first and give up, leaving the remaining letters unlaid.
    auto drawFree = [&](int& c) {
        do c = rng.below(PathLength) + 1;
        while (!free(c));
    };
    const int step = PathLength / letters + 1;
    int c = PathLength;
    for (int i = 0; i < letters; ++i) {
        // Never over a letter already laid (a random entry may lie a whole
        // number of steps from an earlier one).
        if (!free(c)) {
            if (freeEntries() == 0) return;
            drawFree(c);
        }
        cell(path(c)).Letter = static_cast<std::uint8_t>(jumble[static_cast<std::size_t>(i)]);
        c -= step;
        // After the last letter no new place is needed, so no random number is spent on one.
        if (c < 1 && i + 1 < letters) {
            if (freeEntries() == 0) return;
            drawFree(c);
        }
    }
}

std::string TMaze::DirectionsText(TPosition p) const {
    const TMazeCell& m = cell(p);
    std::string s;
    if (m.open(dirLeft)) s += "Left. ";
    if (m.open(dirRight)) s += "Right. ";
    if (m.open(dirUp)) s += "Up. ";
    if (m.open(dirDown)) s += "Down. ";
    return s;
}

// Draws a word of the given length and a jumble of it that is not itself a word, so the letters
// laid in the maze do not spell out an answer. A word whose jumbling fails is dropped and another
// drawn, up to kMaxHiddenWordDraws times. Empty when the dictionary has no word of that length or
// the draws run out.
std::optional<HiddenWord> ChooseHiddenWord(const words::UnsortedWordList& dictionary, int length, Random& rng) {
    auto isWord = [&dictionary](std::string_view w) { return dictionary.contains(w); };
    for (int draw = 0; draw < kMaxHiddenWordDraws; ++draw) {
        auto word = dictionary.randomWordOfLength(rng, static_cast<std::size_t>(length));
        if (!word) return std::nullopt;
        std::string jumble = *word;
        if (words::JumbleUntilNoWord(jumble, 0, jumble.size() - 1, kHiddenWordExchanges, isWord, rng, 50))
            return HiddenWord{std::move(*word), std::move(jumble)};
    }
    return std::nullopt;
}

// ---- the options record -------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // The offsets must stay the same as in read, which takes the three figures from the same
    // places.
    b.setInteger(20, GamesPlayed);
    b.setInteger(24, TotalScore);
    b.setInteger(28, HighScore);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.GamesPlayed = b.getInteger(20);
    o.TotalScore = b.getInteger(24);
    o.HighScore = b.getInteger(28);
    // These two come first because they bound the total checked next: three games with a high
    // score of 40 can add up to 120 at most. With no games played, both total and high score must
    // be 0.
    if (!CountReadable(o.GamesPlayed) || !Within(o.HighScore, 0, kMaxGameScore)) return std::nullopt;
    // Every game counted scored no more than the high score.
    if (o.GamesPlayed == 0 ? o.TotalScore != 0 || o.HighScore != 0
                           : !TotalReadable(o.TotalScore, o.GamesPlayed, kLeastGameScore, o.HighScore))
        return std::nullopt;
    return o;
}

std::string TOptions::StatisticsText() const {
    return "Your statistics are as follows: Games played: " + Num(GamesPlayed) + ", High score: " + Num(HighScore) +
           " points, " + "Average score: " + Num(Average()) + " points. ";
}

// Adds one finished game and returns the praise to speak, or nothing if no record fell. With 50
// points over 2 games and a high score of 30, a game of 40 lifts the high score to 40 and the
// average from 25 to 30, so both sentences come.
std::string TOptions::UpdateStatistics(std::int32_t score) {
    // At the most a count holds the figures stay as they are.
    if (GamesPlayed >= kMostCount) return {};
    // Read before the game is counted, since the comparison below needs the average from before
    // and after.
    const std::int32_t oldAverage = Average();
    ++GamesPlayed;
    AddTotal(TotalScore, score);
    const std::int32_t newAverage = Average();
    std::string text;
    // The sentence quotes the old high score, so it has to be built before the field is
    // overwritten.
    if (HighScore < score) {
        text = "Congratulations! You have beaten your previous highest score of " + Num(HighScore) +
               " points. Your new high score is: " + Num(score) + " points. ";
        HighScore = score;
    }
    if (oldAverage < newAverage)
        text += text.empty() ? "Congratulations! You have beaten your previous average score. "
                             : "You have also beaten your previous average score. ";
    return text;
}

// ---- a game and its levels -------------------------------------------------------------------

void TWordMazeGame::NewGame() {
    // BuildNextLevel adds 1 to this, so the first level built is 1. The maze and the words stay as
    // they were until then.
    Level = 0;
    Score = 0;
}

// Prepares the level after the current one. When no word can be found it returns false and the
// current level, maze and words are untouched, though random numbers have been used.
bool TWordMazeGame::BuildNextLevel(const words::UnsortedWordList& dictionary, Random& rng) {
    const int level = Level + 1;
    // Works on a copy that replaces the game's maze once the word is found, which is what makes
    // the failure above harmless to the running game.
    TMaze maze = Maze;
    maze.SetLevelSize(level);
    maze.Carve(rng);
    maze.FindSolutionPath();
    // The word has as many letters as the maze has rows, and LevelIntroText announces that same
    // number of letters to collect.
    auto hidden = ChooseHiddenWord(dictionary, maze.Rows, rng);
    if (!hidden) return false;
    maze.LayLetters(hidden->jumble, rng);
    Maze = maze;
    Level = level;
    HiddenWord = std::move(hidden->word);
    Jumble = std::move(hidden->jumble);
    Current = Back = {1, 1};
    Arrangement.clear();
    ActivePosition = 0;
    Hints = 0;
    WrongSolutions = 0;
    return true;
}

std::string TWordMazeGame::LevelIntroText() const {
    return "Level " + Num(Level) + ". " + "Travel from " + "A. 1 to " + std::string(1, RowLetter(Maze.Rows)) + " " +
           Num(Maze.Columns) + ". " + "There are " + Num(Maze.Rows) + " letters to collect.";
}

// ---- walking ------------------------------------------------------------------------------------

WalkResult TWordMazeGame::Walk(Direction d) {
    WalkResult r;
    // A closed side leaves the player in place and returns the result as constructed.
    if (!Maze.cell(Current).open(d)) return r;
    Current = TMaze::neighbour(Current, d);
    TMazeCell& here = Maze.cell(Current);
    r.letter = static_cast<char>(here.Letter);
    // Letters are gathered on the first entry alone, so crossing the cell again reports its letter
    // without adding it twice.
    if (here.Visited) {
        r.kind = WalkResult::Visited;
    } else {
        r.kind = WalkResult::Unvisited;
        if (here.Letter) {
            CollectLetter();
            r.collected = true;
        }
    }
    // Set after the test above; done earlier, each cell would count as visited and no letter would
    // be collected.
    here.Visited = 1;
    r.goal = Current == Maze.goal();
    return r;
}

// Appends the letter to Arrangement up to kMaxWord, the room the saved game has for it, and makes
// this cell the one GoBack returns to.
void TWordMazeGame::CollectLetter() {
    const std::uint8_t letter = Maze.cell(Current).Letter;
    if (letter != 0 && Arrangement.size() < static_cast<std::size_t>(kMaxWord))
        Arrangement += static_cast<char>(letter);
    Back = Current;
}

char TWordMazeGame::GoBack() {
    // Jumps to the last cell where a letter was collected, or to the start if there has been none,
    // without touching the visited marks.
    Current = Back;
    return static_cast<char>(Maze.cell(Current).Letter);
}

std::string TWordMazeGame::PositionText(bool phonetic, SpellTable spell) const {
    // The row is spoken as a letter and the column as a number. In a maze of 10 rows and 12
    // columns the start reads: You are at A. 1. Heading for J 12.
    auto row = [&](int r) {
        const char c = RowLetter(r);
        return phonetic ? SpellPhonetic(c, spell) : std::string(1, c);
    };
    return "You are at " + row(Current.Row) + ". " + Num(Current.Col) + ". Heading for " + row(Maze.Rows) + " " +
           Num(Maze.Columns) + ". ";
}

// ---- unjumbling -----------------------------------------------------------------------------------

char TWordMazeGame::ActiveLetter() const {
    // Positions count from 1, and 0 means that no letter is selected yet, so both ends are checked
    // before the subscript.
    if (ActivePosition < 1 || ActivePosition > static_cast<int>(Arrangement.size())) return 0;
    return Arrangement[static_cast<std::size_t>(ActivePosition - 1)];
}

// Moves the selection within Arrangement and returns the letter reached. At either end, or with no
// letters, it reports a wall and the position stays. Other keys just read the current letter
// again.
EditResult TWordMazeGame::MoveActivePosition(int key) {
    EditResult r;
    const int last = static_cast<int>(Arrangement.size());
    if (last == 0) {
        r.hitWall = true;
        return r;
    }
    switch (key) {
        case VK_LEFT:
            if (ActivePosition <= 1) {
                r.hitWall = true;
                return r;
            }
            --ActivePosition;
            break;
        case VK_RIGHT:
            if (ActivePosition >= last) {
                r.hitWall = true;
                return r;
            }
            ++ActivePosition;
            break;
        case VK_HOME: ActivePosition = 1; break;
        case VK_END: ActivePosition = last; break;
        default: break;
    }
    r.text = LetterName(ActiveLetter());
    return r;
}

// Moves the selected letter to a position given by a digit, or with Shift by Home, End and the
// arrows. Keys that mean nothing here return an empty result without a wall.
EditResult TWordMazeGame::MoveActiveLetter(int key, bool shift, bool verbose) {
    EditResult r;
    const int last = static_cast<int>(Arrangement.size());
    int n = 0;
    if (key >= '0' && key <= '9') {
        n = key - '0';
        // Key 0 stands for position 10, on the main row and on the number pad alike.
        if (n == 0) n = 10;
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        n = key - VK_NUMPAD0;
        if (n == 0) n = 10;
    } else if (shift && key == VK_HOME) {
        n = 1;
    } else if (shift && key == VK_END) {
        n = last;
    } else if (shift && (key == VK_LEFT || key == VK_RIGHT)) {
        const bool left = key == VK_LEFT;
        if ((left && ActivePosition <= 1) || (!left && ActivePosition >= last)) {
            r.hitWall = true;
            return r;
        }
        n = ActivePosition + (left ? -1 : 1);
    } else {
        return r;
    }
    // The target must lie within both the hidden word and the letters held, and a letter must be
    // selected, or the erase and insert below would go outside the string.
    if (n < 1 || n > static_cast<int>(HiddenWord.size()) || n > last || ActivePosition < 1 || ActivePosition > last) {
        r.hitWall = true;
        r.orSay = "Cannot move current letter beyond end of word.";
        return r;
    }
    const char L = ActiveLetter();
    const std::string name = LetterName(L);
    if (n == ActivePosition) {
        r.text = verbose ? "Letter " + name + ". is already at position " + Num(n) + "."
                         : "Letter " + name + ". not moved. ";
        return r;
    }
    // After the erase the letters behind have moved up, so inserting at n - 1 puts the letter at
    // position n in either direction. Moving C in CATS from 1 to 3 gives ATS and then ATCS; moving
    // S from 4 to 2 gives CAT and then CSAT.
    Arrangement.erase(static_cast<std::size_t>(ActivePosition - 1), 1);
    Arrangement.insert(static_cast<std::size_t>(n - 1), 1, L);
    ActivePosition = n;
    r.text = verbose ? "Letter " + name + ". moved to position " + Num(n) + "." : name + ". moved to " + Num(n) + ".";
    return r;
}

bool TWordMazeGame::ReshuffleLetters(const words::UnsortedWordList& dictionary, Random& rng) {
    // Starts from the hidden word and not from the player's arrangement, so the full set of
    // letters is back whatever was collected.
    std::string s = HiddenWord;
    if (s.empty()) return false;
    // Letters given away by hints keep their true places. For five letters, the indexes mixed are
    // 0 to 4 without a hint, 1 to 4 after one and 1 to 3 after two.
    const std::size_t first = Hints >= 1 ? 1 : 0;
    const std::size_t last = Hints >= 2 && s.size() >= 2 ? s.size() - 2 : s.size() - 1;
    auto isWord = [&dictionary](std::string_view w) { return dictionary.contains(w); };
    // Every arrangement of the free letters a word: the letters stay.
    if (!words::JumbleUntilNoWord(s, first, last, kReshuffleExchanges, isWord, rng)) return false;
    Arrangement = s;
    return true;
}

// Up to one hint names the first letter, more add the last. For HOUSE the second reads: The word
// starts with the letter H. and ends with the letter E.
std::string TWordMazeGame::HintText(int hints, bool phonetic, SpellTable spell) const {
    if (HiddenWord.empty()) return {};
    auto name = [&](char c) { return phonetic ? SpellPhonetic(c, spell) : LetterName(c); };
    const std::string first = "The word starts with the letter " + name(HiddenWord.front());
    if (hints <= 1) return phonetic ? first : first + ". ";
    return first + (phonetic ? " and " : ". and ") + "ends with the letter " + name(HiddenWord.back());
}

std::string TWordMazeGame::GiveHint(bool phonetic, SpellTable spell, const words::UnsortedWordList& dictionary,
                                    Random& rng) {
    if (Hints < 2) {
        // Counted before the reshuffle, which reads Hints to hold the letter just revealed in
        // place. From the third request on, the text is repeated with no further cost.
        ++Hints;
        ReshuffleLetters(dictionary, rng);
    }
    return HintText(Hints, phonetic, spell);
}

std::string TWordMazeGame::RepeatHints(bool phonetic, SpellTable spell) const {
    if (Hints == 0) return "There are no hints to repeat.";
    return HintText(Hints, phonetic, spell);
}

// Accepts a dictionary word made from the hidden word's letters, none used more often than it
// occurs there. Leaving letters out is allowed, so shorter words pass too.
CheckResult TWordMazeGame::CheckSolution(const words::UnsortedWordList& dictionary) {
    std::array<int, 26> hidden{}, submitted{};
    for (char c : HiddenWord)
        if (IsLetter(c)) ++hidden[static_cast<std::size_t>(c - 'A')];
    for (char c : Arrangement)
        if (IsLetter(c)) ++submitted[static_cast<std::size_t>(c - 'A')];
    CheckResult r;
    // Stops at the first letter, in alphabetical order, that is used too often, so one reason is
    // given even when several letters are wrong.
    for (std::size_t i = 0; i < 26 && r.reason.empty(); ++i)
        if (submitted[i] > hidden[i])
            r.reason = hidden[i] == 0 ? "You have used a letter not in the original word."
                                      : "The word you submitted uses one letter more than once.";
    if (r.reason.empty() && !dictionary.contains(Arrangement))
        r.reason = "The word you submitted is not in the dictionary.";
    if (!r.reason.empty()) {
        ArrangeFromJumble();
        // ScoreWord later takes one point off for each of these.
        AddCount(WrongSolutions);
        return r;
    }
    r.accepted = true;
    return r;
}

// Scores the arrangement and adds the points to the game, so it must run once per level, after
// CheckSolution has accepted the word.
ScoreResult TWordMazeGame::ScoreWord() {
    ScoreResult r;
    const std::string& w = Arrangement;
    r.wordText = "Your word was: " + w + ". ";
    std::int32_t base = 0;
    // Length decides, so another word made of all the letters doubles as well. HOUSE with one hint
    // and two wrong solutions gives 2 x 5 - 1 - 2 = 7 points.
    if (w.size() == HiddenWord.size()) {
        r.wordText += "You score double points for a maximum length word. ";
        base = 2 * static_cast<std::int32_t>(w.size());
    } else {
        r.wordText += "The maximum length word was: " + HiddenWord + ". The word is spelt: ";
        r.spellHiddenWord = true;
        base = static_cast<std::int32_t>(w.size());
    }
    std::string& t = r.pointsText;
    if (Hints == 1) t += "You lose 1 point for getting a hint. ";
    else if (Hints >= 2) t += "You lose 2 points for getting hints. ";
    if (WrongSolutions == 1) t += "You lose 1 point for an incorrect solution. ";
    else if (WrongSolutions > 1) t += "You lose " + Num(WrongSolutions) + " points for incorrect solutions. ";
    // There is no floor at zero: a three-letter word after two hints and four wrong solutions
    // gives 3 - 2 - 4 = -3 and lowers the total. The range check in read allows for such levels.
    r.points = base - Hints - WrongSolutions;
    Score += r.points;
    // On the first level the total equals the points just named, so it is left out.
    if (Level == 1) t += "You score " + Num(r.points) + " points. ";
    else t += "You score " + Num(r.points) + " points for a total of " + Num(Score) + " points. ";
    return r;
}

std::string TWordMazeGame::MaximumWordText() const {
    return "The maximum length word for level " + Num(Level) + " was: " + HiddenWord + ". ";
}

// ---- the saved game ----------------------------------------------------------------------------------

void TWordMazeGame::write(RecordBuffer& b, std::size_t at) const {
    // The offset constants count from the start of the file, while the block is written at the
    // position given, so the block's own offset is taken off.
    auto off = [at](std::size_t absolute) { return at + absolute - kGameBlockOffset; };
    b.setByte(off(kState), State);
    // Cells beyond the level's size are written as well, which keeps the fields after the grid at
    // the same offsets on each level.
    for (int r = 1; r <= kMaxRows; ++r)
        for (int c = 1; c <= kMaxColumns; ++c) {
            const TMazeCell& m = Maze.cell(r, c);
            const std::size_t o = off(kGrid) + static_cast<std::size_t>((r - 1) * kMaxColumns + (c - 1)) * kCellSize;
            const std::uint8_t bytes[kCellSize] = {m.Openings, m.Uncarved, m.Reserved, m.Visited, m.OnPath, m.Letter};
            b.setBytes(o, bytes, kCellSize);
        }
    // Zeros follow the grid, so these bytes do not depend on what the buffer held before.
    for (std::size_t i = 0; i < 3; ++i) b.setByte(off(kGrid) + kMaxRows * kMaxColumns * kCellSize + i, 0);
    for (int e = 1; e <= kMaxPath; ++e) {
        const std::size_t o = off(kPath) + static_cast<std::size_t>(e - 1) * 8;
        b.setInteger(o, Maze.path(e).Row);
        b.setInteger(o + 4, Maze.path(e).Col);
    }
    b.setInteger(off(kPathLength), Maze.PathLength);
    b.setInteger(off(kRows), Maze.Rows);
    b.setInteger(off(kColumns), Maze.Columns);
    b.setInteger(off(kCurrentRow), Current.Row);
    b.setInteger(off(kCurrentCol), Current.Col);
    b.setInteger(off(kBackRow), Back.Row);
    b.setInteger(off(kBackCol), Back.Col);
    b.setInteger(off(kScore), Score);
    b.setInteger(off(kWrong), WrongSolutions);
    b.setInteger(off(kHints), Hints);
    b.setShortString(off(kHidden), kMaxWord, HiddenWord);
    b.setShortString(off(kJumble), kMaxWord, Jumble);
    b.setShortString(off(kArrangement), kMaxWord, Arrangement);
    // Each string takes a length byte and 20 characters, as the step from 6936 to 6957 shows. The
    // arrangement therefore ends at 6998, and this clears the byte at 6999 before the next
    // integer.
    b.setByte(off(kArrangement) + kMaxWord + 1, 0);
    b.setInteger(off(kActive), ActivePosition);
    b.setInteger(off(kLevel), Level);
}

// Rebuilds a game from the block, or returns nothing at the first value that does not fit. The
// order matters: the level fixes the maze's size, and the size is what the cells, path and
// positions are then checked against.
std::optional<TWordMazeGame> TWordMazeGame::read(const RecordBuffer& b, std::size_t at) {
    auto off = [at](std::size_t absolute) { return at + absolute - kGameBlockOffset; };
    if (b.size() < at + kBlockSize) return std::nullopt;
    TWordMazeGame g;
    g.State = b.getByte(off(kState));
    if (g.State != gs_Traversing && g.State != gs_Unjumbling && g.State != gs_LevelComplete) return std::nullopt;
    g.Level = b.getInteger(off(kLevel));
    g.Maze.Rows = b.getInteger(off(kRows));
    g.Maze.Columns = b.getInteger(off(kColumns));
    // The level's range is tested first, so the size functions are asked just about levels that
    // exist.
    if (g.Level < 1 || g.Level > kLevels || g.Maze.Rows != RowsOfLevel(g.Level) ||
        g.Maze.Columns != ColumnsOfLevel(g.Level))
        return std::nullopt;
    for (int r = 1; r <= kMaxRows; ++r)
        for (int c = 1; c <= kMaxColumns; ++c) {
            std::uint8_t bytes[kCellSize];
            b.getBytes(off(kGrid) + static_cast<std::size_t>((r - 1) * kMaxColumns + (c - 1)) * kCellSize, bytes,
                       kCellSize);
            TMazeCell& m = g.Maze.cell(r, c);
            m = {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]};
            // Cells outside the level are loaded as they are but not judged, since play stays
            // inside.
            if (!g.Maze.inside(r, c)) continue;
            // A passage never leads out of the level; a letter is A to Z.
            if (m.Openings & ~kAllDirections) return std::nullopt;
            for (Direction d : kWalkDirections) {
                const TPosition n = TMaze::neighbour({r, c}, d);
                if (m.open(d) && !g.Maze.inside(n.Row, n.Col)) return std::nullopt;
            }
            if (m.Letter != 0 && !IsLetter(static_cast<char>(m.Letter))) return std::nullopt;
        }
    g.Maze.PathLength = b.getInteger(off(kPathLength));
    if (g.Maze.PathLength < 1 || g.Maze.PathLength > kMaxPath) return std::nullopt;
    for (int e = 1; e <= kMaxPath; ++e) {
        const std::size_t o = off(kPath) + static_cast<std::size_t>(e - 1) * 8;
        g.Maze.path(e) = {b.getInteger(o), b.getInteger(o + 4)};
        // Entries past the path's length are leftovers and may hold anything.
        if (e <= g.Maze.PathLength && !g.Maze.inside(g.Maze.path(e).Row, g.Maze.path(e).Col)) return std::nullopt;
    }
    g.Current = {b.getInteger(off(kCurrentRow)), b.getInteger(off(kCurrentCol))};
    g.Back = {b.getInteger(off(kBackRow)), b.getInteger(off(kBackCol))};
    // Both positions are used as cell indexes later, by Walk and GoBack.
    if (!g.Maze.inside(g.Current.Row, g.Current.Col) || !g.Maze.inside(g.Back.Row, g.Back.Col)) return std::nullopt;
    g.Score = b.getInteger(off(kScore));
    g.WrongSolutions = b.getInteger(off(kWrong));
    g.Hints = b.getInteger(off(kHints));
    if (!CountReadable(g.WrongSolutions) || !Within(g.Hints, 0, kMaxHints)) return std::nullopt;
    // Hints and wrong solutions come after the goal.
    if (g.State == gs_Traversing && (g.WrongSolutions != 0 || g.Hints != 0)) return std::nullopt;
    // Within what the levels done can have given (the level is done once complete).
    const int done = g.State == gs_LevelComplete ? g.Level : g.Level - 1;
    // On level 3 still being played, two levels count, so the score must fit what two levels can
    // give; once level 3 is complete, three count. The lower bound is multiplied in 64 bits so
    // that it cannot overflow.
    if (!Within(g.Score, std::int64_t{done} * kLeastLevelScore, MaxScoreThroughLevel(done))) return std::nullopt;
    // The stored lengths are checked before the strings are taken out with them.
    for (std::size_t o : {kHidden, kJumble, kArrangement})
        if (!b.shortStringValid(off(o), kMaxWord)) return std::nullopt;
    g.HiddenWord = b.getShortString(off(kHidden), kMaxWord);
    g.Jumble = b.getShortString(off(kJumble), kMaxWord);
    g.Arrangement = b.getShortString(off(kArrangement), kMaxWord);
    // HintText and ScoreWord build on the hidden word, and without one the level could not be
    // solved.
    if (g.HiddenWord.empty()) return std::nullopt;
    for (const std::string* s : {&g.HiddenWord, &g.Jumble, &g.Arrangement})
        if (!std::all_of(s->begin(), s->end(), IsLetter)) return std::nullopt;
    g.ActivePosition = b.getInteger(off(kActive));
    const int letters = static_cast<int>(g.Arrangement.size());
    if (g.ActivePosition < 0 || g.ActivePosition > kMaxWord) return std::nullopt;
    // A letter has to be selected while unjumbling; in the other two states the position may still
    // be 0.
    if (g.State == gs_Unjumbling && (g.ActivePosition < 1 || g.ActivePosition > letters)) return std::nullopt;
    return g;
}

SavedGameFormat WordMazeSavedGame() {
    SavedGameFormat f;
    f.file = "lettertrail.gam";
    f.tag = "ZOR001";
    f.tagCapacity = 6;
    f.probeSize = 11;
    f.gameOffset = kGameBlockOffset;
    f.size = kSavedGameSize;
    // Uses the same read that loads the game, so what passes the check can also be loaded.
    f.check = [](const RecordBuffer& b) { return TWordMazeGame::read(b, kGameBlockOffset).has_value(); };
    SavedGameWording& w = f.wording;
    w.saved = {"Your current game has been saved.", "Game saved.", "", false};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "Old version. Cannot rezoom.",
                    "IllegalAction", false};
    w.rezoomError = {"Error. Cannot open your saved game file!", "", "IllegalAction", false};
    // Spoken to its end: the restored state's prompt follows at once.
    w.rezoomed = {"Your game has been rezoomed.", "Game rezoomed.", "", true};
    return f;
}

}  // namespace korvane::lettertrail
