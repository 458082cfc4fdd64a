/*
 * Holds the rules of the game apart from the form: drawing a secret, scoring guesses, suggesting a
 * code, counting results and converting options and games to fixed byte records. Score is the
 * centre of it: ScoreGuess stores its result in a row, and IsCompatible runs it again with a
 * candidate in the secret's place, which is how SuggestCode filters its draws. Rows are numbered
 * from 1, and the first Evaluated of them carry key pegs. The readers check each value they go on
 * to use as an index or a count, and give nullopt for a record that breaks a rule.
 */
#include "Pegcode.h"

#include <algorithm>
#include <vector>

#include "Counts.h"

namespace pegcode {

using korvane::RecordBuffer;

namespace {

constexpr const char* kColours[7] = {"Empty.", "Red.", "Blue.", "Yellow.", "Green.", "Tan.", "Pink."};
constexpr std::size_t kRowsAt = 8, kRowSize = 52;

// Tests a finished code against the options, where DrawCode builds one that obeys them. Two empty
// holes count as a duplicate, so with duplicates off 0 may appear once at most.
bool CodeAllowed(const Code& c, bool duplicates, bool emptyHoles) {
    for (int i = 0; i < 4; ++i) {
        if (c[std::size_t(i)] < 0 || c[std::size_t(i)] > 6) return false;
        if (!emptyHoles && c[std::size_t(i)] == 0) return false;
        for (int j = 0; j < i; ++j)
            if (!duplicates && c[std::size_t(i)] == c[std::size_t(j)]) return false;
    }
    return true;
}

}  // namespace

// Each secret peg can answer for one guess peg only, which s keeps track of. Secret 1 1 2 3 with
// guess 1 2 1 1: the first hole is black, the 2 and the next 1 are white, and the last 1 finds no
// unused peg, giving one black and two whites.
KeyPegs Score(const Code& secret, const Code& guess) {
    KeyPegs k{};
    std::array<bool, 4> g{}, s{};
    std::size_t next = 0;
    // Exact matches are claimed for the whole code before any white is given; in a single pass an
    // earlier guess peg could take a secret peg that a later hole matches exactly.
    for (std::size_t j = 0; j < 4; ++j)
        if (guess[j] == secret[j]) {
            k[next++] = kp_Black;
            g[j] = s[j] = true;
        }
    for (std::size_t j = 0; j < 4; ++j) {
        if (guess[j] == secret[j]) continue;
        for (std::size_t l = 0; l < 4; ++l)
            if (!s[l] && secret[l] == guess[j]) {
                k[next++] = kp_White;
                g[j] = s[l] = true;
                break;
            }
    }
    return k;
}

int Blacks(const KeyPegs& k) { return int(std::count(k.begin(), k.end(), kp_Black)); }
int Whites(const KeyPegs& k) { return int(std::count(k.begin(), k.end(), kp_White)); }

// An empty hole is "Empty." in number mode too, and a value outside 0 to 6 gives an empty string
// instead of reading past the table.
std::string PegWord(int v, bool numberMode) {
    if (v < 0 || v > 6) return "";
    if (numberMode && v > 0) return std::to_string(v) + ".";
    return kColours[v];
}

std::string KeyPegsText(const KeyPegs& k) {
    const int b = Blacks(k), w = Whites(k);
    if (b == 0 && w == 0) return "No black pegs. No white pegs.";
    std::string t;
    if (b == 1) t += "1 black peg. ";
    else if (b > 1) t += std::to_string(b) + " black pegs. ";
    if (w == 1) t += "1 white peg. ";
    else if (w > 1) t += std::to_string(w) + " white pegs. ";
    return t;
}

// Even with both options off six values remain for four holes, so the redraw loop can always find
// an allowed one.
Code DrawCode(korvane::Random& random, bool duplicates, bool emptyHoles) {
    std::array<bool, 7> allowed;
    allowed.fill(true);
    if (!emptyHoles) allowed[0] = false;
    Code c{};
    for (auto& hole : c) {
        int v = random.below(7);
        while (!allowed[std::size_t(v)]) v = random.below(7);
        hole = v;
        if (!duplicates) allowed[std::size_t(v)] = false;
    }
    return c;
}

// ---- the game --------------------------------------------------------------------

void TGame::ClearBoard() {
    // Clears pegs, marks and key pegs together; the secret, Evaluated and the cursor keep their
    // values.
    for (auto& r : Rows) r = GuessRow{};
}

void TGame::ScoreGuess(int r) {
    GuessRow& row = Row(r);
    row.Keys = Score(Secret, row.Pegs);
}

bool TGame::IsRepeatedGuess(const Code& c) const {
    // Stops at the evaluated rows, so the guess still being entered is not compared with itself.
    for (int r = 1; r <= std::min(Evaluated, GuessRows); ++r)
        if (Row(r).Pegs == c) return true;
    return false;
}

bool TGame::HasEmptyHole() const {
    const Code& c = Latest();
    return std::find(c.begin(), c.end(), 0) != c.end();
}

bool TGame::HasDuplicates() const {
    const Code& c = Latest();
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (c[i] == c[j]) return true;
    return false;
}

// Relies on ScoreGuess having filled the last evaluated row. The test for zero comes first because
// Row(0) would index before the array.
bool TGame::IsCodeCracked() const { return Evaluated > 0 && Blacks(Row(Evaluated).Keys) == 4; }

bool TGame::IsCompatible(const Code& c, int r) const {
    const KeyPegs k = Score(c, Row(r).Pegs);
    // Comparing the two counts is enough, since Score packs blacks before whites and a key peg's
    // position says nothing about a hole.
    return Blacks(k) == Blacks(Row(r).Keys) && Whites(k) == Whites(Row(r).Keys);
}

Code TGame::SuggestCode(korvane::Random& random) const {
    auto fits = [this](const Code& c) {
        if (IsRepeatedGuess(c)) return false;
        for (int g = 1; g <= std::min(Evaluated, GuessRows); ++g)
            if (!IsCompatible(c, g)) return false;
        return true;
    };
    // Random codes of the game's options until one fits; the secret always
    // does, so this ends. A damaged game whose secret lies outside its own
    // options falls back to a choice among every code that fits.
    for (int tries = 0; tries < 200000; ++tries) {
        const Code c = DrawCode(random, Duplicates, EmptyHoles);
        if (fits(c)) return c;
    }
    std::vector<Code> all;
    // Counts through all 7 * 7 * 7 * 7 = 2401 codes, reading a as four base-7 digits: 466 gives 1,
    // 2, 3, 4.
    for (int a = 0; a < 2401; ++a) {
        const Code c{a / 343, a / 49 % 7, a / 7 % 7, a % 7};
        if (CodeAllowed(c, Duplicates, EmptyHoles) && fits(c)) all.push_back(c);
    }
    // With no fitting code the secret itself is returned, which also keeps below from being called
    // with 0.
    return all.empty() ? Secret : all[std::size_t(random.below(int(all.size())))];
}

// ---- statistics ---------------------------------------------------------------------

// At the ceiling nothing more is counted, so the record still reads back.
void TStatistics::RecordWin(int guesses) {
    if (Played >= korvane::kMostCount) return;
    ++Played;
    ++Won;
    TotalGuesses += guesses;
    // The starting value 999 stands for no win yet, so the first win always replaces it.
    LeastGuesses = std::min(LeastGuesses, guesses);
}

void TStatistics::RecordLoss() {
    if (Played >= korvane::kMostCount) return;
    ++Played;
}

std::string StatisticsText(const TStatistics& s) {
    std::string t = "Here are your statistics. Games played: " + std::to_string(s.Played) + ". " +
                    "Games won: " + std::to_string(s.Won) + ". ";
    // Won above zero also guards the division, which drops the fraction: 17 guesses in 3 wins are
    // reported as 5.
    if (s.Won > 0 && s.LeastGuesses <= 10)
        t += "Least guesses: " + std::to_string(s.LeastGuesses) + ". " +
             "Average guesses: " + std::to_string(s.TotalGuesses / s.Won) + ". ";
    return t;
}

// ---- options ------------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    // Offsets must agree with read. The shell fields take byte 28, between the game's flags and
    // its counts.
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(24, 1);
    b.setByte(25, NumberMode);
    b.setByte(26, Duplicates);
    b.setByte(27, EmptyHoles);
    b.setInteger(32, Statistics.Played);
    b.setInteger(36, Statistics.Won);
    b.setInteger(40, Statistics.TotalGuesses);
    b.setInteger(44, Statistics.LeastGuesses);
    return b;
}

bool TStatistics::Consistent() const {
    if (!korvane::CountReadable(Played) || Won < 0 || Won > Played) return false;
    // Without a win both values must still be the ones a new record starts with.
    if (Won == 0) return TotalGuesses == 0 && LeastGuesses == 999;
    // Every game won took 1 to 10 guesses, the least of them at least once.
    if (LeastGuesses < 1 || LeastGuesses > GuessRows) return false;
    // One win took exactly the least, and the others between that and 10: three wins with a least
    // of 4 allow totals from 12 to 24. The 64-bit types keep the product from overflowing.
    const std::int64_t total = TotalGuesses, won = Won;
    return total >= LeastGuesses + (won - 1) * LeastGuesses && total <= LeastGuesses + (won - 1) * GuessRows;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    // Byte 24 (auto-advance) is always written as 1 and never read.
    o.NumberMode = b.getByte(25);
    o.Duplicates = b.getByte(26);
    o.EmptyHoles = b.getByte(27);
    if (o.NumberMode > 1 || o.Duplicates > 1 || o.EmptyHoles > 1) return std::nullopt;
    o.Statistics.Played = b.getInteger(32);
    o.Statistics.Won = b.getInteger(36);
    o.Statistics.TotalGuesses = b.getInteger(40);
    o.Statistics.LeastGuesses = b.getInteger(44);
    if (!o.Statistics.Consistent()) return std::nullopt;
    return o;
}

// ---- the saved game -----------------------------------------------------------------

korvane::SavedGameFormat PegcodeSavedGame() {
    korvane::SavedGameFormat f;
    f.file = "pegcode.gam";
    f.tag = "HEK004";
    f.gameOffset = 7;
    f.size = 740;
    // A record passes only if ReadGame accepts it whole, so both use the same rules.
    f.check = [](const RecordBuffer& r) { return ReadGame(r).has_value(); };
    auto& w = f.wording;
    w.olderFormat = {};
    w.cannotOpen = {};
    w.saved = {"Your current game has been saved.", "", "", false};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "", "", false};
    w.rezoomError = {"Error. Cannot open your saved game file!", "", "", false};
    return f;
}

// Key pegs are not stored, because ReadGame scores them again. State must be guessing or browsing,
// or the record will be refused when read.
void WriteGame(const TGame& g, RecordBuffer& b) {
    b.setByte(7, g.State);
    for (int r = 0; r < GuessRows; ++r) {
        // The tenth row starts at 8 + 52 * 9 = 476 and its marks end at 527, just before Evaluated
        // at 528.
        const std::size_t at = kRowsAt + kRowSize * std::size_t(r);
        const GuessRow& row = g.Rows[std::size_t(r)];
        for (std::size_t h = 0; h < 4; ++h) {
            b.setInteger(at + 4 * h, row.Pegs[h]);
            b.setByte(at + 48 + h, row.Marks[h]);
        }
    }
    b.setInteger(528, g.Evaluated);
    for (std::size_t h = 0; h < 4; ++h) {
        b.setInteger(692 + 4 * h, g.Secret[h]);
        b.setByte(724 + h, g.SecretMarks[h]);
    }
    b.setInteger(728, g.CurrentRow);
    b.setInteger(732, g.CurrentHole);
    b.setByte(736, g.SuggestionUsed);
    b.setByte(737, g.NumberMode);
    b.setByte(738, g.Duplicates);
    b.setByte(739, g.EmptyHoles);
}

std::optional<TGame> ReadGame(const RecordBuffer& b) {
    if (b.size() != 740) return std::nullopt;
    TGame g;
    g.State = b.getByte(7);
    auto peg = [](std::int32_t v) { return v >= 0 && v <= 6; };
    for (int r = 0; r < GuessRows; ++r) {
        const std::size_t at = kRowsAt + kRowSize * std::size_t(r);
        GuessRow& row = g.Rows[std::size_t(r)];
        for (std::size_t h = 0; h < 4; ++h) {
            row.Pegs[h] = b.getInteger(at + 4 * h);
            row.Marks[h] = b.getByte(at + 48 + h);
            if (!peg(row.Pegs[h])) return std::nullopt;
        }
    }
    g.Evaluated = b.getInteger(528);
    for (std::size_t h = 0; h < 4; ++h) {
        g.Secret[h] = b.getInteger(692 + 4 * h);
        g.SecretMarks[h] = b.getByte(724 + h);
        if (!peg(g.Secret[h])) return std::nullopt;
    }
    g.CurrentRow = b.getInteger(728);
    g.CurrentHole = b.getInteger(732);
    g.SuggestionUsed = b.getByte(736);
    g.NumberMode = b.getByte(737);
    g.Duplicates = b.getByte(738);
    g.EmptyHoles = b.getByte(739);
    if (g.State != gs_Guessing && g.State != gs_Browsing) return std::nullopt;
    // At most nine, so that a row is left to guess in and Evaluated + 1 stays a valid row number.
    if (g.Evaluated < 0 || g.Evaluated > GuessRows - 1) return std::nullopt;
    // The cursor may stand on an evaluated row or on the one being filled: with three evaluated,
    // rows 1 to 4.
    if (g.CurrentRow < 1 || g.CurrentRow > g.Evaluated + 1 || g.CurrentHole < 0 || g.CurrentHole > 3)
        return std::nullopt;
    for (std::uint8_t flag : {g.SuggestionUsed, g.NumberMode, g.Duplicates, g.EmptyHoles})
        if (flag > 1) return std::nullopt;
    // Runs after the range checks, since Evaluated decides which rows are indexed here.
    for (int r = 1; r <= g.Evaluated; ++r) g.ScoreGuess(r);
    // A guess that cracked the code ended the game.
    for (int r = 1; r <= g.Evaluated; ++r)
        if (Blacks(g.Row(r).Keys) == 4) return std::nullopt;
    return g;
}

}  // namespace pegcode
