// The computer player on small fixture lists, seeded: its dictionary by
// skill, the letter it plays, its targets, its challenge, its claims and
// the word it names when challenged.
#include <gtest/gtest.h>

#include <algorithm>

#include "Boards.h"
#include "ComputerPlayer.h"

using namespace korvane;
using namespace korvane::lettercraft;
using korvane::lettercraft::testing::Board;

namespace {

TGameRecord Game(const std::string& word, int at, int skill) {
    TGameRecord g;
    g.Players = {TPlayerRecord{"ANN", ptHuman, 0}, TPlayerRecord{ComputerName(skill), ptComputer, 0}};
    g.SkillLevel = static_cast<std::uint8_t>(skill);
    g.Board = word.empty() ? std::string(kBoardSize, ' ') : Board(word, at);
    return g;
}

// A player whose dictionary is exactly the words given.
struct Fixture {
    Random rng{7};
    ComputerPlayer player{rng};
    words::SortedWordList full;
    explicit Fixture(const std::vector<std::string>& words, int skill = skAdvanced) {
        // Padding words at the front fall to the skipped prefix or the
        // skill's filter; the fixture words all land at indexes kept by
        // Advanced whatever the skip (none is a multiple of 50).
        std::vector<std::string> all = {"A", "AA", "AAA"};
        all.insert(all.end(), words.begin(), words.end());
        full.assign(all);
        player.BuildComputerDictionary(full, skill);
    }
};

// The test words' removal as first described: the scan starts again after
// each removal.
std::vector<std::string> RemoveByRescan(std::vector<std::string> test, const std::vector<std::string>& control) {
    bool removed = true;
    while (removed) {
        removed = false;
        for (std::size_t i = 0; i < test.size() && !removed; ++i)
            for (const auto& c : control) {
                const std::string t = test[i];
                if (t.find(c) != std::string::npos || t.find(c.substr(0, c.size() - 1)) != std::string::npos ||
                    t.find(c.substr(1)) != std::string::npos) {
                    test.erase(test.begin() + static_cast<long>(i));
                    removed = true;
                    break;
                }
            }
    }
    return test;
}

}  // namespace

TEST(ComputerDictionary, EachSkillKeepsItsIndexes) {
    std::vector<std::string> words;
    for (int i = 0; i < 400; ++i) {
        std::string w = "WORD";
        w += static_cast<char>('A' + i / 26 % 26);
        w += static_cast<char>('A' + i % 26);
        words.push_back(w);
    }
    words::SortedWordList full;
    full.assign(words);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        for (int skill : {skBeginner, skIntermediate, skAdvanced}) {
            Random probe(seed);
            const std::size_t skip = static_cast<std::size_t>(probe.below(3));
            Random rng(seed);
            ComputerPlayer p(rng);
            p.BuildComputerDictionary(full, skill);
            std::vector<std::string> expected;
            for (std::size_t i = skip; i < words.size(); ++i)
                if (skill == skBeginner ? i % 2 == 0 : skill == skIntermediate ? i % 30 != 0 : i % 50 != 0)
                    expected.push_back(words[i]);
            EXPECT_EQ(p.Dictionary(), expected) << "seed " << seed << " skill " << skill;
        }
    }
    Random rng(1);
    ComputerPlayer p(rng);
    p.BuildComputerDictionary(full, 4);
    EXPECT_TRUE(p.Dictionary().empty());
}

TEST(ComputerPlayer, FirstLetterLiesWhereItsWordFits) {
    Fixture f({"ABSOLUTELY", "ZOOLOGICALLY", "UNDERSTANDINGS"});
    for (int i = 0; i < 200; ++i) {
        TGameRecord g = Game("", 0, skAdvanced);
        g.WordInMind = "KEPT";
        const ComputerMove m = f.player.ComputerPlayLetter(g);
        ASSERT_EQ(m.kind, ComputerMove::Letter);
        EXPECT_FALSE(m.towardTarget);
        EXPECT_EQ(g.WordInMind, "KEPT");
        EXPECT_EQ(g.ActiveSquare, m.square);
        // Some known word holds the letter at a place that fits.
        bool fits = false;
        for (const auto& w : f.player.Dictionary())
            for (std::size_t k = 0; k < w.size(); ++k)
                if (w[k] == m.letter) {
                    const int start = m.square - static_cast<int>(k);
                    fits = fits || (start >= 1 && start + static_cast<int>(w.size()) - 1 <= kBoardSize);
                }
        EXPECT_TRUE(fits) << m.letter << " on " << m.square;
    }
}

TEST(ComputerPlayer, CompletesAWordOneLetterLongerAndClaimsIt) {
    Fixture f({"CATS", "SCATTER"});
    for (int i = 0; i < 20; ++i) {
        TGameRecord g = Game("CAT", 6, skIntermediate);
        ASSERT_EQ(f.player.StartComputerTurn(g), TurnStart::PlayLetter);
        const ComputerMove m = f.player.ComputerPlayLetter(g);
        ASSERT_EQ(m.kind, ComputerMove::Letter);
        EXPECT_EQ(m.letter, 'S');
        EXPECT_EQ(m.square, 9);
        EXPECT_TRUE(m.claim);
        EXPECT_EQ(g.WordInMind, "CATS");
        EXPECT_EQ(GetPartialWord(g.Board), "CATS");
    }
    // The missing first letter goes in front.
    Fixture front({"SCAT"});
    TGameRecord g = Game("CAT", 6, skIntermediate);
    const ComputerMove m = front.player.ComputerPlayLetter(g);
    EXPECT_EQ(m.letter, 'S');
    EXPECT_EQ(m.square, 5);
    EXPECT_TRUE(m.claim);
}

TEST(ComputerPlayer, ClaimsAKnownWordAtItsTurnAndEndsAFullBoard) {
    Fixture f({"HOUSE"});
    EXPECT_EQ(f.player.StartComputerTurn(Game("HOUSE", 3, skAdvanced)), TurnStart::Claim);
    EXPECT_EQ(f.player.StartComputerTurn(Game("MOUSE", 3, skAdvanced)), TurnStart::PlayLetter);
    EXPECT_EQ(f.player.StartComputerTurn(Game("ABCDEFGHIJKLMNO", 1, skAdvanced)), TurnStart::BoardFull);
}

TEST(ComputerPlayer, ChallengesWhenNoKnownWordHoldsThePartialWord) {
    Fixture f({"HOUSE", "TREAT"});
    TGameRecord g = Game("QX", 7, skAdvanced);
    g.WordInMind = "OLD";
    const ComputerMove m = f.player.ComputerPlayLetter(g);
    EXPECT_EQ(m.kind, ComputerMove::Challenge);
    EXPECT_TRUE(g.WordInMind.empty());
    EXPECT_EQ(GetPartialWord(g.Board), "QX");
    // A word that holds it but cannot fit counts for nothing: TREAT's AT
    // would start before square 1.
    TGameRecord edge = Game("AT", 1, skAdvanced);
    EXPECT_EQ(f.player.ComputerPlayLetter(edge).kind, ComputerMove::Challenge);
}

TEST(ComputerPlayer, ExtendsAwayFromTheEdges) {
    // Words with AT inside: from square 1 the letter can only go right,
    // from square 15 only left.
    Fixture f({"MATTER", "BATTERS", "CATERED", "SKATED", "LATTICE"}, skBeginner);
    for (int i = 0; i < 50; ++i) {
        TGameRecord left = Game("AT", 1, skBeginner);
        const ComputerMove m = f.player.ComputerPlayLetter(left);
        if (m.kind == ComputerMove::Letter) EXPECT_EQ(m.square, 3);
        TGameRecord right = Game("AT", 14, skBeginner);
        const ComputerMove r = f.player.ComputerPlayLetter(right);
        if (r.kind == ComputerMove::Letter) EXPECT_EQ(r.square, 13);
    }
    // WorkOutWhichLetterToPlay on a word with the partial word inside.
    Fixture g({"MATTER"});
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(g.player.WorkOutWhichLetterToPlay(Game("AT", 1, skAdvanced), "AT", "XATX").second, 3);
        EXPECT_EQ(g.player.WorkOutWhichLetterToPlay(Game("AT", 14, skAdvanced), "AT", "XATX").second, 13);
    }
    EXPECT_EQ(g.player.WorkOutWhichLetterToPlay(Game("AT", 5, skAdvanced), "AT", "ATOM"),
              std::make_pair('O', 7));
    EXPECT_EQ(g.player.WorkOutWhichLetterToPlay(Game("AT", 5, skAdvanced), "AT", "BOAT"),
              std::make_pair('O', 4));
}

TEST(ComputerPlayer, TargetsBySkill) {
    // Partial word AT (2 letters): Intermediate wants exactly 5 letters,
    // Advanced 5, 7, 9 ... letters.
    const std::vector<std::string> words = {"ATOMS", "BATHS", "MATTERS", "ATTACKS", "BATON", "ATTEND", "ATTIC",
                                            "BATTLEMENTS"};
    Fixture inter(words, skIntermediate);
    Fixture adv(words, skAdvanced);
    TGameRecord g = Game("AT", 5, skAdvanced);
    inter.player.ExtractPossibleWords(g, "AT");
    inter.player.ExtractTestWords(5, skIntermediate);
    for (const auto& w : inter.player.TestWords()) EXPECT_EQ(w.size(), 5u) << w;
    adv.player.ExtractPossibleWords(g, "AT");
    adv.player.ExtractTestWords(5, skAdvanced);
    std::vector<std::string> got = adv.player.TestWords();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"ATOMS", "ATTACKS", "ATTIC", "BATHS", "BATON", "BATTLEMENTS", "MATTERS"}));
    // Beginner makes no test words of its own.
    adv.player.ExtractTestWords(5, skBeginner);
    EXPECT_TRUE(adv.player.TestWords().empty());
}

TEST(ComputerPlayer, DropsTargetsThatPassAControlWord) {
    // Partial word AT: control words have 4 letters (BATH, ATOM). ATOMS holds
    // ATOM, BATHS holds BATH, MATHS holds ATH (BATH less its first letter),
    // BATON holds ATO (ATOM less its last); RATED holds none of them.
    Fixture f({"BATH", "ATOM", "ATOMS", "BATHS", "MATHS", "BATON", "RATED"}, skIntermediate);
    TGameRecord g = Game("AT", 5, skIntermediate);
    f.player.ExtractPossibleWords(g, "AT");
    f.player.ExtractTestWords(5, skIntermediate);
    f.player.RemoveTestWords(2);
    EXPECT_EQ(f.player.TestWords(), std::vector<std::string>{"RATED"});
    for (int i = 0; i < 10; ++i) {
        TGameRecord h = Game("AT", 5, skIntermediate);
        f.player.ExtractPossibleWords(h, "AT");
        EXPECT_EQ(f.player.FindWordOfAppropriateLength("AT", skIntermediate), "RATED");
    }
}

TEST(ComputerPlayer, OnePassRemovalMatchesTheRescan) {
    // Random words around the partial word AB on squares 7 and 8: the
    // 4-letter ones are the control words, the longer ones the targets.
    Random gen(99);
    for (int round = 0; round < 100; ++round) {
        auto word = [&](int len) {
            std::string w = "AB";
            while (static_cast<int>(w.size()) < len) {
                const char c = static_cast<char>('A' + gen.below(3));
                if (gen.below(2) == 0) w.insert(w.begin(), c);
                else w += c;
            }
            return w;
        };
        std::vector<std::string> all;
        for (int i = 0; i < 2 + gen.below(3); ++i) all.push_back(word(4));
        for (int i = 0; i < 15; ++i) all.push_back(word(5 + 2 * gen.below(3)));
        Fixture f(all, skAdvanced);
        TGameRecord g = Game("AB", 7, skAdvanced);
        f.player.ExtractPossibleWords(g, "AB");
        f.player.ExtractTestWords(5, skAdvanced);
        const std::vector<std::string> before = f.player.TestWords();
        f.player.RemoveTestWords(2);
        EXPECT_EQ(f.player.TestWords(), RemoveByRescan(before, f.player.ControlWords())) << round;
    }
}

TEST(ComputerPlayer, AdvancedNamesTheLongestWordWhenChallenged) {
    Fixture f({"ATOM", "BATHS", "MATTERS", "BATTLEMENTS", "SCATTERBRAINS"}, skAdvanced);
    TGameRecord g = Game("ATT", 2, skAdvanced);
    g.WordInMind = "MATTERS";
    f.player.AnswerChallenge(g);
    // SCATTERBRAINS' ATT would start before square 1; BATTLEMENTS fits.
    EXPECT_EQ(g.WordInMind, "BATTLEMENTS");
    EXPECT_EQ(f.player.FindLongestPossibleWord(g, "ATT"), "BATTLEMENTS");
    TGameRecord b = Game("ATT", 2, skBeginner);
    b.WordInMind = "MATTERS";
    f.player.AnswerChallenge(b);
    EXPECT_EQ(b.WordInMind, "MATTERS");
}

TEST(ComputerPlayer, TraceLinesAndLists) {
    struct Recorder : ComputerTrace {
        std::vector<std::string> lines;
        std::vector<std::pair<DebugList, std::size_t>> lists;
        bool enabled() const override { return true; }
        void Line(const std::string& m) override { lines.push_back(m); }
        void ListShown(DebugList l, const std::vector<std::string>& w, bool) override { lists.emplace_back(l, w.size()); }
    } trace;
    Fixture f({"ATOMS", "BATHS", "BATON", "ATOM"}, skAdvanced);
    f.player.setTrace(&trace);
    TGameRecord g = Game("AT", 5, skAdvanced);
    f.player.ComputerPlayLetter(g);
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.lines.front(), "Entering ComputerPlayLetter");
    EXPECT_EQ(trace.lines.back(), "Leaving ComputerPlayLetter [3]");
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "Top of while sLen in FindWordOfAppropriateLength"),
              trace.lines.end());
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(), "Leaving FindWordOfAppropriateLength [3]"),
              trace.lines.end());
    EXPECT_EQ(trace.lists.front().first, DebugList::Possible);
    EXPECT_EQ(trace.lists.front().second, 4u);
}
