// A scripted engine link for form tests: it answers every command at once
// in the engine's own reply forms, keeping the position with the engine's
// game control (no search). "go" plays the next scripted move (or the first
// legal one); a scripted "RES" resigns. Replies can be held back to play an
// engine that is still thinking.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Chess.h"
#include "EngineLink.h"
#include "MoveGen.h"
#include "Notation.h"
#include "Random.h"

namespace korvane::kingside::testing {

class FakeEngine : public EngineLink, private chess::TEngineReplyChannel {
public:
    FakeEngine() : chess_("", random_) { chess_.SetPosition(""); }

    std::vector<std::string> sent;
    // The computer's moves ("e7e5", or "RES" to resign), in order.
    std::deque<std::string> script;
    // While set, replies wait in `held` until Release().
    bool hold = false;
    std::deque<std::string> held;
    bool quitSent = false;
    // Plays on after a result by rule, as the engine does for "go" in a
    // position drawn by repetition or material.
    bool playOnAfterResult = false;

    void Release() {
        while (!held.empty()) {
            replies_.push_back(held.front());
            held.pop_front();
        }
    }

    void Send(const std::string& command) override {
        sent.push_back(command);
        Execute(command);
    }
    bool Receive(std::string& reply) override {
        if (replies_.empty()) return false;
        reply = replies_.front();
        replies_.pop_front();
        return true;
    }
    bool WaitForReply(std::string& reply, std::chrono::milliseconds) override { return Receive(reply); }
    bool HasReply() const override { return !replies_.empty(); }

    // The commands sent that begin with a prefix.
    std::vector<std::string> SentStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    std::string Board() const { return chess_.BoardText(); }
    chess::TChess& Chess() { return chess_; }

private:
    void Post(const std::string& reply) {
        if (hold)
            held.push_back(reply);
        else
            replies_.push_back(reply);
    }
    void PostEngineReply(const std::string& reply) override { Post(reply); }
    void Board(bool) { Post("UPD" + chess_.BoardText()); }

    void Execute(const std::string& c) {
        if (c == "new") {
            chess_.SetPosition("");
            Board(true);
        } else if (c == "clear") {
            chess_.SetPosition("8/8/8/8/8/8/8/8 w");
            Board(true);
        } else if (c.rfind("SETFEN ", 0) == 0) {
            chess_.SetPosition(c.substr(7));
            Board(true);
        } else if (c == "WHITE") {
            chess_.SetSideToMove(chess::kWhite);
        } else if (c == "BLACK") {
            chess_.SetSideToMove(chess::kBlack);
        } else if (c.rfind("usermove ", 0) == 0) {
            const std::string move = c.substr(9);
            chess_.SetReplyChannel(this);
            const bool ok = chess_.MakeUserMove(move);
            chess_.SetReplyChannel(nullptr);
            if (!ok) Post("BAD" + move);
            Board(true);
            if (ok && !chess_.GameResultText().empty()) Post("END" + chess_.GameResultText());
        } else if (c == "go") {
            if (!chess_.GameResultText().empty() && !playOnAfterResult) return;
            std::string move;
            if (!script.empty()) {
                move = script.front();
                script.pop_front();
            }
            if (move == "RES") {
                Post(chess_.SideToMove() == chess::kBlack ? "RES0-1 {Black resigns}" : "RES1-0 {White resigns}");
                return;
            }
            if (move.empty()) move = FirstLegalMove();
            std::uint32_t legal = 0;
            const std::int32_t word = chess::TextToMove(move);
            chess::TChessPosition p = chess_.Position();
            if (word < 0 || !chess::IsLegalMove(p, std::uint32_t(word), chess_.SideToMove(), &legal)) return;
            Post("SAN" + chess::MoveSan(chess_.Position(), legal));
            chess_.MakeUserMove(move);
            Post("MOV" + move);
            Board(true);
            if (!chess_.GameResultText().empty()) Post("END" + chess_.GameResultText());
        } else if (c == "undo") {
            chess_.TakeBackMove();
            Board(true);
        } else if (c == "remove") {
            chess_.TakeBackMove();
            Board(true);
            chess_.TakeBackMove();
            Board(true);
        } else if (c == "GETFEN") {
            Post("FEN" + chess_.Fen());
        } else if (c == "quit") {
            quitSent = true;
            Post("QIT");
        }
    }

    std::string FirstLegalMove() {
        chess::TChessPosition p = chess_.Position();
        std::uint32_t moves[chess::kMaxMoves];
        const int n = chess::GenerateMoves(p, chess_.SideToMove(), moves, chess::InCheck(p, chess_.SideToMove()), true);
        for (int i = 0; i < n; ++i) {
            const std::string text = chess::MoveToText(moves[i]);
            const std::int32_t word = chess::TextToMove(text);
            std::uint32_t legal = 0;
            chess::TChessPosition q = chess_.Position();
            if (word >= 0 && chess::IsLegalMove(q, std::uint32_t(word), chess_.SideToMove(), &legal)) return text;
        }
        return "";
    }

    korvane::Random random_{1};
    chess::TChess chess_;
    std::deque<std::string> replies_;
};

}  // namespace korvane::kingside::testing
