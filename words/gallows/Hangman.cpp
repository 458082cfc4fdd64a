/*
 * Runs a hangman game on one record, G, and keeps the winning streaks of the two difficulties.
 * ChooseWord starts a game by setting the word and blanking both zones; GuessLetter then moves
 * letters into the word zone or the bad zone and sets the state once the game is decided. The
 * browsing and text methods read those same zones, counting cells from 1 while the strings count
 * from 0. encode and decode carry a game through its stored bytes, and decode refuses a record
 * whose fields contradict each other, as TOptions::read does for the statistics.
 */
#include "Hangman.h"

#include <algorithm>

#include "Counts.h"

namespace korvane::gallows {

namespace {

std::string Num(long long n) { return std::to_string(n); }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Offsets of the game record.
constexpr std::size_t kState = 0, kZone = 1, kCell = 4, kSecret = 8, kUsed = 18, kWordZone = 49, kBadZone = 59,
                      kBadCount = 72, kDifficulty = 76;

// A game as play leaves it while it is undecided. The revealed cells hold
// the word's letters, and of each letter the places from the left (a hard
// guess reveals the first blank one; an easy guess all of them); the cells
// past the word stay blank and one of the word's at least is blank. The
// bad letters are the first BadCount cells of their zone, fewer than the
// nine that lose, and no guess could have revealed them: none of their
// places is blank. An easy game reveals every place of a letter at once,
// its bad letters are not in the word, and it keeps each letter guessed
// once: the revealed and the bad ones.
bool GameConsistent(const THangmanGame& g) {
    // Relies on decode having checked the ranges first: a word of at most nine letters, zones of
    // nine cells, and a count that is not negative, since it is cast to an unsigned size below.
    const std::string& word = g.SecretWord;
    bool blank = false;
    for (std::size_t i = 0; i < g.WordZone.size(); ++i) {
        const char c = g.WordZone[i];
        if (i >= word.size()) {
            if (c != ' ') return false;
            continue;
        }
        // A shown letter must match the word, and the nearest earlier place of the same letter
        // must be shown too, since guesses fill from the left. With LEVEL, an E in the fourth cell
        // while the second is blank is refused. At i = 0 the find test fails first, so i - 1 is
        // not evaluated there.
        if (c == ' ') blank = true;
        else if (c != word[i] || (word.find(c) < i && g.WordZone[word.rfind(c, i - 1)] == ' ')) return false;
    }
    if (!blank || g.BadCount >= kMaxBadLetters) return false;
    const std::size_t bad = static_cast<std::size_t>(g.BadCount);
    for (std::size_t i = 0; i < g.BadZone.size(); ++i)
        if ((i < bad) != (g.BadZone[i] != ' ')) return false;
    const bool easy = g.Difficulty == dfEasy;
    auto revealed = [&](char c) { return g.WordZone.find(c) != std::string::npos; };
    auto hidden = [&](char c) {
        for (std::size_t i = 0; i < word.size(); ++i)
            if (word[i] == c && g.WordZone[i] == ' ') return true;
        return false;
    };
    // In a hard game a bad letter may occur in the word as long as all its places are shown: that
    // is what one guess too many leaves behind.
    for (std::size_t i = 0; i < bad; ++i)
        if (hidden(g.BadZone[i]) || (easy && word.find(g.BadZone[i]) != std::string::npos)) return false;
    if (!easy) return true;
    // The used letters are rebuilt from the two zones and compared sorted, because the zones do
    // not keep the order of guessing. For APPLE with P shown and X bad, both sides give PX. A
    // letter listed twice fails even if both sides agree.
    std::string guessed = g.BadZone.substr(0, bad);
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (revealed(c) && hidden(c)) return false;
        if (revealed(c)) guessed += c;
    }
    std::string used = g.UsedLetters;
    std::sort(used.begin(), used.end());
    std::sort(guessed.begin(), guessed.end());
    return used == guessed && std::adjacent_find(used.begin(), used.end()) == used.end();
}

}  // namespace

std::string GallowsPart(int n) {
    static const char* const parts[] = {"Rope",      "Head.",     "Body.",      "Left arm.",  "Right arm.",
                                        "Left leg.", "Right leg.", "Left foot.", "Right foot."};
    return n >= 1 && n <= kMaxBadLetters ? parts[n - 1] : "";
}

std::string DifficultyName(int difficulty) { return difficulty == dfHard ? "hard" : "easy"; }

// ---- the record -------------------------------------------------------------------------------

RecordBuffer THangmanGame::encode() const {
    // Each string field takes one byte more than its capacity: the word runs from 8 to 17, the
    // used letters from 18 to 48, the zones from 49 and 59, ending at 68. BadCount follows at 72.
    // decode must use the same offsets and capacities.
    RecordBuffer b(kSize);
    b.setByte(kState, GameState);
    b.setByte(kZone, ActiveZone);
    b.setInteger(kCell, ActiveCell);
    b.setShortString(kSecret, 9, SecretWord);
    b.setShortString(kUsed, kUsedLettersCapacity, UsedLetters);
    b.setShortString(kWordZone, kCells, WordZone);
    b.setShortString(kBadZone, kCells, BadZone);
    b.setInteger(kBadCount, BadCount);
    b.setByte(kDifficulty, Difficulty);
    return b;
}

std::optional<THangmanGame> THangmanGame::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != kSize) return std::nullopt;
    const RecordBuffer b(bytes);
    for (auto [at, capacity] : {std::pair{kSecret, std::size_t(9)}, std::pair{kWordZone, std::size_t(kCells)},
                                std::pair{kBadZone, std::size_t(kCells)}})
        if (!b.shortStringValid(at, capacity)) return std::nullopt;
    THangmanGame g;
    g.GameState = b.getByte(kState);
    g.ActiveZone = b.getByte(kZone);
    g.ActiveCell = b.getInteger(kCell);
    g.SecretWord = b.getShortString(kSecret, 9);
    g.WordZone = b.getShortString(kWordZone, kCells);
    g.BadZone = b.getShortString(kBadZone, kCells);
    g.BadCount = b.getInteger(kBadCount);
    g.Difficulty = b.getByte(kDifficulty);
    // The letters used are kept in easy games only; a hard game's field
    // means nothing.
    if (g.Difficulty == dfEasy) {
        if (!b.shortStringValid(kUsed, kUsedLettersCapacity)) return std::nullopt;
        g.UsedLetters = b.getShortString(kUsed, kUsedLettersCapacity);
    }
    auto zone = [](const std::string& z) {
        return z.size() == kCells && std::all_of(z.begin(), z.end(), [](char c) { return c == ' ' || IsLetter(c); });
    };
    const int length = static_cast<int>(g.SecretWord.size());
    // The stored state may be any of the enum's values, confirmations included; whether the game
    // is undecided is judged from the zones and the count. A BadCount of 9 passes here and is then
    // turned down by GameConsistent.
    const bool ok = g.GameState <= gs_ConfirmResetStatistics && (g.ActiveZone == zWord || g.ActiveZone == zBad) &&
                    g.ActiveCell >= 1 && g.ActiveCell <= kCells && length >= kMinWordLength &&
                    length <= kMaxWordLength && std::all_of(g.SecretWord.begin(), g.SecretWord.end(), IsLetter) &&
                    std::all_of(g.UsedLetters.begin(), g.UsedLetters.end(), IsLetter) && zone(g.WordZone) &&
                    zone(g.BadZone) && g.BadCount >= 0 && g.BadCount <= kMaxBadLetters &&
                    (g.Difficulty == dfEasy || g.Difficulty == dfHard);
    if (!ok || !GameConsistent(g)) return std::nullopt;
    // The browsing cursor stays on the word's own cells.
    if (g.ActiveZone == zWord && g.ActiveCell > length) g.ActiveCell = 1;
    return g;
}

// ---- playing ------------------------------------------------------------------------------------

void HangmanGame::InitZones() {
    G.WordZone = std::string(kCells, ' ');
    G.BadZone = std::string(kCells, ' ');
}

// Resets everything a game needs except GameState, which is left to the caller. The list must hold
// words of at most nine letters, because positions in the word are used unchecked as indexes into
// the nine-cell zones.
bool HangmanGame::ChooseWord(const words::SortedWordList& list, int difficulty, Random& rng) {
    const auto word = list.randomWord(rng);
    if (!word) return false;
    G.SecretWord = *word;
    G.ActiveZone = zWord;
    G.ActiveCell = 1;
    G.Difficulty = static_cast<std::uint8_t>(difficulty == dfHard ? dfHard : dfEasy);
    G.UsedLetters.clear();
    G.BadCount = 0;
    InitZones();
    return true;
}

bool HangmanGame::WordComplete() const {
    for (std::size_t i = 0; i < G.SecretWord.size(); ++i)
        if (G.WordZone[i] == ' ') return false;
    return true;
}

// An easy game counts a letter once. A hard game keeps no used letters, so the same wrong letter
// guessed twice costs two bad letters. The browsing cursor returns to cell 1 on every call, even
// when the letter is a repeat.
GuessResult HangmanGame::GuessLetter(char c) {
    GuessResult r;
    const std::string letter(1, c);
    G.ActiveCell = 1;
    const bool easy = G.Difficulty != dfHard;
    if (easy && G.UsedLetters.find(c) != std::string::npos) {
        r.alreadyUsed = true;
        return r;
    }
    if (easy && G.UsedLetters.size() < kUsedLettersCapacity) G.UsedLetters += c;
    r.occursInWord = G.SecretWord.find(c) != std::string::npos;
    for (std::size_t i = 0; i < G.SecretWord.size(); ++i) {
        if (G.SecretWord[i] != c) continue;
        // A hard guess passes over places already shown and stops at the first blank one. With
        // LEVEL the first E fills cell 2, the second cell 4, and a third finds nothing and becomes
        // a bad letter.
        if (!easy && G.WordZone[i] != ' ') continue;
        G.WordZone[i] = c;
        r.found = true;
        if (!easy) break;
    }
    if (r.found) {
        r.message = "Word contains " + letter + ".";
        if (WordComplete()) G.GameState = gs_Won;
        return r;
    }
    r.message = !easy && r.occursInWord ? "Word does not contain any more " + letter + "."
                                        : "Word does not contain " + letter + ".";
    // The letter goes into the first blank bad cell and the count rises with it, so BadCount
    // matches the filled cells, as GameConsistent demands on loading. The ninth bad letter loses.
    const auto blank = G.BadZone.find(' ');
    if (blank != std::string::npos) G.BadZone[blank] = c;
    if (G.BadCount < kMaxBadLetters) ++G.BadCount;
    if (G.BadCount >= kMaxBadLetters) G.GameState = gs_Lost;
    return r;
}

// Fills the blanks, so WordComplete is true afterwards; a caller that needs to know whether the
// game was won must ask before this.
void HangmanGame::ShowLostWord() {
    for (std::size_t i = 0; i < G.SecretWord.size(); ++i) G.WordZone[i] = G.SecretWord[i];
}

// ---- the zones ------------------------------------------------------------------------------------

char HangmanGame::Cell(int zone, int cell) const {
    const std::string& z = zone == zBad ? G.BadZone : G.WordZone;
    return cell >= 1 && cell <= static_cast<int>(z.size()) ? z[static_cast<std::size_t>(cell - 1)] : ' ';
}

std::string HangmanGame::ZoneName(int zone) { return zone == zBad ? "Bad letters zone." : "Word letters zone."; }

std::string HangmanGame::ActiveZoneText(int zone) {
    return zone == zBad ? "Active zone is the bad letters" : "Active zone is the word letters.";
}

std::string HangmanGame::CellText(int zone, int cell, bool phonetic, SpellTable spell) const {
    const char c = Cell(zone, cell);
    if (phonetic) return SpellPhonetic(c, spell) + ". ";
    return c == ' ' ? "Blank." : std::string(1, c) + ". ";
}

std::string HangmanGame::WordLettersText(bool phonetic, SpellTable spell) const {
    std::string t = "Word letters are: ";
    // Stops at the word's length, so the unused cells are not spoken as blanks. APPLE with P shown
    // gives Blank, P, P, Blank, Blank.
    for (int i = 1; i <= WordLength(); ++i) {
        const char c = Cell(zWord, i);
        if (phonetic) t += SpellPhonetic(c, spell) + ", ";
        else t += c == ' ' ? std::string("Blank, ") : std::string(1, c) + ", ";
    }
    return t;
}

std::string HangmanGame::BadLettersText(bool phonetic, SpellTable spell) const {
    if (G.BadZone.empty() || G.BadZone[0] == ' ') return "There are no bad letters.";
    std::string t = "Bad letters are: ";
    for (char c : G.BadZone) {
        if (c == ' ') break;
        t += (phonetic ? SpellPhonetic(c, spell) : std::string(1, c)) + ", ";
    }
    return t;
}

std::vector<std::string> HangmanGame::GallowsParts() const {
    std::vector<std::string> parts;
    // Counts filled cells instead of using BadCount, which the window sets to 0 when a game is
    // over or scrapped.
    for (std::size_t i = 0; i < G.BadZone.size() && G.BadZone[i] != ' '; ++i)
        parts.push_back(GallowsPart(static_cast<int>(i) + 1));
    return parts;
}

bool HangmanGame::MoveCell(int direction) {
    const int next = G.ActiveCell + direction;
    // The word zone ends at the word's length, the bad zone at cell 9. With no word set, every
    // move in the word zone is refused.
    if (next < 1 || next > LastCell(G.ActiveZone)) return false;
    G.ActiveCell = next;
    return true;
}

void HangmanGame::SwitchZone() {
    G.ActiveZone = G.ActiveZone == zWord ? zBad : zWord;
    // Cell 1 exists in both zones, while cell 9 of the bad zone may lie past the end of a short
    // word.
    G.ActiveCell = 1;
}

std::string HangmanGame::EdgeText(int direction) const {
    return std::string("You cannot move ") + (direction < 0 ? "left" : "right") + " in the " +
           (G.ActiveZone == zBad ? "bad" : "word") + " letters zone.";
}

// ---- statistics and options -----------------------------------------------------------------------

void TStreakCounts::Record(bool won) {
    // At the most a count holds the figures stay as they are.
    if (std::int64_t{Won} + Lost >= kMostCount) return;
    // With Latest and Longest both 3, a win makes both 4; a loss after that sets Latest to 0 and
    // leaves Longest at 4.
    if (won) {
        ++Won;
        ++Latest;
        Longest = std::max(Longest, Latest);
    } else {
        ++Lost;
        Latest = 0;
    }
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    const std::int32_t v[8] = {Easy.Won, Easy.Lost, Easy.Longest, Easy.Latest,
                               Hard.Won, Hard.Lost, Hard.Longest, Hard.Latest};
    // Eight counts of four bytes fill the record from 72 to its end at 104, easy from 72 and hard
    // from 88. read lists its pointers in the same order.
    for (std::size_t i = 0; i < 8; ++i) b.setInteger(72 + 4 * i, v[i]);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    std::int32_t* v[8] = {&o.Easy.Won, &o.Easy.Lost, &o.Easy.Longest, &o.Easy.Latest,
                          &o.Hard.Won, &o.Hard.Lost, &o.Hard.Longest, &o.Hard.Latest};
    for (std::size_t i = 0; i < 8; ++i) *v[i] = b.getInteger(72 + 4 * i);
    for (const TStreakCounts* s : {&o.Easy, &o.Hard}) {
        if (!CountsReadable(s->Won, s->Lost, s->Longest, s->Latest) || std::int64_t{s->Won} + s->Lost > kMostCount)
            return std::nullopt;
        // The latest streak is made of wins and is never longer than the
        // longest (a reset keeps the longest, never the latest alone); the
        // wins fit into runs no longer than the longest, one before each
        // loss and the latest after the last.
        if (s->Latest > s->Longest || !StreaksFit(s->Won, s->Lost, s->Latest, s->Longest)) return std::nullopt;
    }
    return o;
}

std::string TOptions::StatisticsText() const {
    return "Here are your statistics for easy difficulty. Games won: " + Num(Easy.Won) +
           ". Games lost: " + Num(Easy.Lost) + ". Latest winning streak: " + Num(Easy.Latest) +
           ". Longest winning streak: " + Num(Easy.Longest) + ". And here are your statistics for hard difficulty. " +
           "Games won: " + Num(Hard.Won) + ". Games lost: " + Num(Hard.Lost) +
           ". Latest winning streak: " + Num(Hard.Latest) + ". Longest winning streak: " + Num(Hard.Longest) + ".";
}

void TOptions::ResetStatistics(bool includingLongest) {
    for (TStreakCounts* s : {&Easy, &Hard}) {
        // Latest goes to zero together with Won, since the latest streak consists of games won. A
        // kept Longest may therefore be larger than Won.
        s->Won = s->Lost = s->Latest = 0;
        if (includingLongest) s->Longest = 0;
    }
}

}  // namespace korvane::gallows
