// The options file, the high scores, the saved game through the keys (save,
// restart, rezoom), and the board window's picture.
#include "FormFixture.h"
#include "RecordCases.h"
#include "TileboardView.h"
#include "platform/StoredPath.h"

namespace tileboard {
namespace {

// Spoken when the folder has no saved game to offer. An older-format file counts as none, so this
// prompt also follows its refusal.
const QString kWelcome = "Welcome to Korvane Tileboard. Hit N to start a new game. Hit Q to quit the program.";
// Spoken instead when a saved game with the current tag lies in the folder. The contents are not
// checked at this point, so a damaged file still gets this prompt and is refused when R is hit.
const QString kWelcomeWithSave =
    "Welcome to Korvane Tileboard. Hit R to rezoom your saved game. Hit N to start a new game. Hit Q to quit the "
    "program.";

// Adds saved-file and picture checks to the key-driven fixture. The two tile checks compare a
// fresh grab pixel by pixel with the view's own sheets or a newly made background, so no reference
// pictures have to be kept.
class TileboardFilesTest : public TileboardFormTest {
protected:
    // An empty result is how these tests see that the file is gone.
    std::vector<std::uint8_t> SavedGame() const { return folder_.read("tileboard.gam"); }
    // Closes the program and starts it again in the same folder.
    void Restart() {
        // The old form goes first, so that what the new one knows has to come from the files in
        // the folder.
        CloseForm();
        Open();
    }
    // The fixed RGB32 format gives each pixel full alpha, so whole pixel values can be compared
    // whatever format the platform's pixmap has.
    QImage Shot() const { return form_->View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // True when every opaque pixel of a sheet's tile lies on the shot at `at`.
    bool ShowsTile(const QImage& shot, QPoint at, TileSheet sheet, char letter) const {
        const QImage& image = form_->View()->Sheet(sheet);
        // The tile cells lie side by side: cell.x() picks the letter, while y counts from the top
        // of the sheet.
        const QRect cell = TileCell(letter);
        int compared = 0;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                const QRgb s = image.pixel(cell.x() + x, y);
                // Partly transparent pixels blend with whatever lies beneath them, so they cannot
                // be compared exactly.
                if (qAlpha(s) != 255) continue;
                if ((shot.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (s & 0xFFFFFF)) return false;
                ++compared;
            }
        }
        // Without a minimum count a fully transparent tile would match any picture, since no pixel
        // would have been compared.
        return compared > 1000;
    }
    bool ShowsEmptySquare(const QImage& shot, int row, int col) const {
        // The view's own board picture has tiles drawn into it, so a newly made background is the
        // measure of an empty square.
        const QImage background = MakeBoardBackground();
        for (int y = 0; y < kTileSize; ++y)
            for (int x = 0; x < kTileSize; ++x)
                if (shot.pixel(SquareX(col) + x, SquareY(row) + y) != background.pixel(SquareX(col) + x, SquareY(row) + y))
                    return false;
        return true;
    }
    // Whether the band of rows holds any of the reds the names are written in.
    static bool RedTextIn(const QImage& shot, int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The margins also take in softened letter edges: (230, 20, 20) counts, while
                // white or grey fails on green and blue. The upper bounds x1 and y1 are not looked
                // at.
                if (c.red() > 100 && c.green() < 60 && c.blue() < 60) return true;
            }
        return false;
    }
};

TEST_F(TileboardFilesTest, OptionsFileIsWrittenAtStartAndHighScoresSpoken) {
    Open();
    const auto bytes = folder_.read("tileboard.opt");
    // An assert, since the offsets read below would run past the end of a shorter file.
    ASSERT_EQ(bytes.size(), 392u);
    // The dictionary path takes the first 256 bytes, a length byte and up to 255 characters, so
    // the first switch is at 256.
    EXPECT_EQ(bytes[256], 1);  // sound effects on
    EXPECT_EQ(bytes[257], 0);  // music off
    const auto options = ReadOptionsFile(folder_.file("tileboard.opt"));
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->DictionaryPath.ends_with("Dictionary/Compact.dic")) << options->DictionaryPath;
    Clear();
    Tap(VK_F7);
    EXPECT_EQ(Said(), QStringList{"The highest score for a 1 player game is held by nobody. "
                                  "The highest score for a 2 player game is held by nobody. "
                                  "The highest score for a 3 player game is held by nobody. "
                                  "The highest score for a 4 player game is held by nobody. "});

    TOptions stored = *options;
    stored.HighScores[0] = {"Anna", 250};
    // The file is changed behind the open form. The check after the restart holds only if the
    // closing form does not write its own older options over it.
    ASSERT_TRUE(WriteOptionsFile(folder_.file("tileboard.opt"), stored));
    Restart();
    Clear();
    Tap(VK_F7);
    ASSERT_EQ(Said().size(), 1);
    EXPECT_TRUE(Said()[0].startsWith("The highest score for a 1 player game is held by Anna with 250 points. "
                                     "The highest score for a 2 player game is held by nobody. "));
    Clear();
    Tap(VK_F7, ssShift);
    EXPECT_EQ(Said(), QStringList{"The high scores have been reset to zero."});
    // The reset reaches the file with the key press, without waiting for the form to close.
    EXPECT_EQ(ReadOptionsFile(folder_.file("tileboard.opt"))->HighScores[0], (THighScore{"Nobody", 0}));
}

TEST_F(TileboardFilesTest, DictionaryOptionCyclesThroughTheFolder) {
    {
        // The block closes the stream, so the word list is complete before the form first looks at
        // the folder.
        std::ofstream out(folder_.file("Dictionary/Large.dic"));
        for (const char* w : kWords) out << w << "\n";
    }
    Open();
    TwoHumans();
    const std::string compact = Game().DictionaryPath;
    Clear();
    // The first F11 only speaks the present choice. A press straight after it moves on to the next
    // dictionary and stores that at once.
    Tap(VK_F11);
    EXPECT_EQ(Said(), QStringList{"Default dictionary is set to Compact"});
    Tap(VK_F11);
    EXPECT_EQ(Said().last(), "Default dictionary is set to Large");
    EXPECT_TRUE(ReadOptionsFile(folder_.file("tileboard.opt"))->DictionaryPath.ends_with("Dictionary/Large.dic"));
    EXPECT_EQ(Game().DictionaryPath, compact);  // the game in progress keeps its own
    Tap(VK_F11);  // a third press switches on, wrapping round
    EXPECT_EQ(Said().last(), "Default dictionary is set to Compact");
    // Another key between two F11s: the next only speaks.
    Tap(VK_F3);
    Tap(VK_F11);
    EXPECT_EQ(Said().last(), "Default dictionary is set to Compact");
    Tap(VK_F11);
    EXPECT_EQ(Said().last(), "Default dictionary is set to Large");
}

TEST_F(TileboardFilesTest, SavedTurnIsRezoomedAfterARestart) {
    Open();
    Clear();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Save is not active when a game is not in progress."});
    TwoHumans();
    SetRack(1, "CATSEEE");
    // Enter on the rack picks up a tile and makes the board active; Enter on the board drops it
    // and makes the rack active again. C lands on row 7, column 7 and A on column 8.
    Tap(VK_RETURN);  // C picked up, dropped on H8
    Tap(VK_RETURN);
    Tap(VK_RETURN);  // A, on H8's right
    Tap(VK_RIGHT);
    Tap(VK_RETURN);
    ASSERT_EQ(Game().TentativeCount, 2);
    // A score other than 0 for the player who is not on turn, so that comparing the players after
    // the restart shows that scores are really stored.
    Game().Player(2).Score = 17;
    Tap(VK_LEFT);  // the cursor away from H8
    Clear();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Your current game has been saved."});
    const auto bytes = SavedGame();
    ASSERT_EQ(bytes.size(), 2960u);
    // The tag is a counted string: byte 0 is the length 6, bytes 1 to 6 hold NOX006. The hex
    // escape ends before the N, which is no hex digit.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 7), std::string("\x06NOX006"));
    // A copy, because the restart replaces the form and the game it holds.
    const TGame before = Game();
    Clear();
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit? Hit Q again to quit. Hit Escape to cancel."});

    Restart();
    EXPECT_EQ(Said(), QStringList{kWelcomeWithSave});
    Clear();
    Tap('R');
    EXPECT_EQ(State(), gs_Playing);
    // C and A are on the board, so CATSEEE is down to TSEEE and its first tile, the T, is spoken.
    EXPECT_EQ(Said(), (QStringList{"Loading dictionary Compact", "It is Anna's turn.", "tee"}));
    EXPECT_EQ(Game().Board, before.Board);
    EXPECT_EQ(Game().TentativeCount, 2);
    EXPECT_EQ(Game().Board[7][7].Tentative, 1);
    EXPECT_EQ(Game().Players, before.Players);
    EXPECT_EQ(Game().CurrentPlayer, 1);
    // Rows and columns count from 0, so 7 and 7 is H8, the centre square.
    EXPECT_EQ(form_->CursorRow(), 7);
    EXPECT_EQ(form_->CursorCol(), 7);
    EXPECT_TRUE(form_->SavedGameInUse());
    // A resumed game counts as saved until something changes.
    Clear();
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit? Hit Q again to quit. Hit Escape to cancel."});
    Tap(VK_ESCAPE);

    // When that game ends its saved game is gone.
    Tap('E');
    // The second E confirms the first, and Enter starts the final scores. Their timer is then
    // fired by hand, so the test need not wait for it.
    Tap('E');
    Tap(VK_RETURN);
    form_->tmrEndOfGameScores.fire();
    EXPECT_EQ(Said().last(), "Game over. Hit N to start a new game. Hit Q to quit the program.");
    EXPECT_TRUE(SavedGame().empty());
    EXPECT_FALSE(form_->SavedGameInUse());
}

TEST_F(TileboardFilesTest, SaveIsRefusedOutsideATurnAndAFailedWriteSaysSo) {
    Open();
    TwoHumans();
    // The bit 0x1000 marks a key pressed with Shift and is masked off before the tap. Both cases
    // run on one form, in this order: the second starts with Escape to leave the exchange the
    // first one opened.
    const std::pair<std::vector<int>, QString> cases[] = {
        {{'X'}, "Save is not active while exchanging tiles."},
        {{VK_ESCAPE, 'P' | 0x1000}, "Save is not active while you are passing your turn."},
    };
    for (const auto& [keys, text] : cases) {
        for (int k : keys) Tap(k & 0xFFF, (k & 0x1000) ? ssShift : ssNone);
        Clear();
        Tap('S');
        EXPECT_EQ(Said(), QStringList{text});
    }
    // Leaves the pass prompt. Saving is allowed again from here, so the next refusal must come
    // from the write itself.
    Tap(VK_ESCAPE);
    ASSERT_EQ(State(), gs_Playing);

    // A folder where the file should be: nothing written, nothing changed.
    std::filesystem::create_directories(folder_.file("tileboard.gam/inside"));
    Clear();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Error. Cannot write your saved game file!"});
    EXPECT_FALSE(form_->SavedGameInUse());
    Clear();
    Tap('Q');
    EXPECT_EQ(Said(), QStringList{"Do you really want to quit, without saving your game? Hit Q again to quit. Hit "
                                  "Escape to cancel."});
}

TEST_F(TileboardFilesTest, OtherVersionsAndDamagedSavedGamesAreRefusedAndKept) {
    Open();
    TwoHumans();
    Tap('S');
    // One good file is the base of each altered copy, so each refusal comes from the one change
    // made to it.
    auto bytes = SavedGame();
    ASSERT_EQ(bytes.size(), 2960u);
    CloseForm();

    auto older = bytes;
    // Index 6 is the last digit of the tag, because the length byte stands at index 0.
    older[6] = '5';  // "NOX005"
    ASSERT_TRUE(folder_.write("tileboard.gam", older));
    Open();
    EXPECT_EQ(Said(), (QStringList{"Your saved game is in an older format and cannot be opened.", kWelcome}));
    Clear();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"There is no saved game to rezoom, or the saved game is in an older format which "
                                   "is no longer recognized.",
                                   kWelcome}));
    EXPECT_EQ(SavedGame(), older);
    CloseForm();

    // Damaged: nine players, a score and a pass count no play reaches, a
    // rack of ten tiles (three more than the set holds).
    RecordBuffer tenTiles{std::vector<std::uint8_t>(bytes)};
    // The first player's record starts at 1492 and the rack lies 32 bytes into it, with room for
    // ten. Seven tiles and EEE just fill the field, so the string itself is well formed. The pool
    // still holds 86 and the other rack 7, which makes 103 tiles instead of 100.
    tenTiles.setShortString(1492 + 32, 10, tenTiles.getShortString(1492 + 32, 10) + "EEE");
    auto copies = DamagedCopies(bytes, {{1488, 9, false, "nine players"},
                                        {1492 + 28, 2147483647, false, "a score"},
                                        {2956, 2147483647, false, "a pass count"}});
    // This relies on the helper putting its two general copies ahead of the listed ones.
    copies.erase(copies.begin(), copies.begin() + 2);  // noise and 0xFF: other tags, seen above
    copies.push_back(tenTiles.bytes());
    for (const auto& damaged : copies) {
        ASSERT_TRUE(folder_.write("tileboard.gam", damaged));
        Open();
        EXPECT_EQ(Said(), QStringList{kWelcomeWithSave});
        // Taken before R, so that a half-loaded file would show: the copy with nine players must
        // not leave PlayerCount at 9.
        const TGame before = Game();
        Clear();
        Tap('R');
        EXPECT_EQ(Said(), (QStringList{"Error. Cannot open your saved game file!", kWelcomeWithSave}));
        EXPECT_EQ(State(), gs_None);
        EXPECT_EQ(Game().PlayerCount, before.PlayerCount);
        EXPECT_EQ(SavedGame(), damaged);
        CloseForm();
    }
    // A new game starts as ever.
    Open();
    // The last damaged file is still in the folder here and must not hinder a new game.
    TwoHumans();
    EXPECT_EQ(State(), gs_Playing);
}

// A game saved, then its folder moved, copied beside the original (which
// stays), or kept where the folder's path is longer than the record's field:
// the game resumes and plays with the dictionary of the folder it is in now,
// and the options take that dictionary too, their high scores kept.
TEST_F(TileboardFilesTest, ASavedGameResumesAndPlaysWhereverItsFolderWent) {
    QTemporaryDir root;
    const std::string base = root.path().toStdString();
    // Two names of 120 with their slashes, "/tileboard" and "/Dictionary/Compact.dic" add 275
    // bytes to the base, past the 255 the field holds. There are two names because common file
    // systems limit a single one to 255 bytes.
    const std::string deep = base + "/" + std::string(120, 'd') + "/" + std::string(120, 'e') + "/tileboard";
    // "<folder>/Dictionary/Compact.dic" of exactly 255 bytes.
    const std::string full = base + "/" + std::string(255 - base.size() - 1 - 10 - 23, 'f') + "/tileboard";
    // A folder whose dictionary path has an accented letter across byte 255.
    const std::string accented = base + "/" + std::string(254 - base.size() - 1, 'a') + "\xC3\xA9t\xC3\xA9/tileboard";
    enum Move { Stays, Moved, Copied };
    struct Case {
        std::string savedIn, resumedIn;
        Move move;
        bool cutAt255;  // the path cut at the field's end, as an earlier version wrote it
        std::string what;
    };
    // The order matters for the deep folder, which is used three times: the fifth case moves it
    // away and the sixth builds it anew.
    const std::vector<Case> cases{
        {base + "/Downloads/tileboard", base + "/Games/tileboard", Moved, false, "the old folder gone"},
        {base + "/Original/tileboard", base + "/Backup/tileboard", Copied, false, "a copy beside the original"},
        {full, base + "/Moved/tileboard", Moved, false, "a path of 255 bytes, moved"},
        {deep, deep, Stays, false, "a path longer than the field"},
        {deep, base + "/Short/tileboard", Moved, false, "a path longer than the field, moved"},
        {deep, deep, Stays, true, "an earlier version's path cut at 255 bytes"},
        {accented, accented, Stays, true, "an earlier version's path cut inside a character"},
    };
    ASSERT_EQ((full + "/Dictionary/Compact.dic").size(), 255u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(c.savedIn + "/Dictionary");
        {
            std::ofstream out(c.savedIn + "/Dictionary/Compact.dic");
            for (const char* w : kWords) out << w << "\n";
        }
        SetProgramFolder(QString::fromStdString(c.savedIn));
        Open();
        TwoHumans();
        Tap('S');
        CloseForm();
        TOptions options = *ReadOptionsFile(c.savedIn + "/tileboard.opt");
        // Entry 1 belongs to games of two players. Options that were merely replaced by defaults
        // would lose it and fail the check after the move.
        options.HighScores[1] = {"Anna", 120};
        ASSERT_TRUE(WriteOptionsFile(c.savedIn + "/tileboard.opt", options));
        if (c.cutAt255) {
            const std::string cut = (c.savedIn + "/Dictionary/Compact.dic").substr(0, 255);
            RecordBuffer game{*ReadWholeFile(c.savedIn + "/tileboard.gam")};
            // The path starts at offset 9 in the saved game and at 0 in the options. Both files
            // get the same cut.
            game.setShortString(9, PathCapacity, cut);
            ASSERT_TRUE(WriteFileAtomic(c.savedIn + "/tileboard.gam", game.bytes()));
            RecordBuffer opt{*ReadWholeFile(c.savedIn + "/tileboard.opt")};
            opt.setShortString(0, PathCapacity, cut);
            ASSERT_TRUE(WriteFileAtomic(c.savedIn + "/tileboard.opt", opt.bytes()));
        }
        // Read after the cuts and before the move, so that it shows what the copy case must leave
        // untouched.
        const auto originalGame = ReadWholeFile(c.savedIn + "/tileboard.gam");
        const auto originalOptions = ReadWholeFile(c.savedIn + "/tileboard.opt");
        // Just the parent is made: the rename needs that folder to exist and its own target to be
        // absent.
        std::filesystem::create_directories(std::filesystem::path(c.resumedIn).parent_path());
        if (c.move == Moved) {
            std::filesystem::rename(c.savedIn, c.resumedIn);
        } else if (c.move == Copied) {
            std::filesystem::copy(c.savedIn, c.resumedIn, std::filesystem::copy_options::recursive);
        }

        SetProgramFolder(QString::fromStdString(c.resumedIn));
        Open();
        const std::string own = c.resumedIn + "/Dictionary/Compact.dic";
        const auto stored = ReadOptionsFile(c.resumedIn + "/tileboard.opt");
        ASSERT_TRUE(stored);
        // Opening alone brings the options to this folder's dictionary, before R is hit. The file
        // holds the path in the form that fits the field, while the resumed game below keeps it in
        // full.
        EXPECT_EQ(stored->DictionaryPath, FitStoredPath(own, PathCapacity));
        EXPECT_EQ(stored->HighScores[1], (THighScore{"Anna", 120}));
        EXPECT_EQ(Said(), QStringList{kWelcomeWithSave});
        Clear();
        Tap('R');
        ASSERT_EQ(State(), gs_Playing);
        EXPECT_EQ(Said().first(), "Loading dictionary Compact");
        EXPECT_EQ(Game().DictionaryPath, own);
        // A word of the dictionary plays.
        const int player = Game().CurrentPlayer;
        SetRack(player, "CATSEEE");
        LayFromRack(7, 7, "CAT", true);
        Tap(VK_RETURN, ssShift);
        form_->tmrScoreWords.fire();
        EXPECT_EQ(State(), gs_NextPlayer);
        // C 3, A 1 and T 1 make 5, doubled on the centre square to 10.
        EXPECT_EQ(Game().Player(player).Score, 10);
        Tap('S');
        TGame again;
        ASSERT_TRUE(ReadSavedGameFile(c.resumedIn + "/tileboard.gam", again));
        EXPECT_EQ(again.DictionaryPath, FitStoredPath(own, PathCapacity)) << "saved as the folder's own";
        CloseForm();
        if (c.move == Copied) {
            // The copied game named the original folder when it was opened, so work done through
            // the stored path would show up there.
            EXPECT_EQ(ReadWholeFile(c.savedIn + "/tileboard.gam"), originalGame) << "the original is left alone";
            EXPECT_EQ(ReadWholeFile(c.savedIn + "/tileboard.opt"), originalOptions);
        }
    }
}

// A saved game names a dictionary the folder it is in does not hold: the
// refusal, then the prompt; a new game takes the dictionary of the options.
TEST_F(TileboardFilesTest, AGameWhoseDictionaryIsNotInTheFolderIsRefusedWithThePromptAfter) {
    Open();
    TwoHumans();
    // Large is neither in the folder named here nor in the program's own, where this test has put
    // no such file.
    Game().DictionaryPath = "/nowhere/tileboard/Dictionary/Large.dic";
    Tap('S');
    CloseForm();
    Open();
    Clear();
    Tap('R');
    EXPECT_EQ(Said(), (QStringList{"Loading dictionary Large", "Dictionary Large cannot be found.", kWelcomeWithSave}));
    EXPECT_EQ(State(), gs_None);
    Clear();
    NewGame({{"ANNA", 'H', "U"}});
    EXPECT_EQ(State(), gs_Playing);
    EXPECT_TRUE(Said().contains("Loading dictionary Compact"));
}

TEST_F(TileboardFilesTest, DamagedOptionsGiveTheDefaultsWrittenBack) {
    Open();
    // The file of an undamaged first start is the yardstick for each repair below.
    const auto defaults = folder_.read("tileboard.opt");
    CloseForm();
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    for (const auto& bytes : DamagedCopies(defaults, {{256, 2, true, "sound effects 2"},
                                                      {264 + 28, -2147483647 - 1, false, "a high score below 0"}})) {
        ASSERT_TRUE(folder_.write("tileboard.opt", bytes));
        Open();
        EXPECT_EQ(folder_.read("tileboard.opt"), defaults) << "written back at once";
        EXPECT_EQ(form_->Options.soundEffects, 1);
        Clear();
        Tap(VK_F7);
        // value(0) gives an empty string when nothing was said, so a silent key fails this check
        // instead of reading past the list.
        EXPECT_TRUE(Said().value(0).startsWith("The highest score for a 1 player game is held by nobody. "));
        // The first press only speaks the setting and the second switches it, hence off at the
        // end.
        Tap(VK_F9, ssShift);
        Tap(VK_F9, ssShift);
        EXPECT_EQ(Said().last(), "Sound effects are off.");
        Tap(VK_F9, ssShift);  // a press straight after switches again
        EXPECT_EQ(Said().last(), "Sound effects are on.");
        CloseForm();
    }
}

TEST_F(TileboardFilesTest, NPressedWhileTheWelcomeSpeaksStartsTheSetUp) {
    // Built by hand instead of through Open, because the speaking time must be set before Start
    // speaks the welcome.
    form_ = new TileboardForm();
    Recorder(*form_).setUtteranceMs(300);
    // 100 ms falls inside the 300 ms of the welcome. With form_ as its context the call is dropped
    // if the form is deleted first.
    QTimer::singleShot(100, form_, [this] { PostKey(*form_, 'N'); });
    form_->Start(true);
    RunEventLoopUntil([this] { return Said().size() >= 2; }, 3000);
    EXPECT_EQ(Said(), (QStringList{kWelcome, "Enter the number of players - from 1 to 4."}));
    EXPECT_EQ(State(), gs_PlayerCount);
}

TEST_F(TileboardFilesTest, BoardWindowShowsTilesRackNamesAndTheEmptyBoardAtTheEnd) {
    Open();
    EXPECT_EQ(form_->windowTitle(), "Korvane Tileboard");
    EXPECT_EQ(form_->View()->size(), QSize(1016, 734));
    // Four names for the picture, and a computer among them for the hidden rack further down.
    NewGame({{"ANNA", 'H', "U"}, {"BOB", 'H', "U"}, {"CY", 'H', "U"}, {"DEE", 'C', "50"}});
    Game().Player(1).Rack = "CATSEEE";
    LayFromRack(7, 7, "CAT", true);

    QImage shot = Shot();
    for (int col = 7; col <= 9; ++col)
        EXPECT_TRUE(ShowsTile(shot, {SquareX(col), SquareY(7)}, TileSheet::Tentative, "CAT"[col - 7])) << col;
    // CATSEEE without CAT leaves SEEE: slot 1 is the highlighted S, and slots 2 to 4 show the
    // plain E.
    EXPECT_EQ(shot.pixelColor(RackSlotX(1) + 2, RackSlotY + 20), QColor(230, 20, 20));  // the active tile
    for (int slot = 2; slot <= 4; ++slot)
        EXPECT_TRUE(ShowsTile(shot, {RackSlotX(slot), RackSlotY}, TileSheet::Fixed, 'E')) << slot;
    EXPECT_TRUE(RedTextIn(shot, 684, 800, 374, 404));   // the first of four names
    // The name lines are 40 pixels apart: 374 for the first, 374 + 3 * 40 = 494 for the fourth.
    EXPECT_TRUE(RedTextIn(shot, 684, 800, 494, 524));   // the fourth
    EXPECT_FALSE(RedTextIn(shot, 684, 800, 330, 366));  // nothing above them

    Tap(VK_RETURN, ssShift);
    ASSERT_TRUE(form_->tmrScoreWords.enabled());
    form_->tmrScoreWords.fire();
    shot = Shot();
    EXPECT_TRUE(ShowsTile(shot, {SquareX(7), SquareY(7)}, TileSheet::Fixed, 'C'));
    EXPECT_TRUE(ShowsTile(form_->View()->BoardPicture(), {SquareX(9), SquareY(7)}, TileSheet::Fixed, 'T'));

    // While the computer plays a person's rack would be drawn, a
    // computer's never is.
    Game().State = gs_ComputerPlaying;
    // A rack of one letter, set straight in the model, makes slot 3 tell whose rack is drawn.
    Game().Player(1).Rack = "QQQQQQQ";
    EXPECT_TRUE(ShowsTile(Shot(), {RackSlotX(3), RackSlotY}, TileSheet::Fixed, 'Q'));
    Game().CurrentPlayer = 4;
    Game().Player(4).Rack = "QQQQQQQ";
    EXPECT_FALSE(ShowsTile(Shot(), {RackSlotX(3), RackSlotY}, TileSheet::Fixed, 'Q'));
    // The state was forced for the picture and is put back, so that the keys below can end the
    // game.
    Game().State = gs_NextPlayer;

    Game().CurrentPlayer = 1;
    Tap('E');
    Tap('E');
    Tap(VK_RETURN);
    form_->tmrEndOfGameScores.fire();
    ASSERT_EQ(State(), gs_GameOver);
    shot = Shot();
    EXPECT_TRUE(ShowsEmptySquare(shot, 7, 7));
    EXPECT_TRUE(ShowsEmptySquare(shot, 7, 8));
    EXPECT_EQ(Game().Board[7][7].Letter, 'C');  // the model keeps the last game
}

TEST_F(TileboardFilesTest, StateDisplayTogglesOnTheBoard) {
    Open();
    TwoHumans();
    EXPECT_FALSE(form_->ShowStateDisplay());
    Clear();
    Tap('T', ssCtrl | ssAlt | ssShift);
    EXPECT_TRUE(form_->ShowStateDisplay());
    EXPECT_TRUE(Said().isEmpty());
    const QImage on = Shot();
    Tap('T', ssCtrl | ssAlt | ssShift);
    const QImage off = Shot();
    // The display shows in the top left corner, so a strip of 300 by 24 pixels is enough to see it
    // come and go.
    EXPECT_NE(on.copy(0, 0, 300, 24), off.copy(0, 0, 300, 24));
}

}  // namespace
}  // namespace tileboard
