// The presentation half of the shell in a game window: M, F10, F1, F6,
// F9 with music, and the yes/no dialogs, driven by keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "BackgroundMusic.h"
#include "CreditsDialog.h"
#include "ShellTesting.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordFile.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// A game form whose options record holds the shell's fields, the four
// window sizes (8..23) and a colour scheme (24..).
class PresentForm : public ShellWindow {
public:
    // Builds the design that the scaling tests start from: a 640 by 400 window with a panel of the
    // same size, and a label at (20, 40), 200 by 30, in 12 points. Changing a number here changes
    // the results expected in the tests of M.
    explicit PresentForm(std::string_view program) : ShellWindow(program) {
        SetGameName(QStringLiteral("Test Game"));
        resize(640, 400);
        panel = new QWidget(this);
        panel->setGeometry(0, 0, 640, 400);
        label = new QLabel(QStringLiteral("Score"), panel);
        label->setGeometry(20, 40, 200, 30);
        QFont f = label->font();
        f.setPointSize(12);
        label->setFont(f);
        ContentPanel = panel;
    }
    // 0 for a program with no scheme and also for a one-byte scheme, whose choice sits in byte 3
    // among the fixed fields.
    std::size_t schemeSize() const {
        return profile().present.scheme.kind == SchemeKind::Record ? profile().present.scheme.recordSize() : 0;
    }
    // 24 fixed bytes, the scheme, then one byte each for the maximised flag and the window state.
    // lettercraft has 26 + 44 = 70 bytes, rankdiscard 26.
    std::size_t recordSize() const { return 26 + schemeSize(); }
    std::string optionsFile() const { return ProgramFile(std::string(profile().program) + ".opt"); }

    // Reads the record field by field from the offsets that SaveOptions writes. The two must be
    // changed together, and so must the tests that read bytes of the file directly.
    void LoadOptions() override {
        // Tells the shell where its own fields lie so that it can check them. Byte 3 is left out
        // because it is this form's scheme choice.
        static constexpr ShellFieldOffsets kAt{.music = 0, .soundEffects = 1, .verbose = 2, .voiceRate = 4,
                                               .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                               .actualHeight = 20};
        auto rec = ReadRecordFile(optionsFile(), recordSize());
        // One unreadable field discards the whole record, not just that field, so the defaults
        // replace all the settings together.
        if (!rec || !ShellFieldsReadable(*rec, kAt)) {
            Options = ShellOptions{};
            Window = DesignWindowSizes();
            Scheme = SetBlackOnWhiteScheme();
            // The two kinds of scheme start differently: a one-byte program speaks choice 2 as
            // white on black, while the colour record starts as black on white. The first F10 in
            // the tests of tallybones and cubewords shows this.
            SchemeChoice = 2;
            // Writes the defaults at once, so a first start leaves a complete file behind. Two
            // tests below use this to get a record they can edit.
            SaveOptionsReported();
            return;
        }
        Options.music = rec->getByte(0);
        Options.soundEffects = rec->getByte(1);
        Options.verbose = rec->getByte(2);
        SchemeChoice = rec->getByte(3);
        Options.voiceRate = rec->getInteger(4);
        Window.normalWidth = rec->getInteger(8);
        Window.normalHeight = rec->getInteger(12);
        Window.actualWidth = rec->getInteger(16);
        Window.actualHeight = rec->getInteger(20);
        // Without a colour record, byte 24 is already the maximised flag, so nothing may be read
        // as colours.
        if (profile().present.scheme.kind == SchemeKind::Record)
            Scheme = ColorScheme::Read(*rec, 24, profile().present.scheme.colours);
        // The last two fields move with the scheme: bytes 24 and 25 without one, 68 and 69 in
        // lettercraft.
        Window.maximised = rec->getByte(24 + schemeSize());
        Window.windowState = rec->getByte(25 + schemeSize());
    }
    WriteResult SaveOptions() override {
        RecordBuffer rec(recordSize());
        rec.setByte(0, Options.music);
        rec.setByte(1, Options.soundEffects);
        rec.setByte(2, Options.verbose);
        rec.setByte(3, SchemeChoice);
        rec.setInteger(4, Options.voiceRate);
        rec.setInteger(8, Window.normalWidth);
        rec.setInteger(12, Window.normalHeight);
        rec.setInteger(16, Window.actualWidth);
        rec.setInteger(20, Window.actualHeight);
        if (profile().present.scheme.kind == SchemeKind::Record) Scheme.Write(rec, 24);
        rec.setByte(24 + schemeSize(), Window.maximised);
        rec.setByte(25 + schemeSize(), Window.windowState);
        return WriteRecordFile(optionsFile(), rec);
    }
    // Only counts the calls, so a test can tell a repaint from a key press that just spoke.
    void ApplyColourScheme() override { ++paints; }
    void RelayoutWindow() override { ++relayouts; }
    // FormKeyUp and FormKeyDown test the same setting in opposite ways, so a press and its release
    // lead to one call of handle, not two.
    void FormKeyUp(const KeyEvent& k) override {
        if (profile().keyEvent != KeyEventKind::KeyDown) handle(k);
    }
    void FormKeyDown(const KeyEvent& k) override {
        if (profile().keyEvent == KeyEventKind::KeyDown) handle(k);
    }
    void handle(const KeyEvent& k) {
        // Logged before the shell gets the key, so the log also holds keys that HandleCommonKey
        // takes for itself.
        log << QString::number(k.key);
        // Keys the shell deals with end here. F2 and F9 have no line below, yet the tests hear
        // them answered.
        if (HandleCommonKey(k)) return;
        if (k.is('M')) ToggleWindowSize();
        if (k.is(VK_F10) || k.is(VK_F11)) ToggleColourScheme();
        if (k.is(VK_F1)) ShowHelpFile();
        if (k.is(VK_F6)) ShowCredits();
        if (k.is(VK_F1, ssShift)) ShowTutorialFile();
        // AskYesNo returns once the dialog is answered, so a test can read answer as soon as its
        // key press returns.
        if (k.is('Y')) answer = AskYesNo(QStringLiteral("Quit"), QStringLiteral("Do you really want to quit?"));
    }

    QWidget* panel;
    QLabel* label;
    QStringList log;
    int paints = 0;
    int relayouts = 0;
    int answer = 0;
};

// Sets up what a test needs around a form. Declare it before the forms, so that they are destroyed
// first, while the program folder and the hooks still exist.
struct Fixture {
    TempProgramFolder folder;
    FakeMusicDevice* device = nullptr;
    Fixture() {
        EnsureApp();
        // The factory is static and holds this, so the fixture must stay where it is while the
        // factory is set.
        ShellPresentation::SetMusicDeviceFactory([this] {
            auto d = std::make_unique<FakeMusicDevice>();
            // Ownership goes to the caller; the plain pointer is kept so that a test can end a
            // piece or see what was played. It stays null until a device is asked for.
            device = d.get();
            return d;
        });
    }
    // The hooks outlive the test, while the lambdas in them refer to its local variables. Clearing
    // them keeps the next test from calling into a dead frame.
    ~Fixture() {
        ShellPresentation::SetMusicDeviceFactory(nullptr);
        ShellPresentation::SetDialogObserver(nullptr);
    }
    // Creates, starts and shows a form as a program start would. A second call in the same test
    // uses the same folder, so it finds the options the earlier form stored.
    std::unique_ptr<PresentForm> start(std::string_view program) {
        auto form = std::make_unique<PresentForm>(program);
        auto opener = std::make_unique<FakeDocumentOpener>();
        // Points to the opener of the latest form and is valid as long as that form owns it.
        opener_ = opener.get();
        form->SetDocumentOpener(std::move(opener));
        form->Start();
        form->show();
        return form;
    }
    FakeDocumentOpener* opener_ = nullptr;
};

// All texts spoken by this window so far. A new form begins with an empty list, so an empty result
// after a start means a silent start.
QStringList Said(Shell& s) { return Recorder(s).texts(); }

}  // namespace

TEST(PresentationForm, MMaximisesToTheProportionalFitCentredAndStoresTheSize) {
    Fixture fx;
    auto form = fx.start("lettercraft");
    const WinSize screen = form->ScreenSize();
    // The expected size is worked out from the actual screen, so the test does not depend on one
    // resolution.
    const WinSize fitted = FitByProportion({640, 400}, screen);
    TapKey(*form, 'M');
    EXPECT_EQ(Said(*form).last(), "The window has been maximized.");
    EXPECT_EQ(form->PresentSize(), fitted);
    const WinPos centred = CentreOnScreen(fitted, screen);
    // Compared with the frame's corner, not the client area's, because the window is placed by its
    // outer edge.
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(centred.left, centred.top));
    // The content is scaled from its designed geometry and font.
    const double f = double(fitted.height) / 400.0;
    // The factor comes from the height and the products are cut to whole pixels. With a fitted
    // height of 1000, f is 2.5, the label lies at (50, 100), 500 by 75, and the font has 30
    // points.
    EXPECT_EQ(form->label->geometry(), QRect(int(20 * f), int(40 * f), int(200 * f), int(30 * f)));
    EXPECT_DOUBLE_EQ(form->label->font().pointSizeF(), 12 * f);
    auto rec = ReadRecordFile(form->optionsFile(), form->recordSize());
    ASSERT_TRUE(rec);
    // The normal width stays at the design while the current size, at 16 and 20, takes the fitted
    // one. M needs both to find its way back.
    EXPECT_EQ(rec->getInteger(8), 640);
    EXPECT_EQ(rec->getInteger(16), fitted.width);
    EXPECT_EQ(rec->getInteger(20), fitted.height);

    TapKey(*form, 'M');
    EXPECT_EQ(Said(*form).last(), "The window has been normalized.");
    EXPECT_EQ(form->PresentSize(), (WinSize{640, 400}));
    // Exact again after the round trip: the sizes are worked out from the design and not from the
    // scaled label, so rounding does not add up.
    EXPECT_EQ(form->label->geometry(), QRect(20, 40, 200, 30));
    EXPECT_EQ(form->label->font().pointSize(), 12);
    rec = ReadRecordFile(form->optionsFile(), form->recordSize());
    EXPECT_EQ(rec->getInteger(16), 640);

    // A restart while maximised comes back at the fitted size, silently.
    TapKey(*form, 'M');
    const int said = int(Said(*form).size());
    // The first window is gone before the second one starts, so the size can come only from the
    // stored record.
    form.reset();
    auto again = fx.start("lettercraft");
    EXPECT_EQ(again->PresentSize(), fitted);
    EXPECT_EQ(int(Said(*again).size()), 0);
    (void)said;
}

TEST(PresentationForm, AStoredSizeLargerThanTheScreenNeverReachesTheWindow) {
    Fixture fx;
    {
        auto form = fx.start("lettercraft");  // writes the defaults
    }
    const std::string file = ProgramFile("lettercraft.opt");
    // No form exists here to ask for recordSize(), so the sum is spelled out: 26 fixed bytes and
    // lettercraft's 44 for the scheme.
    auto rec = ReadRecordFile(file, 26 + 44);
    ASSERT_TRUE(rec);
    // Offsets 16 and 20 hold the current size. The normal size at 8 and 12 is left valid, so just
    // these two fields make the record unreadable.
    rec->setInteger(16, 100000);
    rec->setInteger(20, 100000);
    ASSERT_TRUE(WriteRecordFile(file, *rec));
    auto form = fx.start("lettercraft");
    EXPECT_EQ(form->PresentSize(), (WinSize{640, 400}));
    rec = ReadRecordFile(file, 26 + 44);
    EXPECT_EQ(rec->getInteger(16), 640) << "the defaults are written back";

    // No path makes the window larger than the screen, even when a size is
    // set behind the record's back.
    const WinSize screen = form->ScreenSize();
    // Set in memory, past the check in LoadOptions, so RestoreWindowSize has to hold the limit by
    // itself.
    form->Window.actualWidth = 100000;
    form->Window.actualHeight = 90000;
    form->RestoreWindowSize();
    EXPECT_LE(form->PresentSize().width, screen.width);
    EXPECT_LE(form->PresentSize().height, screen.height);
    // M still switches both ways.
    form->Window.actualWidth = 640;
    form->Window.actualHeight = 400;
    form->RestoreWindowSize();
    TapKey(*form, 'M');
    EXPECT_EQ(form->PresentSize(), FitByProportion({640, 400}, screen));
    TapKey(*form, 'M');
    EXPECT_EQ(form->PresentSize(), (WinSize{640, 400}));
}

TEST(PresentationForm, ANormalSizeWithTheWindowFrameKeepsThePlayersSettings) {
    Fixture fx;
    {
        auto form = fx.start("lettercraft");  // writes the defaults
    }
    const std::string file = ProgramFile("lettercraft.opt");
    auto rec = ReadRecordFile(file, 26 + 44);
    ASSERT_TRUE(rec);
    // Two settings of the player's, read back below to show that the record was kept and not
    // replaced by the defaults.
    rec->setByte(1, 0);  // sound effects off
    rec->setInteger(4, 3);
    // 656 by 439 is the 640 by 400 design plus 16 in width and 39 in height. Unlike 100000, this
    // must not cost the player the record.
    for (int at : {8, 16}) rec->setInteger(at, 656);  // normal and current: the design with a frame
    for (int at : {12, 20}) rec->setInteger(at, 439);
    ASSERT_TRUE(WriteRecordFile(file, *rec));

    auto form = fx.start("lettercraft");
    EXPECT_EQ(form->Options.soundEffects, 0);
    EXPECT_EQ(form->Options.voiceRate, 3);
    EXPECT_EQ(form->PresentSize(), (WinSize{640, 400})) << "the normal size is the design";
    TapKey(*form, 'M');
    EXPECT_EQ(form->PresentSize(), FitByProportion({640, 400}, form->ScreenSize()));
    TapKey(*form, 'M');
    EXPECT_EQ(form->PresentSize(), (WinSize{640, 400}));
    rec = ReadRecordFile(file, 26 + 44);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->getByte(1), 0);
    // The file held 656 here; the saves made by M have replaced it with the design width.
    EXPECT_EQ(rec->getInteger(8), 640) << "the design is written";
}

TEST(PresentationForm, F10TwiceSwitchesTheSchemeRepaintsAndStoresIt) {
    Fixture fx;
    auto form = fx.start("cubewords");
    const int paintsAtStart = form->paints;
    EXPECT_EQ(paintsAtStart, 1);  // painted once at start
    TapKey(*form, VK_F10);
    EXPECT_EQ(Said(*form).last(), "Color scheme is black on white.");
    // The first press only speaks the current scheme, so nothing is painted or switched yet.
    EXPECT_EQ(form->paints, paintsAtStart);
    TapKey(*form, VK_F10);
    EXPECT_EQ(Said(*form).last(), "Color scheme is white on black.");
    EXPECT_EQ(form->paints, paintsAtStart + 1);
    auto rec = ReadRecordFile(form->optionsFile(), form->recordSize());
    ASSERT_TRUE(rec);
    // The name field is a length byte and up to 27 characters, 28 bytes in all, so the colours
    // begin at 24 + 28 = 52.
    EXPECT_EQ(rec->getShortString(24, 27), "WhiteOnBlack");
    const std::uint8_t white[] = {0xFF, 0xFF, 0xFF, 0x00}, grey[] = {0x80, 0x80, 0x80, 0x00};
    for (int i = 0; i < 4; ++i) {
        // Colours take 4 bytes each, so colour 2 starts at 52 + 4 = 56 and colour 4 at 52 + 12 =
        // 64. The fourth byte of both is 0.
        EXPECT_EQ(rec->getByte(24 + 28 + 4 + i), white[i]);      // colour 2, white
        EXPECT_EQ(rec->getByte(24 + 28 + 12 + i), grey[i]);      // colour 4, grey
    }
    TapKey(*form, VK_F10);  // a third press switches back
    EXPECT_EQ(Said(*form).last(), "Color scheme is black on white.");
    TapKey(*form, 'A');     // another key in between: the next F10 only speaks
    TapKey(*form, VK_F10);
    EXPECT_EQ(Said(*form).last(), "Color scheme is black on white.");
    // Four presses of F10 but two repaints: the second and third switched, the first and the one
    // after A only spoke.
    EXPECT_EQ(form->paints, paintsAtStart + 2);
}

TEST(PresentationForm, OneByteSchemeSpeaksItsOwnWording) {
    Fixture fx;
    auto form = fx.start("tallybones");
    TapKey(*form, VK_F10);
    EXPECT_EQ(Said(*form).last(), "Color Scheme is set to white on black.");
    TapKey(*form, VK_F10);
    EXPECT_EQ(Said(*form).last(), "Color Scheme is set to black on white.");
    auto rec = ReadRecordFile(form->optionsFile(), form->recordSize());
    // Choice 1 is black on white. The start value was 2, so the second press has switched it and
    // stored it.
    EXPECT_EQ(rec->getByte(3), 1);
}

TEST(PresentationForm, F1OpensThePageOrSaysItIsMissing) {
    Fixture fx;
    QDir(fx.folder.path()).mkdir("Help");
    ASSERT_TRUE(fx.folder.write("Help/JUNHelp.htm", {'<', 'p', '>'}));
    auto form = fx.start("rankdiscard");
    TapKey(*form, VK_F1);
    EXPECT_EQ(Said(*form).last(),
              "The Reference Manual is displayed in your Internet browser. Use your screen reader to read the text.");
    ASSERT_EQ(fx.opener_->opened.size(), 1u);
    // The opener gets the full path, while the spoken message for a missing page keeps the
    // relative one.
    EXPECT_EQ(fx.opener_->opened[0], fx.folder.path() + "/Help/JUNHelp.htm");

    fx.opener_->succeed = false;
    TapKey(*form, VK_F1);
    EXPECT_EQ(Said(*form).last(), "There is no display program associated with the dot htm extension!");

    QFile::remove(fx.folder.path() + "/Help/JUNHelp.htm");
    TapKey(*form, VK_F1);
    EXPECT_EQ(Said(*form).last(), "Cannot find the Help file: Help/JUNHelp.htm");
    // The failed attempt counts, as the opener was asked. The third press adds nothing because the
    // missing page is noticed before the opener is called.
    EXPECT_EQ(fx.opener_->opened.size(), 2u);
}

TEST(PresentationForm, F6ReadsTheCreditsClosesAndKeysWaitTillAfter) {
    Fixture fx;
    auto form = fx.start("rankdiscard");
    QWidget* credits = nullptr;
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        // Kept just to show that the dialog appeared. It is compared with null afterwards and not
        // used, since the dialog may be gone by then.
        credits = d;
        // A key pressed while the credits are up.
        QTest::keyClick(d, Qt::Key_P);
    });
    TapKey(*form, VK_F6);
    ASSERT_NE(credits, nullptr);
    const QStringList said = Said(*form);
    ASSERT_GE(said.size(), 3);
    EXPECT_EQ(said[0], "This is Korvane Test Game.");
    EXPECT_EQ(said.last(), "This is version 1.0.");
    // Drops the first and the last text, the title and the version line. With five texts, mid(1,
    // 3) leaves the three credit lines between them.
    EXPECT_EQ(said.mid(1, said.size() - 2), form->CreditLines);
    // The P pressed meanwhile is handled once the credits have closed.
    EXPECT_FALSE(form->log.contains(QString::number('P')));
    // The held key arrives through the event loop, so the loop has to run before the log can show
    // it.
    RunEventLoop(50);
    EXPECT_TRUE(form->log.contains(QString::number('P')));
    TapKey(*form, VK_F2);
    EXPECT_EQ(Said(*form).last(), "This is version 1.0.");
}

TEST(PresentationForm, YesNoQuestionIsSpokenAndItsAnswerKeyReleaseReachesTheGame) {
    Fixture fx;
    auto form = fx.start("cubewords");
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        // The key must come from a timer: AskYesNo does not return until it is answered. This is a
        // press without a release, so the release is left for the main window.
        QTimer::singleShot(400, d, [d] { QTest::keyPress(d, Qt::Key_N); });
    });
    TapKey(*form, 'Y');
    EXPECT_EQ(form->answer, mrNo);
    EXPECT_EQ(Said(*form).last(), "Do you really want to quit?");
    // The release of N belongs to the main window afterwards.
    form->log.clear();
    ReleaseKey(*form, 'N');
    EXPECT_EQ(form->log, QStringList{QString::number('N')});
    // Nothing said since: F2 repeats the question.
    TapKey(*form, VK_F2);
    EXPECT_EQ(Said(*form).last(), "Do you really want to quit?");

    // The window manager's close leaves the question open; N answers it.
    bool openAfterClose = false;
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        // Closes through the window handle, the way a window manager does, not through the
        // dialog's own buttons.
        d->windowHandle()->close();
        // Looks again after 50 ms, when the close has been dealt with, and then answers with N so
        // that AskYesNo can return.
        QTimer::singleShot(50, d, [&openAfterClose, d] {
            openAfterClose = d->isVisible();
            QTest::keyClick(d, Qt::Key_N);
        });
    });
    TapKey(*form, 'Y');
    EXPECT_TRUE(openAfterClose);
    EXPECT_EQ(form->answer, mrNo);
}

TEST(PresentationForm, MusicOnWithNoFolderSpeaksAndStaysSilent) {
    Fixture fx;
    auto form = fx.start("rankdiscard");
    TapKey(*form, VK_F9);
    TapKey(*form, VK_F9);
    EXPECT_EQ(Said(*form).last(), "Music is on.");
    // A device is made even though there is nothing to play, so silence is checked on the device
    // and not by its absence.
    ASSERT_NE(fx.device, nullptr);
    EXPECT_TRUE(fx.device->played().empty());
    TapKey(*form, VK_F9);
    EXPECT_EQ(Said(*form).last(), "Music is off.");
}

TEST(PresentationForm, WindowStateAndSpareRoomVariants) {
    Fixture fx;
    auto cards = fx.start("spareslots");  // a key-down program
    // This program acts on the press, so press and release are sent separately and the result is
    // checked before the release.
    PressKey(*cards, 'M');
    EXPECT_EQ(Said(*cards).last(), "The window has been maximized.");
    EXPECT_TRUE(cards->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(cards->relayouts, 1);
    auto rec = ReadRecordFile(cards->optionsFile(), cards->recordSize());
    // spareslots has no colour record, so the window state is byte 25: 2 for maximised, 0 for
    // normal.
    EXPECT_EQ(rec->getByte(25), 2);
    ReleaseKey(*cards, 'M');
    PressKey(*cards, 'M');
    EXPECT_EQ(Said(*cards).last(), "The window has been normalized.");
    rec = ReadRecordFile(cards->optionsFile(), cards->recordSize());
    EXPECT_EQ(rec->getByte(25), 0);
    ReleaseKey(*cards, 'M');
    cards.reset();

    auto maze = fx.start("lettertrail");
    // This rule fits by spare room and not by proportion, so the expected size comes from the
    // other function.
    const WinSize spare = FitBySpareRoom({640, 400}, maze->ScreenSize());
    TapKey(*maze, 'M');
    EXPECT_EQ(Said(*maze).last(), "The window has been maximized.");
    EXPECT_EQ(maze->PresentSize(), spare);
    rec = ReadRecordFile(maze->optionsFile(), maze->recordSize());
    EXPECT_EQ(rec->getByte(24), 1);
    // The restart below therefore can't take its size from here; it maximises anew because the
    // flag in byte 24 is set.
    EXPECT_EQ(rec->getInteger(16), 640);  // only the flag and the normal size change
    maze.reset();
    auto again = fx.start("lettertrail");  // maximised again at start, silently
    EXPECT_EQ(again->PresentSize(), spare);
    EXPECT_TRUE(Said(*again).isEmpty());
    TapKey(*again, 'M');
    EXPECT_EQ(Said(*again).last(), "The window has been normalized.");
    EXPECT_EQ(again->PresentSize(), (WinSize{640, 400}));
}

TEST(PresentationForm, HelpAndCreditsOfSinglePrograms) {
    Fixture fx;
    // sumcapture shows its failures in a message box and is silent on success.
    struct BoxForm : PresentForm {
        using PresentForm::PresentForm;
        // Collects the text instead of opening a box, which would wait for someone to close it.
        void ShowMessageBox(const QString& text) override { boxes << text; }
        QStringList boxes;
    };
    {
        // Built by hand because Fixture::start makes a plain PresentForm, which does not collect
        // the boxes.
        BoxForm form("sumcapture");
        auto opener = std::make_unique<FakeDocumentOpener>();
        auto* o = opener.get();
        form.SetDocumentOpener(std::move(opener));
        form.Start();
        TapKey(form, VK_F1);
        EXPECT_EQ(form.boxes, QStringList{"Cannot find the HTML Help file: Help/VOKHelp.htm"});
        QDir(fx.folder.path()).mkdir("Help");
        EXPECT_TRUE(fx.folder.write("Help/VOKHelp.htm", {'x'}));
        TapKey(form, VK_F1);
        EXPECT_EQ(o->opened.size(), 1u);
        // Still the one box from the missing page: the successful opening added none, and nothing
        // was spoken either.
        EXPECT_EQ(form.boxes.size(), 1);
        EXPECT_TRUE(Said(form).isEmpty());
    }
    // cluegrid's tutorial on Shift+F1.
    auto grid = fx.start("cluegrid");
    TapKey(*grid, VK_F1, ssShift);
    EXPECT_EQ(Said(*grid).last(), "Cannot find the Tutorial file: Help/VIMTutorial.htm");
    grid.reset();

    // pegboard: no title line; its own version line; every line heard whole.
    auto crib = fx.start("pegboard");
    QStringList shown;
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        // The texts are copied while the dialog is up, since its labels may not be read after it
        // closes.
        for (const QLabel* label : d->findChildren<QLabel*>()) shown << label->text();
    });
    TapKey(*crib, VK_F6);
    ShellPresentation::SetDialogObserver({});
    // The screen and the voice differ: the label shows the short line, while the spoken line at
    // the end names the game.
    EXPECT_TRUE(shown.contains("This is version 1.2e")) << shown.join(" | ").toStdString();
    const QStringList said = Said(*crib);
    ASSERT_FALSE(said.isEmpty());
    // rankdiscard speaks a title before its credit lines; here the first credit line is already
    // the first text.
    EXPECT_EQ(said.first(), crib->CreditLines.first());
    EXPECT_EQ(said.last(), "This is KV Cribbage version 1.2e");
    EXPECT_TRUE(Recorder(*crib).cutOff().isEmpty());
}

TEST(PresentationForm, MusicFollowsWithItsPauseAndF9SilencesAPieceOrAPause) {
    Fixture fx;
    QDir(fx.folder.path()).mkdir("Music");
    // Five files with just the first four bytes of a MIDI header. They are there to be listed; the
    // fake device does not need music in them.
    for (const char* n : {"a.mid", "b.mid", "c.mid", "d.mid", "e.mid"})
        EXPECT_TRUE(fx.folder.write(std::string("Music/") + n, {'M', 'T', 'h', 'd'}));
    auto form = fx.start("rankdiscard");
    BackgroundMusic* music = form->Music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Names().size(), 5);
    TapKey(*form, VK_F9);
    TapKey(*form, VK_F9);
    EXPECT_EQ(Said(*form).last(), "Music is on.");
    ASSERT_EQ(fx.device->played().size(), 1u);
    // Ends the piece as a real device would report it, which starts the pause before the next one.
    fx.device->finish();
    EXPECT_EQ(music->PauseTimer().interval(), 500);
    // Waits for the second piece with a limit of 2000 ms, well above the 500 ms pause, so a slow
    // machine does not fail the test.
    EXPECT_TRUE(RunEventLoopUntil([&] { return fx.device->played().size() == 2; }, 2000));

    // Breaks the run of F9 presses. Without it the next F9 would switch at once; with it the first
    // one speaks and the second one switches.
    TapKey(*form, 'A');
    TapKey(*form, VK_F9);  // F9 F9 during a piece: silence, nothing follows
    TapKey(*form, VK_F9);
    EXPECT_EQ(Said(*form).last(), "Music is off.");
    EXPECT_FALSE(fx.device->isPlaying());
    EXPECT_FALSE(music->PauseTimer().enabled());

    TapKey(*form, 'A');
    TapKey(*form, VK_F9);
    TapKey(*form, VK_F9);  // on again: the next piece
    // Two pieces had been played before; switching on again starts the third without a pause.
    EXPECT_EQ(fx.device->played().size(), 3u);
    fx.device->finish();   // F9 F9 during the pause: nothing follows
    ASSERT_TRUE(music->PauseTimer().enabled());
    TapKey(*form, 'A');
    TapKey(*form, VK_F9);
    TapKey(*form, VK_F9);
    EXPECT_EQ(Said(*form).last(), "Music is off.");
    EXPECT_FALSE(music->PauseTimer().enabled());
    // 700 ms is longer than the 500 ms pause, so a timer left running would have started a fourth
    // piece by now.
    RunEventLoop(700);
    EXPECT_EQ(fx.device->played().size(), 3u);
}

TEST(PresentationForm, ChessCreditsInTheSightedModesWaitForTheirCloseButton) {
    Fixture fx;
    auto chess = fx.start("kingside");
    chess->SetGameMode(gm_Sighted);
    bool silentWhileUp = false;
    ShellPresentation::SetDialogObserver([&](QWidget* d) {
        auto* credits = dynamic_cast<CreditsDialog*>(d);
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(credits->btnClose, nullptr);
        // Runs while the credits are up: after 700 ms they must still be open and nothing said.
        // The click then closes them, without which the F6 below would not return.
        QTimer::singleShot(700, d, [&, credits] {
            silentWhileUp = Said(*chess).isEmpty() && credits->isVisible();
            credits->btnClose->click();
        });
    });
    // Returns after the credits have closed, so silentWhileUp is set by then and the variables
    // captured by reference are still alive.
    TapKey(*chess, VK_F6);
    EXPECT_TRUE(silentWhileUp);
    EXPECT_TRUE(Said(*chess).isEmpty());
}
