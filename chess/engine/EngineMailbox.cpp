/*
 * Moves strings between two threads through two queues that share one mutex. A sender locks,
 * appends, unlocks and then wakes the queue's reader; a reader looks or waits under the lock and
 * takes the front entry, so strings come out in the order they went in. Commands are trimmed on
 * the way out, after the lock is gone, while replies are handed over as posted.
 */
#include "EngineMailbox.h"

#include <utility>

namespace korvane::chess {

std::string TrimCommand(std::string_view text) {
    // The cast keeps bytes from 0x80 up out of the blanks: as a signed char they would be negative
    // and so below ' '.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

void TEngineMailbox::SendToEngine(std::string command) {
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
    }
    // Notified after the lock is released, so the woken reader does not run straight into a held
    // mutex.
    commandArrived_.notify_one();
}

bool TEngineMailbox::ReceiveFromEngine(std::string& reply) {
    std::lock_guard lock(mutex_);
    if (replies_.empty()) return false;
    reply = std::move(replies_.front());
    replies_.pop_front();
    return true;
}

bool TEngineMailbox::WaitForReply(std::string& reply, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate is tested before sleeping and after each wake-up, so a reply posted earlier is
    // not missed and a spurious wake-up does not end the wait.
    if (!replyArrived_.wait_for(lock, timeout, [this] { return !replies_.empty(); })) return false;
    reply = std::move(replies_.front());
    replies_.pop_front();
    return true;
}

bool TEngineMailbox::HasReply() const {
    std::lock_guard lock(mutex_);
    return !replies_.empty();
}

bool TEngineMailbox::HasPendingCommand() const {
    std::lock_guard lock(mutex_);
    return !commands_.empty();
}

bool TEngineMailbox::TakeEngineCommand(std::string& command) {
    std::string taken;
    {
        std::lock_guard lock(mutex_);
        // On false the caller's string keeps its old text; a command of blanks alone is still
        // taken and comes out empty with true.
        if (commands_.empty()) return false;
        taken = std::move(commands_.front());
        commands_.pop_front();
    }
    command = TrimCommand(taken);
    return true;
}

void TEngineMailbox::WaitForCommand(std::string& command) {
    std::string taken;
    {
        std::unique_lock lock(mutex_);
        commandArrived_.wait(lock, [this] { return !commands_.empty(); });
        taken = std::move(commands_.front());
        commands_.pop_front();
    }
    command = TrimCommand(taken);
}

bool TEngineMailbox::WaitForCommand(std::string& command, std::chrono::milliseconds timeout) {
    std::string taken;
    {
        std::unique_lock lock(mutex_);
        if (!commandArrived_.wait_for(lock, timeout, [this] { return !commands_.empty(); }))
            return false;
        taken = std::move(commands_.front());
        commands_.pop_front();
    }
    command = TrimCommand(taken);
    return true;
}

void TEngineMailbox::PostEngineReply(std::string reply) {
    {
        std::lock_guard lock(mutex_);
        replies_.push_back(std::move(reply));
    }
    replyArrived_.notify_all();
}

}  // namespace korvane::chess
