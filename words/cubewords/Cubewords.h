// The cubewords model: the sixteen letter cubes and the shake, the score of
// a word and of a list, the percentages of a game, and the options record
// (cubewords.opt). The grid, the word being built, the lists and the saved
// game are the letter-grid model shared with ninewords (WordSearch.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Random.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"
#include "WordSearch.h"
#include "WordSolver.h"

namespace korvane::cubewords {

// A cube: six faces and the face on top. The face Q stands for QU.
struct TCube {
    std::array<char, 6> faces{};
    char top = 0;
    bool operator==(const TCube&) const = default;
};

// The sixteen cubes in table order; each shake permutes the table and the
// next shake starts from the permuted table.
class CubeTable {
public:
    CubeTable() { InitCubeFaces(); }
    void InitCubeFaces();
    // A face of each cube on top at random, then cube 1 exchanged 100 times
    // with a random cube; returns the top letters, cube k in cell k.
    std::string Shake(Random& rng);
    const std::array<TCube, 16>& cubes() const { return cubes_; }

private:
    std::array<TCube, 16> cubes_{};
};

// A shaken grid with its solution.
struct ShakenGrid {
    std::string letters;
    std::vector<std::string> solution;
};

// The minimum number of words of a shaken grid, and how many shakes are
// tried for one before the list is found wanting.
inline constexpr std::size_t kMinimumGridWords = 10;
inline constexpr int kMaxShakes = 2000;

// Shakes until the grid holds at least kMinimumGridWords words; nullopt
// after kMaxShakes shakes without one.
std::optional<ShakenGrid> ShakeUntilPlayable(CubeTable& cubes, Random& rng, words::WordFinder& finder,
                                             int maxShakes = kMaxShakes);

// Points of one word (QU written out, or in cube form: a Q counts two).
int WordScore(std::string_view word);
// The sum of the scores of the words (as the lists hold them).
int TotalScore(const std::vector<std::string>& words);
// part x 100 / whole, the fraction dropped; 0 when whole is 0.
int Percentage(int part, int whole);

// The percentages of a game.
struct GamePercentages {
    int wordCount = 0;  // words made x 100 / words of the grid
    int wordScore = 0;  // score made x 100 / score of the grid
};
GamePercentages Percentages(const words::WordSearchLists& lists);

// cubewords.opt, 80 bytes.
struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 80;
    static constexpr std::size_t kSchemeAt = 24;  // the colour scheme, 44 bytes
    static constexpr int kSchemeColours = 4;
    static constexpr ShellFieldOffsets kShellFields{.music = 1, .soundEffects = 0, .verbose = 68, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    std::int32_t BestWordCountPercent = 0;
    std::int32_t BestWordScorePercent = 0;

    RecordBuffer write() const;
    // nullopt for a record no program wrote: a best outside 0 .. 100.
    static std::optional<TOptions> read(const RecordBuffer& record);
};

// The saved game's lines; a game in play has a word still to make.
words::TextSavedGameFormat CubewordsSavedGame();

}  // namespace korvane::cubewords
