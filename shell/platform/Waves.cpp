#include "Waves.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <vector>

namespace korvane {

namespace {
quint32 le32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}
}  // namespace

int WaveFileLengthMs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray data = f.read(1 << 16);  // the headers lie at the start
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return 0;
    quint32 byteRate = 0;
    qint64 pos = 12;
    const qint64 fileSize = f.size();
    while (pos + 8 <= data.size()) {
        const QByteArray id = data.mid(pos, 4);
        const quint32 size = le32(data.constData() + pos + 4);
        if (id == "fmt " && pos + 16 <= data.size() && size >= 16) {
            byteRate = le32(data.constData() + pos + 8 + 8);
        } else if (id == "data") {
            if (byteRate == 0) return 0;
            const qint64 available = fileSize - (pos + 8);
            const qint64 bytes = qMin<qint64>(size, available);
            return int(bytes * 1000 / byteRate);
        }
        pos += 8 + size + (size & 1);
    }
    return 0;
}

void WavePlayer::load(const QStringList& names, const QString& folder) {
    names_ = names;
    files_.clear();
    lengths_.clear();
    for (const QString& n : names) {
        const QString file = QDir(folder).filePath(n + QStringLiteral(".wav"));
        files_ << file;
        lengths_ << WaveFileLengthMs(file);
    }
}

void SilentWavePlayer::play(int index) {
    if (valid(index)) played_ << names_.at(index);
}

namespace {

class QtWavePlayer : public WavePlayer {
public:
    ~QtWavePlayer() override {
        for (auto* e : effects_) delete e;
    }

    void load(const QStringList& names, const QString& folder) override {
        WavePlayer::load(names, folder);
        for (auto* e : effects_) delete e;
        effects_.assign(names.size(), nullptr);
    }

    void play(int index) override {
        if (!valid(index)) return;
        stop();
        if (lengths_.at(index) <= 0) return;  // no readable file: nothing plays
        QSoundEffect*& e = effects_[index];
        if (!e) {
            e = new QSoundEffect();
            e->setSource(QUrl::fromLocalFile(files_.at(index)));
        }
        current_ = index;
        clock_.start();
        e->play();
    }

    void stop() override {
        if (current_ >= 0 && effects_[current_]) effects_[current_]->stop();
        current_ = -1;
    }

    bool isPlaying() const override {
        if (current_ < 0) return false;
        const QSoundEffect* e = effects_[current_];
        if (!e || e->status() == QSoundEffect::Error) return false;
        // Bounded by the wave's length, so no device means no hang.
        return clock_.elapsed() < lengths_.at(current_) + 30;
    }

    QString kind() const override { return QStringLiteral("qt"); }

private:
    std::vector<QSoundEffect*> effects_;
    int current_ = -1;
    QElapsedTimer clock_;
};

}  // namespace

std::unique_ptr<WavePlayer> CreateWavePlayer() {
    const QByteArray audio = qgetenv("KORVANE_AUDIO").trimmed().toLower();
    if (audio == "none") return std::make_unique<SilentWavePlayer>();
    if (audio.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return std::make_unique<SilentWavePlayer>();
    // No output device: nothing can play, so nothing waits for a sound.
    if (QMediaDevices::audioOutputs().isEmpty()) return std::make_unique<SilentWavePlayer>();
    return std::make_unique<QtWavePlayer>();
}

}  // namespace korvane
