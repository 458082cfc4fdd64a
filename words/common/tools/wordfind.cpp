// wordfind: lists the words the word finder finds in a puzzle.
//
//   wordfind cube|nine|drop LETTERS [FOLDER]
//
// cube: the 16 grid letters row by row (Q for the Qu cube); nine: 9 letters
// in reading order, the fifth being the centre letter; drop: 6 letters.
// FOLDER is the program folder (or its Dictionary folder); by default the
// game's folder of this build. The user list is read, never written.
// Every argument is checked first: a refusal is one line on standard error,
// exit status 2.
#include <cstdio>
#include <string>
#include <vector>

#include "ToolArgs.h"
#include "WordList.h"
#include "WordSolver.h"

using namespace korvane::words;
namespace tools = korvane::tools;

namespace {
constexpr std::string_view kTool = "wordfind";
}

int main(int argc, char** argv) {
    const auto arguments = tools::Arguments(argc, argv, kTool);
    if (!arguments) return tools::kRefused;
    const std::vector<std::string>& args = *arguments;
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: wordfind cube|nine|drop LETTERS [FOLDER]\n");
        return tools::kRefused;
    }
    const std::string& mode = args[0];
    const SolverRules* rules = nullptr;
    std::string program, mainFile, userFile;
    if (mode == "cube") rules = &kCubewordsRules, program = "cubewords", mainFile = "cubewords.dic", userFile = "user.dic";
    else if (mode == "nine") rules = &kNinewordsRules, program = "ninewords", mainFile = "ninewords.dic", userFile = "ninewordsUser.dic";
    else if (mode == "drop") rules = &kLetterdropRules, program = "letterdrop", mainFile = "LetterDrop.dic";
    else {
        return tools::Refuse(kTool, "unknown mode " + tools::Quoted(mode) + " (cube, nine or drop)");
    }
    const std::string letters = UpperWord(args[1]);
    for (char c : letters)
        if (c < 'A' || c > 'Z')
            return tools::Refuse(kTool, "the letters " + tools::Quoted(args[1]) + " may hold only the letters A to Z");
    if (letters.size() != static_cast<std::size_t>(rules->positions))
        return tools::Refuse(kTool, "the letters " + tools::Quoted(args[1]) + " are not " +
                                        std::to_string(rules->positions) + " letters (" + mode + " takes " +
                                        std::to_string(rules->positions) + ")");
    std::string folder = args.size() == 3 ? args[2] : std::string(KORVANE_GAMES_DIR) + "/" + program;
    if (PathExists(folder + "/Dictionary")) folder += "/Dictionary";

    const WordForm form = mode == "cube" ? WordForm::Cube : WordForm::AsWritten;
    SortedWordList main(rules->mainSentinel);
    if (!main.load(folder + "/" + mainFile, form))
        return tools::Refuse(kTool, "cannot read the word list " + tools::Quoted(folder + "/" + mainFile));
    if (main.empty())
        return tools::Refuse(kTool, "the word list " + tools::Quoted(folder + "/" + mainFile) + " holds no words");
    UserWordList user(rules->userSentinel, form);
    if (!userFile.empty()) {
        user.load(folder + "/" + userFile);
        user.removeWordsIn(main);
    }
    WordFinder finder(*rules);
    finder.setLists(&main, &user.list());
    std::vector<std::string> words;
    finder.FindAllWords(letters, words);
    for (const auto& w : words) std::printf("%s\n", w.c_str());
    std::fprintf(stderr, "%zu words\n", words.size());
    return 0;
}
