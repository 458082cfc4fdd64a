/*
 * Runs CheckDictionary over the four combinations of its two flags and compares the kind, the
 * message and ok() with a table of expected results.
 */
#include <gtest/gtest.h>

#include "DictionaryStatus.h"

using namespace korvane::words;

TEST(DictionaryStatus, MessagesNameTheFile) {
    using Kind = DictionaryStatus::Kind;
    struct Case { bool loaded, hasWords; Kind kind; const char* message; };
    for (const Case& c : {
             // Without a loaded file the second flag makes no difference: both rows expect
             // Missing, with the same message.
             Case{false, false, Kind::Missing, "Cannot find dictionary file Dictionary/YOT.dic"},
             Case{false, true, Kind::Missing, "Cannot find dictionary file Dictionary/YOT.dic"},
             Case{true, false, Kind::Unsuitable,
                  "The dictionary file Dictionary/YOT.dic has no words that suit this game."},
             Case{true, true, Kind::Ready, ""},
         }) {
        DictionaryStatus s = CheckDictionary("YOT.dic", c.loaded, c.hasWords);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.message, c.message);
        EXPECT_EQ(s.ok(), c.kind == Kind::Ready);
    }
}
