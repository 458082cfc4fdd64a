/*
 * Runs a word game in rounds: a word is drawn, its letters are shuffled, and the player rearranges
 * them for points. TJumbleGame holds the whole state of play, which AnagramGame changes in place
 * and which can be written to a fixed-layout record and read back with its rules checked. NewGame
 * must succeed first; after that the caller moves and submits letters, then calls NextJumble or
 * NextRound, which both draw through PickJumble and JumbleWord. Penalties go through Charge, while
 * lost bonus points come off in ShiftActiveLetter. Finished scores go into TStatistics, kept per
 * difficulty inside TOptions, whose reader applies similar plausibility checks.
 */
#include "Anagram.h"

#include <algorithm>

#include "Jumble.h"

namespace korvane::anagrammer {

namespace {

std::string Num(long long n) { return std::to_string(n); }

// Accepts A to Z only, and is true for an empty string, so a caller that needs a word must check
// the length as well.
bool Letters(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Two words use the same letters, each the same number of times, exactly when their sorted copies
// are equal.
std::string SortedCopy(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
}

// Offsets of the saved game's record, from the start of the file.
constexpr std::size_t kState = 8, kActive = 12, kWordPoints = 16, kMoved = 20, kSolution = 21, kJumble = 42,
                      kTyped = 63, kJumblesPerRoundAt = 84, kJumbleNumber = 88, kWordLength = 92, kRoundCount = 96,
                      kRoundNumber = 100, kRoundBonus = 104, kBonus = 108, kDifficulty = 112, kHints = 116,
                      kTried = 120, kScore = 332;
constexpr std::size_t kWord = 20;  // the capacity of each word field

}  // namespace

// Values outside the enumeration read as Easy, the same fallback that NewGame applies.
std::string DifficultyName(int difficulty) {
    switch (difficulty) {
        case dfIntermediate: return "Intermediate";
        case dfHard: return "Hard";
        default: return "Easy";
    }
}

std::string DifficultyMessageName(int difficulty) {
    return difficulty == dfIntermediate ? "Intermediat" : DifficultyName(difficulty);
}

// The clamp keeps the length defined for any argument, so this can be called before a difficulty
// has been checked.
int FirstWordLength(int difficulty) { return kMinWordLength + std::clamp(difficulty, 0, 2); }

// Each round uses words one letter longer than the last, so there is one round for every length
// from the first up to kMaxWordLength, both included.
int MaxRounds(int difficulty) { return kMaxWordLength - FirstWordLength(difficulty) + 1; }

// The best total for that many rounds: each jumble solved with full word points and an untouched
// bonus. With five-letter words in round 2, one jumble gives at most 3 * 5 * 2 + 30 * 2 = 90. The
// formula must stay in step with the points set in NewGame and NextRound, because read() uses it
// to judge scores.
std::int32_t MaxGameScore(int difficulty, int rounds) {
    std::int32_t most = 0;
    for (int r = 1; r <= rounds; ++r) {
        const int length = FirstWordLength(difficulty) + r - 1;
        most += kJumblesPerRound * (3 * length * r + 30 * r);
    }
    return most;
}

// The most that can have been scored on reaching this jumble: all earlier rounds in full, plus the
// jumbles already finished in this round. The jumble in play adds nothing, so round 1, jumble 1
// gives 0.
std::int32_t MaxScoreBefore(int difficulty, int round, int jumble) {
    const int length = FirstWordLength(difficulty) + round - 1;
    return MaxGameScore(difficulty, round - 1) + (jumble - 1) * (3 * length * round + 30 * round);
}

// ---- the game record -------------------------------------------------------------------------

void TJumbleGame::write(RecordBuffer& b, std::size_t at) const {
    // The offset table counts from the start of the file, so taking off kGameRecordOffset lets the
    // record sit at any position in a buffer.
    auto off = [at](std::size_t absolute) { return at + absolute - kGameRecordOffset; };
    // Clearing the whole record first gives the gaps between fields, such as the three bytes after
    // the state, a fixed value.
    for (std::size_t i = at; i < at + 328; ++i) b.setByte(i, 0);
    b.setByte(off(kState), State);
    b.setInteger(off(kActive), ActivePosition);
    b.setInteger(off(kWordPoints), WordPoints);
    b.setBool(off(kMoved), LetterMoved);
    b.setShortString(off(kSolution), kWord, Solution);
    b.setShortString(off(kJumble), kWord, Jumble);
    b.setShortString(off(kTyped), kWord, Typed);
    b.setInteger(off(kJumblesPerRoundAt), JumblesPerRound);
    b.setInteger(off(kJumbleNumber), JumbleNumber);
    b.setInteger(off(kWordLength), WordLength);
    b.setInteger(off(kRoundCount), RoundCount);
    b.setInteger(off(kRoundNumber), RoundNumber);
    b.setInteger(off(kRoundBonus), RoundBonus);
    b.setInteger(off(kBonus), Bonus);
    b.setByte(off(kDifficulty), Difficulty);
    b.setInteger(off(kHints), Hints);
    // Entries stand kWord + 1 = 21 bytes apart, the same spacing as the word fields above: 21, 42,
    // 63.
    for (std::size_t i = 0; i < Tried.size(); ++i) b.setShortString(off(kTried) + i * (kWord + 1), kWord, Tried[i]);
    b.setInteger(off(kScore), Score);
}

// Rebuilds a game, or returns nothing if the buffer is too short, a string field is invalid or the
// values could not belong together in a game. The size is tested before the first field is
// fetched.
std::optional<TJumbleGame> TJumbleGame::read(const RecordBuffer& b, std::size_t at) {
    auto off = [at](std::size_t absolute) { return at + absolute - kGameRecordOffset; };
    if (b.size() < at + 328) return std::nullopt;
    TJumbleGame g;
    g.State = b.getByte(off(kState));
    g.ActivePosition = b.getInteger(off(kActive));
    g.WordPoints = b.getInteger(off(kWordPoints));
    // The raw byte is kept because the bool would hide a value other than 0 or 1, which the check
    // below refuses.
    const std::uint8_t moved = b.getByte(off(kMoved));
    g.LetterMoved = moved != 0;
    for (std::size_t o : {kSolution, kJumble, kTyped})
        if (!b.shortStringValid(off(o), kWord)) return std::nullopt;
    g.Solution = b.getShortString(off(kSolution), kWord);
    g.Jumble = b.getShortString(off(kJumble), kWord);
    g.Typed = b.getShortString(off(kTyped), kWord);
    g.JumblesPerRound = b.getInteger(off(kJumblesPerRoundAt));
    g.JumbleNumber = b.getInteger(off(kJumbleNumber));
    g.WordLength = b.getInteger(off(kWordLength));
    g.RoundCount = b.getInteger(off(kRoundCount));
    g.RoundNumber = b.getInteger(off(kRoundNumber));
    g.RoundBonus = b.getInteger(off(kRoundBonus));
    g.Bonus = b.getInteger(off(kBonus));
    g.Difficulty = b.getByte(off(kDifficulty));
    g.Hints = b.getInteger(off(kHints));
    // An empty entry ends the list: what stands after it means nothing.
    for (std::size_t i = 0; i < g.Tried.size(); ++i) {
        const std::size_t o = off(kTried) + i * (kWord + 1);
        if (!b.shortStringValid(o, kWord)) return std::nullopt;
        g.Tried[i] = b.getShortString(o, kWord);
        // Later entries keep their initial empty value, so leftovers in the record are neither
        // validated nor loaded.
        if (g.Tried[i].empty()) break;
    }
    g.Score = b.getInteger(off(kScore));

    // Most fields can be worked out from difficulty and round, so they are compared with the
    // derived values and not just with a range. In round 3 with six-letter words, WordPoints must
    // be 54 and RoundBonus 90. Jumble needs no letter or length test of its own, since it must be
    // a rearrangement of Solution, which has both. Typed may be empty or partial. A new rule for
    // points or lengths in play has to be repeated here, or saved games will be refused.
    const int L = g.WordLength, r = g.RoundNumber;
    const bool ok =
        g.State == gs_Arranging && moved <= 1 && g.Difficulty <= dfHard && g.RoundCount >= 1 &&
        g.RoundCount <= MaxRounds(g.Difficulty) && r >= 1 && r <= g.RoundCount &&
        L == FirstWordLength(g.Difficulty) + r - 1 && g.JumblesPerRound == kJumblesPerRound && g.JumbleNumber >= 1 &&
        g.JumbleNumber <= kJumblesPerRound && g.RoundBonus == 30 * r && g.Bonus >= 0 && g.Bonus <= g.RoundBonus &&
        g.WordPoints == 3 * L * r && g.Hints >= 0 && g.Hints <= 2 && g.ActivePosition >= 1 && g.ActivePosition <= L &&
        static_cast<int>(g.Solution.size()) == L && Letters(g.Solution) && SortedCopy(g.Jumble) == SortedCopy(g.Solution) &&
        Within(g.Score, kLowestScore, MaxScoreBefore(g.Difficulty, r, g.JumbleNumber)) &&
        static_cast<int>(g.Typed.size()) <= L &&
        Letters(g.Typed) &&
        std::all_of(g.Tried.begin(), g.Tried.end(), [L](const std::string& w) {
            return w.empty() || (static_cast<int>(w.size()) == L && Letters(w));
        });
    if (!ok) return std::nullopt;
    return g;
}

// ---- playing ----------------------------------------------------------------------------------------

bool AnagramGame::NewGame(int difficulty, int roundCount, const words::LengthSplitWordLists& lists, Random& rng) {
    const int d = difficulty >= dfEasy && difficulty <= dfHard ? difficulty : dfEasy;
    AnagramGame next;
    TJumbleGame& g = next.G;
    g.State = gs_Arranging;
    g.ActivePosition = 1;
    g.RoundNumber = 1;
    g.Difficulty = static_cast<std::uint8_t>(d);
    g.RoundCount = std::clamp(roundCount, 1, MaxRounds(d));
    g.WordLength = FirstWordLength(d);
    g.JumbleNumber = 1;
    g.JumblesPerRound = kJumblesPerRound;
    g.RoundBonus = g.Bonus = 30;
    g.WordPoints = 3 * g.WordLength;
    g.Score = 0;
    g.Hints = 0;
    if (!next.PickJumble(lists, rng)) return false;
    G = next.G;
    return true;
}

// Draws words of the current length until one can be shuffled into something that is not a word
// itself, giving up after kMaxWordDraws draws or as soon as the list yields none. Hints must be
// zero before JumbleWord runs, since hints can hold end letters in place.
bool AnagramGame::PickJumble(const words::LengthSplitWordLists& lists, Random& rng) {
    G.Tried.fill({});
    G.Hints = 0;
    const words::SortedWordList& list = lists.list(static_cast<std::size_t>(G.WordLength));
    for (int draw = 0; draw < kMaxWordDraws; ++draw) {
        const auto word = list.randomWord(rng);
        if (!word) return false;
        G.Solution = *word;
        G.Jumble = *word;
        if (JumbleWord(lists, rng)) return true;
    }
    return false;
}

// Shuffles the current Jumble, not Solution, so a reshuffle starts from the player's arrangement.
// LetterMoved is cleared even on failure, and SubmitSolution then refuses until a letter moves.
bool AnagramGame::JumbleWord(const words::LengthSplitWordLists& lists, Random& rng) {
    G.LetterMoved = false;
    const std::size_t n = G.Jumble.size();
    if (n == 0 || G.Solution.size() != n) return false;
    std::size_t first = 0, last = n - 1;
    // A letter already revealed by a hint stays put if the player has it in the right place. With
    // six letters, two hints and both ends right, only indexes 1 to 4 are shuffled.
    if (G.Hints >= 1 && G.Jumble.front() == G.Solution.front()) first = 1;
    if (G.Hints >= 2 && G.Jumble.back() == G.Solution.back()) last = n - 2;
    // Work is done on a copy, so a failed shuffle leaves the old arrangement in G.Jumble.
    std::string letters = G.Jumble;
    auto isWord = [&lists](std::string_view w) { return lists.contains(w); };
    if (!words::JumbleUntilNoWord(letters, first, last, kJumbleExchanges, isWord, rng)) return false;
    G.Jumble = letters;
    return true;
}

// Positions count from 1, so index p - 1 is read; a position outside the jumble gives a space.
char AnagramGame::ActiveLetter() const {
    const int p = G.ActivePosition;
    return p >= 1 && p <= static_cast<int>(G.Jumble.size()) ? G.Jumble[static_cast<std::size_t>(p - 1)] : ' ';
}

// Moves only the cursor: the letters, the bonus and LetterMoved stay as they are.
bool AnagramGame::MoveActivePosition(int direction) {
    const int p = G.ActivePosition + direction;
    if (p < 1 || p > static_cast<int>(G.Jumble.size())) return false;
    G.ActivePosition = p;
    return true;
}

// Swaps the active letter with its neighbour and follows it, so repeated calls carry the same
// letter along. With TCA and position 2, direction -1 gives CTA and position 1. Each successful
// step takes one bonus point until none are left; a step past either end changes nothing.
MoveResult AnagramGame::ShiftActiveLetter(int direction) {
    const int p = G.ActivePosition, q = p + direction;
    if (q < 1 || q > static_cast<int>(G.Jumble.size())) return {MoveResult::Edge};
    std::swap(G.Jumble[static_cast<std::size_t>(p - 1)], G.Jumble[static_cast<std::size_t>(q - 1)]);
    G.ActivePosition = q;
    G.LetterMoved = true;
    if (G.Bonus > 0) --G.Bonus;
    return {MoveResult::Moved};
}

// Walks the letter there one swap at a time, so the letters it passes keep their order and each
// step costs bonus as usual: from position 5 to 2 takes three points if the bonus has them.
MoveResult AnagramGame::MoveLetterTo(int position) {
    if (position < 1 || position > static_cast<int>(G.Jumble.size())) return {MoveResult::OutOfRange};
    if (position == G.ActivePosition) return {MoveResult::Already};
    const int direction = position < G.ActivePosition ? -1 : 1;
    while (G.ActivePosition != position)
        if (ShiftActiveLetter(direction).kind != MoveResult::Moved) break;
    return {MoveResult::Moved};
}

bool AnagramGame::SameLetters() const {
    return G.Typed.size() == G.Jumble.size() && SortedCopy(G.Typed) == SortedCopy(G.Jumble);
}

// Rearranges the jumble into the typed word by ordinary shifts, so the bonus falls and LetterMoved
// is set just as if the player had moved the letters. Typing CAT over TCA first brings C forward
// (CTA), then A (CAT): two shifts. If the typed word already matches, nothing moves.
void AnagramGame::ArrangeTypedSolution() {
    if (!SameLetters()) return;
    for (int i = 1; i <= static_cast<int>(G.Typed.size()); ++i) {
        const char c = G.Typed[static_cast<std::size_t>(i - 1)];
        // Places before i are already settled. Searching from the end finds a copy of the letter
        // that is still unsettled, where a search from the front could return a settled one when
        // letters repeat. SameLetters guarantees that a copy exists.
        G.ActivePosition = static_cast<int>(G.Jumble.rfind(c)) + 1;
        while (G.ActivePosition > i) ShiftActiveLetter(-1);
    }
}

// Any listed word counts as correct, not only Solution, since the same letters may spell several.
// A wrong answer already in Tried is reported again without a second charge.
Submitted AnagramGame::SubmitSolution(const words::LengthSplitWordLists& lists) {
    if (!G.LetterMoved) return Submitted::NotMoved;
    if (lists.contains(G.Jumble)) {
        G.Score += G.WordPoints + G.Bonus;  // within the game's best
        return Submitted::Correct;
    }
    if (std::find(G.Tried.begin(), G.Tried.end(), G.Jumble) != G.Tried.end()) return Submitted::WrongAgain;
    // Empty strings mark free slots, so answers fill the list from the front with no gaps.
    // TJumbleGame::read depends on that when it stops at the first empty entry.
    const auto slot = std::find(G.Tried.begin(), G.Tried.end(), std::string());
    if (slot != G.Tried.end()) *slot = G.Jumble;
    Charge(kWrongAnswerCost);
    return Submitted::Wrong;
}

std::vector<std::string> AnagramGame::HintTexts(bool phonetic, SpellTable spell) const {
    if (G.Hints == 0 || G.Solution.empty()) return {"No hints have yet been given for this jumble."};
    auto name = [&](char c) { return phonetic ? SpellPhonetic(c, spell) : std::string(1, c); };
    std::vector<std::string> t{"The first letter is " + name(G.Solution.front()) + "."};
    if (G.Hints >= 2) t.push_back("The last letter is " + name(G.Solution.back()) + ".");
    return t;
}

// Each of the first two calls raises Hints and charges its own cost; later calls only repeat both
// hints for free. Hints is raised before the text is built, because HintTexts decides by it what
// to reveal.
std::vector<std::string> AnagramGame::GiveHint(bool phonetic, SpellTable spell) {
    if (G.Hints == 0) {
        G.Hints = 1;
        Charge(kFirstHintCost);
    } else if (G.Hints == 1) {
        G.Hints = 2;
        Charge(kSecondHintCost);
    }
    return HintTexts(phonetic, spell);
}

// The tried answers and hints survive a reshuffle, but JumbleWord clears LetterMoved, so a letter
// must be moved before the next submission.
void AnagramGame::ReshuffleJumble(const words::LengthSplitWordLists& lists, Random& rng) {
    JumbleWord(lists, rng);
    Charge(kReshuffleCost);
}

// Costs as much as the word itself would have earned, leaving the bonus out of it.
void AnagramGame::RevealSolution() {
    G.Jumble = G.Solution;
    Charge(G.WordPoints);
    G.ActivePosition = 1;
}

// The cost is widened to 64 bits before its sign is changed, so the negation cannot overflow.
void AnagramGame::Charge(std::int32_t cost) { korvane::AddWithin(G.Score, -std::int64_t(cost), kLowestScore, korvane::kMostTotal); }

void AnagramGame::StartJumble() {
    G.Hints = 0;
    G.ActivePosition = 1;
    G.LetterMoved = false;
    G.Typed.clear();
}

// Does not test for the end of the round: the caller must compare JumbleNumber with
// JumblesPerRound and use NextRound instead. The counters advance before the draw, so they have
// already changed when this returns false.
bool AnagramGame::NextJumble(const words::LengthSplitWordLists& lists, Random& rng) {
    ++G.JumbleNumber;
    G.Bonus = G.RoundBonus;
    StartJumble();
    return PickJumble(lists, rng);
}

// The round number and word length go up first because the points are computed from them: entering
// round 3 with six-letter words gives a bonus of 90 and 54 word points. The caller must stop at
// RoundCount, which keeps the length within kMaxWordLength.
bool AnagramGame::NextRound(const words::LengthSplitWordLists& lists, Random& rng) {
    ++G.RoundNumber;
    ++G.WordLength;
    G.JumbleNumber = 1;
    G.RoundBonus = G.Bonus = 30 * G.RoundNumber;
    G.WordPoints = 3 * G.WordLength * G.RoundNumber;
    StartJumble();
    return PickJumble(lists, rng);
}

// ---- statistics and options --------------------------------------------------------------------

void TStatistics::write(RecordBuffer& b, std::size_t at) const {
    // Six 4-byte integers make a 24-byte block. The order here must match the pointer list in
    // read().
    const std::int32_t v[6] = {GamesEver, TotalEver, HighestEver, Games, Total, Highest};
    for (std::size_t i = 0; i < 6; ++i) b.setInteger(at + 4 * i, v[i]);
}

TStatistics TStatistics::read(const RecordBuffer& b, std::size_t at) {
    TStatistics s;
    std::int32_t* v[6] = {&s.GamesEver, &s.TotalEver, &s.HighestEver, &s.Games, &s.Total, &s.Highest};
    for (std::size_t i = 0; i < 6; ++i) *v[i] = b.getInteger(at + 4 * i);
    return s;
}

// Tells whether these figures could have come from play at this difficulty. The figures for Games
// are part of the "ever" figures, so they can never exceed them, and with no games counted the
// totals and highest scores must be zero.
bool TStatistics::Possible(int difficulty) const {
    const std::int64_t best = MaxGameScore(difficulty, MaxRounds(difficulty));
    if (!CountsReadable(Games, GamesEver) || GamesEver < Games) return false;
    if (Highest < 0 || HighestEver < Highest || HighestEver > best) return false;
    // Every game counted scored no more than the highest score of its count.
    if (!TotalReadable(Total, Games, kLowestScore, Highest)) return false;
    if (!TotalReadable(TotalEver, GamesEver, kLowestScore, HighestEver)) return false;
    if (Games == 0 && (Total != 0 || Highest != 0)) return false;
    return GamesEver > 0 || (TotalEver == 0 && HighestEver == 0);
}

// Adds a finished game to both sets of figures and returns a message only for a new highest score;
// a tie returns nothing. With Highest 200 and HighestEver 500, a score of 300 gets the first
// message and 600 the second.
std::string TStatistics::Record(std::int32_t score) {
    // Once kMostCount games are counted the figures stay as they are.
    if (GamesEver >= kMostCount) return {};
    ++Games;
    AddTotal(Total, score);
    ++GamesEver;
    AddTotal(TotalEver, score);
    if (score <= Highest) return {};
    Highest = score;
    if (score <= HighestEver) return "Congratulations! You have beaten your previous highest score.";
    HighestEver = score;
    return "Congratulations! Not only have you beaten your previous highest score, but you have beaten your highest "
           "score ever!";
}

std::string TStatistics::Text(int difficulty) const {
    std::string t = "Here are your statistics for the  " + DifficultyMessageName(difficulty) + " difficulty. ";
    // This return also protects the division below from a zero count. The average drops its
    // fraction: 500 points over 3 games reads as 166.
    if (Games <= 0) return t + "You haven't played any games yet! ";
    t += "Games played: " + Num(Games) + ", " + "Average score: " + Num(Total / Games) + ", ";
    if (Highest < HighestEver)
        t += "Highest score: " + Num(Highest) + ", " + "Highest score ever: " + Num(HighestEver) + ". ";
    else
        t += "Highest score: " + Num(Highest) + ". ";
    return t;
}

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setInteger(68, RoundCount);
    b.setByte(72, Difficulty);
    // One 24-byte block per difficulty, indexed by its value, so they start at 76, 100 and 124.
    for (std::size_t i = 0; i < Statistics.size(); ++i) Statistics[i].write(b, 76 + 24 * i);
    return b;
}

// Refuses the whole record if any part is out of range, so no partly valid options are returned.
std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.RoundCount = b.getInteger(68);
    o.Difficulty = b.getByte(72);
    if (o.Difficulty > dfHard) return std::nullopt;
    // No key changes the round count; a game takes it within the rounds
    // its difficulty has, so any count some difficulty can play is kept.
    if (o.RoundCount < 1 || o.RoundCount > MaxRounds(dfEasy)) return std::nullopt;
    for (std::size_t i = 0; i < o.Statistics.size(); ++i) {
        o.Statistics[i] = TStatistics::read(b, 76 + 24 * i);
        // The index doubles as the difficulty, because the highest possible score differs between
        // them.
        if (!o.Statistics[i].Possible(static_cast<int>(i))) return std::nullopt;
    }
    return o;
}

SavedGameFormat AnagramSavedGame() {
    SavedGameFormat f;
    f.file = "YEL.gam";
    f.tag = "YEL002";
    f.tagCapacity = 6;
    f.probeSize = 7;
    f.gameOffset = kGameRecordOffset;
    // The record's last field, the score, starts at 332 and takes four bytes, which gives 336.
    f.size = 336;
    // A file counts as usable only if the full rule check in TJumbleGame::read succeeds; the game
    // it builds here is discarded.
    f.check = [](const RecordBuffer& b) { return TJumbleGame::read(b, kGameRecordOffset).has_value(); };
    SavedGameWording& w = f.wording;
    // The probe's messages are spoken to their end: the idle prompt follows.
    w.olderFormat = {"Your saved game is in an older format and cannot be opened."};
    w.saved = {"Your current game has been saved.", "Game saved.", "", false};
    w.nothingToRezoom = {"There is no saved game to rezoom.", "No game to rezoom.", "", false};
    w.oldVersion = {"The saved game is an old version, and cannot be rezoomed.", "Old version. Cannot rezoom.",
                    "IllegalAction", false};
    w.rezoomError = {"Error. Cannot open your saved game file!", "", "IllegalAction", false};
    return f;
}

}  // namespace korvane::anagrammer
