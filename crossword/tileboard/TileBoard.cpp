/*
 * Holds the rules of the board game: the premium squares, the tile pool and racks, the tiles put
 * down in a turn, and the checking and scoring of a play. Tiles of the current turn lie on the
 * board marked Tentative and are also listed in TentativeSquares, and the two must agree until the
 * tiles are committed or taken back. ValidateAndScore first settles the direction of the play,
 * then collects its words and scores, then looks the words up. Scoring has to come before
 * CommitTentativeTiles, because premiums count only under tentative tiles.
 */
#include "TileBoard.h"

#include <algorithm>
#include <utility>

#include "Counts.h"
#include "WordLists.h"

namespace tileboard {

// Entries 0 to 25 follow the alphabet and entry 26 is the blank. They add up to 100 tiles, which
// is the length of the pool that FillTilePool makes.
const std::array<std::int32_t, 27> TileCounts = {
    9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2,   // A to M
    6, 8, 2, 1, 6, 4, 6, 4, 2, 2, 1, 2, 1,    // N to Z
    2};                                       // blanks

const std::array<std::int32_t, 26> LetterValues = {
    1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3,    // A to M
    1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10}; // N to Z

namespace {

bool IsTileLetter(char c) { return c >= 'A' && c <= 'Z'; }

// A premium acts on the letter or on the word: a word premium gives 1 here, and a letter premium
// gives 1 in WordMultiplier.
int LetterMultiplier(std::uint8_t premium) {
    return premium == pr_DoubleLetter ? 2 : premium == pr_TripleLetter ? 3 : 1;
}

int WordMultiplier(std::uint8_t premium) {
    return premium == pr_DoubleWord ? 2 : premium == pr_TripleWord ? 3 : 1;
}

// A square's share of a word: the letter's points (0 for a blank), doubled
// or tripled by a letter premium under a tile put down this turn.
int CellValue(const TBoardCell& cell) {
    const int v = cell.IsBlank ? 0 : LetterValue(cell.Letter);
    // The premium is used up once the tile is committed: Q on a double letter square gives 20 in
    // the turn it is played and 10 in later words.
    return cell.Tentative ? v * LetterMultiplier(cell.Premium) : v;
}

int CellWordMultiplier(const TBoardCell& cell) { return cell.Tentative ? WordMultiplier(cell.Premium) : 1; }

// The board seen along a line: across, line is the row and pos the column;
// down, the other way round.
struct LineView {
    // Held by reference, so the view copies nothing and must not outlive the board.
    const TBoard& board;
    bool across;
    const TBoardCell& at(int line, int pos) const { return across ? board[line][pos] : board[pos][line]; }
};

}  // namespace

void InitPremiumSquares(TBoard& board) {
    // Resets whole cells, not just the premiums, so letters and tentative marks on the board go as
    // well.
    for (auto& row : board) row.fill(TBoardCell{});
    auto set = [&](const char* squares, std::uint8_t premium) {
        // Squares as "A1 H1 ..." separated by spaces.
        const char* p = squares;
        while (*p) {
            while (*p == ' ') ++p;
            if (!*p) break;
            // "H8" gives column 7 and row 8, stored at board[7][7]. The digits are gathered in a
            // loop because a row may have two, as in "O15". Nothing checks the range, so the lists
            // must name squares on the board.
            const int col = *p++ - 'A';
            int row = 0;
            while (*p >= '0' && *p <= '9') row = row * 10 + (*p++ - '0');
            board[row - 1][col].Premium = premium;
        }
    };
    set("A1 H1 O1 A8 O8 A15 H15 O15", pr_TripleWord);
    set("B2 N2 C3 M3 D4 L4 E5 K5 H8 E11 K11 D12 L12 C13 M13 B14 N14", pr_DoubleWord);
    set("F2 J2 B6 F6 J6 N6 B10 F10 J10 N10 F14 J14", pr_TripleLetter);
    set("D1 L1 G3 I3 A4 H4 O4 C7 G7 I7 M7 D8 L8 C9 G9 I9 M9 A12 H12 O12 G13 I13 D15 L15", pr_DoubleLetter);
}

int LetterValue(char tile) { return IsTileLetter(tile) ? LetterValues[tile - 'A'] : 0; }

// Takes row and column counted from 0, so row 7 and column 7 give "H8".
std::string SquareName(int row, int col) {
    return std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1);
}

namespace {

// Scores a word whose tiles already lie on the board. `word` supplies only the length; letters,
// blanks and premiums are read from the cells. The row and column must be those of the first
// letter. CAT as a first play from H8 across makes 3 + 1 + 1 = 5, doubled by the centre to 10.
int ScoreWordLine(const TBoard& board, bool across, int row, int col, const std::string& word, std::string& marks) {
    const LineView view{board, across};
    const int line = across ? row : col;
    const int start = across ? col : row;
    marks.clear();
    int main = 0, mult = 1, crossTotal = 0, placed = 0;
    for (int i = 0; i < static_cast<int>(word.size()) && start + i < BoardSize; ++i) {
        const int pos = start + i;
        const TBoardCell& cell = view.at(line, pos);
        // One mark for a square: F when its tile is not from this turn, B for a blank put down
        // now, T for another tile put down now. A word that runs past the edge gets marks only up
        // to the edge.
        marks.push_back(!cell.Tentative ? 'F' : cell.IsBlank ? 'B' : 'T');
        main += CellValue(cell);
        mult *= CellWordMultiplier(cell);
        // A tile from an earlier turn forms no new cross word and does not count towards the
        // bonus.
        if (!cell.Tentative) continue;
        ++placed;
        // The cross word through this new tile: the letters beside the line.
        int before = line, after = line;
        while (before > 0 && view.at(before - 1, pos).HasLetter()) --before;
        while (after < BoardSize - 1 && view.at(after + 1, pos).HasLetter()) ++after;
        // No letter on either side means there is no cross word, so the tile is not scored a
        // second time.
        if (before == after) continue;
        int cross = 0;
        for (int k = before; k <= after; ++k) {
            const TBoardCell& c = view.at(k, pos);
            // The letter premium applies to the new tile alone; its neighbours count at face
            // value.
            cross += (k == line) ? CellValue(c) : (c.IsBlank ? 0 : LetterValue(c.Letter));
        }
        // The new tile's word premium multiplies its cross word as well as the main word.
        crossTotal += cross * WordMultiplier(cell.Premium);
    }
    // Cross words and the bonus are added after the main word is multiplied, so its premiums do
    // not enlarge them.
    int score = main * mult + crossTotal;
    if (placed == RackTileCount) score += AllTilesBonus;
    return score;
}

}  // namespace

int ScoreWordAcross(const TBoard& board, int row, int col, const std::string& word, std::string& marks) {
    return ScoreWordLine(board, true, row, col, word, marks);
}

int ScoreWordDown(const TBoard& board, int row, int col, const std::string& word, std::string& marks) {
    return ScoreWordLine(board, false, row, col, word, marks);
}

void TGame::FillTilePool(korvane::Random& random) {
    TilePool.clear();
    for (int i = 0; i < 26; ++i) TilePool.append(static_cast<std::size_t>(TileCounts[i]), static_cast<char>('A' + i));
    TilePool.append(static_cast<std::size_t>(TileCounts[26]), BlankTile);
    ShuffleTilePool(random);
}

// Tiles are drawn from the front of the pool, so this order decides who gets what. Each round
// swaps the first tile with a randomly chosen one; the number drawn counts from 1, hence p - 1.
void TGame::ShuffleTilePool(korvane::Random& random) {
    const int n = static_cast<int>(TilePool.size());
    // An empty pool has no first tile to swap.
    if (n == 0) return;
    for (int i = 0; i < 5000; ++i) {
        const int p = random.between(1, n);
        std::swap(TilePool[0], TilePool[p - 1]);
    }
}

void TGame::RefillRack(std::string& rack) {
    const int need = RackTileCount - static_cast<int>(rack.size());
    if (need <= 0) return;
    // A rack of 4 needs 3 tiles. When the pool holds no more than are needed, the rack takes what
    // is left and may stay short.
    if (need < static_cast<int>(TilePool.size())) {
        rack += TilePool.substr(0, static_cast<std::size_t>(need));
        TilePool.erase(0, static_cast<std::size_t>(need));
    } else {
        rack += TilePool;
        TilePool.clear();
    }
}

int TGame::RackValue(int player) const {
    int sum = 0;
    for (char t : Player(player).Rack) sum += LetterValue(t);
    return sum;
}

// On false nothing has changed. A blank is stored with the letter it stands for and the IsBlank
// mark, so it reads as that letter in words but scores 0.
bool TGame::PlaceTentativeTile(int row, int col, char letter, bool isBlank) {
    if (row < 0 || row >= BoardSize || col < 0 || col >= BoardSize) return false;
    if (!IsTileLetter(letter) || TentativeCount >= MaxTentative || TentativeCount < 0) return false;
    TBoardCell& cell = Board[row][col];
    if (cell.HasLetter()) return false;
    cell.Letter = letter;
    cell.IsBlank = isBlank ? 1 : 0;
    cell.Tentative = 1;
    TentativeSquares[TentativeCount++] = {row, col};
    return true;
}

void TGame::CommitTentativeTiles(const TilePainter& paint) {
    for (int i = 0; i < TentativeCount && i < MaxTentative; ++i) {
        const TSquare sq = TentativeSquares[i];
        TBoardCell& cell = Board[sq.Row][sq.Col];
        // The painter is called before the mark is cleared, so it still sees the tile as
        // tentative. An empty painter is skipped.
        if (paint) paint(sq.Row, sq.Col, cell);
        cell.Tentative = 0;
    }
    TentativeCount = 0;
}

// Gives back the tile as it belongs in a rack, a blank as BlankTile and not as its chosen letter,
// or 0 when no tentative tile lies there. The square keeps its premium.
char TGame::RemoveTentativeTile(int row, int col) {
    const int count = std::clamp(TentativeCount, 0, MaxTentative);
    for (int i = 0; i < count; ++i) {
        if (TentativeSquares[i].Row != row || TentativeSquares[i].Col != col) continue;
        TBoardCell& cell = Board[row][col];
        const char tile = cell.IsBlank ? BlankTile : cell.Letter;
        cell.Letter = 0;
        cell.IsBlank = 0;
        cell.Tentative = 0;
        // Closes the gap so the list stays unbroken from 0 and the other tiles keep their order.
        for (int j = i + 1; j < count; ++j) TentativeSquares[j - 1] = TentativeSquares[j];
        TentativeCount = count - 1;
        return tile;
    }
    return 0;
}

void TGame::ReturnTentativeTiles(std::string& rack) {
    if (CarriedTile != 0) rack.push_back(CarriedTile);
    CarriedTile = 0;
    const int count = std::clamp(TentativeCount, 0, MaxTentative);
    for (int i = 0; i < count; ++i) {
        TBoardCell& cell = Board[TentativeSquares[i].Row][TentativeSquares[i].Col];
        // The cell is checked again, so a listed square without a tentative letter adds no tile to
        // the rack.
        if (cell.HasLetter() && cell.Tentative) rack.push_back(cell.IsBlank ? BlankTile : cell.Letter);
        cell.Letter = 0;
        cell.IsBlank = 0;
        cell.Tentative = 0;
    }
    TentativeCount = 0;
}

// The new tiles are drawn before the old ones go back, so a player cannot draw a tile just set
// aside. The caller must already have taken `setAside` out of the rack. With 5 set aside and 3 in
// the pool, the rack gets 3 and the pool ends with 5.
void TGame::ExchangeTiles(std::string& rack, const std::string& setAside, korvane::Random& random) {
    const std::size_t n = std::min(setAside.size(), TilePool.size());
    rack += TilePool.substr(0, n);
    TilePool.erase(0, n);
    TilePool += setAside;
    ShuffleTilePool(random);
}

void TGame::ScorePlayLine(bool across) {
    const LineView view{Board, across};
    auto wordAt = [&](int line, int pos, bool alongLine, TCandidateMove& out) {
        // Reads the run of letters through (line, pos) along the play's line
        // (alongLine) or across it, from its first letter.
        auto cell = [&](int l, int p) -> const TBoardCell& { return alongLine ? view.at(l, p) : view.at(p, l); };
        // Across the play's line the roles swap: l holds the position and p walks over the lines,
        // which lets the same loops read both kinds of word.
        int l = alongLine ? line : pos, p = alongLine ? pos : line;
        while (p > 0 && cell(l, p - 1).HasLetter()) --p;
        out = TCandidateMove{};
        const int startLine = alongLine ? line : p, startPos = alongLine ? p : pos;
        out.Row = across ? startLine : startPos;
        out.Col = across ? startPos : startLine;
        int sum = 0, mult = 1;
        for (; p < BoardSize && IsTileLetter(cell(l, p).Letter); ++p) {
            out.Word.push_back(cell(l, p).Letter);
            sum += CellValue(cell(l, p));
            mult *= CellWordMultiplier(cell(l, p));
        }
        // Word premiums are gathered during the loop and applied at the end, since one anywhere in
        // the word multiplies the whole sum.
        out.Score = sum * mult;
    };

    WordsMadeCount = 0;
    if (TentativeCount <= 0) return;
    const TSquare first = TentativeSquares[0];
    const int line = across ? first.Row : first.Col;
    const int pos = across ? first.Col : first.Row;
    // The main word goes in place 0, where ScorePlay takes it from; the cross words follow. Any
    // tentative tile would do as the start, because wordAt walks back to the first letter.
    wordAt(line, pos, true, WordsMade[0]);
    WordsMadeCount = 1;
    for (int i = 0; i < TentativeCount && i < MaxTentative && WordsMadeCount < MaxWordsMade; ++i) {
        const TSquare sq = TentativeSquares[i];
        TCandidateMove cross;
        wordAt(across ? sq.Row : sq.Col, across ? sq.Col : sq.Row, false, cross);
        // A run of one letter is just the tile itself, not a word.
        if (cross.Word.size() > 1) WordsMade[WordsMadeCount++] = cross;
    }
}

void TGame::ScorePlayAcross() { ScorePlayLine(true); }
void TGame::ScorePlayDown() { ScorePlayLine(false); }

void TGame::ScorePlay(bool across) {
    if (across) ScorePlayAcross(); else ScorePlayDown();
    LastMove = WordsMadeCount > 0 ? WordsMade[0] : TCandidateMove{};
    // Set after the copy, because assigning the whole move replaces the direction that
    // ValidatePlay had stored.
    LastMove.Across = across ? 1 : 0;
}

int TGame::WordsMadeTotal() const {
    int sum = 0;
    for (int i = 0; i < WordsMadeCount && i < MaxWordsMade; ++i) sum += WordsMade[i].Score;
    return sum;
}

// Takes the value of the tiles left from each player's score and credits the total to the current
// player if that rack is empty. With racks worth 0 and 8, the first gains 8 and the second loses
// 8. A second call would take the values off again.
void TGame::ScoreEndOfGame() {
    const int count = std::clamp(PlayerCount, 0, MaxPlayers);
    int total = 0;
    for (int p = 1; p <= count; ++p) {
        const int value = RackValue(p);
        Player(p).Score -= value;
        total += value;
    }
    if (CurrentPlayer >= 1 && CurrentPlayer <= count && Current().Rack.empty())
        korvane::AddCount(Current().Score, total, MostGameScore);
    // Must come last: sorting moves players to other places while CurrentPlayer keeps its number.
    // Equal scores keep their order, and places beyond the count are not touched.
    std::stable_sort(Players.begin(), Players.begin() + count,
                     [](const TPlayer& a, const TPlayer& b) { return a.Score > b.Score; });
}

// A tentative tile on the centre still counts as the first move, since it is not committed yet.
bool TGame::IsFirstMove() const {
    const TBoardCell& centre = Board[CentreRow][CentreCol];
    return !centre.HasLetter() || centre.Tentative;
}

// Besides the answer, this leaves the direction in LastMove.Across and, for several tiles, sorts
// TentativeSquares along the line. On false the reason is in ValidationMessage.
bool TGame::ValidatePlay() {
    ValidationMessage.clear();
    auto fail = [&](const char* message) {
        ValidationMessage = message;
        return false;
    };
    auto letterAt = [&](int r, int c) {
        return r >= 0 && r < BoardSize && c >= 0 && c < BoardSize && Board[r][c].HasLetter();
    };
    if (TentativeCount <= 0) return fail("You must play at least one tile, exchange tiles or pass.");
    const int count = std::min(TentativeCount, MaxTentative);

    const TSquare first = TentativeSquares[0];
    if (count == 1) {
        const int r = first.Row, c = first.Col;
        // A single tile has no direction of its own, so its neighbours give it. Above and below
        // are tried first; a tile that also touches one beside it is played down, and the other
        // word is found as a cross word.
        if (letterAt(r - 1, c) || letterAt(r + 1, c)) {
            LastMove.Across = 0;
        } else if (letterAt(r, c - 1) || letterAt(r, c + 1)) {
            LastMove.Across = 1;
        } else if (IsFirstMove()) {
            return fail("You must play at least two tiles on an empty board.");
        } else {
            return fail("You have not played next to an already-played tile.");
        }
        return true;
    }

    bool across = true, down = true;
    // Tiles lie on different squares, so two or more cannot share both row and column, and at most
    // one flag stays true.
    for (int i = 1; i < count; ++i) {
        if (TentativeSquares[i].Row != first.Row) across = false;
        if (TentativeSquares[i].Col != first.Col) down = false;
    }
    if (!across && !down) return fail("Your tiles are not in a line.");
    LastMove.Across = across ? 1 : 0;

    auto along = [&](const TSquare& s) { return across ? s.Col : s.Row; };
    std::stable_sort(TentativeSquares.begin(), TentativeSquares.begin() + count,
                     [&](const TSquare& a, const TSquare& b) { return along(a) < along(b); });

    const int line = across ? first.Row : first.Col;
    const int from = along(TentativeSquares[0]);
    const int to = along(TentativeSquares[count - 1]);
    auto letterOnLine = [&](int l, int p) { return across ? letterAt(l, p) : letterAt(p, l); };
    int contacts = 0;
    for (int p = from; p <= to; ++p) {
        const TBoardCell& cell = across ? Board[line][p] : Board[p][line];
        // The span may be bridged by earlier tiles: new tiles in D and F pass if E already holds a
        // letter, and fail if E is empty.
        if (!cell.HasLetter()) return fail("Tiles have not been played contiguously.");
        if (!cell.Tentative) ++contacts;
        // All new tiles lie on this one line, so a letter beside it must come from an earlier
        // turn.
        if (letterOnLine(line - 1, p)) ++contacts;
        if (letterOnLine(line + 1, p)) ++contacts;
    }
    if (letterOnLine(line, from - 1)) ++contacts;
    if (letterOnLine(line, to + 1)) ++contacts;

    // The first play has nothing to touch, so covering the centre takes the place of the contact
    // rule.
    if (IsFirstMove()) {
        if (!Board[CentreRow][CentreCol].HasLetter())
            return fail("On the first turn you must play a tile on the center square.");
    } else if (contacts < 1) {
        return fail("You must play next to an already-played tile.");
    }
    return true;
}

// Goes on after a wrong word, so the message names all of them. The empty message is what marks
// success.
bool TGame::CheckWordsInList(const TWordLists& words) {
    ValidationMessage.clear();
    for (int i = 0; i < WordsMadeCount && i < MaxWordsMade; ++i)
        if (!words.IsWord(WordsMade[i].Word)) ValidationMessage += WordsMade[i].Word + " is not a word. ";
    return ValidationMessage.empty();
}

bool TGame::ValidateAndScore(const TWordLists& words) {
    // Cleared first, so a play that fails at either check stays invalid. When only the word check
    // fails, WordsMade and LastMove still describe the rejected play.
    LastMoveValid = 0;
    if (ValidatePlay()) {
        ScorePlay(LastMove.Across != 0);
        if (CheckWordsInList(words)) LastMoveValid = 1;
    }
    return LastMoveValid != 0;
}

}  // namespace tileboard
