// wordfind: lists the words the word finder finds in a puzzle.
//
//   wordfind cube|nine|drop LETTERS [FOLDER]
//
// cube: the 16 grid letters row by row (Q for the Qu cube); nine: 9 letters
// in reading order, the fifth being the centre letter; drop: 6 letters.
// FOLDER is the program folder (or its Dictionary folder); by default the
// game's folder of this build. The user list is read, never written.
#include <cstdio>
#include <string>

#include "WordList.h"
#include "WordSolver.h"

using namespace korvane::words;

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: wordfind cube|nine|drop LETTERS [FOLDER]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const SolverRules* rules = nullptr;
    std::string program, mainFile, userFile;
    if (mode == "cube") rules = &kCubewordsRules, program = "cubewords", mainFile = "cubewords.dic", userFile = "user.dic";
    else if (mode == "nine") rules = &kNinewordsRules, program = "ninewords", mainFile = "ninewords.dic", userFile = "ninewordsUser.dic";
    else if (mode == "drop") rules = &kLetterdropRules, program = "letterdrop", mainFile = "LetterDrop.dic";
    else {
        std::fprintf(stderr, "wordfind: unknown mode %s (cube, nine or drop)\n", mode.c_str());
        return 2;
    }
    const std::string letters = UpperWord(argv[2]);
    if (letters.size() != static_cast<std::size_t>(rules->positions)) {
        std::fprintf(stderr, "wordfind: %s takes %d letters\n", mode.c_str(), rules->positions);
        return 2;
    }
    std::string folder = argc == 4 ? argv[3] : std::string(KORVANE_GAMES_DIR) + "/" + program;
    if (PathExists(folder + "/Dictionary")) folder += "/Dictionary";

    const WordForm form = mode == "cube" ? WordForm::Cube : WordForm::AsWritten;
    SortedWordList main(rules->mainSentinel);
    if (!main.load(folder + "/" + mainFile, form)) {
        std::fprintf(stderr, "wordfind: cannot read %s/%s\n", folder.c_str(), mainFile.c_str());
        return 1;
    }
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
