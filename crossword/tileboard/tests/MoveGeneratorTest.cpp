#include "MoveGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "Fixtures.h"

using namespace tileboard;
using tileboard::test::Lay;

namespace {

// A small word list of everyday words, enough for games to go on for a while.
const std::vector<std::string> kWords = {
    "AD", "AH", "AI", "AN", "AR", "AS", "AT", "AX", "BE", "BI", "BY", "DO", "ED", "EH", "EN", "ER", "ES", "EX",
    "GO", "HA", "HE", "HI", "HO", "ID", "IF", "IN", "IS", "IT", "LA", "LI", "LO", "ME", "MI", "MO", "MY", "NA",
    "NE", "NO", "NU", "OD", "OE", "OF", "OH", "OI", "ON", "OR", "OS", "OW", "OX", "OY", "PA", "PE", "PI", "QI",
    "RE", "SH", "SI", "SO", "TA", "TI", "TO", "UH", "UM", "UN", "UP", "US", "UT", "WE", "WO", "XI", "YA", "YE",
    "ACE", "ACT", "ADD", "AGE", "AID", "AIM", "AIR", "ALE", "ANT", "APE", "ARE", "ART", "ATE", "BAD", "BAT",
    "BED", "BEE", "BET", "BIT", "BOX", "CAB", "CAN", "CAR", "CAT", "COT", "COW", "DEN", "DIE", "DOG", "DOT",
    "EAR", "EAT", "EEL", "END", "ERA", "EVE", "FAN", "FAR", "FAT", "FED", "FEE", "FIN", "FIT", "FOE", "FOR",
    "GAS", "GET", "GIN", "HAT", "HEN", "HER", "HIS", "HIT", "HOT", "ICE", "INN", "ION", "IRE", "JAR", "JET",
    "KIT", "LEG", "LET", "LIE", "LIT", "MAN", "MAT", "MEN", "NET", "NIT", "NOR", "NOT", "NUT", "OAR", "OAT",
    "ODE", "OIL", "ONE", "ORE", "OUR", "OUT", "PAN", "PEN", "PET", "PIN", "POT", "RAN", "RAT", "RED",
    "ROD", "ROT", "RUN", "SAT", "SEA", "SEE", "SET", "SIN", "SIR", "SIT", "SON", "SUN", "TAN", "TAR", "TEA",
    "TEN", "TIE", "TIN", "TOE", "TON", "TOO", "WAX", "WET", "ZOO", "ANTE", "ANTS", "AREA", "ARTS", "CATS",
    "DATE", "EAST", "EATS", "EDIT", "IRIS", "NEAR", "NEST", "NOTE", "RAIN", "RANT", "RATE", "REST", "RIOT",
    "SAID", "SANE", "SEAT", "SENT", "SIRE", "SITE", "STAR", "TEAR", "TIER", "TIES", "TINE", "TIRE", "TOES",
    "TONE", "TREE", "ASTER", "IRATE", "OTTER", "RAISE", "RATES", "SATIN", "STAIN", "STARE", "STONE", "TEARS",
    "TRAIN", "ONSET", "NOTES", "RETAIN", "STAINER", "RETAINS", "NASTIER", "RETINAS", "TANGIER", "ORIENTS",
    "ROASTING", "STONIER", "TOASTIER",
};

const TWordLists& FixtureWords() {
    static const TWordLists words = test::Words(kWords);
    return words;
}

bool CoversCentre(const TCandidateMove& m) {
    const int len = static_cast<int>(m.Word.size());
    return m.Across ? (m.Row == CentreRow && m.Col <= CentreCol && CentreCol < m.Col + len)
                    : (m.Col == CentreCol && m.Row <= CentreRow && CentreRow < m.Row + len);
}

// Lays a candidate on a copy of the game as a person's play would be: the
// new tiles (marks "B" and "T") come off `rack`. Returns false when the rack
// lacks a tile or a square is not as the marks say.
bool LayCandidate(TGame& g, const TCandidateMove& m, std::string& rack) {
    if (m.Marks.size() != m.Word.size()) return false;
    g.TentativeCount = 0;
    for (std::size_t i = 0; i < m.Word.size(); ++i) {
        const int r = m.Row + (m.Across ? 0 : static_cast<int>(i));
        const int c = m.Col + (m.Across ? static_cast<int>(i) : 0);
        if (r >= BoardSize || c >= BoardSize) return false;
        const TBoardCell& cell = g.Board[r][c];
        if (m.Marks[i] == 'F') {
            if (cell.Letter != m.Word[i]) return false;
            continue;
        }
        const char tile = m.Marks[i] == 'B' ? BlankTile : m.Word[i];
        const auto at = rack.find(tile);
        if (at == std::string::npos || cell.HasLetter()) return false;
        rack.erase(at, 1);
        if (!g.PlaceTentativeTile(r, c, m.Word[i], m.Marks[i] == 'B')) return false;
    }
    return true;
}

// The score a move makes when validated and scored as a person's play, or
// -1 when it fails.
int PlayScore(const TGame& game, const TCandidateMove& m, const std::string& rack) {
    TGame g = game;
    std::string left = rack;
    if (!LayCandidate(g, m, left)) return -1;
    if (!g.ValidateAndScore(FixtureWords())) return -1;
    // The move's word is among the words made; it is the main word unless a
    // single tile also makes a word down, which validation takes first.
    bool made = false;
    for (int i = 0; i < g.WordsMadeCount; ++i)
        if (g.WordsMade[i].Word == m.Word && g.WordsMade[i].Row == m.Row && g.WordsMade[i].Col == m.Col &&
            (i == 0 || g.TentativeCount == 1))
            made = true;
    if (!made) return -1;
    return g.WordsMadeTotal() + (g.TentativeCount == RackTileCount ? AllTilesBonus : 0);
}

// Every legal play of the rack, found word by word from the list at every
// square in both directions with each choice of blanks; for each anchor
// square and direction, the best score of the plays that put a tile on it
// and start no further back than the anchor's search does: past the empty
// squares the rack could fill, or at the first letter of a group before the
// anchor. Gives those best scores in ascending order.
std::vector<int> BruteForceBestPerAnchor(const TGame& game, const std::string& rack) {
    const TBoard& b = game.Board;
    auto isAnchor = [&](int r, int c) {
        if (b[r][c].HasLetter()) return false;
        if (!b[CentreRow][CentreCol].HasLetter()) return r == CentreRow && c == CentreCol;
        return (r > 0 && b[r - 1][c].HasLetter()) || (r < BoardSize - 1 && b[r + 1][c].HasLetter()) ||
               (c > 0 && b[r][c - 1].HasLetter()) || (c < BoardSize - 1 && b[r][c + 1].HasLetter());
    };
    const int blanks = static_cast<int>(std::count(rack.begin(), rack.end(), BlankTile));
    auto firstStart = [&](int across, int line, int anchor) {
        auto letter = [&](int pos) { return across ? b[line][pos].HasLetter() : b[pos][line].HasLetter(); };
        int empties = 1, pos = anchor;
        while (pos > 0) {
            if (!letter(pos - 1)) {
                if (letter(pos)) return pos;
                if (empties == static_cast<int>(rack.size())) return pos - 1;
                ++empties;
            }
            --pos;
        }
        return 0;
    };
    std::map<std::tuple<int, int, int>, int> best;  // (across, row, col) of the anchor
    for (const std::string& word : FixtureWords().WordList()) {
        const int len = static_cast<int>(word.size());
        for (int across = 0; across < 2; ++across) {
            for (int line = 0; line < BoardSize; ++line) {
                for (int start = 0; start + len <= BoardSize; ++start) {
                    auto cell = [&](int pos) -> const TBoardCell& {
                        return across ? b[line][pos] : b[pos][line];
                    };
                    std::vector<int> empty;
                    bool fits = true;
                    for (int i = 0; i < len && fits; ++i) {
                        if (!cell(start + i).HasLetter()) empty.push_back(i);
                        else if (cell(start + i).Letter != word[i]) fits = false;
                    }
                    if (!fits || empty.empty()) continue;
                    const int n = static_cast<int>(empty.size());
                    for (int mask = 0; mask < (1 << n); ++mask) {
                        if (__builtin_popcount(mask) > blanks) continue;
                        TCandidateMove m;
                        m.Word = word;
                        m.Marks.assign(len, 'F');
                        for (int k = 0; k < n; ++k) m.Marks[empty[k]] = (mask >> k & 1) ? 'B' : 'T';
                        std::string left = rack;
                        bool onRack = true;
                        for (int i = 0; i < len && onRack; ++i) {
                            if (m.Marks[i] == 'F') continue;
                            const auto at = left.find(m.Marks[i] == 'B' ? BlankTile : word[i]);
                            if (at == std::string::npos) onRack = false;
                            else left.erase(at, 1);
                        }
                        if (!onRack) continue;
                        m.Across = static_cast<std::uint8_t>(across);
                        m.Row = across ? line : start;
                        m.Col = across ? start : line;
                        const int score = PlayScore(game, m, rack);
                        if (score <= 0) continue;
                        for (int k : empty) {
                            const int r = across ? line : start + k, c = across ? start + k : line;
                            if (!isAnchor(r, c) || start < firstStart(across, line, start + k)) continue;
                            int& kept = best[{across, r, c}];
                            kept = std::max(kept, score);
                        }
                    }
                }
            }
        }
    }
    std::vector<int> scores;
    for (const auto& [key, score] : best) scores.push_back(score);
    std::sort(scores.begin(), scores.end());
    return scores;
}

}  // namespace

TEST(TileBoardComputer, EmptyBoardWordsCoverTheCentre) {
    TBoard board;
    InitPremiumSquares(board);
    korvane::Random random(1);
    TMoveGenerator gen;
    const TCandidateMove move = gen.FindComputerMove("SATIRE?", board, 100, FixtureWords(), random);
    ASSERT_FALSE(move.Word.empty());
    ASSERT_EQ(gen.Candidates().size(), 2u);  // the centre is the only anchor: one across, one down
    for (const auto& c : gen.Candidates()) EXPECT_TRUE(CoversCentre(c)) << c.Word;

    const TCandidateMove none = gen.FindComputerMove("QVVJZ", board, 100, FixtureWords(), random);
    EXPECT_TRUE(none.Word.empty());
    EXPECT_TRUE(gen.Candidates().empty());
    EXPECT_EQ(gen.ChosenIndex(), 0);
}

TEST(TileBoardComputer, BestScoreWinsAndOfEqualScoresTheLastFound) {
    // The premium layout is symmetric about the diagonal, so on the empty
    // board the best down word scores what the best across word does.
    TBoard board;
    InitPremiumSquares(board);
    korvane::Random random(1);
    TMoveGenerator gen;
    const TCandidateMove move = gen.FindComputerMove("AEINRST", board, 100, FixtureWords(), random);
    ASSERT_EQ(gen.Candidates().size(), 2u);
    EXPECT_EQ(gen.Candidates()[0].Score, gen.Candidates()[1].Score);
    EXPECT_EQ(move.Across, 0);
    EXPECT_EQ(move, gen.BestMove());
    EXPECT_EQ(gen.ChosenIndex(), 2);
    EXPECT_EQ(move.Word.size(), 7u);
    // All seven tiles: 50 more, laid and scored as a person's play.
    TGame g;
    EXPECT_EQ(PlayScore(g, move, "AEINRST"), move.Score);
    EXPECT_GT(move.Score, AllTilesBonus);
}

TEST(TileBoardComputer, BlankStandsForAMissingLetterAndScoresNothing) {
    const TWordLists words = test::Words({"QI"});
    TBoard board;
    InitPremiumSquares(board);
    korvane::Random random(1);
    TMoveGenerator gen;
    const TCandidateMove move = gen.FindComputerMove("Q ", board, 100, words, random);
    EXPECT_EQ(move.Word, "QI");
    EXPECT_EQ(move.Marks, "TB");
    EXPECT_EQ(move.Score, 20);  // Q doubled by the centre; the blank I adds 0
}

// Two tiles that make "AB" or "BA" on the empty board: every placement
// through the centre scores the same, so which word each direction keeps
// shows the search order (leftmost start first; on a square the blank as
// every letter, then the rack's letters alphabetically) and that a tie keeps
// the word found first.
TEST(TileBoardComputer, TilesAreTriedBlankFirstThenAlphabeticallyAndTiesKeepTheFirst) {
    const TWordLists words = test::Words({"AB", "BA"});
    struct Case { const char* rack; std::vector<std::string> candidates; };
    const Case cases[] = {
        {"A ", {"BA G8 across BT 2", "BA H7 down BT 2"}},
        {"BA", {"AB G8 across TT 8", "AB H7 down TT 8"}},
    };
    TBoard board;
    InitPremiumSquares(board);
    for (const auto& c : cases) {
        korvane::Random random(1);
        TMoveGenerator gen;
        const TCandidateMove move = gen.FindComputerMove(c.rack, board, 100, words, random);
        std::vector<std::string> found;
        for (const auto& m : gen.Candidates())
            found.push_back(m.Word + " " + SquareName(m.Row, m.Col) + (m.Across ? " across " : " down ") + m.Marks +
                            " " + std::to_string(m.Score));
        EXPECT_EQ(found, c.candidates) << c.rack;
        EXPECT_EQ(move, gen.Candidates().back()) << c.rack;
    }
}

TEST(TileBoardComputer, SkillPicksWithinItsShareOfTheSortedList) {
    struct Case { int skill, count, lowest, highest; };
    const Case cases[] = {
        {30, 40, 12, 31}, {75, 40, 30, 39}, {30, 3, 1, 2}, {100, 7, 7, 7},
        {1, 10, 1, 5},    {50, 10, 5, 9},   {51, 10, 5, 9}, {99, 1, 1, 1},
    };
    for (const auto& c : cases) {
        korvane::Random random(static_cast<std::uint64_t>(c.skill * 100 + c.count));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(TMoveGenerator::SkillIndex(c.skill, c.count, random));
        std::set<int> expected;
        for (int k = c.lowest; k <= c.highest; ++k) expected.insert(k);
        EXPECT_EQ(seen, expected) << "skill " << c.skill << " of " << c.count;
    }
}

TEST(TileBoardComputer, AWordRunningIntoALetterIsPlayedThroughIt) {
    const TWordLists words = test::Words({"CAT", "CATS"});
    TGame g;
    Lay(g, "H8", "S", true, false);
    korvane::Random random(1);
    TMoveGenerator gen;
    gen.FindComputerMove("CAT", g.Board, 100, words, random);
    std::vector<std::string> found;
    for (const auto& c : gen.Candidates())
        found.push_back(c.Word + " " + SquareName(c.Row, c.Col) + (c.Across ? " across " : " down ") + c.Marks);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"CATS E8 across TTTF", "CATS H5 down TTTF"}));
}

// A word list may hold words of one letter, but a play never scores one (a
// cross word of one letter counts nothing, and one tile alone cannot open
// the game): such a word is never a candidate, so every candidate scores,
// laid down as a play, what the generator says.
TEST(TileBoardComputer, AWordOfOneLetterIsNeverACandidate) {
    const TWordLists words = test::Words({"A", "HI", "I"});
    korvane::Random random(1);
    TMoveGenerator gen;
    TGame g;
    EXPECT_TRUE(gen.FindComputerMove("A", g.Board, 100, words, random).Word.empty());

    Lay(g, "H8", "H", true, false);
    gen.FindComputerMove("I", g.Board, 100, words, random);
    std::vector<std::string> found;
    for (const auto& c : gen.Candidates())
        found.push_back(c.Word + " " + SquareName(c.Row, c.Col) + (c.Across ? " across " : " down ") +
                        std::to_string(c.Score));
    EXPECT_EQ(found, (std::vector<std::string>{"HI H8 across 5", "HI H8 down 5"}));
}

TEST(TileBoardComputer, FragmentLookUpTakesEveryEntryOfTheLetterList) {
    const TWordLists words = test::Words({"AB", "ABLE", "CAN'T", "ZOA", "ZOO", "zebra"});
    struct Case { const char* fragment; TFragmentLookUp expected; };
    const Case cases[] = {
        {"A", {true, false}},   {"AB", {true, true}},  {"ABL", {true, false}}, {"ABLER", {false, false}},
        {"ZOO", {true, true}},  {"ZOOS", {false, false}},                       // the last entry
        {"CAN", {true, false}}, {"CANT", {false, false}},
        {"ZE", {false, false}},                                                 // lower case stays out
        {"Q", {false, false}},                                                  // an empty list
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMoveGenerator::LookUpFragment(words, c.fragment), c.expected) << c.fragment;
}

TEST(TileBoardComputer, TheLastWordOfALetterListCanBePlayed) {
    const TWordLists words = test::Words({"AB", "ZOA", "ZOO"});
    TBoard board;
    InitPremiumSquares(board);
    korvane::Random random(1);
    TMoveGenerator gen;
    EXPECT_EQ(gen.FindComputerMove("OZO", board, 100, words, random).Word, "ZOO");
}

// Games between two computer players on the fixture list: at every turn the
// board is untouched by the search, every candidate is a legal play whose
// tiles are on the rack and which scores what the generator says, and each
// anchor and direction gives the best play there is through that anchor.
TEST(TileBoardComputer, EveryCandidateIsALegalPlayAndTheBestIsTheBest) {
    for (std::uint64_t seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        korvane::Random random(seed);
        TGame g;
        g.FillTilePool(random);
        g.PlayerCount = 2;
        for (int p = 1; p <= 2; ++p) g.RefillRack(g.Player(p).Rack);
        TMoveGenerator gen;
        int plays = 0;
        for (int turn = 0; turn < 24 && plays < 14; ++turn) {
            std::string& rack = g.Current().Rack;
            if (rack.empty()) break;
            const TBoard before = g.Board;
            const std::string rackBefore = rack;
            const int skill = turn % 3 == 2 ? 40 : 100;
            const TCandidateMove move = gen.FindComputerMove(rack, g.Board, skill, FixtureWords(), random);
            EXPECT_EQ(g.Board, before);
            EXPECT_EQ(rack, rackBefore);
            if (!move.Word.empty()) {
                const int n = static_cast<int>(gen.Candidates().size());
                ASSERT_GE(gen.ChosenIndex(), std::max(1, skill * n / 100));
                ASSERT_LE(gen.ChosenIndex(), std::max(1, (skill == 100 ? 100 : skill + 49) * n / 100));
                EXPECT_EQ(move, gen.Candidates()[gen.ChosenIndex() - 1]);
            }
            for (const auto& c : gen.Candidates()) EXPECT_EQ(PlayScore(g, c, rack), c.Score) << c.Word;
            if (turn < 10) {
                std::vector<int> scores;
                for (const auto& c : gen.Candidates()) scores.push_back(c.Score);
                EXPECT_EQ(scores, BruteForceBestPerAnchor(g, rack)) << "turn " << turn;
                // A short rack with a blank searches from nearer the anchor.
                const std::string shortRack = rack.substr(0, 3) + BlankTile;
                TMoveGenerator other;
                other.FindComputerMove(shortRack, g.Board, 100, FixtureWords(), random);
                scores.clear();
                for (const auto& c : other.Candidates()) scores.push_back(c.Score);
                EXPECT_EQ(scores, BruteForceBestPerAnchor(g, shortRack)) << "turn " << turn << " " << shortRack;
            }
            if (move.Word.empty()) {
                // Change the whole rack and go on.
                g.TilePool += rack;
                rack.clear();
                g.RefillRack(rack);
                g.ShuffleTilePool(random);
            } else {
                ASSERT_TRUE(LayCandidate(g, move, rack));
                ASSERT_TRUE(g.ValidateAndScore(FixtureWords())) << g.ValidationMessage;
                g.Current().Score += move.Score;
                g.CommitTentativeTiles();
                g.RefillRack(rack);
                ++plays;
            }
            g.CurrentPlayer = 3 - g.CurrentPlayer;
        }
        EXPECT_GE(plays, 8);
    }
}
