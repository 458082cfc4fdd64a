// Sound effects: a list of named waves loaded from "<program folder>/Sounds/
// <Name>.wav", addressed by index. One wave plays at a time: a new one cuts
// off the one before. A missing file, a missing device or KORVANE_AUDIO=none
// plays nothing and returns at once.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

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
    void stop() override {}
    bool isPlaying() const override { return false; }
    QString kind() const override { return QStringLiteral("silent"); }

    const QStringList& played() const { return played_; }
    void clear() { played_.clear(); }

private:
    QStringList played_;
};

// The length in milliseconds of a PCM WAV file, or 0 when it is not one.
int WaveFileLengthMs(const QString& path);

// KORVANE_AUDIO=none, the offscreen platform or no audio output device: the
// silent player; otherwise Qt Multimedia.
std::unique_ptr<WavePlayer> CreateWavePlayer();

}  // namespace korvane
