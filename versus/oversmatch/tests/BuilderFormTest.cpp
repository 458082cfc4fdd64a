// The team builder's window, opened with T from the main window.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "OversmatchForm.h"
#include "ShellTesting.h"
#include "TeamBuilderForm.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using namespace korvane::oversmatch;

namespace {

// Drives the team builder's real window from the running main window, from key press to team file
// and on into a match. The fixture starts a main form in a temporary program folder and queues the
// builder's keys on a timer, because tapping T blocks until the builder closes. The queued keys
// check panels and cells while the window is up; what was spoken and written is checked after T
// returns.
class CricketBuilderForm : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }

    std::unique_ptr<TfrmMain> start() {
        auto form = std::make_unique<TfrmMain>();
        form->Start();
        RunEventLoopUntil([&] { return !form->startTimer().enabled(); }, 2000);
        return form;
    }

    // Runs keys in the builder once it is up (it is modal: T does not
    // return until it closes).
    static void InBuilder(TfrmMain& form, std::function<void(TfrmTeamBuilder&)> keys) {
        // Queue this before tapping T: the shot fires inside the builder's own event loop. The
        // keys are captured by copy because the callback outlives this call, while the form is
        // held by reference and must still exist then.
        QTimer::singleShot(50, &form, [&form, keys] {
            auto* builder = form.findChild<TfrmTeamBuilder*>();
            ASSERT_NE(builder, nullptr);
            keys(*builder);
        });
    }

    TempProgramFolder folder;
};

void Type(TfrmTeamBuilder& b, const std::string& letters) {
    // Key codes are the capitals, so 'i' goes in as 'I' without shift and 'K' as 'K' with it. Pass
    // letters only.
    for (char c : letters) b.HandleKey(KeyEvent{c >= 'a' ? c - 'a' + 'A' : c, c >= 'a' ? ssNone : ssShift});
}

}  // namespace

TEST_F(CricketBuilderForm, BuildASavedTeamAndPlayItAtOnce) {
    auto form = start();
    const auto optionsBefore = folder.read("JYKO.opt");
    InBuilder(*form, [](TfrmTeamBuilder& b) {
        EXPECT_EQ(b.teamNamePanel()->text(), " TEAM NAME");
        for (const std::string name : {"Kiwis", "Emus"}) {
            b.HandleKey({'N'});
            EXPECT_TRUE(b.nameEntryPanel()->isVisible());
            Type(b, name);
            EXPECT_EQ(b.nameEntryPanel()->text().toStdString(), name);
            b.HandleKey({VK_RETURN});
            EXPECT_FALSE(b.nameEntryPanel()->isVisible());
            EXPECT_EQ(b.teamNamePanel()->text().toStdString(), name);
            // The active cell is drawn inverted.
            EXPECT_EQ(b.cell(1, 1)->palette().color(QPalette::Window), QColor(Qt::white));
            EXPECT_EQ(b.cell(2, 1)->palette().color(QPalette::Window), QColor(Qt::black));
            b.HandleKey({VK_RIGHT});
            b.HandleKey({VK_RIGHT});
            // Two moves right lead from column 1 to 3, bowling style. There Shift+Up turns None
            // into Pace, Strong, and five rows give exactly the five bowlers that saving demands.
            for (int r = 0; r < 5; ++r) {
                b.HandleKey({VK_UP, ssShift});
                b.HandleKey({VK_DOWN});
            }
            EXPECT_EQ(b.cell(1, 3)->text(), "Pace");
            EXPECT_EQ(b.cell(1, 4)->text(), "Strong");
            // Saving leaves edit mode, so the N of the next pass starts a team.
            b.HandleKey({'S'});
        }
        b.HandleKey({'M'});
        EXPECT_TRUE(b.maximised());
        EXPECT_GT(b.cell(1, 1)->width(), 300);
        b.HandleKey({'M'});
        EXPECT_FALSE(b.maximised());
        EXPECT_EQ(b.cell(1, 1)->width(), 300);
        // The first X only asks; the second closes the window and lets the tap on T return.
        b.HandleKey({'X'});
        b.HandleKey({'X'});
    });
    TapKey(*form, 'T');
    const QStringList said = Recorder(*form).texts();
    EXPECT_TRUE(said.contains("You are in the Team Builder. Hit N to create a new team. Hit L to load an existing "
                              "team. Hit X to exit the Team Builder."));
    EXPECT_TRUE(said.contains("Your changes to team Kiwis have been saved."));
    EXPECT_TRUE(said.contains("The window has been maximized."));
    EXPECT_TRUE(said.contains("The window has been normalized."));
    EXPECT_TRUE(said.contains("Hit X again to exit the Team Builder without saving. Hit Escape to cancel."));
    EXPECT_EQ(said.mid(said.size() - 2),
              QStringList({"You are back in the main game window. ",
                           "Hit N to start a new game. Hit T to invoke the Team Builder. Hit Q to quit the program."}));
    EXPECT_EQ(folder.read("Teams/Kiwis.tdf").size(), 285u);
    EXPECT_EQ(folder.read("JYKO.opt"), optionsBefore);  // the builder's sizes are never stored
    EXPECT_EQ(form->findChild<TfrmTeamBuilder*>(), nullptr);

    // The new teams play at once.
    TapKey(*form, 'N');
    // Emus was saved second but is offered first, so one step down reaches Kiwis.
    TapKey(*form, VK_SPACE);  // Emus
    EXPECT_EQ(Recorder(*form).lastText(), "Use the up and down arrows to choose the second team. Hit space bar to select.");
    TapKey(*form, VK_DOWN);
    TapKey(*form, VK_SPACE);
    EXPECT_EQ(Recorder(*form).lastText(), "Choose Human or Computer to control Kiwis. Hit H or C.");
}
