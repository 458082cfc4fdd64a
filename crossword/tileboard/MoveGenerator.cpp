/*
 * Finds the word the computer plays from a rack and a board. FindComputerMove prepares the board
 * and its mirror image, then runs one row search over both. For each anchor square the search
 * takes the possible starts from the left, and Extend walks the fragment tree square by square,
 * laying tiles on the pass's board and taking them back. The best word of each anchor and
 * direction becomes a candidate, and skill picks among the sorted candidates. A pass needs its
 * cross-checks before its search, and the search state lives in members, so one object runs one
 * search at a time.
 */
#include "MoveGenerator.h"

#include <algorithm>

namespace tileboard {

namespace {

constexpr std::uint32_t kAllLetters = (1u << 26) - 1;

int LetterMultiplier(std::uint8_t premium) {
    return premium == pr_DoubleLetter ? 2 : premium == pr_TripleLetter ? 3 : 1;
}

int WordMultiplier(std::uint8_t premium) {
    return premium == pr_DoubleWord ? 2 : premium == pr_TripleWord ? 3 : 1;
}

// A blank keeps its letter for making words but adds nothing to a score.
int FixedValue(const TBoardCell& cell) { return cell.IsBlank ? 0 : LetterValue(cell.Letter); }

}  // namespace

// The drawn percentage is applied to the count and rounded down: skill 30 with 40 candidates and a
// draw of 55 gives 55 * 40 / 100 = 22.
int TMoveGenerator::SkillIndex(int skill, int count, korvane::Random& random) {
    if (count <= 0) return 0;
    skill = std::clamp(skill, 1, 100);
    int percent = 100;
    if (skill <= 50)
        percent = random.between(skill, skill + 49);
    else if (skill < 100)
        percent = random.between(skill, 99);
    const int index = static_cast<int>(static_cast<long long>(percent) * count / 100);
    // Rounding down can give 0, as with 5 percent of 10 candidates; the index is 1-based, so the
    // lowest candidate is taken then.
    return std::max(index, 1);
}

void TMoveGenerator::BuildCrossChecks(Pass& pass) const {
    std::string word;
    for (int r = 0; r < BoardSize; ++r) {
        for (int c = 0; c < BoardSize; ++c) {
            pass.allowed[r][c] = 0;
            pass.crossSum[r][c] = 0;
            pass.hasCross[r][c] = 0;
            // An occupied square keeps an empty mask; Extend follows the letter there and does not
            // read the mask.
            if (pass.board[r][c].HasLetter()) continue;
            int top = r, bottom = r;
            while (top > 0 && pass.board[top - 1][c].HasLetter()) --top;
            while (bottom < BoardSize - 1 && pass.board[bottom + 1][c].HasLetter()) ++bottom;
            if (top == bottom) {
                pass.allowed[r][c] = kAllLetters;
                continue;
            }
            // The letters above, the square, the letters below: the square
            // takes every letter that makes a word there.
            word.clear();
            int sum = 0;
            // The 'A' only holds the place that the loop below overwrites. The square itself is
            // left out of the sum, as its points depend on the tile and the premium and are added
            // in Extend.
            for (int k = top; k <= bottom; ++k) {
                word.push_back(k == r ? 'A' : pass.board[k][c].Letter);
                if (k != r) sum += FixedValue(pass.board[k][c]);
            }
            std::uint32_t allowed = 0;
            for (int l = 0; l < 26; ++l) {
                word[r - top] = static_cast<char>('A' + l);
                if (words_->IsWord(word)) allowed |= 1u << l;
            }
            pass.allowed[r][c] = allowed;
            pass.crossSum[r][c] = sum;
            pass.hasCross[r][c] = 1;
        }
    }
}

// Walks left from the anchor, counting the empty squares a word would have to fill, the anchor
// being the first. Only the first run of letters met is taken in: an empty square before it is an
// anchor itself, and words through that square are found from there. The result can need one tile
// more than the rack holds (3 tiles, no letters near and anchor 7 give 4); Extend drops such a
// start through emptiesTo_.
int TMoveGenerator::FindLimit(const Pass& pass, int row, int anchor) const {
    int col = anchor, count = 1, lastEmpty = anchor;
    bool letterMet = false;
    while (count <= rackSize_) {
        --col;
        if (col < 0) return 0;
        if (pass.board[row][col].HasLetter()) {
            letterMet = true;
        } else {
            if (letterMet) return col + 1;
            lastEmpty = col;
            ++count;
        }
    }
    return lastEmpty;
}

void TMoveGenerator::GenerateMoves(Pass& pass, int row, int anchor, int firstStart) {
    pass_ = &pass;
    row_ = row;
    anchor_ = anchor;
    bestScore_ = 0;
    best_ = TCandidateMove{};
    const auto& line = pass.board[row];

    int s = firstStart;
    for (;;) {
        start_ = s;
        int empties = 0;
        // Only the columns from the start to the anchor are filled. The others may hold values of
        // earlier searches, so Extend must not read the table beyond the anchor.
        for (int c = anchor; c >= s; --c) {
            if (!line[c].HasLetter()) ++empties;
            emptiesTo_[c] = empties;
        }
        Extend(s, TFragmentTree::Root, 0, 1, 0, 0);

        if (line[s].HasLetter()) {
            // A word cannot start right after a letter.
            while (s < BoardSize && line[s].HasLetter()) ++s;
            // The empty square after the run is passed over too. Letters in columns 3 to 5 with
            // the anchor at 8 give the starts 3, 7 and 8.
            ++s;
            if (s > anchor || (s < BoardSize && line[s].HasLetter())) break;
        } else {
            ++s;
            if (s > anchor) break;
        }
    }
    // bestScore_ starts at 0 and has to be beaten, so a word worth no points is not kept.
    if (bestScore_ > 0 && candidates_.size() < MaxCandidates) candidates_.push_back(best_);
}

// Square `col` of the current row follows the fragment from the start up to
// col - 1, whose node is `node`. Tiles are tried in the order blank as "A" to
// "Z", then each letter of the rack once, alphabetically; a candidate is
// remembered before the search goes one square further.
void TMoveGenerator::Extend(int col, std::uint32_t node, int mainSum, int wordMult, int crossTotal, int placed) {
    TBoardCell& cell = pass_->board[row_][col];
    // A word of one letter is never a candidate: a play does not count it
    // (and one tile alone cannot open the game).
    auto step = [&](std::uint32_t child, int main, int mult, int cross, int tiles) {
        // The word must reach the anchor and must not run into a further letter. As the anchor is
        // empty at the start, such a word uses at least one tile of the rack.
        if (col >= anchor_ && col > start_ && (col == BoardSize - 1 || !pass_->board[row_][col + 1].HasLetter()) &&
            tree_->IsWord(child)) {
            int score = main * mult + cross;
            if (tiles == RackTileCount) score += AllTilesBonus;
            if (score > bestScore_) Remember(col, score);
        }
        if (col + 1 < BoardSize) Extend(col + 1, child, main, mult, cross, tiles);
    };

    if (cell.HasLetter()) {
        const std::uint32_t child = tree_->Child(node, cell.Letter - 'A');
        if (child != TFragmentTree::None) step(child, mainSum + FixedValue(cell), wordMult, crossTotal, placed);
        return;
    }

    const int remaining = rackSize_ - placed;
    if (remaining <= 0) return;
    // No candidate can come from here when the squares up to the anchor
    // need more tiles than are left.
    if (col <= anchor_ && emptiesTo_[col] > remaining) return;

    // A letter has to suit both the column and the tree, so tryTile is called only for letters
    // that continue the fragment.
    const std::uint32_t allowed = pass_->allowed[row_][col] & tree_->ChildMask(node);
    if (!allowed) return;
    const int letterMult = LetterMultiplier(cell.Premium);
    const int wordMultHere = WordMultiplier(cell.Premium);
    const bool cross = pass_->hasCross[row_][col] != 0;
    const int crossSum = pass_->crossSum[row_][col];

    // The tile really lies on the pass's board while the search goes on, because Remember spells
    // the word from there. It must be cleared afterwards, or the square would count as occupied
    // for the next start.
    auto tryTile = [&](int l, bool blank) {
        const int value = (blank ? 0 : LetterValues[l]) * letterMult;
        cell.Letter = static_cast<char>('A' + l);
        cell.IsBlank = blank ? 1 : 0;
        cell.Tentative = 1;
        // A word premium counts for both words: a tile worth 4 on a double word square, with 5
        // points in its column, adds 4 to the main sum, doubles wordMult and adds (4 + 5) * 2 = 18
        // to the cross total.
        step(tree_->Child(node, l), mainSum + value, wordMult * wordMultHere,
             crossTotal + (cross ? (value + crossSum) * wordMultHere : 0), placed + 1);
        cell.Letter = 0;
        cell.IsBlank = 0;
        cell.Tentative = 0;
    };

    if (rackCounts_[0] > 0) {
        --rackCounts_[0];
        for (int l = 0; l < 26; ++l)
            if (allowed & (1u << l)) tryTile(l, true);
        ++rackCounts_[0];
    }
    // Going by letter and not by place in the rack, equal tiles are tried once for each square.
    for (int l = 0; l < 26; ++l) {
        if (rackCounts_[l + 1] > 0 && (allowed & (1u << l))) {
            --rackCounts_[l + 1];
            tryTile(l, false);
            ++rackCounts_[l + 1];
        }
    }
}

// Tentative marks only the tiles of this search, since FindComputerMove cleared those put down
// before. That is how F (already there) is told from B (blank) and T (lettered tile).
void TMoveGenerator::Remember(int lastCol, int score) {
    bestScore_ = score;
    best_.Word.clear();
    best_.Marks.clear();
    for (int c = start_; c <= lastCol; ++c) {
        const TBoardCell& cell = pass_->board[row_][c];
        best_.Word.push_back(cell.Letter);
        best_.Marks.push_back(!cell.Tentative ? 'F' : cell.IsBlank ? 'B' : 'T');
    }
    best_.Score = score;
    best_.Across = pass_->across ? 1 : 0;
    // In the down pass row_ is a column of the real board and start_ a row, so they are swapped
    // back here.
    best_.Row = pass_->across ? row_ : start_;
    best_.Col = pass_->across ? start_ : row_;
}

// Other characters are skipped and do not add to rackSize_, though they use up one of the
// MaxRackCount places read.
void TMoveGenerator::CountRackTiles(const std::string& rack) {
    rackCounts_.fill(0);
    rackSize_ = 0;
    for (std::size_t i = 0; i < rack.size() && i < MaxRackCount; ++i) {
        const char t = rack[i];
        if (t == BlankTile) {
            ++rackCounts_[0];
        } else if (t >= 'A' && t <= 'Z') {
            ++rackCounts_[t - 'A' + 1];
        } else {
            continue;
        }
        ++rackSize_;
    }
}

// Both passes take their anchors from the across board, in real coordinates; the down methods swap
// row and column for the mirrored one.
bool TMoveGenerator::NextAnchorSquare(TSquare& square) const {
    const TBoard& b = across_.board;
    if (!b[CentreRow][CentreCol].HasLetter()) {
        if (square.Row == 0 && square.Col == -1) {
            square = {CentreRow, CentreCol};
            return true;
        }
        return false;
    }
    int r = square.Row, c = square.Col;
    for (;;) {
        if (++c == BoardSize) {
            c = 0;
            if (++r == BoardSize) return false;
        }
        if (!b[r][c].HasLetter() &&
            ((r > 0 && b[r - 1][c].HasLetter()) || (r < BoardSize - 1 && b[r + 1][c].HasLetter()) ||
             (c > 0 && b[r][c - 1].HasLetter()) || (c < BoardSize - 1 && b[r][c + 1].HasLetter()))) {
            square = {r, c};
            return true;
        }
    }
}

void TMoveGenerator::BuildCrossChecksAcross() { BuildCrossChecks(across_); }
void TMoveGenerator::BuildCrossChecksDown() { BuildCrossChecks(down_); }

int TMoveGenerator::FindLeftLimit(int row, int col) const { return FindLimit(across_, row, col); }
int TMoveGenerator::FindTopLimit(int row, int col) const { return FindLimit(down_, col, row); }

void TMoveGenerator::GenerateAcrossMoves(int row, int col, int startCol) { GenerateMoves(across_, row, col, startCol); }
void TMoveGenerator::GenerateDownMoves(int row, int col, int startRow) { GenerateMoves(down_, col, row, startRow); }

void TMoveGenerator::SortCandidateMoves() {
    // Ascending; equal scores keep the order in which they were found.
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const TCandidateMove& x, const TCandidateMove& y) { return x.Score < y.Score; });
}

// Follows one node for each letter and stops at the first letter that has none. An empty fragment
// answers false to both questions.
TFragmentLookUp TMoveGenerator::LookUpFragment(const TWordLists& words, std::string_view fragment) {
    const TFragmentTree& tree = words.Fragments();
    std::uint32_t node = TFragmentTree::Root;
    for (char ch : fragment) {
        const unsigned char u = static_cast<unsigned char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        if (u < 'A' || u > 'Z') return {};
        node = tree.Child(node, u - 'A');
        if (node == TFragmentTree::None) return {};
    }
    if (fragment.empty()) return {};
    return {true, tree.IsWord(node)};
}

TCandidateMove TMoveGenerator::FindComputerMove(const std::string& rack, const TBoard& board, int skill,
                                                const TWordLists& words, korvane::Random& random) {
    candidates_.clear();
    chosen_ = TCandidateMove{};
    chosenIndex_ = 0;
    words_ = &words;
    tree_ = &words.Fragments();
    CountRackTiles(rack);

    // The board copy, without tiles put down tentatively; the down pass
    // searches its mirror image about the diagonal.
    across_.across = true;
    across_.board = board;
    for (auto& row : across_.board)
        for (auto& cell : row)
            if (cell.Tentative) cell = TBoardCell{0, 0, 0, cell.Premium};
    down_.across = false;
    for (int r = 0; r < BoardSize; ++r)
        for (int c = 0; c < BoardSize; ++c) down_.board[c][r] = across_.board[r][c];

    BuildCrossChecksAcross();
    TSquare anchor{0, -1};
    while (NextAnchorSquare(anchor)) GenerateAcrossMoves(anchor.Row, anchor.Col, FindLeftLimit(anchor.Row, anchor.Col));
    BuildCrossChecksDown();
    anchor = {0, -1};
    while (NextAnchorSquare(anchor)) GenerateDownMoves(anchor.Row, anchor.Col, FindTopLimit(anchor.Row, anchor.Col));
    pass_ = nullptr;

    if (candidates_.empty()) return chosen_;
    SortCandidateMoves();
    chosenIndex_ = SkillIndex(skill, static_cast<int>(candidates_.size()), random);
    // The percentage is at most 100 and the list is not empty, so the index lies between 1 and the
    // count.
    chosen_ = candidates_[chosenIndex_ - 1];
    return chosen_;
}

}  // namespace tileboard
