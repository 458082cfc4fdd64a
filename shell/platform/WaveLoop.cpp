#include "WaveLoop.h"

namespace korvane {

namespace {
// How often the loop looks whether a pass has ended.
constexpr int kPollMs = 40;
}  // namespace

WaveLoop::WaveLoop(std::unique_ptr<WavePlayer> player) : player_(std::move(player)) {
    poll_.setInterval(kPollMs);
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
}

void WaveLoop::start(int index) {
    if (!player_->valid(index)) return;
    stop();
    current_ = index;
    player_->play(index);
    // A wave without a readable file, or a player without a device, never
    // ends a pass: nothing to restart.
    if (player_->lengthMs(index) > 0 && player_->kind() != QLatin1String("silent")) poll_.start();
}

void WaveLoop::stop() {
    poll_.stop();
    if (current_ >= 0) player_->stop();
    current_ = -1;
}

void WaveLoop::poll() {
    if (current_ >= 0 && !player_->isPlaying()) player_->play(current_);
}

}  // namespace korvane
