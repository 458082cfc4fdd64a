/*
 * Supplies the program's connection to the engine. Commands and replies pass straight through to a
 * thread object that the link owns, so destroying the link destroys that object too; a factory set
 * beforehand takes its place.
 */
#include "EngineLink.h"

#include "ChessThread.h"

namespace korvane::kingside {

namespace {

class ThreadLink : public EngineLink {
public:
    explicit ThreadLink(const std::string& folder) : thread_(folder) {}
    void Send(const std::string& command) override { thread_.SendToEngine(command); }
    bool Receive(std::string& reply) override { return thread_.ReceiveFromEngine(reply); }
    bool WaitForReply(std::string& reply, std::chrono::milliseconds timeout) override {
        return thread_.WaitForReply(reply, timeout);
    }
    bool HasReply() const override { return thread_.HasReply(); }

private:
    chess::TChessThread thread_;
};

// The factory is built at first use, whatever the order in which static objects start.
EngineLinkFactory& Factory() {
    static EngineLinkFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<EngineLink> StartEngineThread(const std::string& folder) {
    return std::make_unique<ThreadLink>(folder);
}

void SetEngineLinkFactory(EngineLinkFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<EngineLink> MakeEngineLink(const std::string& folder) {
    // An empty std::function tests false, which selects the engine thread.
    if (Factory()) return Factory()(folder);
    return StartEngineThread(folder);
}

}  // namespace korvane::kingside
