// A second sound channel that loops one wave under the sound effects (the
// cricket crowd). It has a player of its own, so an effect never cuts it
// off, and it plays on until stopped: each time a pass has been heard to its
// end the wave starts again.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "Waves.h"

namespace korvane {

class WaveLoop {
public:
    explicit WaveLoop(std::unique_ptr<WavePlayer> player);

    void load(const QStringList& names, const QString& folder) { player_->load(names, folder); }
    // Starts wave index looping (the wave playing before stops).
    void start(int index);
    void stop();
    // The wave looping now, or -1.
    int current() const { return current_; }
    bool playing() const { return current_ >= 0; }
    WavePlayer& player() { return *player_; }

private:
    void poll();

    std::unique_ptr<WavePlayer> player_;
    QTimer poll_;
    int current_ = -1;
};

}  // namespace korvane
