/*
 * Checks the word lists the games load and search: reading and cleaning a file, binary search in a
 * sorted list, lists split by length, an unsorted list for random draws, and the user's own words.
 * Text from a file is brought to upper case and, where asked, to the cube form that holds QU as Q,
 * before it is sorted and searched. The user list depends on the main list being loaded first,
 * because its start drops the words the main list already has. Tests that touch the disk work in a
 * scratch folder of their own.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "WordList.h"

using namespace korvane::words;
using korvane::words::testing::ReadAll;
using korvane::words::testing::ScratchDir;

namespace {

// What each of the messy texts below must come to: upper case, sorted, each word once.
const std::vector<std::string> kClean{"CAT", "DOG", "QUITE", "ZEBRA"};

}  // namespace

TEST(WordListReader, MessyFilesLoadAsTheCleanFileDoes) {
    // Between them the texts have both kinds of line end, blank lines, trailing blanks and tabs, a
    // last line without an end, mixed case, and words out of order or repeated in another case.
    const std::vector<std::string> texts{
        "CAT\nDOG\nQUITE\nZEBRA\n",
        "CAT\r\nDOG\r\nQUITE\r\nZEBRA\r\n",
        "CAT\r\n\r\nDOG\n\n  \nQUITE \t\r\nZEBRA",
        "cat\nDog\nquite\r\nZeBrA\n",
        "ZEBRA\nquite\nCAT\ncat\nDOG\nDOG\r\n",
    };
    ScratchDir dir;
    for (const auto& text : texts) {
        SortedWordList list(9);
        ASSERT_TRUE(list.load(dir.write("list.dic", text)));
        EXPECT_EQ(list.words(), kClean) << text;
    }
    // Upper case comes before the length window: "cat" is three letters.
    SortedWordList three;
    three.load(dir.write("mixed.dic", "cat\r\nhorse  \nox\n"), WordForm::AsWritten, 3, 3);
    EXPECT_EQ(three.words(), std::vector<std::string>{"CAT"});
}

TEST(WordListReader, MissingOrUnreadableFileIsReported) {
    ScratchDir dir;
    SortedWordList list(9);
    EXPECT_FALSE(list.load(dir.file("none.dic")));
    // A folder under the name of the list exists but cannot be read as a file, which is a
    // different failure from a missing one. Both must be reported and leave the list empty.
    std::filesystem::create_directory(dir.file("folder.dic"));
    EXPECT_FALSE(list.load(dir.file("folder.dic")));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(ReadWordFile(dir.file("folder.dic")).has_value());
}

TEST(SortedWordList, BinarySearchGivesFoundAndInsertionIndex) {
    SortedWordList list(9);
    // Sorted, this is CAT, CATS, DOG, ZEBRA. A word not found gives the index where it would go
    // in: COW belongs after CATS and before DOG, so 2, and ZZZZZZ after all four, so 4.
    list.assign({"DOG", "CAT", "ZEBRA", "CATS"});
    struct Case { const char* word; bool found; std::size_t index; };
    for (const Case& c : {Case{"CAT", true, 0}, Case{"CATS", true, 1}, Case{"CA", false, 0}, Case{"COW", false, 2},
                          Case{"ZEBRA", true, 3}, Case{"ZZZZZZ", false, 4}, Case{"A", false, 0}}) {
        Lookup r = list.find(c.word);
        EXPECT_EQ(r.found, c.found) << c.word;
        EXPECT_EQ(r.index, c.index) << c.word;
    }
    // The entry after the last word is the sentinel: readable, never a word,
    // and the start of nothing.
    EXPECT_EQ(list.entry(4), "ZZZZZZZZZ");
    EXPECT_FALSE(list.contains("ZZZZZZZZZ"));
    EXPECT_FALSE(list.entryStartsWith(4, "ZZZ"));
    // A prefix is tested through the insertion index: ZEB is no word, but its place is 3, where
    // ZEBRA stands and begins with it. DOGS also lands on 3, and ZEBRA does not begin with DOGS,
    // so no word does.
    EXPECT_TRUE(list.entryStartsWith(list.find("ZEB").index, "ZEB"));
    EXPECT_FALSE(list.entryStartsWith(list.find("DOGS").index, "DOGS"));
}

TEST(SortedWordList, InsertKeepsOrderAndRefusesRepeats) {
    SortedWordList list(17);
    list.assign({"BEE", "DOG"});
    EXPECT_TRUE(list.insert("cat"));
    EXPECT_FALSE(list.insert("CAT"));
    EXPECT_FALSE(list.insert(""));
    // Sorts after every real word but before the longer run of Zs at the end, so a word of Zs must
    // still go in ahead of the sentinel.
    EXPECT_TRUE(list.insert("ZZZZ"));
    EXPECT_EQ(list.words(), (std::vector<std::string>{"BEE", "CAT", "DOG", "ZZZZ"}));
    EXPECT_TRUE(list.remove("dog"));
    EXPECT_FALSE(list.remove("DOG"));
    korvane::Random rng(7);
    // Three words are left. A draw that counted the sentinel as a fourth entry would almost surely
    // give it at least once in 50 tries.
    for (int i = 0; i < 50; ++i) EXPECT_NE(*list.randomWord(rng), list.sentinel());
    SortedWordList empty(9);
    EXPECT_FALSE(empty.randomWord(rng).has_value());
}

TEST(SortedWordList, CubeFormHoldsQuAsQ) {
    ScratchDir dir;
    SortedWordList list(17);
    // QATAR has a Q without U, which the cube form cannot hold, so it is left out. The rest are
    // sorted after the change, and AQUA comes first as AQA.
    ASSERT_TRUE(list.load(dir.write("c.dic", "QUITE\nQUEUE\nQATAR\nequip\nAQUA\n"), WordForm::Cube));
    EXPECT_EQ(list.words(), (std::vector<std::string>{"AQA", "EQIP", "QEUE", "QITE"}));
    EXPECT_EQ(ExpandQU("QEUE"), "QUEUE");
    // Counts the letters of the word as spelt: the single Q stands for two, so four characters
    // give 5.
    EXPECT_EQ(CubeWordLength("QITE"), 5);
}

TEST(LengthSplitWordLists, EachWordGoesToTheListOfItsLength) {
    ScratchDir dir;
    // Lengths 2 to 5 are kept, so A and HORSES go nowhere. Asking for the list of length 1 or 6 is
    // allowed and gives an empty one.
    LengthSplitWordLists lists(2, 5);
    ASSERT_TRUE(lists.load(dir.write("j.dic", "at\r\nA\nCAT\ncats\nHORSES\nCAT\nDOGS\n")));
    EXPECT_EQ(lists.list(2).words(), std::vector<std::string>{"AT"});
    EXPECT_EQ(lists.list(3).words(), std::vector<std::string>{"CAT"});
    EXPECT_EQ(lists.list(4).words(), (std::vector<std::string>{"CATS", "DOGS"}));
    EXPECT_TRUE(lists.list(1).empty());
    EXPECT_TRUE(lists.list(6).empty());
    EXPECT_TRUE(lists.contains("dogs"));
    EXPECT_FALSE(lists.contains("HORSES"));
    EXPECT_EQ(lists.totalSize(), 4u);
    // A failed load leaves nothing of the words loaded before.
    EXPECT_FALSE(lists.load(dir.file("none.dic")));
    EXPECT_EQ(lists.totalSize(), 0u);
}

TEST(UnsortedWordList, WholeEntryLookupAndBoundedDraws) {
    UnsortedWordList list;
    std::vector<std::string> words(5000, "CAT");
    words.push_back("ELEPHANTS");
    words.push_back("CATTLE");
    list.assign(words);
    EXPECT_TRUE(list.contains("cattle"));
    // CATTL is the start of CATTLE, but only a whole entry counts.
    EXPECT_FALSE(list.contains("CATTL"));
    // The seed is fixed, so the draws are the same on each run.
    korvane::Random rng(3);
    // One nine-letter word among thousands is still found after a few draws.
    EXPECT_EQ(list.randomWordOfLength(rng, 9, 5), "ELEPHANTS");
    // No entry has eight letters, so the search must end with no result instead of drawing on.
    EXPECT_FALSE(list.randomWordOfLength(rng, 8).has_value());
    UnsortedWordList empty;
    EXPECT_FALSE(empty.randomWord(rng).has_value());
    EXPECT_FALSE(empty.randomWordOfLength(rng, 4).has_value());
}

TEST(UserWordList, StartDropsMainWordsAndRewritesWithoutSentinel) {
    ScratchDir dir;
    SortedWordList main(17);
    main.assign({"CAT", "DOG", "QUITE"});
    // The main list has to be in the same form as the user list. The user's "quite" becomes QITE
    // and is recognised as a main word only because QUITE was changed to QITE here.
    main.assign(ToForm(main.words(), WordForm::Cube));
    const auto path = dir.write("user.dic", "zebu\r\nCAT\n\nQUOTH\nquite\nyak\n");
    UserWordList user(17, WordForm::Cube);
    EXPECT_EQ(user.loadAtStart(path, main), UserWordList::LoadResult::Loaded);
    // CAT and QITE are gone as main words. The list in memory holds QOTH, while the rewritten file
    // has QUOTH, so the file can be read again in the same way.
    EXPECT_EQ(user.list().words(), (std::vector<std::string>{"QOTH", "YAK", "ZEBU"}));
    EXPECT_EQ(ReadAll(path), "QUOTH\nYAK\nZEBU\n");

    // An added word is on disk at once, QU written out.
    EXPECT_EQ(user.add("quay"), UserWordList::AddResult::Added);
    EXPECT_EQ(ReadAll(path), "QUAY\nQUOTH\nYAK\nZEBU\n");
    EXPECT_EQ(user.add("QUAY"), UserWordList::AddResult::AlreadyThere);
    EXPECT_EQ(user.add(""), UserWordList::AddResult::Empty);
    // A Q without U has no cube form, so the word is refused and not stored in a changed spelling.
    EXPECT_EQ(user.add("QAT"), UserWordList::AddResult::Unfit);
    // No temporary is left beside it.
    const std::filesystem::path file(path);
    int beside = 0;
    // Counts the names that begin with the list's own name. The list itself is one of them, so 1
    // means that nothing else is there.
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with(file.filename().string())) ++beside;
    EXPECT_EQ(beside, 1);
}

TEST(UserWordList, MissingFileIsCreatedEmpty) {
    ScratchDir dir;
    SortedWordList main(9);
    UserWordList user(17);
    const auto path = dir.file("ninewordsUser.dic");
    // Missing is reported although the file is created in the same call. The list is usable
    // afterwards, as the added word shows.
    EXPECT_EQ(user.loadAtStart(path, main), UserWordList::LoadResult::Missing);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadAll(path), "");
    EXPECT_EQ(user.add("glade"), UserWordList::AddResult::Added);
    EXPECT_EQ(ReadAll(path), "GLADE\n");
}

TEST(UserWordList, UnreadableFileIsNeverOverwritten) {
    ScratchDir dir;
    SortedWordList main(9);
    const auto path = dir.file("user.dic");
    std::filesystem::create_directory(path);  // exists, cannot be read
    UserWordList user(17);
    EXPECT_EQ(user.loadAtStart(path, main), UserWordList::LoadResult::Unreadable);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The word is taken into the list for this session even though it cannot be saved, and the
    // thing on disk is left as it is.
    EXPECT_EQ(user.add("MOOSE"), UserWordList::AddResult::AddedNotSaved);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(user.list().contains("MOOSE"));

    // Readable again: its words are kept beside the new ones.
    std::filesystem::remove(path);
    dir.write("user.dic", "ELK\n");
    // Saving reads the file again first: ELK comes from the disk, MOOSE from the earlier add that
    // could not be saved, and GNU is new.
    EXPECT_EQ(user.add("GNU"), UserWordList::AddResult::Added);
    EXPECT_EQ(ReadAll(path), "ELK\nGNU\nMOOSE\n");
}
