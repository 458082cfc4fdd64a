// The word maze model: levels, the path and the letters laid on it, the
// unjumbling, the check and score of a word, the statistics and the two
// record layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <queue>
#include <set>

#include "Keys.h"
#include "RecordCases.h"
#include "WordMaze.h"

using namespace korvane;
using namespace korvane::lettertrail;
using korvane::testing::BadValue;

namespace {

// Two strings are anagrams exactly when their sorted forms are equal, so the tests compare words,
// jumbles and collected letters this way without caring about their order. The argument is a copy,
// so the caller's string keeps its order.
std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// The static list is read from disk on the first call and shared by the later ones. It comes back
// by const reference, so one test cannot change the words another one sees.
const words::UnsortedWordList& GameList() {
    static words::UnsortedWordList list = [] {
        words::UnsortedWordList l;
        l.load(std::string(KORVANE_GAMES_DIR) + "/lettertrail/Dictionary/lettertrail.dic");
        return l;
    }();
    return list;
}

// Six of these words are arrangements of S, T, O and P, so a jumble of STOP has many spellings
// that count as words. TOP and SOP use three of its letters. The hint and check tests rely on
// exactly this mix, so adding a word such as SOTP would break them.
words::UnsortedWordList SmallList() {
    words::UnsortedWordList l;
    l.assign({"STOP", "POTS", "SPOT", "TOPS", "OPTS", "POST", "TOP", "SOP", "COAT", "TACO", "BIGGER"});
    return l;
}

// A level-1 game ready to unjumble STOP from the jumble given.
TWordMazeGame Unjumbling(const std::string& jumble, const std::string& hidden = "STOP") {
    TWordMazeGame g;
    g.Level = 1;
    g.Maze.SetLevelSize(1);
    g.HiddenWord = hidden;
    g.Jumble = jumble;
    // The arrangement starts as a copy of the jumble, as if each letter had been collected
    // already. The two then part: edits change Arrangement, while Jumble stays as the set of
    // letters to fall back on.
    g.Arrangement = jumble;
    g.ActivePosition = 1;
    g.State = gs_Unjumbling;
    return g;
}

// Cells reachable from the start, and the number of passages.
std::pair<int, int> Reach(const TMaze& m) {
    std::set<std::pair<int, int>> seen{{1, 1}};
    std::queue<TPosition> q;
    q.push({1, 1});
    int openings = 0;
    // A passage is open from both of its cells, so adding up the open sides counts it twice; the
    // halving at the end corrects that. A level 1 maze of 4 x 6 has 24 cells and 23 passages, so
    // this sum is 46.
    for (int r = 1; r <= m.Rows; ++r)
        for (int c = 1; c <= m.Columns; ++c) openings += std::popcount(m.cell(r, c).Openings);
    while (!q.empty()) {
        const TPosition p = q.front();
        q.pop();
        for (Direction d : {dirLeft, dirRight, dirUp, dirDown}) {
            if (!m.cell(p).open(d)) continue;
            const TPosition n = TMaze::neighbour(p, d);
            // insert reports true just for a cell not seen before, so a cell is queued once at
            // most and the search ends even if the maze has a loop.
            if (seen.insert({n.Row, n.Col}).second) q.push(n);
        }
    }
    return {static_cast<int>(seen.size()), openings / 2};
}

}  // namespace

TEST(WordMaze, SeededLevelsAreMazesWithTheirWordOnThePath) {
    ASSERT_FALSE(GameList().empty());
    for (int level = 1; level <= kLevels; ++level) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            // Each combination gets a seed of its own, such as 307 for seed 3 on level 7, so a
            // failing build can be repeated exactly.
            Random rng(seed * 100 + static_cast<std::uint64_t>(level));
            TWordMazeGame g;
            // Cells outside the level keep what they held.
            g.Maze.cell(20, 24).Letter = 'Q';
            // BuildNextLevel raises Level by one itself, so the game is set to the level before
            // the one wanted.
            g.Level = level - 1;
            ASSERT_TRUE(g.BuildNextLevel(GameList(), rng));
            const TMaze& m = g.Maze;
            // Rows also give the word length: level 1 has 4 rows, 6 columns and a word of 4
            // letters; level 7 has 10 rows, 12 columns and 10 letters.
            const int R = level + 3, C = level + 5;
            ASSERT_EQ(g.Level, level);
            ASSERT_EQ(m.Rows, R);
            ASSERT_EQ(m.Columns, C);
            EXPECT_EQ(m.cell(20, 24).Letter, 'Q');
            // A perfect maze: every cell reached, one passage fewer than cells.
            EXPECT_EQ(Reach(m), std::make_pair(R * C, R * C - 1));
            // The path: from the start to the goal through passages, no cell twice.
            ASSERT_GE(m.PathLength, R + C - 1);
            EXPECT_EQ(m.path(1), (TPosition{1, 1}));
            EXPECT_EQ(m.path(m.PathLength), (TPosition{R, C}));
            std::set<std::pair<int, int>> onPath;
            for (int e = 1; e <= m.PathLength; ++e) {
                EXPECT_TRUE(onPath.insert({m.path(e).Row, m.path(e).Col}).second);
                EXPECT_TRUE(m.cell(m.path(e)).OnPath);
                if (e > 1) {
                    // Lying side by side is not enough for two path cells: the earlier one must
                    // have an opening that leads to the later one, or the player would meet a wall
                    // on the path.
                    bool joined = false;
                    for (Direction d : {dirLeft, dirRight, dirUp, dirDown})
                        joined |= m.cell(m.path(e - 1)).open(d) && TMaze::neighbour(m.path(e - 1), d) == m.path(e);
                    EXPECT_TRUE(joined);
                }
            }
            // The word and its letters.
            EXPECT_EQ(static_cast<int>(g.HiddenWord.size()), R);
            EXPECT_TRUE(GameList().contains(g.HiddenWord));
            EXPECT_FALSE(GameList().contains(g.Jumble));
            EXPECT_EQ(Sorted(g.Jumble), Sorted(g.HiddenWord));
            // The goal holds the first letter of the jumble because letters are laid from the goal
            // back towards the start. A player walking the path therefore meets this one last.
            EXPECT_EQ(m.cell(R, C).Letter, g.Jumble[0]);
            std::string laid;
            int cellsWithLetters = 0;
            for (int r = 1; r <= R; ++r)
                for (int c = 1; c <= C; ++c)
                    if (m.cell(r, c).Letter) {
                        ++cellsWithLetters;
                        EXPECT_TRUE(m.cell(r, c).OnPath);
                    }
            // Reads the letters in walking order. The word is compared sorted, since that order is
            // neither the word's nor the jumble's.
            for (int e = 1; e <= m.PathLength; ++e)
                if (m.cell(m.path(e)).Letter) laid += static_cast<char>(m.cell(m.path(e)).Letter);
            EXPECT_EQ(cellsWithLetters, R);
            EXPECT_EQ(Sorted(laid), Sorted(g.HiddenWord));
            // The first 8 characters hold "Level ", one digit and the full stop, which fits as
            // long as level numbers have a single digit.
            EXPECT_EQ(g.LevelIntroText().substr(0, 8), "Level " + std::to_string(level) + ".");
        }
    }
    TWordMazeGame g;
    Random rng(1);
    ASSERT_TRUE(g.BuildNextLevel(GameList(), rng));
    // Rows are spoken as letters and columns as numbers, so the goal at row 4, column 6 is D 6.
    // The letter count includes the one on the goal.
    EXPECT_EQ(g.LevelIntroText(), "Level 1. Travel from A. 1 to D 6. There are 4 letters to collect.");
}

TEST(WordMaze, LevelSevenAlwaysLaysEveryLetterOnItsOwnCell) {
    Random rng(77);
    // The generator carries on from one build to the next, so the 150 mazes differ in path and
    // word while the whole run stays repeatable.
    for (int i = 0; i < 150; ++i) {
        TWordMazeGame g;
        g.Level = kLevels - 1;
        ASSERT_TRUE(g.BuildNextLevel(GameList(), rng));
        std::set<std::pair<int, int>> cells;
        for (int e = 1; e <= g.Maze.PathLength; ++e)
            if (g.Maze.cell(g.Maze.path(e)).Letter) cells.insert({g.Maze.path(e).Row, g.Maze.path(e).Col});
        // The set holds positions, not letters, so a word with a repeated letter still has to give
        // ten entries. Two letters laid on one cell would leave nine.
        ASSERT_EQ(cells.size(), 10u) << "build " << i;
    }
}

TEST(WordMaze, LettersStepBackFromTheGoal) {
    // A straight path along row 1 of a long maze.
    auto straight = [](int cells) {
        TMaze m;
        m.Rows = 1;
        m.Columns = cells;
        m.PathLength = cells;
        for (int e = 1; e <= cells; ++e) {
            m.path(e) = {1, e};
            m.cell(1, e).OnPath = 1;
        }
        return m;
    };
    Random rng(9);
    TMaze ten = straight(10);
    ten.LayLetters("WORD", rng);
    std::string row;
    for (int c = 1; c <= 10; ++c) row += ten.cell(1, c).Letter ? static_cast<char>(ten.cell(1, c).Letter) : '.';
    // With ten cells and four letters the step back is three: W goes on 10, O on 7, R on 4 and D
    // on 1, so the last letter just reaches the start of the path.
    EXPECT_EQ(row, "D..R..O..W");

    // On nine cells the same step gives 9, 6 and 3, and the next would be 0, before the path
    // begins. D then needs another free cell, so the test asks just that it appears once, over
    // twenty rounds of the generator.
    for (int i = 0; i < 20; ++i) {
        TMaze nine = straight(9);
        nine.LayLetters("WORD", rng);
        EXPECT_EQ(nine.cell(1, 9).Letter, 'W');
        EXPECT_EQ(nine.cell(1, 6).Letter, 'O');
        EXPECT_EQ(nine.cell(1, 3).Letter, 'R');
        int d = 0;
        for (int c = 1; c <= 9; ++c) d += nine.cell(1, c).Letter == 'D';
        EXPECT_EQ(d, 1);
    }
    // An entry already holding a letter is never overwritten.
    TMaze taken = straight(10);
    // Column 7 is where O would go on a path of ten. With Z there first, O has to find another
    // cell, so five letters are expected in all: Z and the four of WORD.
    taken.cell(1, 7).Letter = 'Z';
    taken.LayLetters("WORD", rng);
    int letters = 0;
    for (int c = 1; c <= 10; ++c) letters += taken.cell(1, c).Letter != 0;
    EXPECT_EQ(letters, 5);
    EXPECT_EQ(taken.cell(1, 7).Letter, 'Z');
    EXPECT_EQ(taken.cell(1, 10).Letter, 'W');
}

TEST(WordMaze, ALevelWithoutAWordOfItsLengthIsNotBuilt) {
    words::UnsortedWordList l;
    l.assign({"CAT", "HOUSE"});
    TWordMazeGame g;
    Random rng(1);
    // Level 1 needs a word of 4 letters, and the list has lengths 3 and 5. A failed build must
    // leave Level as it was, or the game would move on without a maze.
    EXPECT_FALSE(g.BuildNextLevel(l, rng));
    EXPECT_EQ(g.Level, 0);
    // Every arrangement of the only word is a word: nothing to jumble.
    l.assign({"AAAA"});
    EXPECT_FALSE(g.BuildNextLevel(l, rng));
}

TEST(WordMaze, WalkingCollectsEachLetterOnce) {
    Random rng(4);
    TWordMazeGame g;
    ASSERT_TRUE(g.BuildNextLevel(GameList(), rng));
    // Walk deals with the cell being entered, so the start cell is collected and marked by hand
    // before the first step. Without this a letter lying on the start would be missed, and
    // stepping back on to it would count as a first visit.
    g.CollectLetter();
    g.MarkVisited();
    // Follow the path to the goal.
    const TMaze& m = g.Maze;
    for (int e = 2; e <= m.PathLength; ++e) {
        // The starting value is a placeholder: neighbouring path entries are one step apart, so
        // one of the four directions matches and replaces it.
        Direction step = dirUp;
        for (Direction d : {dirLeft, dirRight, dirUp, dirDown})
            if (TMaze::neighbour(m.path(e - 1), d) == m.path(e)) step = d;
        const WalkResult r = g.Walk(step);
        EXPECT_EQ(r.kind, WalkResult::Unvisited);
        // The cell is looked at after the walk, so this also requires that a collected letter
        // stays in the maze. What stops a second pick-up must be something other than an empty
        // cell.
        EXPECT_EQ(r.collected, m.cell(m.path(e)).Letter != 0);
        EXPECT_EQ(r.goal, e == m.PathLength);
        if (e == 2) {
            // Back and forth: the letter is not picked up again.
            const auto before = g.Arrangement;
            Direction back = Opposite(step);
            EXPECT_EQ(g.Walk(back).kind, WalkResult::Visited);
            EXPECT_EQ(g.Walk(step).kind, WalkResult::Visited);
            EXPECT_EQ(g.Arrangement, before);
        }
    }
    EXPECT_EQ(g.Arrangement.size(), 4u);
    EXPECT_EQ(Sorted(g.Arrangement), Sorted(g.HiddenWord));
    // Walls: a direction without an opening leaves the player where he is.
    const TPosition at = g.Current;
    for (Direction d : {dirLeft, dirRight, dirUp, dirDown})
        if (!m.cell(at).open(d)) {
            EXPECT_EQ(g.Walk(d).kind, WalkResult::Wall);
            EXPECT_EQ(g.Current, at);
        }
    EXPECT_EQ(g.PositionText(false, SpellTable::LeemaSpace), "You are at D. 6. Heading for D 6. ");
    EXPECT_EQ(g.PositionText(true, SpellTable::LeemaSpace), "You are at Delta. 6. Heading for Delta 6. ");
}

TEST(WordMaze, MovingTheActiveLetter) {
    TWordMazeGame g = Unjumbling("OPTS");
    // Positions count from 1. Moving O from 1 to 2 takes it out and puts it back in, so P slides
    // left and OPTS becomes POTS. The active position follows the letter, which lets the next key
    // act on the same one.
    EXPECT_EQ(g.MoveActiveLetter('2', false, true).text, "Letter O. moved to position 2.");
    EXPECT_EQ(g.Arrangement, "POTS");
    EXPECT_EQ(g.ActivePosition, 2);
    // A number pad digit means the same as the digit on the main keys. The last argument picks the
    // long or the short wording, as this call and the next show for a letter that is already in
    // place.
    EXPECT_EQ(g.MoveActiveLetter(VK_NUMPAD0 + 2, false, true).text, "Letter O. is already at position 2.");
    EXPECT_EQ(g.MoveActiveLetter('2', false, false).text, "Letter O. not moved. ");
    EXPECT_EQ(g.MoveActiveLetter(VK_END, true, false).text, "O. moved to 4.");
    EXPECT_EQ(g.Arrangement, "PTSO");
    // The digit 0 stands for position 10, which a word of four letters does not have. A digit out
    // of range brings a spoken reason, while an arrow pressed at the end reports the wall with no
    // text.
    const EditResult far = g.MoveActiveLetter('0', false, true);
    EXPECT_TRUE(far.hitWall);
    EXPECT_EQ(far.orSay, "Cannot move current letter beyond end of word.");
    EXPECT_TRUE(g.MoveActiveLetter(VK_RIGHT, true, true).hitWall);
    EXPECT_TRUE(g.MoveActiveLetter(VK_RIGHT, true, true).orSay.empty());
    EXPECT_EQ(g.MoveActiveLetter(VK_LEFT, true, true).text, "Letter O. moved to position 3.");
    EXPECT_EQ(g.MoveActiveLetter(VK_HOME, true, true).text, "Letter O. moved to position 1.");
    EXPECT_EQ(g.Arrangement, "OPTS");
    // The active position alone.
    EXPECT_TRUE(g.MoveActivePosition(VK_LEFT).hitWall);
    // Moving the active position leaves the arrangement alone and answers with the letter now
    // under it: in OPTS, End gives S and one step left gives T.
    EXPECT_EQ(g.MoveActivePosition(VK_END).text, "S");
    EXPECT_TRUE(g.MoveActivePosition(VK_RIGHT).hitWall);
    EXPECT_EQ(g.MoveActivePosition(VK_LEFT).text, "T");

    TWordMazeGame ten = Unjumbling("ABCDEFGHIJ", "ABCDEFGHIJ");
    // In a word of ten letters 0 is a real position, so A goes to the end and the other nine each
    // move one place left.
    EXPECT_EQ(ten.MoveActiveLetter(VK_NUMPAD0, false, true).text, "Letter A. moved to position 10.");
    EXPECT_EQ(ten.Arrangement, "BCDEFGHIJA");
}

TEST(WordMaze, HintsAndReshuffles) {
    const auto list = SmallList();
    Random rng(2);
    TWordMazeGame g = Unjumbling("OPTS");
    EXPECT_EQ(g.RepeatHints(false, SpellTable::LeemaSpace), "There are no hints to repeat.");
    EXPECT_TRUE(g.ReshuffleLetters(list, rng));
    EXPECT_FALSE(list.contains(g.Arrangement));
    // A hint also acts on the letters: the first one puts S at the front, and the second puts P at
    // the end.
    EXPECT_EQ(g.GiveHint(false, SpellTable::LeemaSpace, list, rng), "The word starts with the letter S. ");
    EXPECT_EQ(g.Arrangement[0], 'S');
    EXPECT_EQ(g.GiveHint(false, SpellTable::LeemaSpace, list, rng),
              "The word starts with the letter S. and ends with the letter P");
    EXPECT_EQ(g.Arrangement, "SOTP");  // the one arrangement left that is no word
    // Once both hints are given, a reshuffle may move just the letters between the ends. Its
    // result is ignored here because SOTP is the sole arrangement it could choose.
    for (int i = 0; i < 10; ++i) {
        g.ReshuffleLetters(list, rng);
        EXPECT_EQ(g.Arrangement.front(), 'S');
        EXPECT_EQ(g.Arrangement.back(), 'P');
    }
    // A third request repeats both hints instead of counting another, so Hints stays at 2 and the
    // player loses no further point. The phonetic form changes the letters spoken, not the hint
    // state.
    EXPECT_EQ(g.GiveHint(true, SpellTable::LeemaSpace, list, rng),
              "The word starts with the letter Sierra and ends with the letter Papa");
    EXPECT_EQ(g.Hints, 2);
    EXPECT_EQ(g.RepeatHints(true, SpellTable::LeemaSpace),
              "The word starts with the letter Sierra and ends with the letter Papa");
    TWordMazeGame one = Unjumbling("OPTS");
    EXPECT_EQ(one.GiveHint(true, SpellTable::LeemaSpace, list, rng), "The word starts with the letter Sierra");

    // Every arrangement of the free letters a word: the letters stay.
    words::UnsortedWordList tight;
    tight.assign({"SOAP", "SAOP"});
    TWordMazeGame t = Unjumbling("PAOS", "SOAP");
    t.Hints = 2;
    // With S and P fixed by two hints, the middle can be OA or AO, giving SOAP or SAOP, and both
    // are in the list. The call reports failure and leaves PAOS untouched, not even moving the
    // hinted letters.
    EXPECT_FALSE(t.ReshuffleLetters(tight, rng));
    EXPECT_EQ(t.Arrangement, "PAOS");
}

TEST(WordMaze, CheckingASolution) {
    const auto list = SmallList();
    // The order of the checks matters, as the first failure gives the reason. STOX and STTO are
    // not in the dictionary either, but the player is told about the wrong letter or the repeated
    // one. A shorter word such as TOP is accepted.
    struct Case {
        std::string submitted, reason;
    } cases[] = {
        {"STOX", "You have used a letter not in the original word."},
        {"STTO", "The word you submitted uses one letter more than once."},
        {"OPST", "The word you submitted is not in the dictionary."},
        {"POTS", ""},
        {"TOP", ""},
    };
    for (const auto& c : cases) {
        TWordMazeGame g = Unjumbling("OPTS");
        g.Arrangement = c.submitted;
        const CheckResult r = g.CheckSolution(list);
        EXPECT_EQ(r.reason, c.reason) << c.submitted;
        EXPECT_EQ(r.accepted, c.reason.empty());
        // A refused solution is replaced by the jumble, so a typed X or second T cannot stay among
        // the letters. An accepted one is kept, because scoring reads it from Arrangement.
        EXPECT_EQ(g.Arrangement, c.reason.empty() ? c.submitted : "OPTS");
        EXPECT_EQ(g.WrongSolutions, c.reason.empty() ? 0 : 1);
    }
}

TEST(WordMaze, ScoringAWord) {
    TWordMazeGame g = Unjumbling("OPTS");
    g.Arrangement = "STOP";
    ScoreResult r = g.ScoreWord();
    EXPECT_EQ(r.wordText, "Your word was: STOP. You score double points for a maximum length word. ");
    // One point a letter, doubled for full length: 4 x 2 = 8. On level 1 the text leaves out the
    // running total.
    EXPECT_EQ(r.pointsText, "You score 8 points. ");
    EXPECT_EQ(r.points, 8);

    g = Unjumbling("OPTS");
    g.Arrangement = "POTS";  // another word of full length scores double too
    g.Hints = 2;
    g.WrongSolutions = 1;
    r = g.ScoreWord();
    // Eight points for a full-length word, less 2 for two hints and 1 for a wrong solution, leave
    // 5. The wording switches between singular and plural with each count.
    EXPECT_EQ(r.pointsText,
              "You lose 2 points for getting hints. You lose 1 point for an incorrect solution. You score 5 points. ");
    EXPECT_EQ(g.Score, 5);

    g = Unjumbling("OPTS");
    g.Level = 2;
    g.Score = 10;
    g.Arrangement = "TOP";
    g.Hints = 1;
    g.WrongSolutions = 5;
    r = g.ScoreWord();
    EXPECT_EQ(r.wordText, "Your word was: TOP. The maximum length word was: STOP. The word is spelt: ");
    EXPECT_TRUE(r.spellHiddenWord);
    // TOP earns 3 without doubling, less 1 hint and 5 wrong solutions: -3. A level can therefore
    // lower the total, here from 10 to 7. The points field holds the level's own result, not the
    // total.
    EXPECT_EQ(r.pointsText,
              "You lose 1 point for getting a hint. You lose 5 points for incorrect solutions. You score -3 points "
              "for a total of 7 points. ");
    EXPECT_EQ(r.points, -3);
    EXPECT_EQ(g.MaximumWordText(), "The maximum length word for level 2 was: STOP. ");
}

TEST(WordMaze, Statistics) {
    TOptions o;
    // The new score is compared with the figures from before the game, so the first positive score
    // beats a high score and an average of 0.
    EXPECT_EQ(o.UpdateStatistics(12),
              "Congratulations! You have beaten your previous highest score of 0 points. Your new high score is: 12 "
              "points. You have also beaten your previous average score. ");
    EXPECT_EQ(o.StatisticsText(),
              "Your statistics are as follows: Games played: 1, High score: 12 points, Average score: 12 points. ");
    // 4 is below both the high score and the average of 12, so there is nothing to announce. The
    // game still counts: the average falls to 16 / 2 = 8.
    EXPECT_EQ(o.UpdateStatistics(4), "");
    EXPECT_EQ(o.UpdateStatistics(30),
              "Congratulations! You have beaten your previous highest score of 12 points. Your new high score is: 30 "
              "points. You have also beaten your previous average score. ");
    // A high score set by hand to 100 keeps 50 from beating it, which leaves the message about the
    // average alone. The total is then 12 + 4 + 30 + 50 = 96, and 96 / 4 games gives 24.
    o.HighScore = 100;
    EXPECT_EQ(o.UpdateStatistics(50), "Congratulations! You have beaten your previous average score. ");
    EXPECT_EQ(o.StatisticsText(),
              "Your statistics are as follows: Games played: 4, High score: 100 points, Average score: 24 points. ");
}

TEST(WordMaze, RecordLayouts) {
    TOptions o;
    o.Maximised = 1;
    o.VoiceRate = -3;
    o.NormalWidth = 1024;
    o.GamesPlayed = 2;
    o.TotalScore = 40;
    o.HighScore = 30;
    const RecordBuffer ob = o.write();
    // These offsets are the file format. The one-byte switches leave gaps after them so that each
    // integer starts at a multiple of four; moving a field would make existing option files read
    // wrongly.
    ASSERT_EQ(ob.size(), 32u);
    EXPECT_EQ(ob.getByte(1), 1);   // effects
    EXPECT_EQ(ob.getByte(2), 1);   // verbose
    EXPECT_EQ(ob.getInteger(4), -3);
    EXPECT_EQ(ob.getByte(8), 1);
    EXPECT_EQ(ob.getInteger(12), 1024);
    EXPECT_EQ(ob.getInteger(28), 30);
    const auto back = TOptions::read(ob);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Maximised, 1);
    EXPECT_EQ(back->TotalScore, 40);

    Random rng(12);
    TWordMazeGame g;
    g.Level = 2;
    ASSERT_TRUE(g.BuildNextLevel(GameList(), rng));
    g.State = gs_Unjumbling;
    g.Arrangement = g.Jumble;
    g.ActivePosition = 3;
    g.Hints = 1;
    g.WrongSolutions = 2;
    // Two finished levels can bring at most 8 + 10 = 18 points, from words of 4 and 5 letters
    // scored double. 17 stays inside that limit, which the record check applies below.
    g.Score = 17;
    g.Current = g.Maze.goal();
    g.Back = {2, 3};
    g.Maze.cell(1, 1).Visited = 1;

    const SavedGameFormat f = WordMazeSavedGame();
    const std::string path = (std::filesystem::temp_directory_path() / "wordmaze-test.gam").string();
    const TaggedGameFile file(f, path);
    RecordBuffer rec = file.NewRecord();
    g.write(rec, kGameBlockOffset);
    ASSERT_TRUE(file.Write(rec));
    const auto bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes);
    // The level number is the last field, at offset 7004, and its four bytes end the record at
    // 7008.
    ASSERT_EQ(bytes->size(), 7008u);
    // The header text is stored with its length in front: 6, then the six characters. The state
    // byte at offset 12 follows further on.
    EXPECT_EQ((*bytes)[0], 6);
    EXPECT_EQ(std::string(bytes->begin() + 1, bytes->begin() + 7), "ZOR001");
    EXPECT_EQ((*bytes)[12], gs_Unjumbling);
    EXPECT_EQ(file.Probe(), SavedGameCheck::Current);
    const Resumed r = file.Read();
    ASSERT_EQ(r.result, ResumeResult::Ok);
    const auto again = TWordMazeGame::read(r.record, kGameBlockOffset);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Maze, g.Maze);
    EXPECT_EQ(again->Arrangement, g.Arrangement);
    EXPECT_EQ(again->HiddenWord, g.HiddenWord);
    EXPECT_EQ(again->Jumble, g.Jumble);
    EXPECT_EQ(again->Current, g.Current);
    EXPECT_EQ(again->Back, g.Back);
    EXPECT_EQ(again->ActivePosition, 3);
    EXPECT_EQ(again->Hints, 1);
    EXPECT_EQ(again->WrongSolutions, 2);
    EXPECT_EQ(again->Score, 17);
    EXPECT_EQ(again->Level, 3);

    // Damaged records are refused.
    struct Damage {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        bool byte;
    } damages[] = {
        {"state", 12, gs_ScoringWord, true},     {"rows", 6900, 30, false},        {"columns", 6904, 9, false},
        {"path length", 6896, 900, false},       {"path length 0", 6896, 0, false}, {"current row", 6908, 0, false},
        {"back column", 6920, 99, false},        {"hints", 6932, 3, false},        {"level", 7004, 8, false},
        {"active", 7000, 0, false},              {"word length", 6936, 21, true},  {"wall out", 13, 8, true},
        {"score above two levels' best", 6924, MaxScoreThroughLevel(2) + 1, false},
    };
    for (const auto& d : damages) {
        // Each case starts from a fresh copy of the good record, so a refusal comes from the one
        // changed field. Some values are wrong just in context: 9 columns is a valid width, but
        // level 3 has 8.
        RecordBuffer bad = rec;
        if (d.byte) bad.setByte(d.offset, static_cast<std::uint8_t>(d.value));
        else bad.setInteger(d.offset, d.value);
        EXPECT_FALSE(TWordMazeGame::read(bad, kGameBlockOffset)) << d.what;
        // The damaged record is also sent through the file, to show that reading a saved game
        // applies the same checks and reports an error instead of resuming.
        ASSERT_TRUE(file.Write(bad));
        EXPECT_EQ(file.Read().result, ResumeResult::ReadError) << d.what;
    }
    korvane::testing::ExpectExtremesRejected(
        rec, 0,
        {{2896, "the first path entry's row"}, {6896, "path length"}, {6900, "rows"}, {6904, "columns"},
         {6908, "current row"}, {6912, "current column"}, {6916, "back row"}, {6920, "back column"},
         {6924, "score"}, {6928, "wrong solutions"}, {6932, "hints"}, {7000, "active position"}, {7004, "level"}},
        [](const RecordBuffer& b) { return TWordMazeGame::read(b, kGameBlockOffset); });
    // Hints and wrong solutions come only after the goal.
    for (std::size_t at : {std::size_t(6928), std::size_t(6932)}) {
        RecordBuffer bad = rec;
        bad.setByte(12, gs_Traversing);
        bad.setInteger(at, 1);
        EXPECT_FALSE(TWordMazeGame::read(bad, kGameBlockOffset)) << "offset " << at << " while traversing";
    }
    // A short file passes the probe and fails to read.
    std::vector<std::uint8_t> shortFile(rec.bytes().begin(), rec.bytes().begin() + 100);
    // 100 bytes hold the whole header but not the 7008-byte record. The probe looks at no more
    // than the start of the file, so a good probe does not promise that the game can be resumed.
    ASSERT_TRUE(WriteFileAtomic(path, shortFile));
    EXPECT_EQ(file.Probe(), SavedGameCheck::Current);
    EXPECT_EQ(file.Read().result, ResumeResult::ReadError);
    std::filesystem::remove(path);
}

TEST(WordMaze, DamagedOptionsAreRefused) {
    // The best game doubles every word from level 1 to 7: 2 x (4 + 5 + 6 + 7 + 8 + 9 + 10) = 98.
    EXPECT_EQ(kMaxGameScore, 98);
    TOptions o;
    o.NormalWidth = 1018;
    o.NormalHeight = 740;
    o.Maximised = 1;
    o.GamesPlayed = 2;
    o.TotalScore = 40;
    o.HighScore = 30;
    const RecordBuffer good = o.write();
    // Several values are refused for disagreeing with another field. With a high score of 30, two
    // games can total 60 at most, so 61 fails, and a total or high score cannot exist with no game
    // played.
    korvane::testing::ExpectDamagedOptionsRejected<TOptions>(
        good,
        {BadValue{0, 2, true, "music switch of 2"}, BadValue{8, 2, true, "maximised flag of 2"},
         BadValue{4, 11, false, "voice rate above 10"}, BadValue{12, 100000, false, "a huge normal width"},
         BadValue{20, -1, false, "negative games played"}, BadValue{20, 0, false, "scores with no game played"},
         BadValue{28, -5, false, "negative high score"}, BadValue{28, kMaxGameScore + 1, false, "above a game's best"},
         BadValue{24, 61, false, "total above two games of the high score"}});
    // A loss in every game is a total below zero, which the game can reach.
    o.TotalScore = -7;
    // The high score starts at 0 and is never stored below it, so it stays 0 when each game ends
    // in a loss.
    o.HighScore = 0;
    EXPECT_TRUE(korvane::testing::ReadableOptions<TOptions>(o.write()));
}

TEST(WordMaze, TheMostPlayReachesReadsAndAddsUpWithoutWrapping) {
    // Two levels done at the least they can score, the third unjumbled with
    // every hint and as many wrong solutions as the count holds.
    Random rng(12);
    TWordMazeGame g;
    g.Level = 2;
    ASSERT_TRUE(g.BuildNextLevel(GameList(), rng));
    g.State = gs_Unjumbling;
    g.Arrangement = g.Jumble;
    g.ActivePosition = 1;
    g.Hints = kMaxHints;
    g.WrongSolutions = kMostCount;
    g.Score = 2 * kLeastLevelScore;
    RecordBuffer rec(kSavedGameSize);
    g.write(rec, kGameBlockOffset);
    ASSERT_TRUE(TWordMazeGame::read(rec, kGameBlockOffset));
    // The score above sits exactly on the lower limit for two finished levels and is accepted; one
    // point less must be refused.
    rec.setInteger(6924, 2 * kLeastLevelScore - 1);
    EXPECT_FALSE(TWordMazeGame::read(rec, kGameBlockOffset)) << "below two levels' least";

    g.Arrangement = "QQQQQQ";
    EXPECT_FALSE(g.CheckSolution(GameList()).accepted);
    // The count of wrong solutions stops at its limit. Going one higher would make a game saved
    // afterwards unreadable.
    EXPECT_EQ(g.WrongSolutions, kMostCount);
    g.Arrangement = g.HiddenWord;
    EXPECT_EQ(g.ScoreWord().points, 2 * static_cast<std::int32_t>(g.HiddenWord.size()) - kMaxHints - kMostCount);
    // ScoreWord has just added a third level's loss, which can take the score below what two
    // levels allow. The state has to change before writing, so that the check counts level 3 as
    // finished too.
    g.State = gs_LevelComplete;
    g.write(rec, kGameBlockOffset);
    EXPECT_TRUE(TWordMazeGame::read(rec, kGameBlockOffset));

    // The statistics at their most and least, and one game more.
    const auto most = std::int32_t(std::min<std::int64_t>(std::int64_t(kMostCount - 1) * kMaxGameScore, korvane::kMostTotal));
    for (std::int32_t total : {most, -korvane::kMostTotal}) {
        TOptions o;
        o.GamesPlayed = kMostCount - 1;
        o.HighScore = kMaxGameScore;
        o.TotalScore = total;
        ASSERT_TRUE(TOptions::read(o.write())) << total;
        // The first game brings the number played to kMostCount and the second must leave it
        // there. Both push the total further towards the limit it started near, and the record has
        // to stay readable each time.
        for (int game = 0; game < 2; ++game) {
            o.UpdateStatistics(total > 0 ? kMaxGameScore : kLeastGameScore);
            const auto back = TOptions::read(o.write());
            ASSERT_TRUE(back) << total << ", game " << game;
            EXPECT_EQ(back->GamesPlayed, kMostCount);
        }
    }
    TOptions o;
    o.GamesPlayed = 2;
    o.TotalScore = 40;
    o.HighScore = 30;
    korvane::testing::ExpectExtremesRejected(o.write(), 0, {{20, "games played"}, {24, "total"}, {28, "high score"}},
                                             TOptions::read);
    // Two games bound the total from below as well, so one point under twice the least game score
    // is refused.
    o.TotalScore = 2 * kLeastGameScore - 1;
    EXPECT_FALSE(TOptions::read(o.write())) << "below two games' least";
}
