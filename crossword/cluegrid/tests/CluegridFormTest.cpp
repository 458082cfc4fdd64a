// The crossword player driven by keys: what it says and plays, the lists
// it shows and the files it writes, on one small crossword of our own.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "CluegridForm.h"
#include "GridWindow.h"
#include "ListDialogs.h"
#include "RecordCases.h"
#include "ShellTesting.h"
#include "XWordGridWidget.h"
#include "platform/KeyMap.h"
#include "platform/ProgramFolder.h"
#include "platform/StoredPath.h"

// GoogleTest finds this by the type of its argument, so it has to stand in the global namespace,
// where QString lives. It makes a failed comparison show readable text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace cluegrid {
namespace {

using namespace korvane;
using namespace korvane::testing;
namespace fs = std::filesystem;

// The fixture crossword ("#" black):
//   HOUSE#B      across  1 HOUSE   4 NEWYORK   5 EMPTY
//   I###B#A      down    1 HINGE   2 EBONY     3 BAKEOFF
//   NEWYORK
//   G###N#E
//   EMPTY#O
//   ######F
//   ######F
const std::vector<std::string> kRows{"HOUSE#B", "I###B#A", "NEWYORK", "G###N#E", "EMPTY#O", "######F", "######F"};
// Both clue lists are in the order of their numbers: across 1, 4, 5 and down 1, 2, 3. PuzBytes
// relies on these positions when it puts the clues in file order.
const char* const kAcross[] = {"Home for a family (5)", "Big Apple city (3,4)",
                               "Like a cross-word puzzle before you start (5)"};
const char* const kDown[] = {"Door ____ (5)", "Black wood (5)", "Baking contest (4,3)"};
// Chosen for the searches below. Five words fit ".O.SE", LEMON and MELON are anagrams of each
// other, and New York stands with and without its blank so that the layout test has something to
// turn away. BAKEOFF is left out, so that loading the crossword has a word to add.
const char* const kWords[] = {"HOUSE", "MOUSE", "LOUSE", "ROUSE", "HORSE", "NEW YORK", "NEWYORK", "NEWT",
                              "EBONY", "LEMON", "MELON", "EMPTY", "HINGE"};

// An Across Lite binary file: the header the reader checks, the solution,
// the empty player's grid, the texts and the clues by number.
std::string PuzBytes(const std::vector<std::string>& rows, const std::string& title) {
    // The width is taken from the first row, so the rows must be of equal length.
    const int r = static_cast<int>(rows.size()), c = static_cast<int>(rows[0].size());
    // Fields that are not set below, the checksums among them, stay zero, and the tests still
    // expect the file to load.
    std::string head(52, '\0');
    head.replace(2, 11, "ACROSS&DOWN");
    head.replace(24, 3, "1.3");
    head[44] = static_cast<char>(c);
    head[45] = static_cast<char>(r);
    // This must equal the number of clues appended below, three across and three down.
    head[46] = 6;
    std::string sol, grid;
    for (const auto& row : rows)
        for (char ch : row) {
            sol += ch == '#' ? '.' : ch;
            grid += ch == '#' ? '.' : '-';
        }
    std::string body = sol + grid + title + '\0' + "Korvane" + '\0' + '\0';
    // 1A 1D 2D 3D 4A 5A
    for (const char* clue : {kAcross[0], kDown[0], kDown[1], kDown[2], kAcross[1], kAcross[2]})
        body += std::string(clue) + '\0';
    return head + body;
}

// The full grid in the form SetSolveContents takes: 49 characters row by row, "1" for a black
// square. Tests put "0" in a place to make that square empty.
std::string Solution() {
    std::string s;
    for (const auto& row : kRows)
        for (char ch : row) s += ch == '#' ? '1' : ch;
    return s;
}

// Drives the real form by key events and reads back what the recorders caught. Dialogs are
// answered from a queue: a test puts the answers in first and then taps the key that opens the
// dialog, in the order in which the dialogs will come up.
class CluegridFormTest : public ::testing::Test {
protected:
    // The dictionary and the crosswords are written before any form exists, because the form looks
    // for them as it starts and loads.
    void SetUp() override {
        EnsureApp();
        Write("Dictionary/UKDic.dic", [] {
            std::string d;
            for (const char* w : kWords) d += std::string(w) + "\r\n";
            return d;
        }());
        Write("Crosswords/Across Lite Binary/Puzzle 12.puz", PuzBytes(kRows, "Our Little Grid"));
        fs::create_directories(folder_.file("Crosswords/Across Lite Text"));
        // One script is taken for each dialog shown. It leaves the queue before it runs, so a
        // second dialog opened by its keys gets the next script and not the same one again.
        ShellPresentation::SetDialogObserver([this](QWidget* d) {
            if (script_.empty()) return;
            auto action = std::move(script_.front());
            script_.pop_front();
            action(d);
        });
    }
    // The observer holds a pointer to this fixture and would outlive it, so it is taken away
    // first. Tests that delete the form themselves set form_ to null, which keeps it from being
    // deleted twice here.
    void TearDown() override {
        ShellPresentation::SetDialogObserver({});
        if (form_) {
            form_->QuitAllowed = true;
            delete form_;
        }
    }
    // The temporary stream is closed at the end of the statement, so the bytes are on disk when
    // the call returns. Binary mode keeps the line ends as given.
    void Write(const std::string& name, const std::string& bytes) {
        fs::create_directories(fs::path(folder_.file(name)).parent_path());
        std::ofstream(folder_.file(name), std::ios::binary) << bytes;
    }
    // Firing tmrShow by hand brings the welcome at once, without an event loop or a wait. Printing
    // is sent to a PDF file in the test's folder, so no printer is needed.
    void Open() {
        form_ = new TfrmMain();
        form_->Start();
        form_->show();
        form_->tmrShow.fire();
        form_->GridWidget().SetPrinterFactory([this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(folder_.file("print.pdf")));
            return printer;
        });
    }
    // Keys to the dialog the shell or the game shows next.
    void InDialog(std::vector<std::pair<int, ShiftState>> keys) {
        // A key is a press and a release, as from a keyboard. If the press closes the dialog, the
        // release is not sent to it; tests that care send it to the form with ReleaseKey, where a
        // real one would arrive.
        script_.push_back([keys](QWidget* d) {
            for (auto [vk, shift] : keys) {
                const QtKeyFor q = QtKeyFromVirtualKey(vk);
                const Qt::KeyboardModifiers m = QtModifiersFrom(shift) | (q.keypad ? Qt::KeypadModifier : Qt::NoModifier);
                QKeyEvent press(QEvent::KeyPress, q.key, m);
                QCoreApplication::sendEvent(d, &press);
                if (!d->isVisible()) return;  // a yes/no answer closes on the press
                QKeyEvent release(QEvent::KeyRelease, q.key, m);
                QCoreApplication::sendEvent(d, &release);
            }
        });
    }
    // Has to be called before the key that opens the question, since the dialog takes its script
    // as it is shown.
    void Answer(int vk) { InDialog({{vk, ssNone}}); }
    // Chooses item `index` of the next file list.
    void ChooseFile(int index) {
        // The list acts on the release of Enter, so no press is sent. The next dialog must be a
        // spoken list, because the cast is not checked.
        script_.push_back([index](QWidget* d) {
            static_cast<TSpokenListDialog*>(d)->lstWords->Select(index);
            QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(d, &enter);
        });
    }
    // L, Y and the file chosen in the list (Down `down` times, then Enter).
    void Load(int down = 0) {
        // L asks about the format, and the file list opens on Y, so the list's keys are queued
        // between the two. Load(2) sends Down, Down, Enter. With a crossword already loaded, L
        // brings a question first, which needs its own answer.
        Tap('L');
        std::vector<std::pair<int, ShiftState>> keys;
        for (int i = 0; i <= down; ++i) keys.emplace_back(i < down ? VK_DOWN : VK_RETURN, ssNone);
        InDialog(keys);
        Tap('Y');
    }
    // Clearing the recorders at the end lets a test compare everything said since with its own
    // keys alone.
    void OpenAndLoad() {
        Open();
        Load();
        ASSERT_EQ(form_->GameState(), gs_Solving);
        Clear();
    }
    // E, the letters ("." for an empty square) and Enter (with Shift).
    void Enter(const std::string& word, ShiftState enter = ssNone) {
        // Upper-case letters have the same codes as their virtual keys, so they can be tapped as
        // they are; the dot needs its own key.
        Tap('E');
        for (char ch : word) Tap(ch == '.' ? VK_OEM_PERIOD : ch);
        Tap(VK_RETURN, enter);
    }
    void SetLetters(const std::string& solve) {
        // Puts letters into the grid without word entry and its checks. The string has the form of
        // Solution(), with "0" for an empty square. The direction is set again to its own value,
        // so the one in use stays.
        ASSERT_TRUE(form_->Grid().SetSolveContents(solve));
        form_->Grid().SetDirection(form_->Grid().Direction());
    }
    QStringList Said() const { return Recorder(*form_).texts(); }
    QString Last() const { return Recorder(*form_).lastText(); }
    QStringList Played() const { return SoundRecorder(*form_).played(); }
    void Clear() {
        Recorder(*form_).clear();
        SoundRecorder(*form_).clear();
    }
    void Tap(int vk, ShiftState shift = ssNone) { TapKey(*form_, vk, shift); }
    // Reads the list on show, so the result follows the direction and the filter: index 0 is 1
    // down after D, and may be 4 across in a filtered list.
    std::vector<std::string> Words() const {
        std::vector<std::string> out;
        for (int i = 0; i < form_->WordList().Count(); ++i) out.push_back(form_->WordList().Text(i));
        return out;
    }

    // Belongs to one test, so files written or moved by another test are not seen here.
    TempProgramFolder folder_;
    TfrmMain* form_ = nullptr;
    std::deque<std::function<void(QWidget*)>> script_;
};

// ---------------------------------------------------------------- start, options, loading

TEST_F(CluegridFormTest, FirstStartWelcomesAndWritesTheOptions) {
    // The whole options record is checked at its offsets. Byte 1 holds the length of the
    // dictionary path and its characters start at 2; with room for 255 of them, the next field
    // begins at 257.
    Open();
    EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Crossword Puzzle.",
                                   "Hit F 11 to check or change the load file format. Hit L to load a crossword. Hit Q "
                                   "to quit the program."}));
    const auto bytes = folder_.read("cluegrid.opt");
    ASSERT_EQ(bytes.size(), 328u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[257], 1);  // sound effects
    EXPECT_EQ(bytes[258], 0);  // music
    EXPECT_EQ(bytes[324], 1);  // verbose
    const std::string dictionary(bytes.begin() + 2, bytes.begin() + 2 + bytes[1]);
    EXPECT_TRUE(dictionary.ends_with("/Dictionary/UKDic.dic")) << dictionary;
    EXPECT_EQ(form_->TitleText(), "No crossword loaded");

    Clear();
    // The first press tells the setting, and the second changes it and writes the file at once.
    Tap(VK_F11);
    EXPECT_EQ(Last(), "Load file format is set to Across Lite Binary.");
    Tap(VK_F11);
    EXPECT_EQ(Last(), "Load file format is set to Across Lite Text.");
    EXPECT_EQ(folder_.read("cluegrid.opt")[0], 2);
    std::vector<int> formats;
    // The stored values run 1, 2, 3, 6 and back to 1, so the numbers cannot be treated as a plain
    // count.
    for (int i = 0; i < 3; ++i) {
        Tap(VK_F11);
        formats.push_back(folder_.read("cluegrid.opt")[0]);
    }
    EXPECT_EQ(formats, (std::vector<int>{3, 6, 1}));
    // F12 works the same way: one press tells, the next switches, whether or not Shift is held.
    Tap(VK_F12, ssShift);  // F12 with any modifier
    Tap(VK_F12);
    EXPECT_EQ(Last(), "Verbose option is off.");
    // Another key came between, so F11 is back to telling: the format is still the first one, now
    // in the short wording.
    Tap(VK_F11);
    EXPECT_EQ(Last(), "Format is Across Lite Binary.");
}

TEST_F(CluegridFormTest, DamagedOptionsGiveTheDefaultsWrittenBack) {
    Open();
    // The file of a first start serves as the measure for every damaged copy below.
    const auto defaults = folder_.read("cluegrid.opt");
    delete form_;
    form_ = nullptr;
    // Random bytes (a path of noise among them), all 0xFF, a load format of
    // 9, a dictionary path of control characters.
    for (const auto& bytes :
         DamagedCopies(defaults, {{0, 9, true, "load format 9"}, {2, 0x01, true, "a control character in the path"}})) {
        ASSERT_TRUE(folder_.write("cluegrid.opt", bytes));
        Open();
        EXPECT_EQ(folder_.read("cluegrid.opt"), defaults) << "written back at once";
        EXPECT_EQ(Said().first(), "Welcome to Korvane Crossword Puzzle.") << "no dictionary message";
        Clear();
        Tap(VK_F11);
        EXPECT_EQ(Last(), "Load file format is set to Across Lite Binary.");
        Tap('L');
        EXPECT_EQ(Last(), "The default file format is Across Lite binary. Hit Y to accept the default. Hit Escape "
                          "to change the default, using F 11.");
        // Leaves the format question, so that the form is not deleted in the middle of it.
        Tap(VK_ESCAPE);
        delete form_;
        form_ = nullptr;
    }
}

// A normal size stored with the window's frame counted in (as another
// version wrote it) keeps the player's settings. (A thin frame: the test
// screen is 800 x 600.)
TEST_F(CluegridFormTest, ANormalSizeWithItsFrameKeepsTheSettings) {
    Open();
    // Byte 0 and byte 324 are given values that differ from the defaults. If the larger size made
    // the reader reject the record, both would fall back and the short "Format is Gridsmith."
    // could not be heard.
    RecordBuffer framed{folder_.read("cluegrid.opt")};
    delete form_;
    form_ = nullptr;
    framed.setByte(0, 3);    // Gridsmith
    framed.setByte(324, 0);  // verbose off
    framed.setInteger(264, framed.getInteger(264) + 8);
    framed.setInteger(268, framed.getInteger(268) + 30);
    ASSERT_TRUE(folder_.write("cluegrid.opt", framed.bytes()));
    Open();
    Clear();
    Tap(VK_F11);
    EXPECT_EQ(Last(), "Format is Gridsmith.");
    EXPECT_EQ(folder_.read("cluegrid.opt")[0], 3);
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> FolderContents(const std::string& folder) {
    // Paths are taken relative to the folder and only regular files are entered, so two readings
    // compare by name and content; an added empty folder makes no difference.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Options written in a folder since moved, copied beside the original
// (which stays), or kept where the dictionary's path is longer than its
// field: the program starts without a word about a dictionary, reads and
// grows the dictionary of the folder it is in now, suggests from it, and
// keeps the player's settings; a copy leaves the original as it was.
TEST_F(CluegridFormTest, TheOptionsTakeTheDictionaryOfTheFolderTheProgramIsIn) {
    QTemporaryDir root;
    const std::string base = root.path().toStdString();
    // Two names of 120 characters stay within what a file system usually allows for one name, yet
    // together they push the path past the 255 bytes of the options field.
    const std::string deep = base + "/" + std::string(120, 'd') + "/" + std::string(120, 'e') + "/cluegrid";
    enum Move { Stays, Moved, Copied };
    struct Case {
        std::string savedIn, startedIn;
        Move move;
        bool cutAt255;  // the path cut at the field's end, as an earlier version wrote it
        std::string what;
    };
    const std::vector<Case> cases{
        {base + "/Downloads/cluegrid", base + "/Games/cluegrid", Moved, false, "the old folder gone"},
        {base + "/Original/cluegrid", base + "/Backup/cluegrid", Copied, false, "a copy beside the original"},
        {deep, deep, Stays, false, "a path longer than the field"},
        {deep, base + "/Short/cluegrid", Moved, false, "a path longer than the field, moved"},
        {base + "/Short/cluegrid", deep, Copied, false, "copied where the path is longer than the field"},
        {deep, deep, Stays, true, "an earlier version's path cut at 255 bytes"},
    };
    ASSERT_GT((deep + "/Dictionary/UKDic.dic").size(), 255u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases share folders, such as Short and the deep one, so what an earlier case left has to
        // go first.
        fs::remove_all(c.savedIn);
        fs::remove_all(c.startedIn);
        fs::create_directories(c.savedIn);
        fs::copy(folder_.path().toStdString(), c.savedIn, fs::copy_options::recursive);
        // Without an options file the next start writes a new one that names the dictionary in
        // savedIn, which is the state each case begins from.
        fs::remove(c.savedIn + "/cluegrid.opt");
        SetProgramFolder(QString::fromStdString(c.savedIn));
        Open();
        delete form_;
        form_ = nullptr;
        RecordBuffer options{*ReadWholeFile(c.savedIn + "/cluegrid.opt")};
        // Sound effects are on by default, so a 0 that survives the second start shows that the
        // record was kept and not replaced by defaults.
        options.setByte(257, 0);  // sound effects off, a setting to keep
        if (c.cutAt255)
            options.setShortString(1, 255, (c.savedIn + "/Dictionary/UKDic.dic").substr(0, 255));
        ASSERT_TRUE(WriteFileAtomic(c.savedIn + "/cluegrid.opt", options.bytes()));
        // Taken after the options were altered and before the second start, so any later
        // difference comes from the program run in the copy.
        const auto original = FolderContents(c.savedIn);
        fs::create_directories(fs::path(c.startedIn).parent_path());
        if (c.move == Moved) fs::rename(c.savedIn, c.startedIn);
        if (c.move == Copied) fs::copy(c.savedIn, c.startedIn, fs::copy_options::recursive);

        SetProgramFolder(QString::fromStdString(c.startedIn));
        Open();
        const std::string own = c.startedIn + "/Dictionary/UKDic.dic";
        // The full list of what was said is compared, so an added message about a dictionary would
        // fail the case.
        EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Crossword Puzzle.",
                                       "Hit F 11 to check or change the load file format. Hit L to load a "
                                       "crossword. Hit Q to quit the program."}));
        RecordBuffer stored{*ReadWholeFile(c.startedIn + "/cluegrid.opt")};
        EXPECT_EQ(stored.getShortString(1, 255), FitStoredPath(own, 255)) << "written back as the folder's own";
        EXPECT_EQ(stored.getByte(257), 0) << "the settings kept";
        Load();
        ASSERT_EQ(form_->GameState(), gs_Solving);
        Enter(".O.SE");
        Clear();
        // The script for the suggestion list is queued first; Escape closes the list once the
        // number of words has been said.
        InDialog({{VK_ESCAPE, ssNone}});
        Tap('F');
        EXPECT_EQ(Said().first(), "There are 5 words in the suggestion list.");
        // The crossword's answers join this folder's dictionary.
        std::ifstream dic(own, std::ios::binary);
        // The crossword supplies BAKEOFF, and its enumeration (4,3) puts the blank in.
        EXPECT_NE(std::string(std::istreambuf_iterator<char>(dic), {}).find("\r\nBAKE OFF\r\n"), std::string::npos);
        if (c.move == Copied) {
            // Solved and filed, and the next one loaded, in the copy alone.
            SetLetters(Solution());
            Clear();
            Tap('K');
            EXPECT_EQ(Said(), QStringList{"Congratulations! You have correctly solved the puzzle."});
            // Filing takes the solved puzzle out of its folder, so a second file is needed for the
            // list that follows.
            fs::copy(c.startedIn + "/Crosswords/Across Lite Binary/Puzzle 12.puz",
                     c.startedIn + "/Crosswords/Across Lite Binary/Next.puz");
            // Four steps in order: yes to the question L brings, the release of that Y, Enter
            // queued for the file list, and Y to accept the format, which opens the list.
            Answer('Y');
            Tap('L');
            ReleaseKey(*form_, 'Y');
            Answer(VK_RETURN);
            Tap('Y');
            EXPECT_TRUE(fs::exists(c.startedIn + "/Solved Crosswords/Across Lite Binary/Puzzle 12.puz"));
        }
        form_->QuitAllowed = true;
        delete form_;
        form_ = nullptr;
        // Filing, saving and the growth of the dictionary must all have stayed within the copy.
        if (c.move == Copied) EXPECT_EQ(FolderContents(c.savedIn), original) << "the original left as it was";
    }
    // The program folder is a setting beyond this test, and the temporary root it points to is
    // removed when the test ends.
    SetProgramFolder(folder_.path());
}

TEST_F(CluegridFormTest, KeysPressedBeforeAndDuringTheWelcomeAreHandledAfterIt) {
    // Both keys must wait: the expected list has the format question third, after the whole
    // welcome.
    for (int at : {100, 700}) {  // before the welcome (tmrShow), while it speaks
        form_ = new TfrmMain();
        // Gives speech a length, so that a key can arrive in the middle of it.
        Recorder(*form_).setUtteranceMs(400);
        // The form is the timer's context object, so the call is dropped if the form is deleted
        // first.
        QTimer::singleShot(at, form_, [this] { PostKey(*form_, 'L'); });
        form_->Start(true);
        // Returns as soon as the third message is there; 3000 ms is the limit, not the usual wait.
        RunEventLoopUntil([this] { return Said().size() >= 3; }, 3000);
        EXPECT_EQ(Said(), (QStringList{"Welcome to Korvane Crossword Puzzle.",
                                       "Hit F 11 to check or change the load file format. Hit L to load a crossword. "
                                       "Hit Q to quit the program.",
                                       "The default file format is Across Lite binary. Hit Y to accept the default. "
                                       "Hit Escape to change the default, using F 11."}))
            << at;
        EXPECT_EQ(form_->GameState(), gs_ConfirmLoadFormat);
        form_->QuitAllowed = true;
        delete form_;
        form_ = nullptr;
    }
}

TEST_F(CluegridFormTest, ACrosswordIsChosenAndLoadedByEar) {
    // A second file gives the list something to walk through; it comes before Puzzle 12 in the
    // order of names.
    Write("Crosswords/Across Lite Binary/Another.puz", PuzBytes(kRows, "Another"));
    Open();
    Clear();
    Tap('L');
    EXPECT_EQ(Last(), "The default file format is Across Lite binary. Hit Y to accept the default. Hit Escape to "
                      "change the default, using F 11.");
    // The list opens on Another and wraps at both ends: Down goes to Puzzle 12, Down to Another,
    // Shift+Up back to Puzzle 12, the semicolon key on to Another, and Down to Puzzle 12, which
    // Enter takes. That makes the six names in the expected text.
    InDialog({{VK_DOWN, ssNone},
              {VK_DOWN, ssNone},
              {VK_UP, ssShift},
              {VK_OEM_1, ssNone},
              {VK_DOWN, ssNone},
              {VK_RETURN, ssNone}});
    Tap('Y');
    EXPECT_EQ(Said(), (QStringList{"The default file format is Across Lite binary. Hit Y to accept the default. Hit "
                                   "Escape to change the default, using F 11.",
                                   "Another", "Puzzle 12", "Another", "Puzzle 12", "Another", "Puzzle 12",
                                   "Puzzle 12 has been loaded.", "001 across.. Home for a family. (5))"}));
    EXPECT_EQ(form_->GameState(), gs_Solving);
    EXPECT_EQ(form_->TitleText(), "Our Little Grid");
    EXPECT_EQ(form_->DirectionText(), "Across");
    EXPECT_TRUE(form_->GridWindow().isVisible());
    EXPECT_EQ(form_->GridWindow().windowTitle(), "Our Little Grid");
    EXPECT_EQ(Words(), (std::vector<std::string>{".....", ".......", "....."}));
    EXPECT_EQ(form_->ClueList().Text(0), "001. Home for a family (5)");
    EXPECT_EQ(form_->Grid().CurrentWordLength(), 5);  // the first across word is highlighted
    // The answers joined the dictionary, laid out by their enumerations.
    std::ifstream dic(folder_.file("Dictionary/UKDic.dic"));
    const std::string text((std::istreambuf_iterator<char>(dic)), {});
    // BAKEOFF was not in the dictionary. It has to be added with its blank, and the next check
    // makes sure that no form without the blank went in.
    EXPECT_NE(text.find("\r\nBAKE OFF\r\n"), std::string::npos);
    EXPECT_EQ(text.find("BAKEOFF"), std::string::npos);
    // The search starts one place after the first hit, so it finds a second copy if loading added
    // one.
    EXPECT_EQ(text.find("NEW YORK", text.find("NEW YORK") + 1), std::string::npos);  // there already
}

TEST_F(CluegridFormTest, EmptyFoldersAndDamagedFilesAreSaid) {
    // The file begins like a Gridsmith file and then breaks off, so the reader gets past the first
    // line before it fails.
    Write("Crosswords/Gridsmith/Broken.xwc", "TXWordGrid3\r\nBroken\r\nSolve\r\n99\r\n");
    Open();
    Tap(VK_F11);
    Tap(VK_F11);  // Across Lite Text: an empty folder
    Clear();
    Tap('L');
    Tap('Y');
    // The first message is the question about the format, which another test covers.
    EXPECT_EQ(Said().mid(1), (QStringList{"There are no crosswords in the Across Lite Text folder. ",
                                          "Loading a crossword has been cancelled.",
                                          "Hit F 11 to check or change the load file format. Hit L to load a "
                                          "crossword. Hit Q to quit the program."}));
    EXPECT_EQ(form_->GameState(), gs_NoCrossword);

    Clear();
    // Shift+L goes straight to the Gridsmith list without the format question, so one Enter for
    // the list is enough. The name read by the list is the message skipped by mid(1, 1).
    Answer(VK_RETURN);
    Tap('L', ssShift);  // Gridsmith
    EXPECT_EQ(Said().mid(1, 1), QStringList{"Error loading Gridsmith file."});
    EXPECT_EQ(form_->GameState(), gs_NoCrossword);
    // After a failure no file may stay named as the current one.
    EXPECT_TRUE(form_->CurrentCrosswordFile().empty());

    Write("Crosswords/Across Lite Binary/Puzzle 12.puz", "ACROSS&DOWN but nothing more");
    Clear();
    Answer(VK_RETURN);
    Tap('L', ssAlt);  // Across Lite binary
    EXPECT_EQ(Said().mid(1, 1), QStringList{"Error importing Across Lite Binary file."});
    EXPECT_EQ(form_->GameState(), gs_NoCrossword);

    Clear();
    // Escape in the file list cancels the load and is told apart from a file that cannot be read.
    Answer(VK_ESCAPE);
    Tap('L', ssAlt);
    EXPECT_EQ(Said().mid(1, 1), QStringList{"Loading a crossword has been cancelled."});
}

TEST_F(CluegridFormTest, AControlByteIsNeitherALetterNorAWord) {
    // A line feed as the second letter of HOUSE: the file is refused and
    // the dictionary gains nothing.
    std::string bytes = PuzBytes(kRows, "Our Little Grid");
    // The solution starts after the 52 bytes of the header, so this is its second letter, the O of
    // HOUSE.
    bytes[52 + 1] = '\n';
    Write("Crosswords/Across Lite Binary/Puzzle 12.puz", bytes);
    const auto dictionary = folder_.read("Dictionary/UKDic.dic");
    Open();
    Load();
    EXPECT_TRUE(Said().contains("Error importing Across Lite Binary file."));
    EXPECT_EQ(form_->GameState(), gs_NoCrossword);
    EXPECT_EQ(folder_.read("Dictionary/UKDic.dic"), dictionary);

    // A zero byte in the player's grid is an empty square: the word keeps
    // its length and the progress file gets no zero byte.
    bytes = PuzBytes(kRows, "Our Little Grid");
    // Past the header and the 49 squares of the solution begins the player's grid; this is its
    // second square. The solution itself is whole this time, so the file has to load.
    bytes[52 + 49 + 1] = '\0';
    Write("Crosswords/Across Lite Binary/Puzzle 12.puz", bytes);
    Load();
    ASSERT_EQ(form_->GameState(), gs_Solving);
    EXPECT_EQ(Words(), (std::vector<std::string>{".....", ".......", "....."}));
    Tap('S');
    const auto progress = folder_.read("Crosswords/Gridsmith/Puzzle 12.xwc");
    ASSERT_FALSE(progress.empty());
    // A zero carried through from the player's grid would show up here, since the progress file is
    // plain text.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 0), 0);
}

// ---------------------------------------------------------------- clues and words

TEST_F(CluegridFormTest, CluesAndWordsAreReadAndSpelled) {
    OpenAndLoad();
    Tap(VK_DOWN);
    // The letters are typed without a blank; the reading puts it in from the enumeration (3,4).
    Enter("NEWYORK");
    Tap('W');
    EXPECT_EQ(Last(), "NEW YORK");
    Tap(VK_UP);
    Enter("H..SE");
    // Shift+W spells with plain letters, Alt+F3 with the words of the spelling alphabet; both
    // begin with the number of letters and say a dot for each empty square.
    Tap('W', ssShift);
    EXPECT_EQ(Last(), "5 letters, H, dot, dot, S, E, .");
    Tap(VK_F3, ssAlt);
    EXPECT_EQ(Last(), "5 letters, Hotel, dot, dot, Sierra, Echo, .");

    Tap('D');
    EXPECT_EQ(form_->DirectionText(), "Down");
    // The list itself already holds the speakable form of the blank, so C reads what the list
    // shows.
    EXPECT_EQ(form_->ClueList().Text(0), "001. Door . dot, dot, dot.  (5)");
    Tap('C');
    EXPECT_EQ(Last(), "001 down.. Door . dot, dot, dot.. (5))");
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    // F4 reads the clue just as C does.
    Tap(VK_F4);
    EXPECT_EQ(Last(), "003 down.. Baking contest. (4, 3))");
    Tap('T');
    EXPECT_EQ(Last(), "Our Little Grid");
}

TEST_F(CluegridFormTest, GoToClueByNumber) {
    OpenAndLoad();
    Tap('G');
    Tap('4');
    // Said() below goes from "Go to 4." straight to the direction, which shows that this key added
    // no digit.
    Tap(VK_NUMPAD0 + 2);  // the numeric pad is not taken
    Tap('A');
    // The number is matched by value, so 4 finds clue 004, and the list moves to index 1, the
    // second across clue.
    EXPECT_EQ(Said(), (QStringList{"Go to.", "Go to 4.", "Go to 4 Across.", "004 across.. Big Apple city. (3, 4))"}));
    EXPECT_EQ(form_->GameState(), gs_Solving);
    EXPECT_EQ(form_->WordList().Selected(), 1);
    Clear();
    Tap('G');
    Tap('A');  // no digits yet: nothing
    for (char ch : std::string("007")) Tap(ch);
    Tap('D');
    // The digits are repeated as typed, zeros included. A number without a clue ends the mode, and
    // the list is left alone.
    EXPECT_EQ(Said(), (QStringList{"Go to.", "Go to 0.", "Go to 00.", "Go to 007.", "Go to 007 Down.",
                                   "Clue 007 down does not exist."}));
    EXPECT_EQ(form_->GameState(), gs_Solving);
    Tap('G');
    Tap('3');
    // Naming the direction also switches the list when the clue is in the other one.
    Tap('D');
    EXPECT_EQ(form_->DirectionText(), "Down");
    EXPECT_EQ(Last(), "003 down.. Baking contest. (4, 3))");
    Tap('G');
    Clear();
    Tap(VK_ESCAPE);
    EXPECT_EQ(Said(), QStringList{"Go to clue mode has been cancelled."});
}

TEST_F(CluegridFormTest, DirectionsFiltersAndSearches) {
    OpenAndLoad();
    // Filtering the across clues needs a down word to cross, so it is refused while the across
    // list is on show.
    Tap('A', ssShift);
    EXPECT_EQ(Played(), QStringList{"IllegalAction"});
    // Two presses, because the first tells the setting and the second changes it. With sounds off,
    // the refusal is spoken.
    Tap(VK_F9, ssShift);
    Tap(VK_F9, ssShift);  // sound effects off
    Clear();
    Tap('A', ssShift);
    EXPECT_EQ(Said(), QStringList{"Illegal action!"});

    Tap(VK_DOWN);  // 4 across
    Tap('D');
    Tap(VK_DOWN);
    Tap(VK_DOWN);  // 3 down, BAKEOFF: it crosses 4 across only
    Tap(VK_F9, ssShift);
    Tap(VK_F9, ssShift);  // sound effects on
    Clear();
    // Only the K of BAKEOFF lies in an across word: its other squares have black or no neighbours
    // to the side. The filtered list is therefore 4 across alone.
    Tap('A', ssShift);
    EXPECT_EQ(Said(), (QStringList{"Across clues filtered.", "004 across.. Big Apple city. (3, 4))"}));
    EXPECT_EQ(form_->DirectionText(), "Across (filtered)");
    EXPECT_EQ(Words(), std::vector<std::string>{"......."});
    // With a single entry there is nowhere to move, and a tick says so.
    Tap(VK_DOWN);
    EXPECT_EQ(Played(), QStringList{"Tick"});

    // Each direction keeps its own place, and the word chosen in the filtered list must be found
    // again at its index in the full list, 0 there but 1 here.
    Tap('D');
    EXPECT_EQ(form_->WordList().Selected(), 2);  // the down list kept its place
    Tap('A');
    EXPECT_EQ(form_->DirectionText(), "Across");
    EXPECT_EQ(form_->WordList().Selected(), 1);  // 4 across, the word of the filtered list
    Tap(VK_UP);
    Tap('D');
    Tap('A');
    EXPECT_EQ(form_->WordList().Selected(), 0);  // D then A: the across clue chosen before
    EXPECT_EQ(Last(), "001 across.. Home for a family. (5))");

    Enter("HOUSE");
    Tap(VK_DOWN);
    Enter("NE.YORK");
    Clear();
    // Shift+Down looks for the next word with some letters but not all. NE.YORK is the only one,
    // so the list stays and says why.
    Tap(VK_DOWN, ssShift);
    EXPECT_EQ(Last(), "This is the only partially solved across word. 004 across.. Big Apple city. (3, 4))");
    // Alt+Down looks for the next word not yet solved, and an empty word counts: from 4 across it
    // goes to 5 across at index 2.
    Tap(VK_DOWN, ssAlt);
    EXPECT_EQ(form_->WordList().Selected(), 2);
    Tap(VK_UP);
    Enter("NEWYORK");
    Tap(VK_DOWN);
    Enter("EMPTY");
    Clear();
    Tap(VK_DOWN, ssAlt);
    EXPECT_EQ(Last(), "All the across words have been solved. 005 across. EMPTY");
    // The list wraps: from the last of three clues, a step down leads to the first.
    Tap(VK_OEM_1);  // the semicolon key walks down
    EXPECT_EQ(form_->WordList().Selected(), 0);
}

// ---------------------------------------------------------------- saving, keys, closing

TEST_F(CluegridFormTest, SavingInProgressAndResuming) {
    // The list shows both names as "Cryptic", cut at the first dot, yet the progress files must
    // take the whole name. If they were cut too, the second save would overwrite the first.
    Write("Crosswords/Across Lite Binary/Cryptic.No.1.puz", PuzBytes(kRows, "One"));
    Write("Crosswords/Across Lite Binary/Cryptic.No.2.puz", PuzBytes(kRows, "Two"));
    Open();
    Load(2);  // Cryptic, Cryptic, Puzzle 12
    Enter("HOUSE");
    Clear();
    Tap('S');
    EXPECT_EQ(Said(), QStringList{"Your crossword Puzzle 12 has been saved in Gridsmith format."});
    EXPECT_TRUE(fs::exists(folder_.file("Crosswords/Gridsmith/Puzzle 12.xwc")));

    // Two sources whose names differ after their first "." keep their own progress files.
    for (int which = 0; which < 2; ++which) {
        // Two dialogs follow one key: the question about leaving the crossword, then the file
        // list, because Alt+L skips the format question. The scripts are queued in that order.
        Answer('Y');
        ChooseFile(which);
        Tap('L', ssAlt);
        // The press of Y closed the question, so its release comes to the main window, where it
        // must not count as a new key.
        ReleaseKey(*form_, 'Y');
        Tap('S');
    }
    EXPECT_TRUE(fs::exists(folder_.file("Crosswords/Gridsmith/Cryptic.No.1.xwc")));
    EXPECT_TRUE(fs::exists(folder_.file("Crosswords/Gridsmith/Cryptic.No.2.xwc")));
    EXPECT_EQ(Last(), "Your crossword Cryptic.No.2 has been saved in Gridsmith format.");

    // Shift+L lists the Gridsmith folder; Puzzle 12 comes back with its letters.
    Answer('Y');
    // The Gridsmith folder now holds the two Cryptic files and Puzzle 12, in that order.
    ChooseFile(2);
    Tap('L', ssShift);
    ReleaseKey(*form_, 'Y');
    EXPECT_EQ(form_->GameState(), gs_Solving);
    // Loading by Shift+L also changes the format in the options.
    EXPECT_EQ(form_->GameOptions().LoadFormat, 3);
    EXPECT_EQ(Words(), (std::vector<std::string>{"HOUSE", ".......", "....."}));
    EXPECT_EQ(form_->TitleText(), "Our Little Grid");
    // Switches the long wording off, which shortens the message after saving.
    Tap(VK_F12);
    Tap(VK_F12);
    Tap('S');
    EXPECT_EQ(Last(), "Your crossword Puzzle 12 has been saved.");
}

TEST_F(CluegridFormTest, KeyHelpAndQuitting) {
    OpenAndLoad();
    // With Ctrl held, a key tells what it is for and does not do it: the form is still open after
    // Ctrl+Q, as checked below.
    Tap('Q', ssCtrl);
    EXPECT_EQ(Last(), "Hit the Q key to quit the program without saving your crossword.");
    Tap('X', ssCtrl);
    EXPECT_EQ(Last(), "This key is not used by Korvane Crossword.");
    Tap('5', ssCtrl);
    EXPECT_EQ(Last(), "This key is used to enter the number of a clue during the go too sequence.");
    EXPECT_TRUE(form_->isVisible());
    Tap(VK_F6, ssShift);
    EXPECT_EQ(Last(), "This is KV Crossword Puzzle, version 1.0h");
    Tap(VK_F2, ssShift);
    EXPECT_EQ(Last(), "Use the arrow keys to move up and down the list of clues. Hit C to read the current clue. Hit "
                      "W to read the word associated with the current clue. Hit E to enter an answer word into the "
                      "crossword. Hit D to change to down clues. Hit A, to change back to across clues.");

    // The close box asks; N keeps solving and its release does nothing.
    Answer('N');
    form_->close();
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Last(), "Continue to solve the puzzle.");
    Clear();
    // The N was used up as an answer; its release must not set off a command while solving goes
    // on.
    ReleaseKey(*form_, 'N');
    EXPECT_TRUE(Said().isEmpty());
    EXPECT_EQ(form_->GameState(), gs_Solving);

    // Set by the form's closed signal, which shows that the window really closed and did not just
    // say goodbye.
    bool closed = false;
    QObject::connect(form_, &ShellWindow::closed, [&closed] { closed = true; });
    Answer('Y');
    Tap('Q');
    EXPECT_TRUE(closed);
    EXPECT_EQ(Last(), "Thank you for playing Korvane Crossword Puzzle.");
}

// An answer whose release never reaches the main window leaves no Y or N to
// be eaten later: the next press of that key works.
TEST_F(CluegridFormTest, AnAnsweringKeyWhoseReleaseWentElsewhereEatsNoLaterKey) {
    OpenAndLoad();
    Answer(VK_RETURN);  // Enter answers No
    Tap(VK_DELETE, ssAlt);
    EXPECT_EQ(Last(), "Continue to solve the puzzle.");
    // Opens the printing question, which is answered by a key to the main window and not in a
    // dialog. If the earlier No had left an N to be swallowed, this one would be lost and no
    // cancellation would be said.
    Tap('P', ssShift);
    Tap('N');
    EXPECT_EQ(Last(), "Printing has been cancelled.");

    // Alt+L loads at once after Y: the file list takes Y's release.
    Answer('Y');
    Answer(VK_ESCAPE);
    Tap('L', ssAlt);
    EXPECT_EQ(form_->GameState(), gs_NoCrossword);
    Load();
    EXPECT_EQ(form_->GameState(), gs_Solving);
}

TEST_F(CluegridFormTest, AFailedLoadLeavesNoCrosswordToCheck) {
    Write("Crosswords/Gridsmith/Broken.xwc", "TXWordGrid3\r\nBroken\r\nSolve\r\n99\r\n");
    OpenAndLoad();
    // The old crossword is full and right, so K would congratulate if anything of it outlived the
    // failed load. Both the message and the missing fanfare are checked.
    SetLetters(Solution());
    Answer('Y');
    ChooseFile(0);
    Clear();
    Tap('L', ssShift);
    EXPECT_TRUE(Said().contains("Error loading Gridsmith file."));
    Clear();
    Tap('K');
    EXPECT_EQ(Said(), QStringList{"Solution unavailable. Cannot check your solution."});
    EXPECT_TRUE(Played().isEmpty());
}

// ---------------------------------------------------------------- word entry and clearing

TEST_F(CluegridFormTest, WordsAreTypedWithLengthAndCrossingChecks) {
    OpenAndLoad();
    Tap('E');
    EXPECT_EQ(Said(), QStringList{"Enter your answer."});
    EXPECT_TRUE(form_->EnterWordShown());
    for (char ch : std::string("HOUSE")) Tap(ch);
    // Five letters fill the word, so the sixth is refused with a sound and the typed word stays as
    // it is.
    Tap('X');
    EXPECT_EQ(Played(), QStringList{"IllegalAction"});
    Tap(VK_BACK);
    EXPECT_EQ(Last(), "Back.");
    // Four letters are left. Enter refuses a short word and stays in word entry, so typing can go
    // on.
    Tap(VK_RETURN);
    EXPECT_EQ(Last(), "You must enter all 5 letters.");
    EXPECT_EQ(form_->GameState(), gs_EnteringWord);
    Tap(VK_F9, ssCtrl);  // nothing in word entry
    Tap('Q');            // nor does Q: it is a letter here
    EXPECT_EQ(form_->TypedWord(), "HOUSQ");
    Tap(VK_BACK);
    // A dot holds the place of an unknown letter and counts towards the length, which is why HOUS.
    // can be entered.
    Tap(VK_DECIMAL);
    EXPECT_EQ(Last(), "dot");
    Tap(VK_RETURN);
    EXPECT_EQ(form_->GameState(), gs_Solving);
    EXPECT_EQ(Words()[0], "HOUS.");
    EXPECT_FALSE(form_->EnterWordShown());

    // A standing letter must be matched unless Shift+Enter passes it by.
    Enter(".O...", ssShift);
    Clear();
    // The A meets the O that already stands in the second square. Plain Enter refuses and keeps
    // the typed word, so Shift+Enter can put the same word in without typing it again.
    Enter("HAUSE");
    EXPECT_EQ(Last(), "Your word contains a letter which does not match a letter of an intersecting word.");
    EXPECT_EQ(form_->GameState(), gs_EnteringWord);
    Tap(VK_RETURN, ssShift);
    EXPECT_EQ(Words()[0], "HAUSE");
    // A dot entered with Shift clears its square: the A of HAUSE is gone afterwards.
    Enter("H.USE", ssShift);
    EXPECT_EQ(Words()[0], "H.USE");
    Tap('E');
    Tap('A', ssCtrl);  // Ctrl with a letter types it
    EXPECT_EQ(form_->TypedWord(), "A");
    Tap(VK_DELETE);
    EXPECT_EQ(Last(), "Word is empty.");
    Tap(VK_ESCAPE);
    EXPECT_EQ(Last(), "Word Entry mode has been cancelled.");

    // Sound effects off: the length is said instead.
    Tap(VK_F9, ssShift);
    Tap(VK_F9, ssShift);
    Tap('E');
    for (char ch : std::string("HOUSES")) Tap(ch);
    EXPECT_EQ(Last(), "The word cannot be longer than 5 letters");
    // HOUSE, without the refused S, agrees with the standing letters H.USE, so plain Enter takes
    // it.
    Tap(VK_RETURN);

    // The last empty square: the grid is full.
    std::string solve = Solution();
    // Empties the first square alone, so that entering HOUSE completes the whole grid and not just
    // a word.
    solve[0] = '0';
    SetLetters(solve);
    Clear();
    Enter("HOUSE");
    // The word is read first, then the hint about K. Anything said before that during the typing
    // is left out of the comparison.
    EXPECT_EQ(Said().mid(Said().size() - 2),
              (QStringList{"HOUSE", "Your crossword is fully solved. Hit K to check your solution."}));
}

TEST_F(CluegridFormTest, WordsAndTheGridAreCleared) {
    OpenAndLoad();
    Tap('D');
    Enter("HINGE");  // 1 down, complete
    Tap('A');
    Enter("HOUSE");
    Clear();
    // Plain Delete spares letters that belong to a complete crossing word. HINGE is complete, so
    // its H stays; the E crosses 2 down, which has only that letter, so it goes.
    Tap(VK_DELETE);
    EXPECT_EQ(Said(), QStringList{"The word has been cleared."});
    EXPECT_EQ(Words()[0], "H....");  // the H of the complete HINGE stays
    Enter("HOUSE");
    // Shift+Delete takes every letter of the word, the shared H too, so HINGE is left as .INGE in
    // the down list.
    Tap(VK_DELETE, ssShift);
    EXPECT_EQ(Last(), "All the letters of the word have been cleared.");
    EXPECT_EQ(Words()[0], ".....");
    Tap('D');
    EXPECT_EQ(Words()[0], ".INGE");

    // Clearing the grid is asked about first. The No leaves the letters, and the Yes after it does
    // the work.
    Answer('N');
    Tap(VK_DELETE, ssAlt);
    EXPECT_EQ(Last(), "Continue to solve the puzzle.");
    Answer('Y');
    Tap(VK_DELETE, ssAlt);
    EXPECT_EQ(Last(), "The crossword grid has been cleared.");
    EXPECT_EQ(Words()[0], ".....");
    Clear();
    ReleaseKey(*form_, 'Y');  // the answer's release does nothing
    EXPECT_TRUE(Said().isEmpty());
}

// ---------------------------------------------------------------- suggestions and anagrams

TEST_F(CluegridFormTest, SuggestionsFitThePatternAndTheEnumeration) {
    OpenAndLoad();
    Clear();
    // An empty word would match every word of its length, so the list is refused until one letter
    // is there.
    Tap('F');
    EXPECT_EQ(Said(), QStringList{"At least one letter must be defined, before you can display the suggestion list."});

    Enter(".O.SE");
    Clear();
    // The list opens on HORSE, the first in the order of the alphabet; Down moves to HOUSE, and
    // Escape closes the list without changing the grid.
    InDialog({{VK_DOWN, ssNone}, {VK_ESCAPE, ssNone}});
    Tap('F');
    EXPECT_EQ(Said(), (QStringList{"There are 5 words in the suggestion list.", "HORSE", "HOUSE",
                                   "Suggestion mode has been cancelled."}));
    EXPECT_EQ(form_->GameState(), gs_Solving);

    Tap(VK_DOWN);
    // Three dictionary words begin with NEW. NEWT is too short, and NEWYORK lacks the blank that
    // (3,4) asks for, so one is left.
    Enter("NEW....");
    Clear();
    InDialog({{VK_RETURN, ssNone}});
    Tap('F');
    EXPECT_EQ(Said(), (QStringList{"There is one word in the suggestion list.", "NEW YORK", "NEW YORK"}));
    // The blank serves the reading alone; the grid receives the seven letters.
    EXPECT_EQ(Words()[1], "NEWYORK");

    Tap(VK_DOWN);
    Enter("Z....");
    Clear();
    // No script is queued, so the dialog has to end without any key.
    Tap('F');  // no match: the list closes itself
    EXPECT_EQ(Said(), (QStringList{"Sorry. There are no words to suggest.", "Suggestion mode has been cancelled."}));
}

TEST_F(CluegridFormTest, AnagramsOfTheTypedLetters) {
    OpenAndLoad();
    Tap('E');
    // The dot fills a square but is no letter, and an anagram needs all five, so the search is
    // refused.
    for (char ch : std::string("NOM.L")) Tap(ch == '.' ? VK_OEM_PERIOD : ch);
    Clear();
    Tap('F', ssShift);
    EXPECT_EQ(Said(), QStringList{"You must enter all 5 letters."});
    // Two steps back remove the L and the dot. NOM with E and L then gives the letters of LEMON
    // and MELON.
    Tap(VK_BACK);
    Tap(VK_BACK);
    Tap('E');
    Tap('L');
    Clear();
    QString jumped;
    script_.push_back([&jumped](QWidget* d) {
        auto* dialog = static_cast<TfrmSuggestions*>(d);
        // From LEMON, Down goes to MELON and Down again wraps to LEMON. M then jumps to MELON in
        // silence, which is why LEMON is the last name heard although MELON is chosen.
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_M}) {
            QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(d, &r);
        }
        jumped = QString::fromStdString(dialog->SelectedWord());
        QKeyEvent enter(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(d, &enter);
    });
    Tap('F', ssShift);
    EXPECT_EQ(jumped, "MELON");  // the letter jumps without a word said
    // The chosen word goes back into word entry, not into the grid; the Enter below puts it there.
    EXPECT_EQ(Said(), (QStringList{"There are 2 words in the anagram list.", "LEMON", "MELON", "LEMON",
                                   "Hit Enter to insert the word into your crossword.", "Enter your answer."}));
    EXPECT_EQ(form_->TypedWord(), "MELON");
    EXPECT_EQ(form_->GameState(), gs_EnteringWord);
    Tap(VK_RETURN);
    EXPECT_EQ(Words()[0], "MELON");
}

// ---------------------------------------------------------------- review

TEST_F(CluegridFormTest, TheClueIsReviewedCharacterByCharacter) {
    OpenAndLoad();
    // 5 across is used because its clue has a hyphenated word and ends with a short enumeration.
    Tap(VK_DOWN);
    Tap(VK_DOWN);  // 5 across
    Clear();
    Tap('C', ssShift);
    EXPECT_EQ(Said(), QStringList{"Review the clue. Hit Escape to return to the puzzle."});
    EXPECT_TRUE(form_->ReviewShown());
    // The caret starts before the first character, so there is nothing to its left to name.
    Tap(VK_LEFT);
    EXPECT_EQ(Last(), "End of text.");
    // The caret moves past the first zero of "005." and names the character it has passed.
    Tap(VK_RIGHT);
    EXPECT_EQ(Last(), "0.");
    Tap(VK_HOME);
    EXPECT_EQ(Last(), "Beginning of clue.");
    // From the start the three steps land on "Like", "a" and "cross-word".
    for (int i = 0; i < 3; ++i) Tap(VK_RIGHT, ssCtrl);
    EXPECT_EQ(Last(), "cross-word");
    Tap(VK_RIGHT, ssCtrl);
    EXPECT_EQ(Last(), "puzzle");
    // Neither key may end the review or say anything; in particular Q must not quit from here.
    Tap(VK_F9);  // function keys do nothing here
    Tap('Q');
    EXPECT_EQ(Last(), "puzzle");
    Tap(VK_END);
    EXPECT_EQ(Last(), "End of clue.");
    // One step back from the end puts the caret before the closing bracket, so the character to
    // its left is the 5 of "(5)".
    Tap(VK_LEFT);
    EXPECT_EQ(Last(), "5.");
    Tap(VK_ESCAPE);
    EXPECT_EQ(Last(), "Continue solving.");
    EXPECT_EQ(form_->GameState(), gs_Solving);
    EXPECT_FALSE(form_->ReviewShown());
}

// ---------------------------------------------------------------- progress, reveal, validate, check, print

TEST_F(CluegridFormTest, ProgressRevealAndValidation) {
    OpenAndLoad();
    Tap('P');
    // The word counts as solved once it is full, right or wrong; V is the key that compares it
    // with the solution.
    EXPECT_EQ(Last(), "You have solved 0 across clues out of a total of 3 across clues. You have solved 0 down clues "
                      "out of a total of 3 down clues. ");
    Enter("HOUSE");
    Tap('P');
    EXPECT_EQ(Last(), "You have solved one across clue out of a total of 3 across clues. You have solved 0 down "
                      "clues out of a total of 3 down clues. ");
    Tap('V');
    EXPECT_EQ(Last(), "Your answer is correct.");
    // A word that is already right is not revealed again; the key just confirms it.
    Tap('R', ssShift);
    EXPECT_EQ(Last(), "Your answer is correct.");
    // Without Shift, R explains the key and reveals nothing.
    Tap('R');
    EXPECT_EQ(Last(), "To reveal the solution word, hit Shift R.");

    Tap('D');
    Enter("HANGS");
    Tap('V');
    EXPECT_EQ(Last(), "Your answer is wrong!");
    // 2 down has just its first letter, the E of HOUSE, so it is neither right nor wrong but
    // incomplete.
    Tap(VK_DOWN);
    Tap(VK_F12);
    Tap(VK_F12);  // short wording
    Tap('V');
    EXPECT_EQ(Last(), "The word is not complete.");
    Tap(VK_UP);
    Tap('A');
    // The N goes over the H shared with 1 down, which turns HANGS into NANGS.
    Enter("NOSEY", ssShift);  // 4 across is still empty; 1 across now crosses HANGS
    Tap('D');
    Tap('R', ssShift);  // the whole word is overwritten, crossing letters too
    EXPECT_EQ(Last(), "HINGE");
    EXPECT_EQ(Words()[0], "HINGE");
    // Revealing HINGE put the H back into the shared square, so NOSEY became HOSEY. Its other
    // letters are untouched, because the reveal writes the squares of one word alone.
    Tap('A');
    EXPECT_EQ(Words()[0], "HOSEY");
}

TEST_F(CluegridFormTest, TheCheckClearsWrongLettersThenFilesTheSolvedCrossword) {
    Open();
    Clear();
    Tap('K');
    EXPECT_EQ(Last(), "Solution unavailable. Cannot check your solution.");
    Load();
    // Loaded but empty: the check now has a solution to compare with, but it refuses until no
    // square is empty.
    Tap('K');
    EXPECT_EQ(Last(), "You can only check your solution when the crossword has been fully solved.");
    std::string solve = Solution();
    solve[7] = 'X';  // row 2, column 1: the I of 1 down
    SetLetters(solve);
    Tap('D');
    Clear();
    Tap('K');
    EXPECT_EQ(Said(), QStringList{"There are errors in your solution. The incorrect letters have been cleared from "
                                  "the grid. Try again."});
    // Just the wrong letter has gone. The count of "0" over the whole grid shows that no right
    // letter was cleared elsewhere.
    EXPECT_EQ(Words()[0], "H.NGE");
    EXPECT_EQ(std::count(form_->Grid().SolveContents().begin(), form_->Grid().SolveContents().end(), '0'), 1);

    Tap('S');  // a progress file to be removed with the filing
    ASSERT_TRUE(fs::exists(folder_.file("Crosswords/Gridsmith/Puzzle 12.xwc")));
    // Fills the one empty square again, which makes the grid complete and right for the second
    // check.
    Enter("HINGE");
    Clear();
    Tap('K');
    EXPECT_EQ(Played(), QStringList{"Fanfare"});
    EXPECT_EQ(Said(), QStringList{"Congratulations! You have correctly solved the puzzle."});
    EXPECT_TRUE(form_->CrosswordSolved());

    // Without another file there would be nothing to load once Puzzle 12 has been filed.
    Write("Crosswords/Across Lite Binary/Next.puz", PuzBytes(kRows, "Next"));
    Answer('Y');
    Tap('L');
    // Y is needed again in a moment to accept the format, so the release of the answering Y must
    // be over first.
    ReleaseKey(*form_, 'Y');  // the answer's release
    Answer(VK_RETURN);
    Tap('Y');
    EXPECT_FALSE(form_->CrosswordSolved());
    // The source has moved to the folder of solved crosswords and the progress file is gone. These
    // are looked at once the next crossword is loaded, when the filing has to be complete.
    EXPECT_TRUE(fs::exists(folder_.file("Solved Crosswords/Across Lite Binary/Puzzle 12.puz")));
    EXPECT_FALSE(fs::exists(folder_.file("Crosswords/Across Lite Binary/Puzzle 12.puz")));
    EXPECT_FALSE(fs::exists(folder_.file("Crosswords/Gridsmith/Puzzle 12.xwc")));
    EXPECT_EQ(form_->TitleText(), "Next");
}

TEST_F(CluegridFormTest, TheProgressIsPrinted) {
    OpenAndLoad();
    Tap('P', ssShift);
    EXPECT_EQ(Last(), "Please turn on your printer, and make sure that is supplied with paper. Hit Y when you are "
                      "ready to print your puzzle. Hit N to cancel printing.");
    // The printing question is a state of the main form, so N and Y are tapped on it and no dialog
    // script is used.
    Tap('N');
    EXPECT_EQ(Last(), "Printing has been cancelled.");
    EXPECT_EQ(form_->GameState(), gs_Solving);
    Tap('P', ssShift);
    // The factory set in Open supplies a PDF printer, so a file with some content proves that the
    // drawing ran.
    Tap('Y');
    EXPECT_EQ(Last(), "Your crossword progress has been sent to the printer.");
    EXPECT_GT(fs::file_size(folder_.file("print.pdf")), 0u);
    // Replaces that factory with one that yields no printer. The failure has to be spoken, and the
    // game must return to solving.
    form_->GridWidget().SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    Tap('P', ssShift);
    Tap('Y');
    EXPECT_EQ(Last(), "Your crossword progress could not be printed.");
    EXPECT_EQ(form_->GameState(), gs_Solving);
}

}  // namespace
}  // namespace cluegrid
