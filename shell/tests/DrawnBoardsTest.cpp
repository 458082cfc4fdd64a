// The drawing timers of the programs that draw their board, one table: each
// ticks at its interval, only while the application is active where it
// should, and repaints its board only when what the board shows changes,
// behind another window too.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTimer>
#include <functional>
#include <memory>

#include "BoardView.h"
#include "BoxesForm.h"
#include "DrawingTimer.h"
#include "ElementfuseForm.h"
#include "FakeEngine.h"
#include "FieldprobeForm.h"
#include "GolfWindow.h"
#include "KingsideForm.h"
#include "PickbonesForm.h"
#include "SeastrikeForm.h"
#include "ShellTesting.h"
#include "TablicWindow.h"
#include "TallybonesForm.h"
#include "TileboardForm.h"
#include "TileboardView.h"
#include "WordMazeWindow.h"
#include "platform/ProgramFolder.h"

using namespace korvane;
using namespace korvane::testing;
using Runs = DrawingTimer::Runs;

namespace {

// A program's window, started, with its drawing timer and a change of what
// its board shows (for the timers that pause, each call changes it again).
struct Opened {
    std::unique_ptr<QWidget> window;
    DrawingTimer* timer = nullptr;
    std::function<void()> change;
};

template <class W>
Opened Open(std::function<DrawingTimer&(W&)> timer, std::function<void(W&)> change) {
    auto w = std::make_unique<W>();
    w->Start();
    if constexpr (requires { w->tmrStart.fire(); }) w->tmrStart.fire();
    W* form = w.get();
    Opened o;
    o.timer = &timer(*form);
    o.change = [form, change] { change(*form); };
    o.window = std::move(w);
    return o;
}

struct Program {
    const char* name;
    int intervalMs;
    Runs runs;
    std::function<Opened()> open;
};

void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

const Program kPrograms[] = {
    {"kingside", 100, Runs::Always,
     [] {
         return Open<kingside::TfrmMain>([](auto& f) -> DrawingTimer& { return f.Board().DXTimer(); },
                                         [](auto& f) {
                                             f.ThinkingText = QStringLiteral("Thinking.");
                                             f.ThinkingShown = true;
                                         });
     }},
    {"fieldprobe", 100, Runs::Always,
     [] {
         return Open<fieldprobe::TfrmMain>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                           [](auto& f) { f.GameOptions.Rows -= 1; });
     }},
    {"tallybones", 40, Runs::WhileActive,
     [] {
         return Open<tallybones::TallybonesForm>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                                 [](auto& f) { f.Table().ActiveIndex += 1; });
     }},
    {"pickbones", 40, Runs::WhileActive,
     [] {
         return Open<pickbones::PickbonesForm>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                               [](auto& f) { f.Table().ActiveIndex += 1; });
     }},
    {"tileboard", 40, Runs::WhileActive,
     [] {
         return Open<tileboard::TileboardForm>([](auto& f) -> DrawingTimer& { return f.View()->DXTimer(); },
                                               [](auto& f) { TapKey(f, 'T', ssCtrl | ssAlt | ssShift); });
     }},
    {"seastrike", 62, Runs::WhileActive,
     [] {
         // The cursor moves and a blast starts there: the next tick shows
         // its first picture (behind another window the blast waits).
         return Open<seastrike::TfrmMain>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                          [](auto& f) {
                                              f.Game.G.CursorCol ^= 1;
                                              f.Board()->StartBlast();
                                          });
     }},
    {"dotlines", 100, Runs::WhileActive,
     [] {
         return Open<dotlines::TfrmMain>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                         [](auto& f) { f.Game.at(0, 0).Sides ^= dotlines::sdTop; });
     }},
    {"lettertrail", 100, Runs::WhileActive,
     [] {
         return Open<lettertrail::WordMazeWindow>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                                  [](auto& f) {
                                                      f.Game.Arrangement = f.Game.Arrangement == "MAZE" ? "ZEAM" : "MAZE";
                                                      f.SetGameStateDirectly(lettertrail::gs_Traversing);
                                                  });
     }},
    {"sumcapture", 100, Runs::Always,
     [] {
         return Open<sumcapture::TablicWindow>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                               [](auto& f) { f.Model.game.Score += 1; });
     }},
    {"elementfuse", 200, Runs::Always,
     [] {
         return Open<elementfuse::TfrmMain>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                            [](auto& f) { f.Game.Cell(1, 1).Gold ^= 1; });
     }},
    {"parcards", 150, Runs::Always,
     [] {
         return Open<parcards::GolfWindow>([](auto& f) -> DrawingTimer& { return f.DXTimer; },
                                           [](auto& f) { f.Model.game.StockCount = f.Model.game.StockCount > 0 ? 0 : 1; });
     }},
};

void SetApplicationActive(bool active) {
    emit qApp->applicationStateChanged(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
}

class DrawnBoards : public ::testing::TestWithParam<Program> {
protected:
    void SetUp() override {
        EnsureApp();
        SetProgramRandomSeed(5);
        kingside::SetEngineLinkFactory([](const std::string&) { return std::make_unique<kingside::testing::FakeEngine>(); });
    }
    void TearDown() override {
        opened_.window.reset();
        kingside::SetEngineLinkFactory(nullptr);
        ClearProgramRandomSeed();
        SetApplicationActive(false);
    }
    Opened opened_;
    TempProgramFolder folder_;
};

TEST_P(DrawnBoards, TickOnlyWhenTheyShouldAndRepaintOnlyWhatChanged) {
    const Program& p = GetParam();
    opened_ = p.open();
    SetApplicationActive(true);
    DrawingTimer& timer = *opened_.timer;
    EXPECT_EQ(timer.interval(), p.intervalMs);
    ASSERT_TRUE(timer.running());

    // Nothing happens: after the first look, no tick repaints.
    timer.fire();
    const long long settled = timer.repaints();
    for (int i = 0; i < 20; ++i) timer.fire();
    EXPECT_EQ(timer.repaints(), settled);

    // What the board shows changes: the next tick repaints it; once what
    // the change set going has run out, the ticks are idle again.
    opened_.change();
    timer.fire();
    EXPECT_GT(timer.repaints(), settled);
    for (int i = 0; i < 20; ++i) timer.fire();
    const long long changed = timer.repaints();
    for (int i = 0; i < 10; ++i) timer.fire();
    EXPECT_EQ(timer.repaints(), changed);

    // Another program's window is active: a timer of the active program
    // alone stops, and what it drives with it; the others go on.
    SetApplicationActive(false);
    EXPECT_EQ(timer.running(), p.runs == Runs::Always);
    const long long before = timer.ticks();
    RunEventLoop(4 * p.intervalMs + 100);
    if (p.runs == Runs::Always)
        EXPECT_GT(timer.ticks(), before);
    else
        EXPECT_EQ(timer.ticks(), before);

    // The game goes on meanwhile (a game timer's turn, a key): a paused
    // board shows it as soon as the event is handled, without a tick.
    if (p.runs == Runs::WhileActive) {
        const long long pausedRepaints = timer.repaints();
        QTimer::singleShot(0, opened_.change);
        RunEventLoop(30);
        EXPECT_GT(timer.repaints(), pausedRepaints);
        EXPECT_EQ(timer.ticks(), before);
    }

    // Back to this program: it ticks again.
    SetApplicationActive(true);
    EXPECT_TRUE(timer.running());
    const long long back = timer.ticks();
    RunEventLoop(4 * p.intervalMs + 100);
    EXPECT_GT(timer.ticks(), back);
}

INSTANTIATE_TEST_SUITE_P(Programs, DrawnBoards, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

// The blink of the boxes game is driven by its drawing timer: it stands
// still behind another window and goes on when the player comes back.
TEST(DrawnBoardsBlink, PausesBehindAnotherWindow) {
    EnsureApp();
    TempProgramFolder folder;
    dotlines::TfrmMain form;
    form.Start();
    form.tmrStart.fire();
    SetApplicationActive(true);
    RunEventLoop(350);
    SetApplicationActive(false);
    const int blink = form.BlinkCounter;
    RunEventLoop(350);
    EXPECT_EQ(form.BlinkCounter, blink);
    SetApplicationActive(true);
    RunEventLoop(350);
    EXPECT_NE(form.BlinkCounter, blink);
    SetApplicationActive(false);
}

}  // namespace
