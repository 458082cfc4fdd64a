#include "MusicDevice.h"

#include <fluidsynth.h>
#include <unistd.h>
#include <fcntl.h>

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "PulsePlayback.h"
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

// Music on the desktop's sound server (PulseAudio, or PipeWire through its
// PulseAudio service): one stream that the synthesiser renders into when the
// server asks for more, on the sound library's own thread. The window's
// thread holds the lock while it changes what the synthesiser plays.
//
// The server may go away (restarted, killed): the stream then fails, and the
// window's thread connects again, at most once a second, for as long as
// music is wanted. losses() tells that a stream that had been up was lost,
// so that a piece cut off by it can give way to the next one.
class PulseMusicOutput {
public:
    PulseMusicOutput(fluid_synth_t* synth, int rate) : synth_(synth) {
        PulsePlayback::Format format{};
        format.name = "Music";
        format.role = "music";
        format.rate = rate;
        format.channels = 2;
        format.targetMs = 150;
        format.requestMs = 20;
        format.prebuffer = true;
        format.flags = PA_STREAM_START_CORKED;
        out_ = std::make_unique<PulsePlayback>(
            format, [this](pa_stream* s, std::size_t bytes) { render(s, bytes); },
            [this](pa_stream* s) { Release(pa_stream_cork(s, on_ ? 0 : 1, nullptr, nullptr)); });
    }

    // Waits (off the window's thread) for the first stream: true when it is
    // up within ms.
    bool waitForStream(int ms) {
        for (int waited = 0; waited < ms; waited += 10) {
            if (ready()) return true;
            if (out_->state() == PulsePlayback::State::Failed) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ready();
    }

    void lock() { out_->lock(); }
    void unlock() { out_->unlock(); }

    bool ready() const { return out_->state() == PulsePlayback::State::Ready; }
    std::uint64_t losses() const { return out_->losses(); }

    // A new connection when the last one went away, no more than once a second.
    void reconnect() {
        if (out_->state() != PulsePlayback::State::Failed || out_->sinceConnect() < 1000) return;
        lock();
        out_->connectLocked();
        unlock();
    }

    // Runs the stream while music plays; stopped, it holds nothing back, so
    // the next piece starts clean. (Lock held.)
    void runLocked(bool on) {
        if (on == on_) return;
        on_ = on;
        if (!ready()) return;
        pa_stream* s = out_->stream();
        if (!on) Release(pa_stream_flush(s, nullptr, nullptr));
        Release(pa_stream_cork(s, on ? 0 : 1, nullptr, nullptr));
    }

private:
    static void Release(pa_operation* o) {
        if (o) pa_operation_unref(o);
    }

    // The server asks for more: the synthesiser plays on by that much.
    void render(pa_stream* s, std::size_t bytes) {
        const int frames = int(bytes / 4);
        if (frames <= 0) return;
        buffer_.resize(std::size_t(frames) * 2);
        fluid_synth_write_s16(synth_, frames, buffer_.data(), 0, 2, buffer_.data(), 1, 2);
        pa_stream_write(s, buffer_.data(), std::size_t(frames) * 4, nullptr, 0, PA_SEEK_RELATIVE);
    }

    fluid_synth_t* synth_;
    bool on_ = false;
    std::vector<std::int16_t> buffer_;
    std::unique_ptr<PulsePlayback> out_;  // last: its thread calls into what is above
};

// The synthesiser and its sound font are made on a worker thread the first
// time a piece is played (loading the sound font takes tens of milliseconds,
// and a program must answer its first key at once), with the sound server's
// stream; without a sound server, one of the synthesiser's own audio drivers
// (ALSA). A piece asked for meanwhile starts as soon as the engine is ready.
class FluidMusicDevice : public MusicDevice {
public:
    FluidMusicDevice() {
        poll_.setInterval(100);
        QObject::connect(&poll_, &QTimer::timeout, [this] { tick(); });
    }
    ~FluidMusicDevice() override {
        if (loader_.joinable()) loader_.join();
        destroyPlayer();  // the driver first, then the player
        output_.reset();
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
        heard_ = false;
        destroyPlayer();
        if (synth_ && state_ == State::Ready) {
            Locked lock(*this);
            fluid_synth_all_sounds_off(synth_, -1);
            if (output_) output_->runLocked(false);
        }
    }

    bool isPlaying() const override { return pending_ || playing_; }

private:
    enum class State { Idle, Loading, Ready, Failed };

    // Holds the stream's lock (when there is one) while the synthesiser changes.
    struct Locked {
        explicit Locked(FluidMusicDevice& d) : out(d.output_.get()) {
            if (out) out->lock();
        }
        ~Locked() {
            if (out) out->unlock();
        }
        PulseMusicOutput* out;
    };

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
        if (font) {
            double rate = 44100;
            fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
            output_ = std::make_unique<PulseMusicOutput>(synth_, int(rate));
            if (!output_->waitForStream(3000)) {
                // No sound server: the synthesiser's own drivers, if one
                // works; else the server is looked for again while music plays.
                driver_ = OpenDriver();
                if (driver_) output_.reset();
            }
        }
        state_ = font ? State::Ready : State::Failed;
    }

    // Tries the synthesiser's drivers for a machine without a sound server.
    // The sound libraries complain on standard error when there is no
    // device; a game has no use for that, so it is kept quiet meanwhile.
    fluid_audio_driver_t* OpenDriver() {
        static std::mutex stderrLock;
        std::lock_guard<std::mutex> lock(stderrLock);
        int saved = dup(2);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (saved >= 0 && devnull >= 0) dup2(devnull, 2);
        fluid_audio_driver_t* driver = nullptr;
        for (const char* name : {"pipewire", "alsa"}) {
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
        if (!output_ && !driver_) driver_ = OpenDriver();
        if (!output_ && !driver_) return;
        Locked lock(*this);
        fluid_synth_system_reset(synth_);
        player_ = new_fluid_player(synth_);
        if (!player_ || fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK ||
            fluid_player_play(player_) != FLUID_OK) {
            if (player_) delete_fluid_player(player_);
            player_ = nullptr;
            return;
        }
        playing_ = true;
        if (output_) output_->runLocked(true);
        heardWhenReady();
    }

    // A piece is heard once something renders it: at once through the
    // synthesiser's driver, when the stream is up through the sound server.
    void heardWhenReady() {
        if (heard_ || !playing_ || (output_ && !output_->ready())) return;
        heard_ = true;
        if (output_) lossesWhenHeard_ = output_->losses();
        notifyStart();
    }

    void tick() {
        if (pending_) {
            if (state_ == State::Loading) return;
            if (loader_.joinable()) loader_.join();
            if (state_ == State::Ready) startPending();
            else pending_ = false;
        }
        if (playing_ && output_) {
            output_->reconnect();
            if (output_->ready()) {
                if (heard_ && output_->losses() != lossesWhenHeard_) {
                    // The sound server went away under the piece and is back:
                    // the piece has ended for the player, and the next follows.
                    endPiece();
                    return;
                }
                heardWhenReady();
            }
        }
        if (playing_ && player_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
            endPiece();
            return;
        }
        if (!pending_ && !playing_) poll_.stop();
    }

    void endPiece() {
        playing_ = false;
        heard_ = false;
        destroyPlayer();
        if (output_) {
            Locked lock(*this);
            output_->runLocked(false);
        }
        poll_.stop();
        notifyEnd();
    }

    // A player may be deleted only while nothing renders the synthesiser:
    // the stream renders under its lock; the synthesiser's own driver calls
    // into the player at every block from its thread, so that driver goes
    // first, and the next piece opens a new one.
    void destroyPlayer() {
        if (!player_) return;
        Locked lock(*this);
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
    std::unique_ptr<PulseMusicOutput> output_;
    fluid_audio_driver_t* driver_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::vector<std::uint8_t> midi_;
    bool pending_ = false;
    bool playing_ = false;
    bool heard_ = false;
    std::uint64_t lossesWhenHeard_ = 0;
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
