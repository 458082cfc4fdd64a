/*
 * Runs a letter-placing game on a five by five grid and turns its state into texts and
 * fixed-layout records. NewGame prepares the bag and the wild-card turns and draws the first
 * letter; from then on a PlaceLetter belongs between one DrawLetter and the next, since a valid
 * game has one filled cell fewer than its turn number. Each placement rescores the whole grid and
 * leaves the words found in LineWords, from which the score texts are built. LineWords is not
 * saved, so a loaded game needs ScoreGrid before its words can be told. Loading checks each field
 * first and then the game as a whole.
 */
#include "LetterTableau.h"

#include <algorithm>
#include <numeric>

#include "Counts.h"
#include "WordGameFiles.h"

namespace korvane::lettertableau {

namespace {

// Letters A .. Z and how many of each the bag holds.
constexpr std::array<int, 26> kBagCounts = {9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2,
                                            6, 8, 2, 1, 6, 5, 7, 4, 2, 2, 1, 2, 1};

// The runs of a line, as (first, last) cells 0 .. 4, in scoring order.
constexpr std::array<std::pair<int, int>, 10> kRuns = {
    {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 2}, {1, 3}, {2, 4}, {0, 3}, {1, 4}, {0, 4}}};

// Takes an int so that a 16-bit value from a record is tested before it is narrowed: 321 would
// become 'A' as a char, but is refused here.
bool Letter(int c) { return c >= 'A' && c <= 'Z'; }

// The most a line can score with the cells it has filled: every run of
// them a word.
std::int32_t MostLineScore(const std::string& cells) {
    // Expects all five cells, with '\0' for an empty one. Three filled cells side by side give
    // runs worth 1, 1 and 3, so at most 3 * 5 = 15; a full line gives 10 runs worth 35, so 350.
    std::int32_t runs = 0, sum = 0;
    for (const auto& [first, last] : kRuns) {
        if (cells.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)).find('\0') !=
            std::string::npos)
            continue;
        ++runs;
        sum += WordScoreOfLength(static_cast<std::size_t>(last - first + 1));
    }
    return runs * sum;
}

// A game in play as the turns leave it: exactly three wild-card turns; a
// letter placed on each turn before the current one; the bag's drawn
// places are the turns so far that were not wild; the current letter a
// wild card exactly on a wild-card turn; the letters on the grid and the
// current one those drawn, and one of the wild cards played for each
// other; each line's score no more than its filled runs can give, and the
// score their sum.
bool GameConsistent(const TGameRecord& g) {
    // Relies on the range checks ReadSavedGame makes first: a turn no higher than kTurns, a
    // full-sized bag and letters A to Z, which keep the indexes below in bounds. Turn 0 passes
    // those checks and is refused here.
    if (g.Turn < 1 || std::count(g.WildCardTurns.begin(), g.WildCardTurns.end(), 1) != kWildCards) return false;
    if (g.WildCardPending != g.wildTurn(g.Turn)) return false;
    int wildPlayed = 0, drawnTurns = 0;
    for (int t = 1; t <= g.Turn; ++t) {
        // A wild card on the current turn is still in hand, so it does not count as played.
        if (!g.wildTurn(t)) ++drawnTurns;
        else if (t < g.Turn) ++wildPlayed;
    }
    if (std::count_if(g.Grid.begin(), g.Grid.end(), [](char c) { return c != 0; }) != g.Turn - 1) return false;
    const std::string full = FullLetterBag();
    std::array<int, 26> drawn{}, held{};
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Bag places keep their order for the whole game, so the full bag still tells which letter
        // a drawn place held.
        if (g.Bag[i] == kDrawn) ++drawn[static_cast<std::size_t>(full[i] - 'A')];
        else if (g.Bag[i] != full[i]) return false;
    }
    if (std::accumulate(drawn.begin(), drawn.end(), 0) != drawnTurns) return false;
    for (char c : g.Grid)
        if (c != 0) ++held[static_cast<std::size_t>(c - 'A')];
    if (!g.WildCardPending) ++held[static_cast<std::size_t>(g.CurrentLetter - 'A')];
    int wild = 0;
    for (std::size_t i = 0; i < held.size(); ++i) wild += std::max(0, held[i] - drawn[i]);
    // Held letters outnumber drawn ones by exactly wildPlayed, so a larger surplus means a drawn
    // letter is missing. With A and B drawn and one wild card played, A B C has a surplus of 1 and
    // passes, while A C D has 2 and fails.
    if (wild > wildPlayed) return false;
    std::int32_t score = 0;
    for (int line = 0; line < 2 * kSize; ++line) {
        std::string cells;
        for (int i = 0; i < kSize; ++i) cells += line < kSize ? g.cell(line, i) : g.cell(i, line - kSize);
        const std::int32_t s = line < kSize ? g.RowScores[static_cast<std::size_t>(line)]
                                            : g.ColScores[static_cast<std::size_t>(line - kSize)];
        // Only an upper limit can be tested, as no word lists are at hand here.
        if (s > MostLineScore(cells)) return false;
        score += s;
    }
    return score == g.Score;
}

std::string Points(int n) { return n == 1 ? " scores 1 point. " : " scores " + std::to_string(n) + " points. "; }

}  // namespace

// The letters stand in alphabetical order, nine A in places 0 to 8 and then two B, 100 in all.
// GameConsistent compares a saved bag with this place by place, so a change of order or counts
// makes older saves unreadable.
std::string FullLetterBag() {
    std::string bag;
    for (std::size_t i = 0; i < kBagCounts.size(); ++i) bag.append(static_cast<std::size_t>(kBagCounts[i]), static_cast<char>('A' + i));
    return bag;
}

// One point for each pair of letters: 2 letters give 1, 3 give 3, 4 give 6 and 5 give 10. Lengths
// 0 and 1 give 0.
int WordScoreOfLength(std::size_t length) { return static_cast<int>(length * (length - 1) / 2); }

// ---- the game ---------------------------------------------------------------------------

void LetterTableauGame::NewGame(Random& rng) {
    G = TGameRecord{};
    for (auto& l : LineWords) l.clear();
    FillLetterBag();
    ChooseWildCardTurns(rng);
    // The draw comes last because it needs both the bag and the wild-card turns; the first turn
    // may itself be wild.
    DrawLetter(rng);
}

void LetterTableauGame::ChooseWildCardTurns(Random& rng) {
    G.WildCardTurns = {};
    for (int i = 0; i < kWildCards; ++i) {
        int turn;
        // Turns count from 1 and the table from 0. A turn already chosen is drawn again, so the
        // wild cards fall on different turns.
        do turn = rng.below(kTurns) + 1;
        while (G.wildTurn(turn));
        G.WildCardTurns[static_cast<std::size_t>(turn - 1)] = 1;
    }
}

void LetterTableauGame::DrawLetter(Random& rng) {
    ++G.Turn;
    // A wild card takes nothing from the bag. It sets WildCardPending, which an ordinary draw
    // leaves as it is.
    if (G.wildTurn(G.Turn)) {
        G.CurrentLetter = kWildCard;
        G.WildCardPending = true;
        return;
    }
    // The bag holds 100 letters and a game draws at most 22: one is left.
    if (std::count(G.Bag.begin(), G.Bag.end(), kDrawn) >= static_cast<long>(G.Bag.size())) return;
    std::size_t at;
    // Picks among all places until one is undrawn, so each letter left is equally likely and a
    // letter with more copies comes up more often. The check above guarantees that the loop can
    // end.
    do at = static_cast<std::size_t>(rng.below(static_cast<int>(G.Bag.size())));
    while (G.Bag[at] == kDrawn);
    G.CurrentLetter = G.Bag[at];
    // The place is marked, not removed, which keeps the bag aligned with FullLetterBag for the
    // check of a saved game.
    G.Bag[at] = kDrawn;
}

bool LetterTableauGame::PlaceLetter(char letter, const words::LengthSplitWordLists& lists) {
    // Writes to the active cell only. A filled cell returns false with nothing changed; the turn
    // and the active cell are not advanced here. The letter comes from the caller, so a wild card
    // is passed as the letter chosen for it.
    char& c = G.cell(G.ActiveRow, G.ActiveCol);
    if (c != 0) return false;
    c = letter;
    G.Score = ScoreGrid(lists);
    return true;
}

std::string LetterTableauGame::LineLetters(int line) const {
    std::string s;
    for (int i = 0; i < kSize; ++i) s += line < kSize ? G.cell(line, i) : G.cell(i, line - kSize);
    return s;
}

std::int32_t LetterTableauGame::ScoreGrid(const words::LengthSplitWordLists& lists) {
    std::int32_t total = 0;
    for (int line = 0; line < 2 * kSize; ++line) {
        const std::string cells = LineLetters(line);
        auto& found = LineWords[static_cast<std::size_t>(line)];
        // Every call scores from scratch, so the words of the last call must go first or they
        // would count twice.
        found.clear();
        std::int32_t sum = 0;
        for (const auto& [first, last] : kRuns) {
            const std::string run = cells.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
            if (run.find('\0') != std::string::npos) continue;
            if (!lists.contains(run)) continue;
            const int score = WordScoreOfLength(run.size());
            sum += score;
            found.push_back({run, score});
        }
        // The sum is multiplied by the number of words. If the lists know only CAT and AT in a
        // line, that is (3 + 1) * 2 = 8. A word found in two runs counts twice.
        const std::int32_t lineScore = static_cast<std::int32_t>(found.size()) * sum;
        (line < kSize ? G.RowScores[static_cast<std::size_t>(line)] : G.ColScores[static_cast<std::size_t>(line - kSize)]) =
            lineScore;
        total += lineScore;
    }
    return total;
}

// Reads LineWords and not the stored line scores, so it tells what the latest ScoreGrid found.
std::string LetterTableauGame::ScoreLineText(int line) const {
    std::string s = (line < kSize ? "Row " : "Column ") + std::to_string(line % kSize + 1) + ". ";
    std::int32_t sum = 0;
    const auto& found = LineWords[static_cast<std::size_t>(line)];
    for (const auto& w : found) {
        for (char c : w.Word) s += std::string(1, c) + ". ";
        s += Points(w.Score);
        sum += w.Score;
    }
    const std::int32_t total = static_cast<std::int32_t>(found.size()) * sum;
    // Each word scores at least 1, so 0 means no words, and 1 can only be a single word of two
    // letters.
    if (total == 0) s += " No words. ";
    else if (total == 1) s += " For a total of 1 point. ";
    else s += " Times " + std::to_string(found.size()) + " words. For a total of " + std::to_string(total) + " points. ";
    return s;
}

std::string LetterTableauGame::LettersLeftText() const {
    int wild = 0;
    // The current turn counts as still to play. Before the first draw the turn is 0, and counting
    // then starts at turn 1.
    for (int t = std::max(1, G.Turn); t <= kTurns; ++t) wild += G.wildTurn(t) ? 1 : 0;
    std::string s = G.Turn == kTurns ? "1 letter to play: " : std::to_string(26 - G.Turn) + " letters to play: ";
    s += wild == 1 ? "1 wild card left." : std::to_string(wild) + " wild cards left.";
    return s;
}

std::string LetterTableauGame::LineContentsText(int line) const {
    std::string s = (line < kSize ? "Row " : "Column ") + std::to_string(line % kSize + 1) + ". ";
    for (char c : LineLetters(line)) s += c ? std::string(1, c) + ". " : std::string("Blank. ");
    return s;
}

bool LetterTableauGame::MoveToEmptyCell(int direction) {
    // Cells are numbered row by row, so a step of 1 from the end of row 0 (cell 4) reaches cell 5,
    // the start of row 1. There is no wrap at the ends of the grid, and with no empty cell that
    // way the active cell stays put. The direction must not be 0, or the loop would stand still on
    // a filled cell.
    for (int i = G.ActiveRow * kSize + G.ActiveCol + direction; i >= 0 && i < kSize * kSize; i += direction)
        if (G.Grid[static_cast<std::size_t>(i)] == 0) {
            G.ActiveRow = i / kSize;
            G.ActiveCol = i % kSize;
            return true;
        }
    return false;
}

// ---- options and statistics --------------------------------------------------------------

RecordBuffer TOptions::write() const {
    // Inside TOptions kSize is the size of the record in bytes, not the side of the grid. The
    // offsets must match those in read.
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(72, GamesAllTime);
    b.setInteger(76, TotalAllTime);
    b.setInteger(80, HighAllTime);
    b.setInteger(84, GamesCurrent);
    b.setInteger(88, TotalCurrent);
    b.setInteger(92, HighCurrent);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.GamesAllTime = b.getInteger(72);
    o.TotalAllTime = b.getInteger(76);
    o.HighAllTime = b.getInteger(80);
    o.GamesCurrent = b.getInteger(84);
    o.TotalCurrent = b.getInteger(88);
    o.HighCurrent = b.getInteger(92);
    // The current figures are the games since the reset; a game ended early
    // may have raised the current high score alone.
    if (!CountsReadable(o.GamesAllTime, o.GamesCurrent) || !Within(o.HighAllTime, 0, kMaxGameScore) ||
        !Within(o.HighCurrent, 0, kMaxGameScore))
        return std::nullopt;
    if (o.GamesCurrent > o.GamesAllTime || o.TotalCurrent > o.TotalAllTime) return std::nullopt;
    // The current total is held against the current high score, the all-time total only against
    // the most a game can give.
    if (!TotalReadable(o.TotalAllTime, o.GamesAllTime, 0, kMaxGameScore) ||
        !TotalReadable(o.TotalCurrent, o.GamesCurrent, 0, o.HighCurrent))
        return std::nullopt;
    if (o.GamesAllTime == 0 && o.HighAllTime != 0) return std::nullopt;
    return o;
}

void TOptions::RecordGame(std::int32_t score) {
    // At the most a count holds the figures stay as they are.
    if (GamesAllTime >= kMostCount) return;
    // The test above covers both counts, since the current one is never above the all-time one in
    // a record that read accepts. The high scores are not touched here.
    ++GamesAllTime;
    ++GamesCurrent;
    AddTotal(TotalAllTime, score);
    AddTotal(TotalCurrent, score);
}

std::string TOptions::StatisticsText() const {
    // Also keeps the averages below from dividing by zero. They drop the fraction: 100 points over
    // 3 games is told as 33.
    if (GamesAllTime <= 0) return "You have not yet played any games.";
    std::string s = "Your all time high score over " + std::to_string(GamesAllTime) + " games is " +
                    std::to_string(HighAllTime) + " points. Your all time average score is " +
                    std::to_string(TotalAllTime / GamesAllTime) + " points. ";
    // After a reset there are no current games, so this part is left out.
    if (GamesCurrent > 0)
        s += "Your current high score over " + std::to_string(GamesCurrent) + " games is " +
             std::to_string(HighCurrent) + " points. Your current average score is " +
             std::to_string(TotalCurrent / GamesCurrent) + " points. Hit Shift F7 to re-set your current statistics "
             "to zero.";
    return s;
}

// ---- the saved game -------------------------------------------------------------------------

void WriteSavedGame(RecordBuffer& b, const TGameRecord& g) {
    // Bytes 0 to 7 are left alone; the game starts at 8, the gameOffset of the format.
    // ReadSavedGame uses the same offsets, so the two must change together.
    b.setByte(8, g.State);
    // One length byte and 100 letters fill 9 to 109, which is why the wild-card turns start at
    // 110.
    b.setShortString(9, kBagSize, g.Bag);
    for (std::size_t t = 0; t < g.WildCardTurns.size(); ++t) b.setByte(110 + t, g.WildCardTurns[t]);
    b.setByte(135, g.WildCardPending ? 1 : 0);
    b.setInteger(136, g.ActiveRow);
    b.setInteger(140, g.ActiveCol);
    b.setInteger(144, g.Turn);
    b.setInteger(148, g.Score);
    for (std::size_t i = 0; i < g.Grid.size(); ++i)
        b.setWord(152 + 2 * i, static_cast<std::uint16_t>(static_cast<unsigned char>(g.Grid[i])));
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSize); ++i) {
        b.setInteger(204 + 4 * i, g.RowScores[i]);
        b.setInteger(224 + 4 * i, g.ColScores[i]);
    }
    b.setWord(244, static_cast<std::uint16_t>(static_cast<unsigned char>(g.CurrentLetter)));
}

std::optional<TGameRecord> ReadSavedGame(const RecordBuffer& b) {
    // The size is tested before any field is read.
    if (b.size() != kSavedGameSize || !b.shortStringValid(9, kBagSize)) return std::nullopt;
    TGameRecord g;
    g.State = b.getByte(8);
    g.Bag = b.getShortString(9, kBagSize);
    if (g.State != gs_Playing || g.Bag.size() != static_cast<std::size_t>(kBagSize)) return std::nullopt;
    if (!std::all_of(g.Bag.begin(), g.Bag.end(), [](char c) { return Letter(c) || c == kDrawn; })) return std::nullopt;
    for (std::size_t t = 0; t < g.WildCardTurns.size(); ++t) {
        g.WildCardTurns[t] = b.getByte(110 + t);
        if (g.WildCardTurns[t] > 1) return std::nullopt;
    }
    const std::uint8_t pending = b.getByte(135);
    if (pending > 1) return std::nullopt;
    g.WildCardPending = pending == 1;
    g.ActiveRow = b.getInteger(136);
    g.ActiveCol = b.getInteger(140);
    g.Turn = b.getInteger(144);
    g.Score = b.getInteger(148);
    // PlaceLetter uses this cell without a check of its own, so a bad position must be stopped
    // here.
    if (g.ActiveRow < 0 || g.ActiveRow >= kSize || g.ActiveCol < 0 || g.ActiveCol >= kSize) return std::nullopt;
    if (g.Turn < 0 || g.Turn > kTurns || g.Score < 0 || g.Score > kMaxGameScore) return std::nullopt;
    for (std::size_t i = 0; i < g.Grid.size(); ++i) {
        const int c = b.getWord(152 + 2 * i);
        if (c != 0 && !Letter(c)) return std::nullopt;
        g.Grid[i] = static_cast<char>(c);
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kSize); ++i) {
        g.RowScores[i] = b.getInteger(204 + 4 * i);
        g.ColScores[i] = b.getInteger(224 + 4 * i);
        for (std::int32_t line : {g.RowScores[i], g.ColScores[i]})
            if (line < 0 || line > kMaxLineScore) return std::nullopt;
    }
    const int letter = b.getWord(244);
    // The pending flag decides what the current letter may be: the wild card itself, or else a
    // plain letter, which GameConsistent uses as an index.
    if (g.WildCardPending ? letter != kWildCard : !Letter(letter)) return std::nullopt;
    g.CurrentLetter = static_cast<char>(letter);
    // Comes last because it relies on every check above.
    if (!GameConsistent(g)) return std::nullopt;
    return g;
}

SavedGameFormat LetterTableauSavedGame() {
    SavedGameFormat f;
    f.file = "JAK.gam";
    f.tag = "JAK001";
    f.gameOffset = 8;
    f.size = kSavedGameSize;
    // The check is a full read whose result is dropped, so a file passes exactly when
    // ReadSavedGame would accept it.
    f.check = [](const RecordBuffer& b) { return ReadSavedGame(b).has_value(); };
    f.wording = words::WordGameSavedWording();
    f.wording.saved.wait = false;
    return f;
}

}  // namespace korvane::lettertableau
