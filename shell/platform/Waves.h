// Sound effects: a list of named waves loaded from "<program folder>/Sounds/
// <Name>.wav", addressed by index. One wave plays at a time: a new one cuts
// off the one before. A missing file, a missing device or KORVANE_AUDIO=none
// plays nothing and returns at once. isPlaying() is true until the wave has
// been heard to its end (as the sound server reports it).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvane {

class WavePlayer {
public:
    virtual ~WavePlayer() = default;

    // Loads the named waves from folder (file "<folder>/<name>.wav").
    virtual void load(const QStringList& names, const QString& folder);
    int count() const { return int(names_.size()); }
    QString name(int index) const { return valid(index) ? names_.at(index) : QString(); }
    int indexOf(const QString& name) const { return int(names_.indexOf(name)); }
    bool valid(int index) const { return index >= 0 && index < names_.size(); }
    // The wave's length in milliseconds (0 when it has no readable file).
    int lengthMs(int index) const { return valid(index) ? lengths_.at(index) : 0; }

    // Starts wave index, cutting off the one playing. Returns at once.
    virtual void play(int index) = 0;
    // Starts a sine tone of `hertz` lasting `ms`, cutting off what plays;
    // isPlaying() is true until it has been heard. Returns at once. A
    // player without tones plays nothing.
    virtual void playTone(int hertz, int ms) { (void)hertz, (void)ms; }
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual QString kind() const = 0;

protected:
    QStringList names_;
    QStringList files_;
    QList<int> lengths_;
};

// Plays nothing; remembers the names it was asked to play (tests read them).
class SilentWavePlayer : public WavePlayer {
public:
    void play(int index) override;
    // Listed as "Tone 659".
    void playTone(int hertz, int ms) override;
    void stop() override {}
    bool isPlaying() const override { return false; }
    QString kind() const override { return QStringLiteral("silent"); }

    const QStringList& played() const { return played_; }
    void clear() { played_.clear(); }

private:
    QStringList played_;
};

// A sine tone as 16-bit mono samples at `rate`, faded in and out over a
// few milliseconds so that it starts and ends without a click.
std::vector<std::int16_t> ToneSamples(int hertz, int ms, int rate);

// The length in milliseconds of a PCM WAV file, or 0 when it is not one.
int WaveFileLengthMs(const QString& path);

// The samples of a WAV file (PCM of 8, 16, 24 or 32 bits, or 32-bit float;
// any rate, any number of channels) as 16-bit mono at `rate`; empty when it
// is not such a file.
std::vector<std::int16_t> ReadWaveSamples(const QString& path, int rate);

// KORVANE_AUDIO=none or the offscreen platform (unless KORVANE_AUDIO names a
// device, e.g. "pulse"): the silent player; otherwise the sound server's
// player. Without a sound server it plays nothing and never blocks.
std::unique_ptr<WavePlayer> CreateWavePlayer();
// The effects player on the desktop's sound server (PulseAudio or PipeWire).
std::unique_ptr<WavePlayer> CreatePulseWavePlayer();

}  // namespace korvane
