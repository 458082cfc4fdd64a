/*
 * Checks the text helpers: spelling a character aloud, ordinal numbers, sentence case, bare file
 * names, and file lists chosen by a wildcard mask. The tests don't depend on each other, and the
 * first two run through tables of input and expected text. Only the file list test touches the
 * disk, in a temporary folder that it makes and removes itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TextUtil.h"

using namespace korvane;

TEST(SpellPhonetic, TablesByProgram) {
    struct Case {
        char ch;
        SpellTable table;
        const char* word;
    };
    // Upper and lower case give the same word. The tables part ways at L, at the space and at
    // characters they have no word for, which give " ", "Unknown letter" or "not a letter". '\xE9'
    // is negative where char is signed and must still get the answer for an unknown character.
    const Case cases[] = {
        {'k', SpellTable::LeemaSpace, "Kee-low"},     {'K', SpellTable::LimaUnknown, "Kee-low"},
        {'a', SpellTable::LeemaSpace, "Alpha"},       {'Z', SpellTable::LeemaBlank, "Zulu"},
        {'x', SpellTable::LimaSpace, "X-ray"},        {'L', SpellTable::LeemaSpace, "Leema"},
        {'l', SpellTable::LeemaBlank, "Leema"},       {'L', SpellTable::LimaSpace, "Lima"},
        {'l', SpellTable::LimaUnknown, "Lima"},       {' ', SpellTable::LeemaSpace, "space"},
        {' ', SpellTable::LeemaBlank, "blank"},       {' ', SpellTable::LimaSpace, "space"},
        {' ', SpellTable::LimaUnknown, "Unknown letter"}, {'-', SpellTable::LeemaSpace, "dash"},
        {'-', SpellTable::LimaSpace, "dash"},         {'-', SpellTable::LimaUnknown, "Unknown letter"},
        {'7', SpellTable::LeemaSpace, " "},           {'7', SpellTable::LimaUnknown, "Unknown letter"},
        {'?', SpellTable::LeemaBlank, " "},           {'\xE9', SpellTable::LeemaSpace, " "},
        {'a', SpellTable::LetterNames, "ay"},         {'W', SpellTable::LetterNames, "double you"},
        {'q', SpellTable::LetterNames, "queue"},      {'Z', SpellTable::LetterNames, "z"},
        {'7', SpellTable::LetterNames, "not a letter"}, {' ', SpellTable::LetterNames, "not a letter"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpellPhonetic(c.ch, c.table), c.word) << "char " << int(c.ch);
}

TEST(OrdinalNumber, SuffixesIncludingTeensAndNegatives) {
    // The teens take "th" by their last two digits, so 111 differs from 121. Negative numbers
    // ending in 1 or 3 get no suffix, though -10 does. The smallest int is written as a
    // subtraction because 2147483648 does not fit in an int.
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {0, "0th"},     {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"},   {101, "101st"},
        {111, "111th"}, {112, "112th"}, {113, "113th"}, {121, "121st"}, {-3, "-3"},     {-11, "-11"},
        {-10, "-10th"}, {2147483647, "2147483647th"},   {-2147483647 - 1, "-2147483648"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(OrdinalNumber(n), text) << n;
}

TEST(SentenceCase, CapitalAfterStopAndColonOnly) {
    // An exclamation mark does not start a sentence here, so "you" stays small. After "SCORE:" the
    // capital waits past the space and the digits for the next letter, which gives "10 Points".
    EXPECT_EQ(SentenceCase("WELL DONE! YOU WIN. SCORE: 10 POINTS"), "Well done! you win. Score: 10 Points");
    EXPECT_EQ(SentenceCase("B. ok: YES"), "B. Ok: Yes");
    EXPECT_EQ(SentenceCase("..."), "...");
    EXPECT_EQ(SentenceCase(""), "");
    EXPECT_EQ(SentenceCase("1. 2 abc"), "1. 2 Abc");
}

TEST(FileNameNoExt, CutsFolderAndFirstDot) {
    EXPECT_EQ(FileNameNoExt("Teams/England.tdf"), "England");
    // The folder goes first, with a backslash counting as a separator too, and then everything
    // from the first dot, so "a.b.c" gives "a". In the other order "dir.d/name" would lose its
    // name.
    EXPECT_EQ(FileNameNoExt("C:\\x\\a.b.c"), "a");
    EXPECT_EQ(FileNameNoExt("plain"), "plain");
    EXPECT_EQ(FileNameNoExt("dir.d/name"), "name");
    EXPECT_EQ(FileNameNoExt(""), "");
}

TEST(ListFiles, PlainVisibleMatchesOnly) {
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-listfiles-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since an extra file would
    // change the list.
    std::filesystem::remove_all(dir);
    // sub.tdf matches the mask but is a folder, so it must not be listed.
    std::filesystem::create_directories(dir / "Teams" / "sub.tdf");
    for (const char* name : {"A.tdf", "b.TDF", ".hidden.tdf", "c.txt", "d.tdfx"})
        std::ofstream(dir / "Teams" / name) << "x";
    auto names = ListFiles((dir / "Teams" / "*.tdf").string());
    // A directory is read in no fixed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.tdf", "b.TDF"}));
    EXPECT_TRUE(ListFiles((dir / "Missing" / "*.tdf").string()).empty());
    EXPECT_TRUE(ListFiles((dir / "Teams").string(), "*.mid").empty());
    std::filesystem::remove_all(dir);
}

TEST(MatchesMask, Wildcards) {
    EXPECT_TRUE(MatchesMask("Tune.MID", "*.mid"));
    EXPECT_TRUE(MatchesMask("a", "?"));
    EXPECT_FALSE(MatchesMask("ab", "?"));
    // The star has to try again: "abc" at the start fails at its third letter, and only the later
    // "abd" reaches the end.
    EXPECT_TRUE(MatchesMask("abcabd", "*abd"));
    EXPECT_FALSE(MatchesMask("abc.mid.bak", "*.mid"));
    EXPECT_TRUE(MatchesMask("x", "*"));
}
