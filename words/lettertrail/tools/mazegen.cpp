// mazegen: builds one word maze level from a seed and prints it.
//
//   mazegen LEVEL SEED [DICTIONARY [GAMFILE]]
//
// LEVEL 1 to 7; SEED a whole number; DICTIONARY the word list (by default
// the game's list of this build). The level is printed as text: walls,
// path cells ("."), the letters on the path, then its words and its path.
// With GAMFILE the level is also written as a saved game (lettertrail.gam
// layout), the player at the start of the level. Every argument is checked
// first: a refusal is one line on standard error, exit status 2.
#include <cstdio>
#include <string>
#include <vector>

#include "GameFiles.h"
#include "ToolArgs.h"
#include "WordMaze.h"

using namespace korvane;
using namespace korvane::lettertrail;
namespace tools = korvane::tools;

namespace {

constexpr std::string_view kTool = "mazegen";

std::string CellName(TPosition p) { return std::string(1, RowLetter(p.Row)) + std::to_string(p.Col); }

void Print(const TWordMazeGame& g) {
    const TMaze& m = g.Maze;
    std::printf("Level %d: %d rows, %d columns, path of %d cells\n", g.Level, m.Rows, m.Columns, m.PathLength);
    std::string line;
    for (int r = 1; r <= m.Rows; ++r) {
        line = "+";
        for (int c = 1; c <= m.Columns; ++c) line += m.cell(r, c).open(dirUp) ? "   +" : "---+";
        std::printf("%s\n", line.c_str());
        line = "|";
        for (int c = 1; c <= m.Columns; ++c) {
            const TMazeCell& x = m.cell(r, c);
            const char mark = x.Letter ? static_cast<char>(x.Letter) : x.OnPath ? '.' : ' ';
            line += std::string(" ") + mark + " " + (x.open(dirRight) ? " " : "|");
        }
        std::printf("%s\n", line.c_str());
    }
    line = "+";
    for (int c = 1; c <= m.Columns; ++c) line += "---+";
    std::printf("%s\n", line.c_str());
    std::printf("Hidden word: %s\nJumble: %s\nLetters:", g.HiddenWord.c_str(), g.Jumble.c_str());
    for (int e = 1; e <= m.PathLength; ++e)
        if (const auto letter = m.cell(m.path(e)).Letter)
            std::printf(" %s %c", CellName(m.path(e)).c_str(), static_cast<char>(letter));
    std::printf("\nPath:");
    for (int e = 1; e <= m.PathLength; ++e) std::printf(" %s", CellName(m.path(e)).c_str());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = tools::Arguments(argc, argv, kTool);
    if (!arguments) return tools::kRefused;
    const std::vector<std::string>& args = *arguments;
    if (args.size() < 2 || args.size() > 4) {
        std::fprintf(stderr, "usage: mazegen LEVEL SEED [DICTIONARY [GAMFILE]]\n");
        return tools::kRefused;
    }
    const auto level = tools::WholeNumber(args[0], 1, kLevels);
    if (!level) return tools::Refuse(kTool, "the level " + tools::Quoted(args[0]) + " is not a number from 1 to 7");
    const auto seed = tools::WholeNumber(args[1], 0, 0x7fffffffffffffffLL);
    if (!seed) return tools::Refuse(kTool, "the seed " + tools::Quoted(args[1]) + " is not a whole number of 0 or more");
    const std::string dictionaryFile =
        args.size() >= 3 ? args[2] : std::string(KORVANE_GAMES_DIR) + "/lettertrail/Dictionary/lettertrail.dic";
    words::UnsortedWordList dictionary;
    if (!dictionary.load(dictionaryFile))
        return tools::Refuse(kTool, "cannot read the word list " + tools::Quoted(dictionaryFile));
    if (dictionary.empty()) return tools::Refuse(kTool, "the word list " + tools::Quoted(dictionaryFile) + " holds no words");

    Random rng(static_cast<std::uint64_t>(*seed));
    TWordMazeGame game;
    game.NewGame();
    game.Level = static_cast<int>(*level) - 1;
    if (!game.BuildNextLevel(dictionary, rng))
        return tools::Refuse(kTool, "the word list " + tools::Quoted(dictionaryFile) + " has no word of " +
                                        std::to_string(RowsOfLevel(static_cast<int>(*level))) +
                                        " letters that can be jumbled");
    // The player at the start, as a level begins.
    game.CollectLetter();
    game.MarkVisited();
    game.State = gs_Traversing;
    Print(game);
    if (args.size() == 4) {
        const TaggedGameFile file(WordMazeSavedGame(), args[3]);
        RecordBuffer rec = file.NewRecord();
        game.write(rec, kGameBlockOffset);
        if (!file.Write(rec)) return tools::Refuse(kTool, "cannot write " + tools::Quoted(args[3]));
        std::printf("Saved game written to %s\n", args[3].c_str());
    }
    return 0;
}
