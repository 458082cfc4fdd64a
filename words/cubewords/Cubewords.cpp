/*
 * Shakes the sixteen cubes into a grid, scores words and turns a game's lists into percentages,
 * and reads and writes the options record. A shake yields sixteen letters, which the word finder
 * solves. The grid is kept if it holds enough words and shaken again if not. Scores build on the
 * length of a word with QU counted as two letters, and the percentages build on those scores.
 */
#include "Cubewords.h"

#include <algorithm>
#include <utility>

namespace korvane::cubewords {

namespace {

// Entry k belongs to cube k. InitCubeFaces reads exactly six characters of each entry, so every
// string must have six letters.
constexpr std::array<const char*, 16> kInitialFaces{"PCDMEA", "RIOFBX", "EEIYHF", "DWESON", "DZVNEA", "DNKTOU",
                                                    "VIGNTE", "GLRUIW", "ESLUPT", "ATILYB", "HPIESN", "RMOHSA",
                                                    "MAQOBJ", "AAIOCT", "UEGLYK", "RCLSAE"};

}  // namespace

void CubeTable::InitCubeFaces() {
    for (std::size_t k = 0; k < cubes_.size(); ++k) {
        for (std::size_t f = 0; f < 6; ++f) cubes_[k].faces[f] = kInitialFaces[k][f];
        cubes_[k].top = 0;
    }
}

// The tops are chosen before the exchanges, and an exchange moves the whole cube, so a top letter
// stays with its own faces.
std::string CubeTable::Shake(Random& rng) {
    for (auto& cube : cubes_) cube.top = cube.faces[static_cast<std::size_t>(rng.below(6))];
    for (int i = 0; i < 100; ++i) std::swap(cubes_[0], cubes_[static_cast<std::size_t>(rng.below(16))]);
    std::string letters;
    for (const auto& cube : cubes_) letters += cube.top;
    return letters;
}

// nullopt also comes back at once when the finder refuses the letters, as it does without a list.
// The cubes keep their new order even then.
std::optional<ShakenGrid> ShakeUntilPlayable(CubeTable& cubes, Random& rng, words::WordFinder& finder,
                                             int maxShakes) {
    ShakenGrid g;
    for (int i = 0; i < maxShakes; ++i) {
        g.letters = cubes.Shake(rng);
        if (!finder.FindAllWords(g.letters, g.solution)) return std::nullopt;
        if (g.solution.size() >= kMinimumGridWords) return g;
    }
    return std::nullopt;
}

// Both forms of a word are collapsed first and so score alike: QUOTE and QOTE are five letters and
// 2 points. The default covers eight letters and more, but also fewer than three, so pass words of
// at least three letters.
int WordScore(std::string_view word) {
    switch (words::CubeWordLength(words::CollapseQU(word))) {
        case 3:
        case 4: return 1;
        case 5: return 2;
        case 6: return 3;
        case 7: return 5;
        default: return 11;
    }
}

int TotalScore(const std::vector<std::string>& list) {
    int total = 0;
    for (const auto& w : list) total += WordScore(w);
    return total;
}

// As the fraction is dropped, 100 means that part has reached whole: 199 of 200 gives 99.
int Percentage(int part, int whole) { return whole > 0 ? part * 100 / whole : 0; }

GamePercentages Percentages(const words::WordSearchLists& lists) {
    return {Percentage(static_cast<int>(lists.words.size()), static_cast<int>(lists.allWords.size())),
            Percentage(TotalScore(lists.words.items()), TotalScore(lists.allWords.items()))};
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(72, BestWordCountPercent);
    b.setInteger(76, BestWordScorePercent);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& record) {
    // The size is tested before any offset is read, so the last field, bytes 76 to 79, lies inside
    // the record.
    if (record.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(record, kShellFields, o);
    o.BestWordCountPercent = record.getInteger(72);
    o.BestWordScorePercent = record.getInteger(76);
    for (std::int32_t best : {o.BestWordCountPercent, o.BestWordScorePercent})
        if (best < 0 || best > 100) return std::nullopt;
    return o;
}

words::TextSavedGameFormat CubewordsSavedGame() {
    // Making the grid's last word ends the game at once, so a game in play
    // has a word still to make (a grid typed in without a word has none
    // and is never solved).
    return {"C", "[LETTER CUBES]", 16,
            [](const words::TextSavedGame& g) { return g.allWords.empty() || !g.missedWords.empty(); }};
}

}  // namespace korvane::cubewords
