// The engine's text protocol: the interpreter that carries out one command
// on the engine object, and the polling the search calls while it thinks.
//
// Both run on the engine thread only. Replies go out through a reply
// channel (the engine thread's reply queue, or a recorder in tests).
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "Chess.h"
#include "EngineMailbox.h"
#include "Random.h"
#include "Search.h"

namespace korvane::chess {

// ------------------------------------------------------------ text helpers --
std::string UpperCase(std::string_view text);
// "PING 7" gives "PONG 7", "ping 7" gives "pong 7", "Ping 7" "Pong 7".
std::string PingReply(std::string_view command);
// The answer to PROTOVER.
std::string FeatureLine();
constexpr const char* kEngineName = "QX Chess 1.0";

// The arguments of LEVEL: moves per control period, the base time and the
// increment. The text is split into at most four whole numbers at every
// character that is not a digit: three are moves, minutes and increment
// seconds, four are moves, minutes, seconds and increment seconds. False
// (nothing to do) with fewer than three.
struct TLevel {
    int moves = 0;
    int baseMs = 0;
    int incrementMs = 0;
};
bool ParseLevel(std::string_view text, TLevel& level);

// The text as a whole number (blanks around it and a sign allowed; beyond
// a thousand million it saturates), or `fallback` when it is not one.
int ReadWholeNumber(std::string_view text, int fallback);

// ------------------------------------------------------------- interpreter --
class TChessInterpreter final : public TSearchHost {
public:
    // The interpreter takes its commands from `mailbox`, posts the
    // engine's replies there and becomes the engine's command poll while it
    // searches. `random` draws the knights' random part for new positions.
    TChessInterpreter(TChess& chess, TEngineMailbox& mailbox, korvane::Random& random);
    ~TChessInterpreter() override;

    // The idle loop: takes the commands set aside during the last search,
    // then sleeps on the command queue, and carries out each command in
    // turn until QUIT comes.
    void RunIdleLoop();

    // Carries out one (trimmed) command; true when it recognised it.
    bool ExecuteEngineCommand(std::string_view command, TEngineReplyChannel& reply);

    // Called by the search through the engine object (which has posted the
    // thinking line when `post` is set): takes at most one waiting command
    // and acts on it.
    void PollEngineInput(bool post) override;

    // Commands taken during a search and kept for afterwards, in the order
    // they came.
    bool HasSetAside() const { return !setAside_.empty(); }
    std::string TakeSetAside();
    // QUIT, EXIT, "?" or NEW is waiting in the set-aside list: no new search
    // may start before it is carried out.
    bool StopPending() const;

    // The reply channel used from inside the search (the mailbox).
    TEngineReplyChannel& Replies() { return replies_; }

    // The analysis mode ends (EXIT taken after it stopped an analysis).
    void EndAnalysis();

private:
    class TMailboxReplies final : public TEngineReplyChannel {
    public:
        explicit TMailboxReplies(TEngineMailbox& mailbox) : mailbox_(mailbox) {}
        void PostEngineReply(const std::string& reply) override { mailbox_.PostEngineReply(reply); }

    private:
        TEngineMailbox& mailbox_;
    };

    void SetPosition(std::string_view fen);
    void Board(TEngineReplyChannel& reply);
    void UserMove(std::string_view moveText, TEngineReplyChannel& reply);
    void Analyze();
    void Go(TEngineReplyChannel& reply);
    void Ponder(TEngineReplyChannel& reply);
    // The engine's move after a think: the line's first move, or, when a
    // stopped search finished no root move, the first root move.
    std::uint32_t ThoughtMove();
    void SetAside(std::string command);

    TChess& chess_;
    TEngineMailbox& mailbox_;
    korvane::Random& random_;
    TMailboxReplies replies_;
    std::deque<std::string> setAside_;
    // The ponder move's hit: the replies its USERMOVE would have had go to
    // this channel.
    TEngineReplyChannel* ponderReplies_ = nullptr;
    std::string ponderSan_;
    std::uint64_t lastPollNodes_ = ~std::uint64_t{0};
};

}  // namespace korvane::chess
