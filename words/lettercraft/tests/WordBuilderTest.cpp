// The word builder's rules and files: board queries, claims and
// challenges, the end of a round, the statistics table and the records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "Boards.h"
#include "RecordCases.h"
#include "WordBuilder.h"

using namespace korvane;
using namespace korvane::lettercraft;
using korvane::lettercraft::testing::Board;

namespace {

// Gives a test a fresh game between two human players. The word goes on the board with its first
// letter on square at, counted from 1; an empty word leaves the board as NewGame set it up.
WordBuilderGame TwoPlayers(const std::string& word = "", int at = 1) {
    WordBuilderGame g;
    TPlayerRecord a{"ANN", ptHuman, 0}, b{"BOB", ptHuman, 0};
    g.NewGame({a, b}, skBeginner);
    if (!word.empty()) g.G.Board = Board(word, at);
    return g;
}

}  // namespace

TEST(WordBuilderBoard, EndsRangeAndFit) {
    // l and r are the squares of the partial word's first and last letters; lo and hi add one
    // square on either side, held within 1 to 15. CAT from 13 ends on 15, so its range is 12 to
    // 15. A blank board answers 0 and 15 for the ends and offers every square.
    struct Case {
        std::string board;
        int l, r, lo, hi;
    } cases[] = {
        {std::string(15, ' '), 0, 15, 1, 15},
        {Board("A", 8), 8, 8, 7, 9},
        {Board("CAT", 1), 1, 3, 1, 4},
        {Board("CAT", 13), 13, 15, 12, 15},
        {Board("ABCDEFGHIJKLMNO", 1), 1, 15, 1, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindPartialWordEnds(c.board), std::make_pair(c.l, c.r)) << c.board;
        EXPECT_EQ(GetPlayableRange(c.board), std::make_pair(c.lo, c.hi)) << c.board;
    }
    EXPECT_TRUE(BoardIsFull(Board("ABCDEFGHIJKLMNO", 1)));
    // AT on squares 2 and 3: CATS (AT at 2) starts on 1 and fits; ATTACK
    // (first AT at 1) fits; TREAT's AT at 4 would start before square 1.
    const std::string b = Board("AT", 2);
    EXPECT_TRUE(WordFitsOnBoard(b, 2, "CATS"));
    EXPECT_TRUE(WordFitsOnBoard(b, 1, "ATTACK"));
    EXPECT_FALSE(WordFitsOnBoard(b, 4, "TREAT"));
    // The same rule at the right edge: the second argument is where the partial word begins inside
    // the whole word, so ATTACK would start on square 13 and need square 18.
    EXPECT_FALSE(WordFitsOnBoard(Board("AT", 13), 1, "ATTACK"));
    // A blank board has no partial word to line the letters up with, so nothing fits.
    EXPECT_FALSE(WordFitsOnBoard(std::string(15, ' '), 1, "ATTACK"));
    EXPECT_TRUE(BoardIsWellFormed(Board("CAT", 4)));
    // CAT fills squares 4 to 6 and index 10 is square 11, which leaves a gap: letters must form
    // one unbroken run.
    EXPECT_FALSE(BoardIsWellFormed(Board("CAT", 4).replace(10, 1, "S")));
    EXPECT_FALSE(BoardIsWellFormed(Board("cat", 4)));
}

TEST(WordBuilderRules, ClaimsScoreTheWordsLength) {
    auto g = TwoPlayers("HOUSE", 5);
    // An accepted claim credits the claimant with one point for each letter on the board and keeps
    // the word as LastWord.
    EXPECT_EQ(g.ScoreClaimAccepted(1), "ANN claims HOUSE for 5 points.");
    EXPECT_EQ(g.G.player(1).Score, 5);
    EXPECT_EQ(g.G.LastWord, "HOUSE");
    // A rejected claim pays the opponent instead. The board still holds HOUSE, so ANN goes from 5
    // to 10 while BOB, who claimed, stays at 0.
    EXPECT_EQ(g.ScoreClaimRejected(2), "BOB's claim is rejected. ANN scores 5 points.");
    EXPECT_EQ(g.G.player(1).Score, 10);
    EXPECT_EQ(g.G.player(2).Score, 0);
}

TEST(WordBuilderRules, ChallengesUpheldAndFailed) {
    // Player 2 challenges here, and WordInMind is what the challenged player typed. The award is a
    // flat 15 when no longer word was offered, otherwise the length of the typed word; LastWord
    // falls back to the partial word when nothing was typed.
    struct Case {
        std::string partial, typed;
        int points;
        std::string lastWord;
    } upheld[] = {
        {"AT", "", 15, "AT"},      // forfeited with nothing typed
        {"AT", "CAT", 3, "CAT"},   // a 3-letter word against 2 letters
        {"CAT", "CAT", 15, "CAT"}, // no longer than the partial word
    };
    // Each row gets its own game, so the score checked is that row's award alone and not a running
    // sum.
    for (const auto& c : upheld) {
        auto g = TwoPlayers(c.partial, 6);
        g.G.WordInMind = c.typed;
        EXPECT_EQ(g.ScoreChallengeUpheld(2),
                  "BOB's challenge is successful, and scores " + std::to_string(c.points) + " points.");
        EXPECT_EQ(g.G.player(2).Score, c.points);
        EXPECT_EQ(g.G.LastWord, c.lastWord);
    }
    // A failed challenge pays the other player the length of the word in mind. MATCH contains ATC
    // and has 5 letters, so BOB gets 5 although ANN made the challenge.
    auto g = TwoPlayers("ATC", 6);
    g.G.WordInMind = "MATCH";
    EXPECT_EQ(g.ScoreChallengeFailed(1), "ANN's challenge is unsuccessful. BOB scores 5 points for MATCH.");
    EXPECT_EQ(g.G.player(2).Score, 5);
    EXPECT_EQ(g.G.LastWord, "MATCH");
}

TEST(WordBuilderRules, ChallengeWordChecksInOrder) {
    WordBuilderLists lists;
    lists.Assign({"TREAT", "CATS", "MATCH", "AT"});
    EXPECT_EQ(lists.Full().size(), 3u);  // AT is too short for the list
    // Several words would fail more than one check, which pins the order: length, partial word,
    // fit, then the list. CAT and DOGS are not in the list either, yet they are reported as too
    // short and as lacking AT; TREAT is listed but fails on the fit first.
    struct Case {
        std::string typed;
        ChallengeCheck check;
    } cases[] = {
        {"CAT", ChallengeCheck::TooShort},
        {"DOGS", ChallengeCheck::NoPartialWord},
        {"TREAT", ChallengeCheck::DoesNotFit},  // its AT would start before square 1
        {"BATS", ChallengeCheck::Unknown},
        {"CATS", ChallengeCheck::Good},
    };
    for (const auto& c : cases) {
        auto g = TwoPlayers("AT", 2);
        g.G.WordInMind = c.typed;
        EXPECT_EQ(g.ValidateChallengeWord(lists), c.check) << c.typed;
    }
    // The refusal names the player by number, whatever the word was. The trailing blank is part of
    // the text and is compared too.
    auto g = TwoPlayers("AT", 2);
    EXPECT_EQ(g.ChallengeRefusal(1, ChallengeCheck::TooShort),
              "ANN's word is shorter than the minimum length allowed. ");
    EXPECT_EQ(g.ChallengeRefusal(2, ChallengeCheck::NoPartialWord), "BOB's word does not contain the partial word. ");
    EXPECT_EQ(g.ChallengeRefusal(2, ChallengeCheck::DoesNotFit), "BOB's word does not fit on the board. ");
}

TEST(WordBuilderRules, EndOfRoundAndNewRound) {
    // The round ends for the game at 50 points: 49 against 48 gives winner 0, meaning play goes
    // on.
    auto g = TwoPlayers();
    g.G.player(1).Score = 49;
    g.G.player(2).Score = 48;
    EXPECT_EQ(g.CheckEndOfRound().winner, 0);
    g.G.player(1).Score = 50;
    g.G.player(2).Score = 55;  // player 1 is looked at first
    auto end = g.CheckEndOfRound();
    EXPECT_EQ(end.winner, 1);
    // The margin is the winner's score less the other's, with no floor at zero: 50 - 55 gives -5
    // because player 1 is accepted before player 2's higher score is looked at.
    EXPECT_EQ(g.WinMessage(end), "Congratulations! ANN has won the game by a margin of -5 points.");
    g.G.player(1).Score = 10;
    end = g.CheckEndOfRound();
    EXPECT_EQ(g.WinMessage(end), "Congratulations! BOB has won the game by a margin of 45 points.");
    g.G.player(1).Score = 49;
    g.G.player(2).Score = 50;
    // A margin of exactly 1 takes the singular "point".
    EXPECT_EQ(g.WinMessage(g.CheckEndOfRound()), "Congratulations! BOB has won the game by a margin of 1 point.");
    EXPECT_EQ(g.ScoreLine(2), "BOB has 50 points. ");

    g.G.Board = Board("CAT", 3);
    g.G.ActiveSquare = 2;
    // A new round passes the start to the other player, blanks the board and puts the active
    // square back on 8, the middle of 15. The second call below shows the start coming back to
    // player 1.
    EXPECT_EQ(g.StartNewRound(), gs_Player2Turn);
    EXPECT_EQ(g.G.Board, std::string(15, ' '));
    EXPECT_EQ(g.G.ActiveSquare, 8);
    EXPECT_EQ(g.StartNewRound(), gs_Player1Turn);
}

TEST(WordBuilderRules, LettersAndTakingBack) {
    auto g = TwoPlayers("CAT", 5);
    // CAT lies on squares 5 to 7, so square 6 is taken and the letter is refused; square 8 is free
    // and touches the word.
    g.G.ActiveSquare = 6;
    EXPECT_FALSE(g.PlayLetter('X', true));
    g.G.ActiveSquare = 8;
    EXPECT_TRUE(g.PlayLetter('S', true));
    EXPECT_EQ(g.PartialWord(), "CATS");
    EXPECT_EQ(g.G.LastHumanSquare, 8);
    // Taking back removes the letter on LastHumanSquare and resets that square to 0, so there is
    // no remembered letter left to take back.
    g.TakeBackLastLetter();
    EXPECT_EQ(g.PartialWord(), "CAT");
    EXPECT_EQ(g.G.LastHumanSquare, 0);
}

TEST(WordBuilderRules, StatesOfEachPlayer) {
    // The player's number is worked out from the state itself. A state that belongs to neither
    // player, such as the end of a round, answers 0.
    EXPECT_EQ(PlayerIndexFromGameState(gs_Player1Skill), 1);
    EXPECT_EQ(PlayerIndexFromGameState(gs_Player2SkillChoice), 2);
    EXPECT_EQ(PlayerIndexFromGameState(gs_Player1ChallengeFailed), 1);
    EXPECT_EQ(PlayerIndexFromGameState(gs_Player2Turn), 2);
    EXPECT_EQ(PlayerIndexFromGameState(gs_EndOfRound), 0);
    // ForPlayer turns a player 1 state into the matching state of the given player, and
    // Player1Form goes the other way, so code can be written against the player 1 states alone.
    EXPECT_EQ(ForPlayer(gs_Player1ClaimOffer, 2), gs_Player2ClaimOffer);
    EXPECT_EQ(Player1Form(gs_Player2ChallengeUnknown), gs_Player1ChallengeUnknown);
    EXPECT_EQ(SkillWord(2), "Intermediat");
    EXPECT_EQ(ComputerName(3), "COMPUTER 3");
}

TEST(WordBuilderFiles, GameRecordRoundTripAndRange) {
    auto g = TwoPlayers("QUIZ", 4);
    g.G.GameState = gs_Player2Turn;
    g.G.player(2).PlayerType = ptComputer;
    g.G.player(2).Name = "COMPUTER 3";
    g.G.SkillLevel = skAdvanced;
    g.G.player(1).Score = 17;
    g.G.WordInMind = "QUIZZES";
    g.G.LastWord = "HOUSE";
    g.G.LastHumanSquare = 7;
    RecordBuffer b(kSavedGameSize);
    g.G.write(b, kGameRecordOffset);
    // The record's own offsets count from where the game starts in the file, byte 8, and the state
    // is its first byte. The board at 65 is a length byte followed by 15 characters, blanks
    // included, so a square's position survives.
    EXPECT_EQ(b.getByte(8), gs_Player2Turn);
    EXPECT_EQ(b.getShortString(8 + 65, 15), "   QUIZ        ");
    const auto back = TGameRecord::read(b, kGameRecordOffset);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->validSavedGame());
    EXPECT_EQ(back->Players, g.G.Players);
    EXPECT_EQ(back->Board, g.G.Board);
    EXPECT_EQ(back->WordInMind, "QUIZZES");

    // Changes one thing in a copy of a record already shown to be valid, so a refusal can come
    // from that change alone.
    auto broken = [&](auto change) {
        TGameRecord r = *back;
        change(r);
        return !r.validSavedGame();
    };
    EXPECT_TRUE(broken([](TGameRecord& r) { r.GameState = gs_Player1Letter; }));
    // AB sits on squares 2 and 3 and index 9 is square 10, so the run of letters is broken.
    EXPECT_TRUE(broken([](TGameRecord& r) { r.Board = Board("AB", 2) ; r.Board[9] = 'C'; }));
    EXPECT_TRUE(broken([](TGameRecord& r) { r.ActiveSquare = 16; }));
    EXPECT_TRUE(broken([](TGameRecord& r) { r.SkillLevel = 0; }));
    EXPECT_TRUE(broken([](TGameRecord& r) { r.RoundStarter = 3; }));
    EXPECT_TRUE(broken([](TGameRecord& r) { r.player(1).PlayerType = ptUndefined; }));
    EXPECT_TRUE(broken([](TGameRecord& r) { r.player(1).Name.clear(); }));
    EXPECT_TRUE(broken([](TGameRecord& r) { r.WordInMind = "AB1"; }));
    // A name longer than its field is refused on reading.
    RecordBuffer bad = b;
    // Player 1's entry begins 4 bytes into the game with the length of the name. The field has
    // room for 20 characters, so 21 would run into the player type.
    bad.setByte(8 + 4, 21);
    EXPECT_FALSE(TGameRecord::read(bad, kGameRecordOffset));

    const SavedGameFormat f = WordBuilderSavedGame();
    RecordBuffer whole(kSavedGameSize);
    TaggedGameFile file(f, "");
    file.StampTag(whole);
    // The tag takes the front of the file as a length byte and six characters, bytes 0 to 6, and
    // the game follows from byte 8. The format's check wants both, so the buffer is stamped and
    // filled before it is asked.
    g.G.write(whole, kGameRecordOffset);
    EXPECT_TRUE(f.check(whole));
    EXPECT_EQ(whole.getByte(0), 6);
    EXPECT_EQ(whole.getShortString(0, 6), "YOT002");
    // Each number of the saved game at an extreme: a score no turn can
    // hold (nobody at 50 yet), no such round starter or square.
    korvane::testing::ExpectExtremesRejected(whole, kGameRecordOffset,
                                             {{4 + 24, "player 1's score"},
                                              {32 + 24, "player 2's score"},
                                              {60, "round starter"},
                                              {84, "active square"},
                                              {88, "last human square"}},
                                             f.check);
}

TEST(WordBuilderFiles, OptionsDefaultsAndRange) {
    TOptions o;
    const RecordBuffer b = o.write();
    // 140 bytes of settings and counters, then 1000 statistics slots of 40 bytes: 140 + 1000 * 40
    // = 40140. It is an ASSERT because the fixed offsets read below depend on the size.
    ASSERT_EQ(b.size(), 40140u);
    EXPECT_EQ(b.getByte(0), 1);    // sound effects
    EXPECT_EQ(b.getByte(1), 0);    // music
    EXPECT_EQ(b.getByte(68), 1);   // Beginner
    EXPECT_EQ(b.getByte(128), 1);  // verbose
    EXPECT_EQ(b.getInteger(132), 0);
    EXPECT_EQ(b.getInteger(136), 1);
    ASSERT_TRUE(TOptions::read(b));

    // Puts one integer into a copy of the default record and tells whether it can still be read.
    // Offset 132 is the count of slots in use, 136 the next slot to fill.
    auto with = [&](std::size_t at, std::int32_t v) {
        RecordBuffer c = b;
        c.setInteger(at, v);
        return TOptions::read(c).has_value();
    };
    EXPECT_FALSE(with(132, 1001));
    EXPECT_FALSE(with(132, -1));
    EXPECT_FALSE(with(136, 0));
    EXPECT_FALSE(with(136, 5));   // the next slot follows the count until it wraps
    // Once the table has wrapped, every slot is in use.
    TOptions full;
    // The thousandth name fills the table and the next one takes slot 1, so the count stays at
    // 1000 while the next slot moves on to 2. That pair is valid only because the table is full.
    for (int i = 1; i <= 1000; ++i) full.RecordGameResult("P" + std::to_string(i), false, 0);
    full.RecordGameResult("NEW", true, 7);
    RecordBuffer wrapped = full.write();
    EXPECT_EQ(wrapped.getInteger(132), 1000);
    EXPECT_EQ(wrapped.getInteger(136), 2);
    EXPECT_TRUE(TOptions::read(wrapped));
    // A slot's first byte is its name's length. Slot 1000 starts at 140 + 999 * 40, and since it
    // is in use an empty name makes the whole record unreadable.
    wrapped.setByte(140 + 999 * 40, 0);  // the last player's name emptied
    EXPECT_FALSE(TOptions::read(wrapped));
}

TEST(WordBuilderFiles, OptionsIgnorePaddingAndTheSlotsNotInUse) {
    TOptions o;
    o.DefaultSkill = skAdvanced;
    o.DefaultPlayers = {TPlayerRecord{"ANN", ptHuman, 0}, TPlayerRecord{"COMPUTER 3", ptComputer, 0}};
    o.RecordGameResult("ANN", true, 12);
    o.RecordGameResult("COMPUTER 3", false, 0);
    const RecordBuffer ours = o.write();
    // The same options written by the layout with the padding and the
    // slots after the two in use left as zeros, or holding anything at all
    // (a deleted player's record, a default player's stale score).
    for (std::uint8_t fill : {std::uint8_t(0), std::uint8_t(0xFF)}) {
        RecordBuffer other = ours;
        // The end is exclusive: 2 to 4 touches bytes 2 and 3, between the two flags and the next
        // field.
        auto fillRange = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) other.setByte(i, fill);
        };
        fillRange(2, 4);
        fillRange(69, 72);
        for (std::size_t player : {72u, 100u}) {
            // Byte 21 of a default player is the type and has to stay as it is; the 20 bytes
            // before it hold the name, and what follows it is filler and a score that reading
            // ignores.
            fillRange(player + 22, player + 28);  // padding and score
            fillRange(player + 1 + other.getByte(player), player + 21);  // after the name
        }
        fillRange(129, 132);
        for (std::size_t slot : {140u, 180u}) {
            fillRange(slot + 1 + other.getByte(slot), slot + 24);  // after the name, padding
        }
        // Two slots are in use, so the third, at 140 + 2 * 40 = 220, is the first whose contents
        // must not matter.
        fillRange(220, TOptions::kSize);
        const auto back = TOptions::read(other);
        ASSERT_TRUE(back) << "fill " << int(fill);
        EXPECT_EQ(back->DefaultSkill, skAdvanced);
        EXPECT_EQ(back->DefaultPlayers[1].Name, "COMPUTER 3");
        EXPECT_EQ(back->StatisticsCount, 2);
        EXPECT_EQ(back->slot(1), o.slot(1));
        EXPECT_EQ(back->slot(2), o.slot(2));
        // The search still finds the name although filler stands behind it, so only the characters
        // counted by the length byte take part.
        EXPECT_EQ(back->FindStatisticsRecord("COMPUTER 3"), 2);
    }
}

TEST(WordBuilderFiles, StatisticsFindWrapAndDelete) {
    TOptions o;
    o.RecordGameResult("ANN", true, 12);
    // Names are matched by exact case, so ann gets a slot of her own instead of adding to ANN's.
    o.RecordGameResult("ann", false, 0);  // another player
    o.RecordGameResult("ANN", true, 4);
    o.RecordGameResult("ANN", false, 0);
    EXPECT_EQ(o.StatisticsCount, 2);
    EXPECT_EQ(o.FindStatisticsRecord("ANN"), 1);
    EXPECT_EQ(o.FindStatisticsRecord("ann"), 2);
    // The average is taken over games won, not games played: (12 + 4) / 2 = 8, though ANN played
    // 3.
    EXPECT_EQ(o.slot(1).Report(),
              "ANN's statistics are as follows: Games played: 3. Games won: 2. Games lost: 1. Average winning "
              "margin: 8. Highest winning margin: 12.");
    // With no games won there is no margin to divide, and the answer is 0.
    EXPECT_EQ(o.slot(2).AverageMargin(), 0);

    // 1000 players fill the table; the 1001st replaces slot 1, the next slot 2.
    for (int i = 3; i <= 1000; ++i) o.RecordGameResult("P" + std::to_string(i), false, 0);
    EXPECT_EQ(o.StatisticsCount, 1000);
    EXPECT_EQ(o.NextSlot, 1);
    o.RecordGameResult("NEW1", true, 3);
    EXPECT_EQ(o.slot(1).Name, "NEW1");
    // The new player starts from nothing: the count is 1, not ANN's 3 games plus one.
    EXPECT_EQ(o.slot(1).Played, 1);
    o.RecordGameResult("NEW2", false, 0);
    EXPECT_EQ(o.slot(2).Name, "NEW2");
    EXPECT_EQ(o.StatisticsCount, 1000);
    EXPECT_EQ(o.NextSlot, 3);
    const auto back = TOptions::read(o.write());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Statistics, o.Statistics);

    // Deleting slot 1 moves every later slot down by one: NEW2 goes from 2 to 1 and P1000 from
    // 1000 to 999. The next slot becomes 1000, one past the new count of 999, so the stale copy
    // there is the next to be overwritten.
    o.DeleteStatisticsRecord(1);
    EXPECT_EQ(o.slot(1).Name, "NEW2");
    EXPECT_EQ(o.slot(999).Name, "P1000");
    EXPECT_EQ(o.slot(1000).Name, "P1000");  // the last slot stays as it was
    EXPECT_EQ(o.StatisticsCount, 999);
    EXPECT_EQ(o.NextSlot, 1000);
    // A reset clears the figures but keeps the name, so the slot stays in use.
    o.ResetStatisticsRecord(1);
    EXPECT_EQ(o.slot(1).Played, 0);
    EXPECT_EQ(o.slot(1).Name, "NEW2");
}

TEST(WordBuilderFiles, UserWordsAreKnownAtOnceAndWritten) {
    namespace fs = std::filesystem;
    // The random number keeps runs that share the temporary folder out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("lettercraft-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const std::string folder = dir.string();
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before Load reads it. CAT is there to be dropped for its length.
    std::ofstream(folder + "/YOT.dic") << "HOUSE\r\nCAT\r\nZEBRA\r\n";
    std::ofstream(folder + "/User.dic") << "QWERTY\n";
    WordBuilderLists lists;
    lists.Load(folder);
    EXPECT_TRUE(lists.MainLoaded());
    EXPECT_TRUE(lists.contains("QWERTY"));
    EXPECT_FALSE(lists.contains("CAT"));
    EXPECT_EQ(lists.Add("FLIBBLE"), words::UserWordList::AddResult::Added);
    EXPECT_TRUE(lists.contains("FLIBBLE"));
    // The file is read again from disk, because finding the word in the lists would not show that
    // it was written. The old word must survive the addition.
    std::ifstream in(folder + "/User.dic");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("FLIBBLE"), std::string::npos);
    EXPECT_NE(text.find("QWERTY"), std::string::npos);

    // Without the main list the user's words are still kept when one is added.
    fs::remove(dir / "YOT.dic");
    WordBuilderLists bare;
    bare.Load(folder);
    EXPECT_FALSE(bare.MainLoaded());
    // The user's words do not stand in for the main list: User.dic holds words here, yet the full
    // list stays empty.
    EXPECT_TRUE(bare.Full().empty());
    bare.Add("GRONK");
    std::ifstream again(folder + "/User.dic");
    std::string after((std::istreambuf_iterator<char>(again)), {});
    EXPECT_NE(after.find("QWERTY"), std::string::npos);
    EXPECT_NE(after.find("GRONK"), std::string::npos);
    fs::remove_all(dir);
}
