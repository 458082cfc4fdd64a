/*
 * Holds the rules of a letter game apart from window and speech: drawing a word and scrambling it,
 * moving letters in and out of the player's word, judging and scoring it, and packing the game and
 * the options into fixed-offset records. SetUpLevel's result goes to StartLevel, which advances
 * the game record and replaces the level; SubmitWord then collects points in the level, and
 * CompleteLevel adds them to the record's total. The readers refuse a record whose values could
 * not have come from that sequence, so the level, time limit and total must keep moving by the
 * same rules.
 */
#include "LetterDrop.h"

#include <algorithm>

namespace korvane::letterdrop {

namespace {

constexpr std::size_t kUsedCapacity = 10;  // a used word: a length byte and 10 characters
constexpr std::size_t kUsedEntry = kUsedCapacity + 1;

// Capital A to Z only, the form typed letters are compared in. An empty string passes.
bool Letters(std::string_view w) {
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

// ---- the game record -----------------------------------------------------------

void TGameRecord::write(RecordBuffer& b, std::size_t at) const {
    // Bytes 1 to 3 after the state are not written here and keep what the buffer held. The layout
    // fills kSize exactly: 32 bytes of fields and 60 entries of 11 bytes make 692.
    b.setByte(at + 0, State);
    b.setInteger(at + 4, TotalScore);
    b.setInteger(at + 8, Level);
    b.setInteger(at + 12, TimeLimit);
    b.setBool(at + 16, Timed);
    for (std::size_t i = 17; i < 28; ++i) b.setByte(at + i, 0);  // reserved
    b.setInteger(at + 28, UsedCount);
    // All 60 slots are written, the unused ones as empty strings, so the record's size does not
    // depend on UsedCount.
    for (std::size_t i = 0; i < UsedWords.size(); ++i)
        b.setShortString(at + 32 + i * kUsedEntry, kUsedCapacity, UsedWords[i]);
}

std::optional<TGameRecord> TGameRecord::read(const RecordBuffer& b, std::size_t at) {
    if (b.size() < at + kSize) return std::nullopt;
    TGameRecord g;
    g.State = b.getByte(at);
    g.TotalScore = b.getInteger(at + 4);
    g.Level = b.getInteger(at + 8);
    g.TimeLimit = b.getInteger(at + 12);
    // Taken as a raw byte so that a value above 1 can be refused below instead of passing as true.
    const std::uint8_t timed = b.getByte(at + 16);
    g.UsedCount = b.getInteger(at + 28);
    // The fields are checked against each other too: a record at level 3 must carry a limit of 315
    // - 3 * 15 = 270. UsedCount has to be within 0 to 60 before the loop below uses it as an index
    // bound.
    if (g.State > gs_ConfirmQuit || !CountReadable(g.Level) || g.TimeLimit != TimeLimitOfLevel(g.Level) ||
        !TotalReadable(g.TotalScore, g.Level, 0, kMostLevelScore) || timed > 1 ||
        !Within(g.UsedCount, 0, kMaxUsedWords))
        return std::nullopt;
    g.Timed = timed == 1;
    // Entries beyond the count are not significant: whatever they hold,
    // they are neither looked at nor kept.
    for (std::size_t i = 0; i < static_cast<std::size_t>(g.UsedCount); ++i) {
        const std::size_t off = at + 32 + i * kUsedEntry;
        if (!b.shortStringValid(off, kUsedCapacity)) return std::nullopt;
        g.UsedWords[i] = b.getShortString(off, kUsedCapacity);
        if (!Letters(g.UsedWords[i])) return std::nullopt;
    }
    return g;
}

// Compares exactly, and looks at the first UsedCount entries only.
bool TGameRecord::used(std::string_view word) const {
    for (int i = 0; i < UsedCount; ++i)
        if (UsedWords[static_cast<std::size_t>(i)] == word) return true;
    return false;
}

// When the list is full the word is dropped without notice, which keeps UsedCount within what read
// accepts; such a word can be drawn again.
void TGameRecord::addUsed(std::string_view word) {
    if (UsedCount >= kMaxUsedWords) return;
    UsedWords[static_cast<std::size_t>(UsedCount++)] = std::string(word);
}

// ---- setting up a level ------------------------------------------------------------

std::optional<LevelSetUp> SetUpLevel(const words::SortedWordList& list, words::WordFinder& finder, Random& rng,
                                     const TGameRecord& game, int maxDraws) {
    LevelSetUp s;
    for (int i = 0; i < maxDraws; ++i) {
        const auto word = list.randomWord(rng);
        if (!word) return std::nullopt;
        // A draw of the wrong length or of a used word still counts towards maxDraws, so the loop
        // ends even when no word in the list fits.
        if (word->size() != 6 || game.used(*word)) continue;
        s.letters = words::ScrambleLetters(*word, rng);
        finder.FindAllWords(s.letters, s.words);
        // StartLevel asks for a third of these words, so the two bounds mean 7 to 14 words to
        // find.
        if (s.words.size() >= kMinSolutions && s.words.size() <= kMaxSolutions) return s;
    }
    return std::nullopt;
}

// ---- the level -----------------------------------------------------------------------

bool TLevel::MoveLetterToWord(int position) {
    // The range test comes first because letterAt indexes without a check.
    if (position < 1 || position > 6 || letterAt(position) == ' ') return false;
    Word += letterAt(position);
    // From grows and shrinks together with Word; RemoveLastLetter relies on the two having the
    // same length.
    From.push_back(position);
    Letters[static_cast<std::size_t>(position - 1)] = ' ';
    return true;
}

// With a repeated letter the leftmost one still available wins: in BANANA, typing A twice takes
// position 2, then 4.
int TLevel::Find(char letter) const {
    for (int p = 1; p <= 6; ++p)
        if (letterAt(p) == letter) return p;
    return 0;
}

// The letter returns to the position it came from, not to the first blank. The 0 for an empty word
// is also what ends ClearWord's loop.
char TLevel::RemoveLastLetter() {
    if (Word.empty()) return 0;
    const char c = Word.back();
    Letters[static_cast<std::size_t>(From.back() - 1)] = c;
    Word.pop_back();
    From.pop_back();
    return c;
}

void TLevel::ClearWord() {
    while (RemoveLastLetter() != 0) {
    }
}

// Meant for steps of one: any overshoot lands on the opposite end, which keeps Position within 1
// to 6 for letterAt.
bool TLevel::MoveCurrentPosition(int direction) {
    Position += direction;
    if (Position < 1) {
        Position = 6;
        return true;
    }
    if (Position > 6) {
        Position = 1;
        return true;
    }
    return false;
}

int TLevel::SixLetterWords() const {
    return static_cast<int>(std::count_if(Words.items().begin(), Words.items().end(),
                                          [](const std::string& w) { return w.size() == 6; }));
}

int TLevel::SixLetterWordsNotFound() const {
    return static_cast<int>(std::count_if(NotFound.items().begin(), NotFound.items().end(),
                                          [](const std::string& w) { return w.size() == 6; }));
}

// ---- the game --------------------------------------------------------------------------

void LetterDropGame::NewGame(bool timed) {
    G = TGameRecord{};
    G.Timed = timed;
    G.State = gs_ChooseTimed;
}

void LetterDropGame::StartLevel(const LevelSetUp& setUp) {
    // Level and limit advance together, as read compares the limit with TimeLimitOfLevel. Level 1
    // gets 315 - 15 = 300, level 20 reaches 15 and later levels stay there.
    AddCount(G.Level);
    if (G.TimeLimit > kShortestTimeLimit) G.TimeLimit -= kTimeStep;
    // The six-letter words of the level are used up for the rest of the game.
    for (const auto& w : setUp.words)
        if (w.size() == 6) G.addUsed(w);
    L = TLevel{};
    L.Letters = setUp.letters;
    L.Words.assign(setUp.words);
    // Starts as a full copy and loses each word as it is found, so the found words are those in
    // Words but not here.
    L.NotFound = L.Words;
    L.WordsRequired = static_cast<int>(setUp.words.size()) / 3;
    L.SecondsRemaining = G.TimeLimit;
}

WordCheck LetterDropGame::SubmitWord(bool clearAfter) {
    if (L.Word.empty()) return WordCheck::Empty;
    WordCheck result;
    const std::string w = L.Word;
    // Words is asked first, since a word missing from NotFound may be either unknown or already
    // found.
    if (!L.Words.contains(w)) {
        result = WordCheck::NotKnown;
    } else if (!L.NotFound.contains(w)) {
        result = WordCheck::AlreadyFound;
    } else {
        result = WordCheck::Good;
        ++L.WordsFound;
        // Four letters earn 40 points; six letters earn 60 here and 100 more as the bonus.
        L.WordScore += kPointsPerLetter * static_cast<std::int32_t>(w.size());
        if (w.size() == 6) L.SixLetterBonus += kSixLetterBonus;
        L.NotFound.remove(w);
    }
    if (clearAfter) L.ClearWord();
    return result;
}

// To be called once a level, as each call adds to the total. TimeBonus must be set before
// LevelScore reads it.
void LetterDropGame::CompleteLevel() {
    L.TimeBonus = L.SecondsRemaining * kTimeBonusPerSecond;
    AddTotal(G.TotalScore, LevelScore());
}

// Word score 400, bonus 100 and 120 seconds left give 400 + 100 + 1200 = 1700 timed, or 500
// untimed.
std::int32_t LetterDropGame::LevelScore() const {
    return L.WordScore + L.SixLetterBonus + (G.Timed ? L.TimeBonus : 0);
}

int LetterDropGame::LevelSeconds() const { return G.Timed ? G.TimeLimit - L.SecondsRemaining : L.SecondsElapsed; }

// ---- clock texts -------------------------------------------------------------------------

std::string FormatClock(int seconds) {
    const int m = seconds / 60, s = seconds % 60;
    return std::to_string(m) + (s > 9 ? ":" : ":0") + std::to_string(s);
}

// The minutes are spoken even when there are none: 45 gives "0 minutes. 45 seconds ".
std::string SpeakDuration(int seconds) {
    const int m = seconds / 60, s = seconds % 60;
    if (s != 0 && m == 1) return "one minute. " + std::to_string(s) + " seconds ";
    if (s != 0) return std::to_string(m) + " minutes. " + std::to_string(s) + " seconds ";
    if (m == 1) return "one minute. ";
    return std::to_string(m) + " minutes. ";
}

int TimeLimitOfLevel(int level) {
    // Computed in 64 bits, because 15 times a very high level would overflow an int. Level 0 gives
    // 315, the value a new record starts with.
    return static_cast<int>(std::max<std::int64_t>(kStartTimeLimit - std::int64_t{kTimeStep} * std::max(level, 0),
                                                   kShortestTimeLimit));
}

// ---- files ----------------------------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setBool(8, Timed);
    b.setInteger(12, HighScore);
    b.setInteger(16, HighestLevel);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& record) {
    if (record.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(record, kShellFields, o);
    const std::uint8_t timed = record.getByte(8);
    o.Timed = timed == 1;
    o.HighScore = record.getInteger(12);
    o.HighestLevel = record.getInteger(16);
    // The high score is a game's total, which stops at its ceiling.
    if (timed > 1 || !Within(o.HighScore, 0, kMostTotal) || !CountReadable(o.HighestLevel)) return std::nullopt;
    return o;
}

SavedGameFormat LetterDropSavedGame() {
    SavedGameFormat f;
    f.file = "letterdrop.gam";
    f.tag = "JEX006";
    f.tagCapacity = 6;
    f.probeSize = 11;
    f.gameOffset = kGameRecordOffset;
    f.size = kGameRecordOffset + TGameRecord::kSize;
    // A record in any state but gs_LevelReady is refused, as the level being played is not part of
    // the file.
    f.check = [](const RecordBuffer& b) {
        const auto g = TGameRecord::read(b, kGameRecordOffset);
        return g && g->State == gs_LevelReady;
    };
    auto& w = f.wording;
    w.saved = {"Your current game has been saved.", "Game saved.", "", false};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "Old version. Cannot rezoom.", "",
                    false};
    w.rezoomError = {"Error. Cannot open your saved game file!", "", "", false};
    w.rezoomed = {"Your game has been rezoomed.", "Game rezoomed."};
    return f;
}

}  // namespace korvane::letterdrop
