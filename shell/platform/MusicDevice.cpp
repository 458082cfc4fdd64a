#include "MusicDevice.h"

#include <fluidsynth.h>
#include <unistd.h>
#include <fcntl.h>

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "RecordFile.h"

namespace korvane {

std::vector<std::string> SoundFontCandidates() {
    return {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2",
            "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
            "/usr/share/soundfonts/default.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2"};
}

namespace {

// A MIDI file is read whole when it is opened, so a piece that is removed or
// damaged later still plays, and one that is not MIDI is refused at once.
bool ReadMidi(const std::string& path, std::vector<std::uint8_t>& out) {
    auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() < 14 || std::memcmp(bytes->data(), "MThd", 4) != 0) return false;
    out = std::move(*bytes);
    return true;
}

bool AudioSwitchedOff() {
    const char* audio = std::getenv("KORVANE_AUDIO");
    return audio && std::strcmp(audio, "none") == 0;
}

// A device with nothing to play through.
class SilentMusicDevice : public MusicDevice {
public:
    bool open(const std::string& path) override {
        std::vector<std::uint8_t> bytes;
        return ReadMidi(path, bytes);
    }
    bool play() override { return false; }
    void stop() override {}
    bool isPlaying() const override { return false; }
};

// The synthesiser, its sound font and its audio driver are made on a worker
// thread the first time a piece is played (loading the sound font takes tens
// of milliseconds, and a program must answer its first key at once). A piece
// asked for meanwhile starts as soon as the engine is ready.
class FluidMusicDevice : public MusicDevice {
public:
    FluidMusicDevice() {
        poll_.setInterval(100);
        QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
    }
    ~FluidMusicDevice() override {
        if (loader_.joinable()) loader_.join();
        destroyPlayer();  // the driver first, then the player
        if (driver_) delete_fluid_audio_driver(driver_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }

    bool open(const std::string& path) override {
        stop();
        midi_.clear();
        return ReadMidi(path, midi_);
    }

    bool play() override {
        if (midi_.empty() || state_ == State::Failed) return false;
        stop();
        if (state_ == State::Idle) {
            state_ = State::Loading;
            loader_ = std::thread([this] { load(); });
        }
        pending_ = true;
        poll_.start();
        if (state_ == State::Ready) startPending();
        return true;
    }

    void stop() override {
        pending_ = false;
        playing_ = false;
        destroyPlayer();
        if (synth_ && state_ == State::Ready) fluid_synth_all_sounds_off(synth_, -1);
    }

    bool isPlaying() const override { return pending_ || playing_; }

private:
    enum class State { Idle, Loading, Ready, Failed };

    void load() {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        settings_ = new_fluid_settings();
        synth_ = settings_ ? new_fluid_synth(settings_) : nullptr;
        bool font = false;
        if (synth_) {
            for (const auto& path : SoundFontCandidates()) {
                if (FileExists(path) && fluid_synth_sfload(synth_, path.c_str(), 1) != FLUID_FAILED) {
                    font = true;
                    break;
                }
            }
        }
        if (font) driver_ = OpenDriver();
        state_ = driver_ ? State::Ready : State::Failed;
    }

    // Tries the usual drivers. The sound libraries complain on standard
    // error when there is no device; a game has no use for that, so it is
    // kept quiet while the drivers are tried.
    fluid_audio_driver_t* OpenDriver() {
        static std::mutex stderrLock;
        std::lock_guard<std::mutex> lock(stderrLock);
        int saved = dup(2);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (saved >= 0 && devnull >= 0) dup2(devnull, 2);
        fluid_audio_driver_t* driver = nullptr;
        for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
            if (fluid_settings_setstr(settings_, "audio.driver", name) != FLUID_OK) continue;
            driver = new_fluid_audio_driver(settings_, synth_);
            if (driver) break;
        }
        if (saved >= 0) {
            dup2(saved, 2);
            ::close(saved);
        }
        if (devnull >= 0) ::close(devnull);
        return driver;
    }

    void startPending() {
        pending_ = false;
        if (!driver_) driver_ = OpenDriver();
        if (!driver_) return;
        fluid_synth_system_reset(synth_);
        player_ = new_fluid_player(synth_);
        if (!player_ || fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK ||
            fluid_player_play(player_) != FLUID_OK) {
            destroyPlayer();
            return;
        }
        playing_ = true;
        notifyStart();
    }

    void tick() {
        if (pending_) {
            if (state_ == State::Loading) return;
            if (loader_.joinable()) loader_.join();
            if (state_ == State::Ready) startPending();
            else pending_ = false;
        }
        if (playing_ && player_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
            playing_ = false;
            destroyPlayer();
            poll_.stop();
            notifyEnd();
        }
        if (!pending_ && !playing_) poll_.stop();
    }

    // A player may be deleted only while nothing renders the synthesiser:
    // the audio driver's thread calls into the player at every block. So
    // the driver goes first, and the next piece opens a new one.
    void destroyPlayer() {
        if (!player_) return;
        fluid_player_stop(player_);
        if (driver_) {
            delete_fluid_audio_driver(driver_);
            driver_ = nullptr;
        }
        delete_fluid_player(player_);
        player_ = nullptr;
    }

    std::atomic<State> state_{State::Idle};
    std::thread loader_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::vector<std::uint8_t> midi_;
    bool pending_ = false;
    bool playing_ = false;
    QTimer poll_;
};

}  // namespace

std::unique_ptr<MusicDevice> CreateMusicDevice() {
    if (AudioSwitchedOff()) return std::make_unique<SilentMusicDevice>();
    const auto fonts = SoundFontCandidates();
    if (std::none_of(fonts.begin(), fonts.end(), [](const std::string& f) { return FileExists(f); }))
        return std::make_unique<SilentMusicDevice>();
    return std::make_unique<FluidMusicDevice>();
}

bool FakeMusicDevice::open(const std::string& path) {
    playing_ = false;
    open_.clear();
    if (std::find(unplayable.begin(), unplayable.end(), path) != unplayable.end()) return false;
    open_ = path;
    return true;
}

bool FakeMusicDevice::play() {
    if (open_.empty() || !canPlay) return false;
    playing_ = true;
    played_.push_back(open_);
    notifyStart();
    return true;
}

void FakeMusicDevice::finish() {
    if (!playing_) return;
    playing_ = false;
    notifyEnd();
}

}  // namespace korvane
