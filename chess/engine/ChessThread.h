// The engine thread: the engine object and everything below it live on a
// thread of their own ("ChessServer"), and the chess program talks to it
// only in text, through two queues (EngineMailbox.h).
//
//     TChessThread engine(programFolder);     // starts at once
//     engine.SendToEngine("new");
//     std::string reply;
//     if (engine.ReceiveFromEngine(reply)) ...   // the next reply, if any
//     engine.WaitForReply(reply, 2000ms);        // or wait a bounded time
//
// The thread ends after the command "quit" with the reply "QIT", always its
// last. Destroying the object sends "quit" if the thread still runs, and
// waits for it to end.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "EngineMailbox.h"

namespace korvane::chess {

class TChessThread {
public:
    // `folder` holds "Chess.obk" (the program's folder).
    explicit TChessThread(std::string folder);
    ~TChessThread();
    TChessThread(const TChessThread&) = delete;
    TChessThread& operator=(const TChessThread&) = delete;

    // ------------------------------------------------------ client side --
    void SendToEngine(std::string command) { mailbox_.SendToEngine(std::move(command)); }
    // The next reply without waiting; false when none is there.
    bool ReceiveFromEngine(std::string& reply) { return mailbox_.ReceiveFromEngine(reply); }
    // The next reply, waiting at most `timeout` for it.
    bool WaitForReply(std::string& reply, std::chrono::milliseconds timeout) {
        return mailbox_.WaitForReply(reply, timeout);
    }
    bool HasReply() const { return mailbox_.HasReply(); }
    // The thread has posted "QIT" (or is about to).
    bool Finished() const { return finished_.load(); }
    // Waits for the thread to end (after "quit").
    void Join();

private:
    void Execute();

    std::string folder_;
    TEngineMailbox mailbox_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace korvane::chess
