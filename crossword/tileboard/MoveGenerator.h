// The computer player of the tile-board game, also the suggestion a person
// asks for: searches every row and column from each anchor square, keeps the
// best word of each anchor and direction, and picks among them by skill.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Random.h"
#include "TileBoard.h"
#include "WordLists.h"

namespace tileboard {

constexpr std::size_t MaxCandidates = 450;
constexpr std::size_t MaxRackCount = 10;  // tiles of the rack the search takes

struct TFragmentLookUp {
    bool Begins = false;  // some word begins with the fragment
    bool IsWord = false;  // the fragment is a word
    bool operator==(const TFragmentLookUp&) const = default;
};

class TMoveGenerator {
public:
    // The chosen word for `rack` ("A" to "Z", a space for a blank) on `board`
    // at `skill` (1 to 100; 100 gives the best word found), or a move with an
    // empty Word when none can be played. Neither argument is changed; tiles
    // put down tentatively on `board` are not part of the position. The
    // random generator is drawn from only when the skill is below 100.
    TCandidateMove FindComputerMove(const std::string& rack, const TBoard& board, int skill,
                                    const TWordLists& words, korvane::Random& random);

    // Read after a call (the window's state display): the candidates sorted
    // by score, lowest first; the chosen one (1-based index, 0 for none) and
    // the best one (the last).
    const std::vector<TCandidateMove>& Candidates() const { return candidates_; }
    const TCandidateMove& ChosenMove() const { return chosen_; }
    int ChosenIndex() const { return chosenIndex_; }
    TCandidateMove BestMove() const { return candidates_.empty() ? TCandidateMove{} : candidates_.back(); }

    // The 1-based candidate that a skill picks among `count` sorted ones:
    // a percentage drawn from skill to skill + 49 (50 or less) or to 99
    // (above 50), 100 for a skill of 100; at least the first.
    static int SkillIndex(int skill, int count, korvane::Random& random);

    // Whether some word of the letter lists begins with the fragment, and
    // whether the fragment is one (letters compared regardless of case).
    static TFragmentLookUp LookUpFragment(const TWordLists& words, std::string_view fragment);

private:
    // One pass over a board seen row by row; the down pass runs on the
    // board's mirror image about its diagonal.
    struct Pass {
        TBoard board;
        // The cross-checks: for every empty square, the letters that make a
        // word with the letters above and below it (all of them when it has
        // none), and the points of those letters.
        std::array<std::array<std::uint32_t, BoardSize>, BoardSize> allowed;
        std::array<std::array<std::int32_t, BoardSize>, BoardSize> crossSum;
        std::array<std::array<std::uint8_t, BoardSize>, BoardSize> hasCross;
        bool across;
    };

    void CountRackTiles(const std::string& rack);
    // Steps through the anchors in row-major order from `square` ({0, -1}
    // before the first): the centre alone while it is empty, else every
    // empty square beside a letter.
    bool NextAnchorSquare(TSquare& square) const;
    void BuildCrossChecksAcross();
    void BuildCrossChecksDown();
    int FindLeftLimit(int row, int col) const;
    int FindTopLimit(int row, int col) const;
    void GenerateAcrossMoves(int row, int col, int startCol);
    void GenerateDownMoves(int row, int col, int startRow);
    void SortCandidateMoves();

    void BuildCrossChecks(Pass& pass) const;
    int FindLimit(const Pass& pass, int row, int anchor) const;
    void GenerateMoves(Pass& pass, int row, int anchor, int firstStart);
    void Extend(int col, std::uint32_t node, int mainSum, int wordMult, int crossTotal, int placed);
    void Remember(int lastCol, int score);

    Pass across_{};
    Pass down_{};
    const TWordLists* words_ = nullptr;
    const TFragmentTree* tree_ = nullptr;
    std::array<std::int32_t, 27> rackCounts_{};  // 0 blanks, 1 to 26 "A" to "Z"
    int rackSize_ = 0;

    // The search in progress.
    Pass* pass_ = nullptr;
    int row_ = 0, anchor_ = 0, start_ = 0;
    std::array<int, BoardSize + 1> emptiesTo_{};  // empty squares from a column up to the anchor
    int bestScore_ = 0;
    TCandidateMove best_;

    std::vector<TCandidateMove> candidates_;
    TCandidateMove chosen_;
    int chosenIndex_ = 0;
};

}  // namespace tileboard
