/*
 * Builds the engine, its random source and its interpreter on a thread of their own, runs the
 * command loop there until it ends, and has the destructor join that thread before the shared
 * mailbox and flag go.
 */
#include "ChessThread.h"

#include <pthread.h>

#include <exception>
#include <memory>

#include "Chess.h"
#include "EngineProtocol.h"
#include "Evaluation.h"
#include "Random.h"

namespace korvane::chess {

TChessThread::TChessThread(std::string folder)
    : folder_(std::move(folder)), thread_([this] { Execute(); }) {}

TChessThread::~TChessThread() {
    if (thread_.joinable()) {
        if (!finished_.load()) mailbox_.SendToEngine("quit");
        thread_.join();
    }
}

void TChessThread::Join() {
    if (thread_.joinable()) thread_.join();
}

void TChessThread::Execute() {
    pthread_setname_np(pthread_self(), "ChessServer");
    try {
        korvane::Random random;
        auto chess = std::make_unique<TChess>(folder_ + "/Chess.obk", random);
        TChessInterpreter interpreter(*chess, mailbox_, random);
        RandomiseKnightTable(true, random);
        interpreter.RunIdleLoop();
    } catch (const std::exception&) {
        // Out of memory and the like: the engine ends, and says so.
    }
    // Set before "QIT" is posted, so a client that has read that reply finds Finished() true.
    finished_.store(true);
    mailbox_.PostEngineReply("QIT");
}

}  // namespace korvane::chess
