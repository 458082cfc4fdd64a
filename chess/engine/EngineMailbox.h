// The two queues between the chess program and the engine thread: commands
// one way, replies the other. Only strings cross between the threads.
//
// Each queue is first in, first out under one mutex, with a condition
// variable that wakes its reader. No writer ever waits: a burst of replies
// (SAN, MOV, UPD, END) queues up while the client takes one per tick, and a
// command can be sent while the engine is busy posting.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace korvane::chess {

// A command as the engine reads it: without leading and trailing blanks and
// control characters.
std::string TrimCommand(std::string_view text);

class TEngineMailbox {
public:
    // ------------------------------------------------------ client side --
    void SendToEngine(std::string command);
    // The next reply, without waiting; false when none is waiting.
    bool ReceiveFromEngine(std::string& reply);
    // The next reply, waiting at most `timeout` for one.
    bool WaitForReply(std::string& reply, std::chrono::milliseconds timeout);
    bool HasReply() const;

    // ------------------------------------------------------ engine side --
    bool HasPendingCommand() const;
    // The next command, trimmed; false when none is waiting.
    bool TakeEngineCommand(std::string& command);
    // The next command, trimmed, sleeping on the queue until one comes.
    void WaitForCommand(std::string& command);
    // The same, sleeping at most `timeout`; false when none came.
    bool WaitForCommand(std::string& command, std::chrono::milliseconds timeout);
    void PostEngineReply(std::string reply);

private:
    mutable std::mutex mutex_;
    std::condition_variable commandArrived_;
    std::condition_variable replyArrived_;
    std::deque<std::string> commands_;
    std::deque<std::string> replies_;
};

}  // namespace korvane::chess
