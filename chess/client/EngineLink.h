// The chess program's side of the engine link: commands out, one reply at a
// time back. The program runs the engine thread through it; form tests put
// a scripted engine in its place.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace korvane::kingside {

class EngineLink {
public:
    virtual ~EngineLink() = default;
    virtual void Send(const std::string& command) = 0;
    // The next reply without waiting; false when none is there.
    virtual bool Receive(std::string& reply) = 0;
    // The next reply, waiting at most `timeout`.
    virtual bool WaitForReply(std::string& reply, std::chrono::milliseconds timeout) = 0;
    virtual bool HasReply() const = 0;
};

// The engine thread, reading "Chess.obk" in `folder`. Destroying it ends the
// thread (after "quit" if it was not sent).
std::unique_ptr<EngineLink> StartEngineThread(const std::string& folder);

// Tests: how the form makes its link (empty: the engine thread).
using EngineLinkFactory = std::function<std::unique_ptr<EngineLink>(const std::string& folder)>;
void SetEngineLinkFactory(EngineLinkFactory factory);
std::unique_ptr<EngineLink> MakeEngineLink(const std::string& folder);

}  // namespace korvane::kingside
