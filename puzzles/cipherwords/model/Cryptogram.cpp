/*
 * Builds, plays and stores a cryptogram in which each letter of the alphabet has a code number.
 * The dictionary filters a word list, and the generator draws words from it until all 26 letters
 * occur, shuffles the code table and cracks three starter letters. From then on play turns on that
 * table and the cursor: claims set the cracked flags, which the counting, moving and solved tests
 * read back. Words, positions and codes count from 1, and the searches for a code, a position or a
 * letter return 0 for none. The saved game uses one fixed byte layout, and reading refuses a
 * record that breaks the rules play relies on.
 */
#include "Cryptogram.h"

#include "Counts.h"
#include "TextUtil.h"

#include <algorithm>

namespace cipherwords {

using korvane::RecordBuffer;

namespace {

// Capitals only: a word with a lower case letter, hyphen or accent is dropped by the dictionary
// and makes a saved game unreadable.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// A plan's lengths may hold too few of the rare letters: after this many
// draws of the whole list a new plan is made, and after this many plans
// the generator gives up. A real word list needs a few dozen draws.
constexpr int kChooseTries = 200, kPlans = 20;

}  // namespace

std::string LetterName(char c) {
    if (IsLetter(c)) return std::string(1, c) + ".";
    return "unknown letter";
}

// ---- the dictionary ----------------------------------------------------------------------

void Dictionary::assign(const std::vector<std::string>& words) {
    std::vector<std::string> usable;
    usable.reserve(words.size());
    covered_ = 0;
    for (const std::string& w : words) {
        if (w.size() < std::size_t(MinLength) || w.size() > std::size_t(MaxLength)) continue;
        if (!std::all_of(w.begin(), w.end(), IsLetter)) continue;
        // One bit for each letter, A lowest: a C sets 1 << 2 = 4. Only words that passed both
        // tests count, so the coverage matches the words that can be drawn.
        for (char c : w) covered_ |= 1u << (c - 'A');
        usable.push_back(w);
    }
    lists_.assign(usable);
}

// A file that can't be read leaves an empty dictionary, not the previous one. True means only that
// the file was read, not that it holds usable words; Generate tests the coverage itself.
bool Dictionary::load(const std::string& path) {
    const auto words = korvane::words::ReadWordFile(path);
    assign(words ? *words : std::vector<std::string>{});
    return words.has_value();
}

// ---- the generator ---------------------------------------------------------------------------

std::array<int, MaxLength + 1> TPuzzle::PlanWordCounts(korvane::Random& random) {
    std::array<int, MaxLength + 1> plan{};
    for (;;) {
        int total = 0;
        for (int len = MinLength; len <= MaxLength; ++len) {
            // Half the lengths get no words on average. The rest get 1 to 17 - len, so long words
            // stay few: length 15 gives 1 or 2, length 10 gives 1 to 7.
            plan[std::size_t(len)] = random.below(2) == 0 ? 0 : 1 + random.below(17 - len);
            total += plan[std::size_t(len)];
        }
        // A total outside the range throws away the whole plan, and the loop starts again. The
        // upper limit matters for saving too, since the record has a fixed number of word slots.
        if (total >= 25 && total <= MaxWords) return plan;
    }
}

bool TPuzzle::ChooseWords(const Dictionary& d, const std::array<int, MaxLength + 1>& plan, korvane::Random& random,
                          int tries) {
    for (int t = 0; t < tries; ++t) {
        Words.clear();
        std::uint32_t letters = 0;
        for (int len = MinLength; len <= MaxLength; ++len) {
            const auto& list = d.list(len);
            if (list.empty()) continue;
            for (int n = 0; n < plan[std::size_t(len)]; ++n) {
                const std::string& w = list.entry(std::size_t(random.below(int(list.size()))));
                // A duplicate is skipped and not drawn again, so the puzzle can hold fewer words
                // than planned, even fewer than 25.
                if (std::find(Words.begin(), Words.end(), w) != Words.end()) continue;
                Words.push_back(w);
                for (char c : w) letters |= 1u << (c - 'A');
            }
        }
        // All 26 low bits must be set, so every letter occurs in some word; otherwise the next try
        // starts from an empty list.
        if (letters == (1u << Letters) - 1) return true;
    }
    Words.clear();
    return false;
}

// Needs the final word list, because the in-words marks are taken from it. Every entry is rebuilt
// uncracked, which also clears the flags of an earlier game.
void TPuzzle::AssignCodes(korvane::Random& random) {
    for (int n = 0; n < Letters; ++n) {
        const char c = char('A' + n);
        const bool in = std::any_of(Words.begin(), Words.end(),
                                    [c](const std::string& w) { return w.find(c) != std::string::npos; });
        Codes[std::size_t(n)] = {c, 0, std::uint8_t(in ? 1 : 0)};
    }
    // A letter's code is its place in the table plus 1, so shuffling the entries is what makes the
    // cipher. The starter letters are revealed afterwards, by looking up where each one landed.
    for (int n = 0; n < 5000; ++n) std::swap(Codes[0], Codes[std::size_t(random.below(Letters))]);
    RevealStarterLetters(random);
}

void TPuzzle::RevealStarterLetters(korvane::Random& random) {
    static const char vowels[] = "AEIOU", consonants[] = "CDGLNPRST";
    const char vowel = vowels[random.below(5)];
    const char first = consonants[random.below(9)];
    // Starting equal to the first forces at least one draw, and the loop repeats until the two
    // consonants differ, so exactly three letters are cracked at the start.
    char second = first;
    while (second == first) second = consonants[random.below(9)];
    for (char c : {vowel, first, second}) Codes[std::size_t(CodeOf(c) - 1)].Cracked = 1;
}

bool TPuzzle::Generate(const Dictionary& d, korvane::Random& random) {
    Words.clear();
    // Without this test a dictionary lacking a letter would go through every plan in vain. On
    // either failure the word list is left empty, so the earlier puzzle is gone.
    if (!d.coversAlphabet()) return false;
    bool chosen = false;
    // At most 20 plans of 200 draws each, 4000 in all; the loop ends with the first draw that
    // covers the alphabet.
    for (int n = 0; n < kPlans && !chosen; ++n) chosen = ChooseWords(d, PlanWordCounts(random), random, kChooseTries);
    if (!chosen) return false;
    AssignCodes(random);
    CurrentWord = 1;
    CursorPos = SavedCursorPos = 1;
    HighlightedLetter = 1;
    ActiveZone = zoneWord;
    Errors = 0;
    return true;
}

// ---- the code -----------------------------------------------------------------------------------

int TPuzzle::CodeOf(char letter) const {
    for (int n = 0; n < Letters; ++n)
        if (Codes[std::size_t(n)].Letter == letter) return n + 1;
    return 0;
}

bool TPuzzle::IsCracked(char letter) const {
    const int code = CodeOf(letter);
    // Code 0 means the letter isn't in the table, and must be caught before it becomes index -1.
    return code > 0 && Codes[std::size_t(code - 1)].Cracked;
}

bool TPuzzle::IsSolved() const {
    return std::all_of(Codes.begin(), Codes.end(), [](const TCodeEntry& e) { return !e.InWords || e.Cracked; });
}

int TPuzzle::CountCracked() const {
    return int(std::count_if(Codes.begin(), Codes.end(), [](const TCodeEntry& e) { return e.Cracked != 0; }));
}

// Counts positions, not different letters: with only E cracked, a word holding two Es gives 2.
int TPuzzle::CountCrackedInWord() const {
    const std::string& w = Word();
    return int(std::count_if(w.begin(), w.end(), [this](char c) { return IsCracked(c); }));
}

bool TPuzzle::WordComplete(int word) const {
    const std::string& w = Words[std::size_t(word - 1)];
    return std::all_of(w.begin(), w.end(), [this](char c) { return IsCracked(c); });
}

// Judges a claim for the letter under the cursor. A cracked letter is reported before the claim is
// compared, so claiming there never costs an error. A right claim marks the shared table entry,
// which uncovers the letter in all words at once.
CrackResult TPuzzle::CrackLetter(char letter) {
    const char c = CursorLetter();
    if (IsCracked(c)) return CrackResult::AlreadyCracked;
    if (letter != c) {
        korvane::AddCount(Errors);
        return CrackResult::Wrong;
    }
    Codes[std::size_t(CodeOf(c) - 1)].Cracked = 1;
    return CrackResult::Cracked;
}

void TPuzzle::RevealAll() {
    for (auto& e : Codes) e.Cracked = 1;
}

// Takes a place in the alphabet, 1 for A, and not a code number. A letter shows while it occurs in
// the words and is still uncracked.
bool TPuzzle::LetterVisible(int letter) const {
    const int code = CodeOf(char('A' + letter - 1));
    return code > 0 && Codes[std::size_t(code - 1)].InWords && !Codes[std::size_t(code - 1)].Cracked;
}

// ---- moving ---------------------------------------------------------------------------------------

int TPuzzle::UncrackedBefore() const {
    for (int p = CursorPos - 1; p >= 1; --p)
        if (!IsCracked(Word()[std::size_t(p - 1)])) return p;
    return 0;
}

int TPuzzle::UncrackedAfter() const {
    for (int p = CursorPos + 1; p <= int(Word().size()); ++p)
        if (!IsCracked(Word()[std::size_t(p - 1)])) return p;
    return 0;
}

// Starts beside the current word and wraps round, testing the current word last: from word 3 of 3,
// forward tries 1, 2, 3. The current word also comes back when all are complete, so the result
// alone doesn't tell the caller that one is left.
int TPuzzle::IncompleteWord(bool forward) const {
    const int n = WordCount();
    int w = CurrentWord;
    for (int i = 0; i < n; ++i) {
        w = forward ? (w >= n ? 1 : w + 1) : (w <= 1 ? n : w - 1);
        if (!WordComplete(w)) return w;
    }
    return CurrentWord;
}

// Stepping one past either end wraps: 27 becomes 1 and 0 becomes 26. Direction 2 searches
// backwards, any other value forwards, and the start itself is tested first. The result is 0 when
// no letter is visible.
int TPuzzle::VisibleLetterFrom(int n, int direction) const {
    if (n < 0) return 0;
    if (n > Letters) n = 1;
    if (n == 0) n = Letters;
    for (int i = 0; i < Letters; ++i) {
        if (LetterVisible(n)) return n;
        n = direction == 2 ? (n <= 1 ? Letters : n - 1) : (n >= Letters ? 1 : n + 1);
    }
    return 0;
}

// ---- statistics and options -------------------------------------------------------------------------

void TStatistics::Solved(int errors) {
    korvane::AddCount(GamesPlayed);
    korvane::AddTotal(TotalErrors, errors);
    LastGameErrors = errors;
}

bool TStatistics::Possible() const {
    // A puzzle counts no more than korvane::kMostCount errors.
    if (!korvane::CountsReadable(GamesPlayed, LastGameErrors) ||
        !korvane::TotalReadable(TotalErrors, GamesPlayed, 0, korvane::kMostCount))
        return false;
    // The last game's errors are among the total, and are the total after
    // one game; no game, no errors.
    if (LastGameErrors > TotalErrors || (GamesPlayed == 1 && LastGameErrors != TotalErrors)) return false;
    // With no games the total must be 0 too; one game with a total of 5 but 3 last errors has
    // already been refused above.
    return GamesPlayed > 0 || TotalErrors == 0;
}

std::string TStatistics::Text() const {
    // Also keeps the average below from dividing by zero.
    if (GamesPlayed <= 0) return "You have not yet played any games, so statistics are unavailable.";
    auto plural = [](int n, const char* one, const char* many) {
        return n == 1 ? std::string(one) : std::to_string(n) + many;
    };
    const std::string average = korvane::DecimalText(double(TotalErrors) / double(GamesPlayed), 2);
    return "You have played " + plural(GamesPlayed, "1 game. ", " games. ") + "You have made a total of " +
           plural(TotalErrors, "1 error. ", " errors. ") + "Which gives you an overall average of " + average +
           " errors per game. " + "In the last game you made " + plural(LastGameErrors, "1 error.", " errors.");
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    korvane::WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(76, Statistics.GamesPlayed);
    b.setInteger(80, Statistics.TotalErrors);
    b.setInteger(84, Statistics.LastGameErrors);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    korvane::ReadRecordShellFields(b, kShellFields, o);
    o.Statistics = {b.getInteger(76), b.getInteger(80), b.getInteger(84)};
    // Impossible statistics refuse the whole record, so the shell settings read with them are not
    // returned either.
    if (!o.Statistics.Possible()) return std::nullopt;
    return o;
}

// ---- the saved game -------------------------------------------------------------------------------------

korvane::SavedGameFormat CipherwordsSavedGame() {
    korvane::SavedGameFormat f;
    f.file = "cipherwords.gam";
    f.tag = "MYQ001";
    f.gameOffset = 7;
    f.size = 680;
    // The check runs the full reader, so a record passes only if a playable puzzle can be built
    // from it. The size above must stay equal to the one the reader demands.
    f.check = [](const RecordBuffer& r) { return TPuzzle::read(r).has_value(); };
    auto& w = f.wording;
    w.saved = {"Your current game has been saved.", "", "", false};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "", "", false};
    w.rezoomError = {"Error. Cannot open your saved game file!", "", "", false};
    return f;
}

void TPuzzle::write(RecordBuffer& b) const {
    // Writing begins at the game offset, 7, and leaves the bytes before it alone. Any change of
    // offset here must be made in the reader as well.
    b.setByte(7, GameState);
    // All slots are written, unused ones as empty strings. They are 16 bytes apart from byte 8, so
    // 35 fit before the word count at 568.
    for (std::size_t i = 0; i < std::size_t(MaxWords); ++i)
        b.setShortString(8 + i * 16, 15, i < Words.size() ? Words[i] : std::string());
    b.setInteger(568, WordCount());
    b.setInteger(572, CurrentWord);
    for (std::size_t n = 0; n < std::size_t(Letters); ++n) {
        b.setByte(576 + n * 3, std::uint8_t(Codes[n].Letter));
        b.setByte(577 + n * 3, Codes[n].Cracked);
        b.setByte(578 + n * 3, Codes[n].InWords);
    }
    b.setInteger(656, Errors);
    b.setInteger(660, SavedCursorPos);
    b.setInteger(664, CursorPos);
    b.setInteger(668, HighlightedLetter);
    b.setInteger(672, Reserved);
    b.setByte(676, ActiveZone);
}

std::optional<TPuzzle> TPuzzle::read(const RecordBuffer& b) {
    if (b.size() != 680) return std::nullopt;
    TPuzzle p;
    p.GameState = b.getByte(7);
    const int count = b.getInteger(568);
    // The count is checked before it drives the loop over the word slots, and only a game in play
    // is accepted.
    if (p.GameState != gs_Playing || count < 1 || count > MaxWords) return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 8 + std::size_t(i) * 16;
        if (!b.shortStringValid(at, 15)) return std::nullopt;
        std::string w = b.getShortString(at, 15);
        if (w.size() < std::size_t(MinLength) || !std::all_of(w.begin(), w.end(), IsLetter)) return std::nullopt;
        p.Words.push_back(std::move(w));
    }
    p.CurrentWord = b.getInteger(572);
    std::uint32_t seen = 0;
    for (std::size_t n = 0; n < std::size_t(Letters); ++n) {
        TCodeEntry& e = p.Codes[n];
        e = {char(b.getByte(576 + n * 3)), b.getByte(577 + n * 3), b.getByte(578 + n * 3)};
        // The letter test must come before the shift below, which needs a distance of 0 to 25 from
        // A.
        if (!IsLetter(e.Letter) || e.Cracked > 1 || e.InWords > 1) return std::nullopt;
        seen |= 1u << (e.Letter - 'A');
        // A letter is marked as in the words exactly when it is: the puzzle
        // is solved when those are cracked.
        const bool in = std::any_of(p.Words.begin(), p.Words.end(),
                                    [&e](const std::string& w) { return w.find(e.Letter) != std::string::npos; });
        if (e.InWords != (in ? 1 : 0)) return std::nullopt;
    }
    if (seen != (1u << Letters) - 1) return std::nullopt;  // a permutation of A..Z
    p.Errors = b.getInteger(656);
    p.SavedCursorPos = b.getInteger(660);
    p.CursorPos = b.getInteger(664);
    p.HighlightedLetter = b.getInteger(668);
    p.Reserved = b.getInteger(672);
    p.ActiveZone = b.getByte(676);
    // Must precede the call of Word, which depends on the current word number.
    if (p.CurrentWord < 1 || p.CurrentWord > count) return std::nullopt;
    const int length = int(p.Word().size());
    // The kept position belongs to the current word while the coded letters
    // are active; in the word zone it is a stale value, replaced before use.
    const int kept = p.ActiveZone == zoneLetters ? length : MaxLength;
    // The cursor must lie inside the current word, because claims and moves index the word by it
    // without testing again.
    if (p.CursorPos < 1 || p.CursorPos > length || p.SavedCursorPos < 1 || p.SavedCursorPos > kept)
        return std::nullopt;
    if (p.HighlightedLetter < 1 || p.HighlightedLetter > Letters || !korvane::CountReadable(p.Errors))
        return std::nullopt;
    if (p.ActiveZone != zoneWord && p.ActiveZone != zoneLetters) return std::nullopt;
    // The last code cracked solves the puzzle, and the game is over at once.
    if (p.IsSolved()) return std::nullopt;
    return p;
}

}  // namespace cipherwords
