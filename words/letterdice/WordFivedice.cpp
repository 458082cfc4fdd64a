/*
 * Holds the rules of a word game scored on a sheet, together with its saved records. All play
 * works on the block G: NewGame clears it, and then each round runs PrepareRound,
 * MakeRoundLetters, letters taken and words submitted, and finally ScoreCategory. A letter is
 * either in its grid cell or in the word being made, and the methods move it between the two.
 * Accepted words drive the potentials, which ScoreCategory turns into fixed scores and sums. The
 * block's write and read must agree on every offset, and read also refuses a block that play could
 * not have left. The options record keeps the player's name and a top ten sorted best first.
 */
#include "WordFivedice.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>

#include "Jumble.h"
#include "TextUtil.h"

namespace korvane::letterdice {

namespace {

// The lines a round can be scored against, without the four sum lines. They must stay in ascending
// order, since FindUnusedCategory looks for the first entry above or below a sum line.
constexpr std::array<int, 9> kCategories = {slThrees, slFours,         slFives,         slSixes, slTwentyPlus,
                                            slFullHouse, slSmallStraight, slLargeStraight, slChance};

// Takes an int so that a 16-bit value from a record is tested before it is narrowed to char.
// 0x0141 is refused here, though its low byte alone would pass as 'A'.
bool Letter(int c) { return c >= 'A' && c <= 'Z'; }

// The spoken name of a category ("threes", "a small straight").
std::string SpokenCategory(int line) {
    switch (line) {
        case slThrees: return "threes";
        case slFours: return "fours";
        case slFives: return "fives";
        case slSixes: return "sixes";
        case slTwentyPlus: return "twenty plus";
        case slFullHouse: return "full house";
        case slSmallStraight: return "a small straight";
        case slLargeStraight: return "a large straight";
        case slChance: return "chance";
        default: return {};
    }
}

// Ten slots of 12 bytes (letter, a zero word, row, column) are followed by the count at 120, 124
// bytes in all. Slots past the end of the word are written as zeros, so nothing stale stays in the
// buffer.
void WriteLetters(RecordBuffer& b, std::size_t at, const std::vector<TWordLetter>& word) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxWordLength); ++i) {
        const std::size_t p = at + i * 12;
        const TWordLetter l = i < word.size() ? word[i] : TWordLetter{};
        b.setWord(p, static_cast<std::uint16_t>(static_cast<unsigned char>(l.Letter)));
        b.setWord(p + 2, 0);
        b.setInteger(p + 4, l.Row);
        b.setInteger(p + 8, l.Col);
    }
    b.setInteger(at + 120, static_cast<std::int32_t>(word.size()));
}

std::optional<std::vector<TWordLetter>> ReadLetters(const RecordBuffer& b, std::size_t at) {
    const std::int32_t n = b.getInteger(at + 120);
    // The count is checked before it bounds the loop. Slots beyond it are not looked at.
    if (n < 0 || n > kMaxWordLength) return std::nullopt;
    std::vector<TWordLetter> word;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const std::size_t p = at + i * 12;
        TWordLetter l;
        const int c = b.getWord(p);
        l.Row = b.getInteger(p + 4);
        l.Col = b.getInteger(p + 8);
        // Rows and columns must be 1 to 4 here, because cell() indexes the grid with them
        // unchecked.
        if (!Letter(c) || l.Row < 1 || l.Row > kGridSize || l.Col < 1 || l.Col > kGridSize) return std::nullopt;
        l.Letter = static_cast<char>(c);
        word.push_back(l);
    }
    return word;
}

// The round as its words leave it: none before its letters are dealt; the
// letters left what the words took from the hundred (the last word may
// take more than were left); while words are made, no cell used by more
// words than were made, nor more uses than the words' letters.
bool RoundConsistent(const TGameBlock& g) {
    // PrepareRound empties the word list, so a round still waiting for its letters can have no
    // words.
    if (g.State == gs_RoundReady && !g.Words.empty()) return false;
    std::int32_t letters = 0;
    for (const std::string& w : g.Words.items()) letters += static_cast<std::int32_t>(w.size());
    if (g.LettersLeft != std::max(0, kLettersPerRound - letters)) return false;
    if (g.State != gs_MakingWords) return true;  // the grid is dealt anew
    std::int32_t uses = 0;
    for (const auto& row : g.Grid)
        for (const TLetterCell& c : row) {
            // A cell gives its letter at most once to a word, so its uses cannot exceed the number
            // of words.
            if (c.Uses > static_cast<std::int32_t>(g.Words.size())) return false;
            uses += c.Uses;
        }
    // Fewer uses than letters is normal: words submitted without returning their letters count
    // against the hundred but add no uses.
    return uses <= letters;
}

// The top section's bonus for the total of its categories.
std::int32_t TopBonus(std::int32_t top) { return top >= 500 ? (top - 500) / 100 * 100 + 150 : 0; }

// The sheet as the scoring leaves it: a category scored in each round
// before this one, none above what a round can give; the eights bonus at
// most every round's letters in long words; the sums those of the scored
// categories.
bool SheetConsistent(const TGameBlock& g) {
    // Round 0 passes the range check in read but is refused here, since PrepareRound has already
    // made it at least 1 in either state that can be saved.
    if (g.Round < 1) return false;
    int scored = 0;
    std::int32_t top = 0, bottom = 0;
    for (int n : kCategories) {
        const TScoreLine& l = g.line(n);
        // Checked before the Used test, so the potentials of unscored categories are bounded too.
        // The limit works out as 105 / 6 = 17 words, times 50, which is 850.
        if (l.Value > kRichestCategory) return false;
        if (!l.Used) continue;
        ++scored;
        (n <= slSixes ? top : bottom) += l.Value;
    }
    const std::int32_t bonus = g.line(slBottomBonus).Value;
    // In round 4 exactly three categories must be scored, and the bonus can be at most 3 * 1300 =
    // 3900, in whole hundreds.
    if (scored != g.Round - 1 || bonus % 100 != 0 || bonus > (g.Round - 1) * kMostEightsBonus) return false;
    return g.line(slTopBonus).Value == TopBonus(top) && g.line(slTopTotal).Value == top + TopBonus(top) &&
           g.line(slBottomTotal).Value == bonus + bottom &&
           g.line(slTotalScore).Value == top + TopBonus(top) + bonus + bottom;
}

}  // namespace

bool IsCategory(int line) { return std::find(kCategories.begin(), kCategories.end(), line) != kCategories.end(); }

std::string LineCaption(int line) {
    static const std::array<const char*, kSheetLines> captions = {
        "Threes", "Fours", "Fives", "Sixes", "Top Bonus", "Top Total", "20+", "Full House", "Small Straight",
        "Large Straight", "Chance", "Bottom Bonus", "Bottom Total", "Total Score"};
    return line >= 1 && line <= kSheetLines ? captions[static_cast<std::size_t>(line - 1)] : "";
}

// ---- the game block --------------------------------------------------------------------

void TGameBlock::write(RecordBuffer& b) const {
    // The fields lie end to end from offset 12: the grid at 36, the two words at 164 and 288, the
    // word list at 412 with its count at 2012, the sheet at 2016 and the round at 2128, ending at
    // 2132. Moving one shifts those after it and must be matched in read.
    b.setByte(12, State);
    b.setInteger(16, ActiveRow);
    b.setInteger(20, ActiveCol);
    b.setInteger(24, ActiveScore);
    b.setInteger(28, LettersLeft);
    b.setInteger(32, AllUsedLevel);
    for (int r = 1; r <= kGridSize; ++r)
        for (int c = 1; c <= kGridSize; ++c) {
            // Eight bytes a cell, row by row: row 2, column 3 is index 6, so it starts at 36 + 48
            // = 84.
            const std::size_t p = 36 + static_cast<std::size_t>((r - 1) * kGridSize + (c - 1)) * 8;
            b.setWord(p, static_cast<std::uint16_t>(static_cast<unsigned char>(cell(r, c).Letter)));
            b.setWord(p + 2, 0);
            b.setInteger(p + 4, cell(r, c).Uses);
        }
    WriteLetters(b, 164, Word);
    WriteLetters(b, 288, LastWord);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMaxWords); ++i)
        b.setShortString(412 + i * 16, 15, i < Words.size() ? Words.at(i) : std::string());
    b.setInteger(2012, static_cast<std::int32_t>(Words.size()));
    for (int n = 1; n <= kSheetLines; ++n) {
        const std::size_t p = 2016 + static_cast<std::size_t>(n - 1) * 8;
        b.setInteger(p, line(n).Value);
        b.setByte(p + 4, line(n).Used ? 1 : 0);
        for (std::size_t k = 5; k < 8; ++k) b.setByte(p + k, 0);
    }
    b.setInteger(2128, Round);
}

std::optional<TGameBlock> TGameBlock::read(const RecordBuffer& b) {
    // The size comes first, since the fixed offsets below reach to the last byte of a full record.
    if (b.size() != kSavedGameSize) return std::nullopt;
    TGameBlock g;
    g.State = b.getByte(12);
    g.ActiveRow = b.getInteger(16);
    g.ActiveCol = b.getInteger(20);
    g.ActiveScore = b.getInteger(24);
    g.LettersLeft = b.getInteger(28);
    g.AllUsedLevel = b.getInteger(32);
    g.Round = b.getInteger(2128);
    // Only these two states can be resumed; a block written in another one is refused.
    if (g.State != gs_RoundReady && g.State != gs_MakingWords) return std::nullopt;
    if (g.ActiveRow < 1 || g.ActiveRow > kGridSize || g.ActiveCol < 1 || g.ActiveCol > kGridSize) return std::nullopt;
    if (g.ActiveScore < 1 || g.ActiveScore > kSheetLines) return std::nullopt;
    if (g.LettersLeft < 0 || g.LettersLeft > kLettersPerRound) return std::nullopt;
    // The level is copied from the full house value, which moves in steps of 100.
    if (g.AllUsedLevel < 0 || g.AllUsedLevel % 100 != 0 || g.AllUsedLevel > kRichestCategory) return std::nullopt;
    if (g.Round < 0 || g.Round > kRounds) return std::nullopt;
    for (int r = 1; r <= kGridSize; ++r)
        for (int c = 1; c <= kGridSize; ++c) {
            const std::size_t p = 36 + static_cast<std::size_t>((r - 1) * kGridSize + (c - 1)) * 8;
            const int letter = b.getWord(p);
            const std::int32_t uses = b.getInteger(p + 4);
            // Zero is allowed as a letter because a cell is empty while its letter is in the word.
            if ((letter != 0 && !Letter(letter)) || uses < 0 || uses > kLettersPerRound) return std::nullopt;
            g.cell(r, c) = {static_cast<char>(letter), uses};
        }
    auto word = ReadLetters(b, 164);
    auto last = ReadLetters(b, 288);
    if (!word || !last) return std::nullopt;
    g.Word = std::move(*word);
    g.LastWord = std::move(*last);
    // While words are made, every empty cell holds one letter of the word.
    if (g.State == gs_MakingWords) {
        // Checked both ways: each letter of the word must come from its own empty cell, and each
        // empty cell must be named by the word. Otherwise returning the letters would overwrite
        // one or leave a hole in the grid.
        std::set<std::pair<int, int>> from;
        for (const auto& l : g.Word)
            if (!from.insert({l.Row, l.Col}).second || g.cell(l.Row, l.Col).Letter != 0) return std::nullopt;
        for (int r = 1; r <= kGridSize; ++r)
            for (int c = 1; c <= kGridSize; ++c)
                if (g.cell(r, c).Letter == 0 && !from.count({r, c})) return std::nullopt;
    } else if (!g.Word.empty()) {
        return std::nullopt;
    }
    const std::int32_t count = b.getInteger(2012);
    if (count < 0 || count > kMaxWords) return std::nullopt;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::size_t p = 412 + i * 16;
        if (!b.shortStringValid(p, 15)) return std::nullopt;
        std::string w = b.getShortString(p, 15);
        if (w.empty() || !std::all_of(w.begin(), w.end(), [](char ch) { return Letter(ch); })) return std::nullopt;
        words.push_back(std::move(w));
    }
    g.Words.assign(std::move(words));
    // If the list does not hold as many words as the count says, the later sums over it could not
    // be relied on, so the block is refused.
    if (g.Words.size() != static_cast<std::size_t>(count)) return std::nullopt;
    for (int n = 1; n <= kSheetLines; ++n) {
        const std::size_t p = 2016 + static_cast<std::size_t>(n - 1) * 8;
        const std::uint8_t used = b.getByte(p + 4);
        g.line(n).Value = b.getInteger(p);
        g.line(n).Used = used != 0;
        // The flag must be exactly 0 or 1, and a sum line must not be marked as scored.
        if (used > 1 || g.line(n).Value < 0 || g.line(n).Value > kMaxTotalScore || (g.line(n).Used && !IsCategory(n)))
            return std::nullopt;
    }
    // These come last because they compare fields with each other and need each one already in
    // range.
    if (!RoundConsistent(g) || !SheetConsistent(g)) return std::nullopt;
    return g;
}

// ---- the game --------------------------------------------------------------------------

void WordFivediceGame::NewGame() {
    // Round goes back to 0, and PrepareRound must run before play to make it 1.
    G = TGameBlock{};
    G.State = gs_None;
}

void WordFivediceGame::PrepareRound() {
    ++G.Round;
    G.Words.clear();
    // An unscored full house is 0 here, because ScoreCategory clears the leftover potentials. A
    // scored one keeps its value for good, so AllLettersUsedText stays silent for the rest of the
    // game.
    G.AllUsedLevel = G.line(slFullHouse).Value;
    G.Grid = {};
    G.Word.clear();
    G.ActiveRow = G.ActiveCol = 1;
    G.ActiveScore = 1;
    G.LettersLeft = kLettersPerRound;
}

bool HasTwoEightLetterWords(const words::UnsortedWordList& list) {
    const std::string* first = nullptr;
    // Repeats of the first word found do not count, since the deal needs two words that differ.
    for (const auto& w : list.words()) {
        if (w.size() != 8) continue;
        if (!first) first = &w;
        else if (w != *first) return true;
    }
    return false;
}

bool WordFivediceGame::MakeRoundLetters(const words::UnsortedWordList& list, Random& rng) {
    // This test must come first: without two different words the loop below would not end, and
    // with none of eight letters there would be no first word to read.
    if (!HasTwoEightLetterWords(list)) return false;
    const auto first = list.randomWordOfLength(rng, 8);
    std::optional<std::string> second;
    while (!second || *second == *first) second = list.randomWordOfLength(rng, 8);
    // Eight and eight letters fill the 16 cells exactly.
    std::string letters = *first + *second;
    words::ExchangeWithFirst(letters, 0, letters.size() - 1, 1000, rng);
    for (int r = 1; r <= kGridSize; ++r)
        for (int c = 1; c <= kGridSize; ++c)
            G.cell(r, c) = {letters[static_cast<std::size_t>((r - 1) * kGridSize + c - 1)], 0};
    G.Word.clear();
    // The last word remembers cells of the old grid, and RecallLastWord would empty those same
    // cells in the new one.
    G.LastWord.clear();
    return true;
}

std::string WordFivediceGame::CurrentWord() const {
    std::string w;
    for (const auto& l : G.Word) w += l.Letter;
    return w;
}

Taken WordFivediceGame::AddLetter() {
    // Asking for an eleventh letter gives up the whole word: all ten go back to the grid
    // uncounted.
    if (static_cast<int>(G.Word.size()) >= kMaxWordLength) {
        ReturnLetters(false);
        return Taken::TooLong;
    }
    TLetterCell& c = G.cell(G.ActiveRow, G.ActiveCol);
    if (c.Letter == 0) return Taken::Empty;
    // The letter is copied before its cell is cleared, with its position so that it can go back to
    // the same place. The cleared cell then cannot be taken twice for one word.
    G.Word.push_back({c.Letter, G.ActiveRow, G.ActiveCol});
    c.Letter = 0;
    return Taken::Added;
}

// Undoes the latest AddLetter. The cell's uses stay as they are, because they are counted only
// when a word is accepted.
bool WordFivediceGame::RemoveLastLetter() {
    if (G.Word.empty()) return false;
    const TWordLetter l = G.Word.back();
    G.Word.pop_back();
    G.cell(l.Row, l.Col).Letter = l.Letter;
    return true;
}

// countUses is true only for an accepted word whose letters go back; a refused or abandoned word
// leaves the uses alone.
void WordFivediceGame::ReturnLetters(bool countUses) {
    for (const auto& l : G.Word) {
        TLetterCell& c = G.cell(l.Row, l.Col);
        c.Letter = l.Letter;
        if (countUses) ++c.Uses;
    }
    G.Word.clear();
}

// The word being made must be empty, so that every letter is in the grid and the cells of the last
// word can be emptied again.
Recall WordFivediceGame::RecallLastWord() {
    if (!G.Word.empty()) return Recall::NotEmpty;
    if (G.LastWord.empty()) return Recall::NoLastWord;
    G.Word = G.LastWord;
    for (const auto& l : G.Word) G.cell(l.Row, l.Col).Letter = 0;
    return Recall::Recalled;
}

Submitted WordFivediceGame::SubmitWord(bool returnLetters, const words::UnsortedWordList& list) {
    // Stored before the checks, so a refused word can be recalled and corrected.
    if (returnLetters) G.LastWord = G.Word;
    Submitted s;
    s.word = CurrentWord();
    // Each refusal puts the letters back uncounted and sends the active cell to the top left
    // corner. A too short word is reported as such before the dictionary is asked.
    auto refuse = [&](WordCheck c) {
        ReturnLetters(false);
        G.ActiveRow = G.ActiveCol = 1;
        s.check = c;
        return s;
    };
    if (s.word.size() < 3) return refuse(WordCheck::TooShort);
    if (!list.contains(s.word)) return refuse(WordCheck::NotInDictionary);
    if (G.Words.contains(s.word)) return refuse(WordCheck::AlreadyFound);
    const int len = static_cast<int>(s.word.size());
    s.eights = len >= 8;
    // Stops at zero: with 3 letters left, a word of 7 is still accepted and leaves 0.
    G.LettersLeft = len < G.LettersLeft ? G.LettersLeft - len : 0;
    G.Words.add(s.word);
    // Must precede UpdatePotentials, because the full house depends on the uses counted here. When
    // the letters are not returned they stay in the word, which can be lengthened and submitted
    // again.
    if (returnLetters) ReturnLetters(true);
    UpdatePotentials();
    G.ActiveRow = G.ActiveCol = 1;
    // Read after the word was added, so a size of 1 means it is the first.
    s.first = G.Words.size() == 1;
    s.check = WordCheck::Accepted;
    return s;
}

int WordFivediceGame::CountWordsOfLength(int length) const {
    return static_cast<int>(std::count_if(G.Words.items().begin(), G.Words.items().end(),
                                          [&](const std::string& w) { return static_cast<int>(w.size()) == length; }));
}

int WordFivediceGame::CountLongWords() const {
    return static_cast<int>(std::count_if(G.Words.items().begin(), G.Words.items().end(),
                                          [](const std::string& w) { return w.size() >= 8; }));
}

// Works everything out afresh from the round's words and the cell uses. Words of eight letters or
// more count here only towards twenty plus and chance; ScoreCategory rewards them separately.
void WordFivediceGame::UpdatePotentials() {
    const int n3 = CountWordsOfLength(3), n4 = CountWordsOfLength(4), n5 = CountWordsOfLength(5),
              n6 = CountWordsOfLength(6), n7 = CountWordsOfLength(7);
    const int w = static_cast<int>(G.Words.size());
    // The full house follows the least used cell, so a single unused cell holds it at 0 and two
    // uses of every cell make 200.
    int fewest = G.cell(1, 1).Uses;
    for (const auto& row : G.Grid)
        for (const auto& c : row) fewest = std::min(fewest, c.Uses);
    // Twenty plus starts at 20 words with 100 and gains 100 for each further ten, so 19 give 0 and
    // 34 give 200. A straight is set by its scarcest length: 4 fours, 3 fives and 2 sixes make a
    // small straight of 2 * 75 = 150.
    const std::array<std::pair<int, int>, 9> potentials = {{
        {slThrees, n3 * 5},
        {slFours, n4 * 10},
        {slFives, n5 * 20},
        {slSixes, n6 * 50},
        {slTwentyPlus, w / 10 >= 2 ? (w / 10 - 1) * 100 : 0},
        {slFullHouse, fewest * 100},
        {slSmallStraight, std::min({n4, n5, n6}) * 75},
        {slLargeStraight, std::min({n4, n5, n6, n7}) * 150},
        {slChance, w * 5},
    }};
    // A scored category keeps its points; only the open ones follow the round.
    for (const auto& [line, value] : potentials)
        if (!G.line(line).Used) G.line(line).Value = value;
}

std::string WordFivediceGame::AllLettersUsedText() {
    const int f = G.line(slFullHouse).Value;
    // The level is raised as the text is given, so each level is told once however often this is
    // called. With a level of 100 and a value of 200 it says twice, and then nothing until 300.
    if (f <= G.AllUsedLevel) return {};
    G.AllUsedLevel = f;
    const int times = f / 100;
    if (times == 1) return "All letters used once.";
    if (times == 2) return "All letters used twice.";
    return "All letters used " + std::to_string(times) + " times.";
}

bool WordFivediceGame::ScoreCategory() {
    const int active = G.ActiveScore;
    if (!IsCategory(active) || G.line(active).Used) return false;
    // The potential on the line becomes the score simply by being marked used, so UpdatePotentials
    // must already have run for the last word.
    G.line(active).Used = true;
    int top = 0;
    for (int n = slThrees; n <= slSixes; ++n)
        if (G.line(n).Used) top += G.line(n).Value;
    // Below 500 there is no bonus. A top of 650 gives (650 - 500) / 100 * 100 + 150 = 250, and 500
    // itself gives 150.
    const int topBonus = TopBonus(top);
    G.line(slTopBonus).Value = topBonus;
    G.line(slTopTotal).Value = top + topBonus;
    // The long words of this round are added to those of earlier rounds, so three of them add 300.
    // It needs the round's word list, which PrepareRound clears, and should run once a round or
    // the same words count again.
    G.line(slBottomBonus).Value += 100 * CountLongWords();
    int bottom = G.line(slBottomBonus).Value;
    for (int n = slTwentyPlus; n <= slChance; ++n)
        if (G.line(n).Used) bottom += G.line(n).Value;
    G.line(slBottomTotal).Value = bottom;
    G.line(slTotalScore).Value = G.line(slTopTotal).Value + bottom;
    // What the open categories could have scored is dropped, so the next round starts from zero.
    for (int n : kCategories)
        if (!G.line(n).Used) G.line(n).Value = 0;
    return true;
}

int WordFivediceGame::FindUnusedCategory(int direction) const {
    const int active = G.ActiveScore;
    const int count = static_cast<int>(kCategories.size());
    int start;  // the index in kCategories of the first line to look at
    int tries = count;
    if (IsCategory(active)) {
        const int i = static_cast<int>(std::find(kCategories.begin(), kCategories.end(), active) - kCategories.begin());
        // Wraps at both ends: backwards from threes, index 0, gives (0 - 1 + 9) % 9 = 8, which is
        // chance. Forwards from sixes lands on twenty plus, as the sum lines are not in the table.
        start = (i + direction + count) % count;
        tries = count - 1;  // the search stops short of the starting line
    } else if (direction > 0) {
        // The next category below a sum line (after the last, the first).
        start = 0;
        for (int k = 0; k < count; ++k)
            if (kCategories[static_cast<std::size_t>(k)] > active) {
                start = k;
                break;
            }
    } else {
        start = count - 1;
        for (int k = count - 1; k >= 0; --k)
            if (kCategories[static_cast<std::size_t>(k)] < active) {
                start = k;
                break;
            }
    }
    for (int t = 0; t < tries; ++t) {
        // The remainder of a negative number is negative in C++, hence the added count and second
        // remainder: -1 becomes 8.
        const int line = kCategories[static_cast<std::size_t>(((start + t * direction) % count + count) % count)];
        if (!G.line(line).Used) return line;
    }
    return 0;
}

bool WordFivediceGame::MoveActiveCell(int dRow, int dCol) {
    const int r = G.ActiveRow + dRow, c = G.ActiveCol + dCol;
    // The cell stops at the edge instead of wrapping, and a refused move changes neither
    // coordinate.
    if (r < 1 || r > kGridSize || c < 1 || c > kGridSize) return false;
    G.ActiveRow = r;
    G.ActiveCol = c;
    return true;
}

std::string WordFivediceGame::ScoreText(int line) const {
    const std::string v = std::to_string(G.line(line).Value);
    if (IsCategory(line)) {
        if (G.line(line).Used) return "You have already scored " + v + " against " + SpokenCategory(line) + ".";
        return "Score " + v + " for " + SpokenCategory(line) + ".";
    }
    std::string name = LineCaption(line);
    // Only the first letter keeps its capital, so "Bottom Total" is read as "Bottom total". The
    // line must be 1 to 14, as it also indexes the sheet.
    std::transform(name.begin() + 1, name.end(), name.begin() + 1, [](char c) { return c == ' ' ? c : char(std::tolower(c)); });
    return name + " is " + v + ".";
}

// ---- options and the top ten ---------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    // FitName is applied on writing as well, because PlayerName can be set directly and read
    // refuses control characters.
    b.setShortString(24, 20, FitName(PlayerName));
    b.setInteger(48, static_cast<std::int32_t>(TopTen.size()));
    for (std::size_t i = 0; i < TopTen.size() && i < 10; ++i) {
        // An entry takes 28 bytes, the name first and the score at 24, so ten entries from 52 end
        // at 332, the size of the record.
        const std::size_t p = 52 + i * 28;
        b.setShortString(p, 20, FitName(TopTen[i].Name));
        b.setInteger(p + 24, TopTen[i].Score);
    }
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize || !b.shortStringValid(24, 20)) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.PlayerName = b.getShortString(24, 20);
    if (!PrintableName(o.PlayerName)) return std::nullopt;
    const std::int32_t count = b.getInteger(48);
    if (count < 0 || count > 10) return std::nullopt;
    o.TopTen.clear();
    // Entries beyond the count mean nothing.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::size_t p = 52 + i * 28;
        if (!b.shortStringValid(p, 20)) return std::nullopt;
        TTopTenEntry e{b.getShortString(p, 20), b.getInteger(p + 24)};
        if (!PrintableName(e.Name) || e.Score < 0 || e.Score > kMaxTotalScore) return std::nullopt;
        // Equal neighbours are accepted, since AddToTopTen can place tied scores side by side.
        if (!o.TopTen.empty() && o.TopTen.back().Score < e.Score) return std::nullopt;
        o.TopTen.push_back(std::move(e));
    }
    return o;
}

namespace {

bool ControlCharacter(char c) {
    // Without the cast, bytes of 0x80 and above could be negative where char is signed, and
    // accented letters would be taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

}  // namespace

bool PrintableName(const std::string& name) { return std::none_of(name.begin(), name.end(), ControlCharacter); }

std::string FitName(const std::string& name) {
    std::string fit;
    std::copy_if(name.begin(), name.end(), std::back_inserter(fit), [](char c) { return !ControlCharacter(c); });
    // Counted after the control characters are gone, so they do not use up room. Past this point
    // there are at least 21 bytes, and reading the byte at 20 is valid.
    if (fit.size() <= 20) return fit;
    // Back to the first byte of the character that does not fit whole.
    std::size_t end = 20;
    while (end > 0 && (static_cast<unsigned char>(fit[end]) & 0xC0) == 0x80) --end;
    // With 19 plain letters and a two-byte character, byte 20 is a continuation byte, so the cut
    // moves back to 19 and drops that character whole.
    return fit.substr(0, end);
}

// A new score goes before the first lower one, so a tie ranks below those already there: 700 added
// to 900, 700, 500 takes place 3.
int TOptions::AddToTopTen(const std::string& name, std::int32_t score) {
    for (std::size_t i = 0; i < TopTen.size(); ++i)
        if (TopTen[i].Score < score) {
            TopTen.insert(TopTen.begin() + static_cast<long>(i), {FitName(name), score});
            // The lowest entry makes way, which keeps the list within the ten slots of the record.
            if (TopTen.size() > 10) TopTen.pop_back();
            return static_cast<int>(i) + 1;
        }
    // No entry is lower, so the score goes last if there is room; in a full list it gets no place.
    if (TopTen.size() < 10) {
        TopTen.push_back({FitName(name), score});
        return static_cast<int>(TopTen.size());
    }
    return 0;
}

void TOptions::ResetTopTen() {
    // The best entry survives the reset, as it stands first.
    if (TopTen.size() > 1) TopTen.resize(1);
}

std::string TOptions::TopTenText() const {
    if (TopTen.empty()) return "The top ten is empty.";
    std::string s = "Here is the Word Fivedice Top Ten: ";
    for (std::size_t i = 0; i < TopTen.size(); ++i)
        s += OrdinalNumber(static_cast<int>(i) + 1) + ". " + TopTen[i].Name + ". " + std::to_string(TopTen[i].Score) +
             " points. ";
    return s;
}

SavedGameFormat WordFivediceSavedGame() {
    SavedGameFormat f;
    f.file = "ZEK.gam";
    f.tag = "ZEK002";
    f.probeSize = 11;
    f.gameOffset = kBlockOffset;
    f.size = kSavedGameSize;
    // The whole block is read as a trial, so a saved game passes only if every field and
    // cross-check does.
    f.check = [](const RecordBuffer& b) { return TGameBlock::read(b).has_value(); };
    f.wording.rezoomed = {"Your game has been rezoomed."};
    return f;
}

}  // namespace korvane::letterdice
