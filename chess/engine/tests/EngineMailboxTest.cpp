// The two queues between the chess program and the engine thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "EngineMailbox.h"

namespace korvane::chess {
namespace {

using namespace std::chrono_literals;

TEST(EngineMailbox, CommandsAreTrimmedOfBlanksAndControlCharacters) {
    const struct {
        const char* sent;
        const char* taken;
    } cases[] = {
        {"  usermove e2e4  ", "usermove e2e4"},
        {"\tping 7\r\n", "ping 7"},
        {"\x01go\x7f", "go"},
        {"usermove  e2e4", "usermove  e2e4"},  // inner blanks stay
        {" \r\n", ""},
        {"", ""},
    };
    TEngineMailbox box;
    for (const auto& c : cases) box.SendToEngine(c.sent);
    for (const auto& c : cases) {
        std::string command;
        ASSERT_TRUE(box.TakeEngineCommand(command)) << c.sent;
        EXPECT_EQ(command, c.taken);
    }
    std::string none;
    EXPECT_FALSE(box.HasPendingCommand());
    EXPECT_FALSE(box.TakeEngineCommand(none));
}

// No writer ever waits for its reader: a burst on either side queues up and
// comes out in the order it went in.
TEST(EngineMailbox, BurstsQueueInOrderWithoutBlockingTheWriter) {
    TEngineMailbox box;
    for (int i = 0; i < 1000; ++i) {
        box.PostEngineReply("R" + std::to_string(i));
        box.SendToEngine("C" + std::to_string(i));
    }
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(box.ReceiveFromEngine(text));
        EXPECT_EQ(text, "R" + std::to_string(i));
        ASSERT_TRUE(box.TakeEngineCommand(text));
        EXPECT_EQ(text, "C" + std::to_string(i));
    }
    EXPECT_FALSE(box.HasReply());
    EXPECT_FALSE(box.ReceiveFromEngine(text));
}

TEST(EngineMailbox, WaitingIsBoundedAndWakesOnArrival) {
    TEngineMailbox box;
    std::string text;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(box.WaitForReply(text, 30ms));
    EXPECT_FALSE(box.WaitForCommand(text, 30ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);

    std::thread engine([&box] {
        std::string command;
        box.WaitForCommand(command);  // sleeps until the command comes
        box.PostEngineReply("got " + command);
    });
    std::this_thread::sleep_for(20ms);
    box.SendToEngine(" hello ");
    ASSERT_TRUE(box.WaitForReply(text, 5000ms));
    EXPECT_EQ(text, "got hello");
    engine.join();
}

}  // namespace
}  // namespace korvane::chess
