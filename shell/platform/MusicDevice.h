// The MIDI player behind the background music: open a piece without
// playing it, play it with a notification of its natural end only, stop it
// without a notification, and tell whether it plays. Every call, and the end
// notification, happens on the window's thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvane {

class MusicDevice {
public:
    virtual ~MusicDevice() = default;

    // Closes the piece that was open and opens `path` without playing it.
    // False when the file is missing or is not a MIDI file; nothing is open then.
    virtual bool open(const std::string& path) = 0;
    // Plays the open piece from its start. False when nothing is open or no
    // music can be heard on this computer.
    virtual bool play() = 0;
    // Stops a playing piece; no end notification follows.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    // Called once when a piece that play() started has ended by itself.
    void setEndHandler(std::function<void()> handler) { onEnd_ = std::move(handler); }
    // Called when a piece is really heard (play() may return before the
    // synthesiser is ready, and it may then turn out that nothing can be heard).
    void setStartHandler(std::function<void()> handler) { onStart_ = std::move(handler); }

protected:
    void notifyEnd() {
        if (onEnd_) onEnd_();
    }
    void notifyStart() {
        if (onStart_) onStart_();
    }

private:
    std::function<void()> onEnd_;
    std::function<void()> onStart_;
};

// The music of this computer: FluidSynth with a General MIDI sound font.
// Without a sound font or an audio device, or with KORVANE_AUDIO=none,
// a device that stays silent (open works, play does nothing).
std::unique_ptr<MusicDevice> CreateMusicDevice();

// The sound fonts looked for, in order.
std::vector<std::string> SoundFontCandidates();

// A device for tests: records what it was asked, plays nothing, and ends a
// piece when the test says so.
class FakeMusicDevice : public MusicDevice {
public:
    bool open(const std::string& path) override;
    bool play() override;
    void stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }

    // Ends the playing piece by itself (the end notification follows).
    void finish();

    std::string openPath() const { return open_; }
    // Every piece that started playing, full paths in order.
    const std::vector<std::string>& played() const { return played_; }
    // Paths that open() refuses (a damaged or removed file).
    std::vector<std::string> unplayable;
    // When false, open() works but play() fails (no device).
    bool canPlay = true;

private:
    std::string open_;
    bool playing_ = false;
    std::vector<std::string> played_;
};

}  // namespace korvane
