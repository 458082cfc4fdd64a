/*
 * Measures and decodes WAV files, synthesises tones, and chooses the player that sounds them. Both
 * WAV readers walk the RIFF chunks in file order and finish at the data chunk, so the format chunk
 * has to come before it. load() fills the lists that every play by index relies on, while
 * ReadWaveSamples and ToneSamples produce 16-bit mono at a rate the caller names, so a decoded
 * file and a tone can go down the same kind of stream. Unusable files end in a length of 0 or an
 * empty vector, not in an error.
 */
#include "Waves.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>
#include <vector>

namespace korvane {

namespace {
// Going through quint8 keeps a byte of 0x80 or more from being sign-extended over the others.
// Bytes 44 AC 00 00 give 0xAC44, which is 44100, whatever the host's byte order.
quint32 le32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}
}  // namespace

int WaveFileLengthMs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray data = f.read(1 << 16);  // the headers lie at the start
    // The RIFF tag, a 4-byte size and the WAVE tag take 12 bytes; the chunks follow them.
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
            // The size written in the header may exceed what the file holds, as in a cut-off
            // recording, so the real file size caps it. With 88200 bytes present at 44100 bytes a
            // second the result is 2000 ms.
            const qint64 bytes = qMin<qint64>(size, available);
            return int(bytes * 1000 / byteRate);
        }
        // A chunk of odd size is followed by a pad byte: one of 5 bytes moves pos on by 8 + 5 + 1
        // = 14.
        pos += 8 + size + (size & 1);
    }
    return 0;
}

std::vector<std::int16_t> ReadWaveSamples(const QString& path, int rate) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return {};
    int format = 0, channels = 0, fileRate = 0, bits = 0;
    qint64 pos = 12;
    while (pos + 8 <= data.size()) {
        const QByteArray id = data.mid(pos, 4);
        const quint32 size = le32(data.constData() + pos + 4);
        const char* body = data.constData() + pos + 8;
        const qint64 available = qMin<qint64>(size, data.size() - (pos + 8));
        if (id == "fmt " && available >= 16) {
            format = quint8(body[0]) | quint8(body[1]) << 8;
            channels = quint8(body[2]) | quint8(body[3]) << 8;
            fileRate = int(le32(body + 4));
            bits = quint8(body[14]) | quint8(body[15]) << 8;
            // 0xFFFE marks the extensible layout, where the real format code stands in the first
            // two bytes of the sub-format field, 24 bytes into the chunk.
            if (format == 0xFFFE && available >= 26) format = quint8(body[24]) | quint8(body[25]) << 8;
        } else if (id == "data") {
            const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool real = format == 3 && bits == 32;
            // Without an earlier format chunk these values are still zero, so the file is refused
            // here, before channels and fileRate are used as divisors.
            if ((!pcm && !real) || channels < 1 || fileRate <= 0) return {};
            const int width = bits / 8;
            // Whole frames only: leftover bytes at the end that do not fill a frame are dropped.
            const qint64 frames = available / (width * channels);
            // One channel: the frame's channels averaged.
            std::vector<float> mono(std::size_t(frames), 0.0f);
            for (qint64 i = 0; i < frames; ++i) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const char* p = body + (i * channels + c) * width;
                    float v = 0;
                    if (real) {
                        const quint32 u = le32(p);
                        std::memcpy(&v, &u, 4);
                    } else if (bits == 8) {
                        // 8-bit samples are unsigned around 128, so 0 becomes -1.0 and 128 becomes
                        // silence; the wider PCM formats are signed.
                        v = (quint8(p[0]) - 128) / 128.0f;
                    } else if (bits == 16) {
                        v = qint16(quint16(quint8(p[0]) | quint8(p[1]) << 8)) / 32768.0f;
                    } else if (bits == 24) {
                        // The three bytes go into the top of a 32-bit word so that the sample's
                        // sign bit becomes the word's. Bytes 00 00 80 give the lowest value, and
                        // so -1.0.
                        const qint32 x = qint32(quint32(quint8(p[0])) << 8 | quint32(quint8(p[1])) << 16 |
                                                quint32(quint8(p[2])) << 24);
                        v = float(x) / 2147483648.0f;
                    } else {
                        v = float(qint32(le32(p))) / 2147483648.0f;
                    }
                    sum += v;
                }
                mono[std::size_t(i)] = sum / float(channels);
            }
            // To the player's rate, by linear interpolation.
            const std::size_t outFrames = std::size_t(double(frames) * rate / fileRate);
            std::vector<std::int16_t> out(outFrames);
            for (std::size_t i = 0; i < outFrames; ++i) {
                // Position of output sample i in the source. From 22050 to 44100, i = 3 gives 1.5,
                // halfway between mono[1] and mono[2]; past the last frame both neighbours are
                // that frame.
                const double at = double(i) * fileRate / rate;
                const std::size_t k = std::size_t(at);
                const float a = mono[std::min(k, mono.size() - 1)];
                const float b = mono[std::min(k + 1, mono.size() - 1)];
                // Float files can go beyond full scale; the clamp keeps the product with 32767
                // inside 16 bits.
                const float v = std::clamp(a + float(at - double(k)) * (b - a), -1.0f, 1.0f);
                out[i] = std::int16_t(std::lround(v * 32767.0f));
            }
            return out;
        }
        pos += 8 + size + (size & 1);
    }
    return {};
}

// The three lists stay parallel, one entry per name. A missing file still gets its entry, with
// length 0, so the indices of the waves after it do not shift.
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

void SilentWavePlayer::playTone(int hertz, int) { played_ << QStringLiteral("Tone %1").arg(hertz); }

std::vector<std::int16_t> ToneSamples(int hertz, int ms, int rate) {
    const std::size_t n = std::size_t(std::max(0, ms)) * std::size_t(std::max(1, rate)) / 1000;
    // Half the tone at most, so that the two ramps never overlap in a very short one. 100 ms at
    // 44100 gives n = 4410 and a fade of 220 samples.
    const std::size_t fade = std::min<std::size_t>(n / 2, std::size_t(rate) * 5 / 1000);
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double amp = 0.5;
        if (fade > 0 && i < fade) amp *= double(i) / double(fade);
        if (fade > 0 && n - 1 - i < fade) amp *= double(n - 1 - i) / double(fade);
        out[i] = std::int16_t(std::lround(amp * 32767.0 * std::sin(2.0 * std::numbers::pi * hertz * double(i) / rate)));
    }
    return out;
}

std::unique_ptr<WavePlayer> CreateWavePlayer() {
    const QByteArray audio = qgetenv("KORVANE_AUDIO").trimmed().toLower();
    // The order matters: "none" wins on every platform, and offscreen silences only when the
    // variable is empty, so a value such as "pulse" still gets real sound there.
    if (audio == "none") return std::make_unique<SilentWavePlayer>();
    if (audio.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return std::make_unique<SilentWavePlayer>();
    return CreatePulseWavePlayer();
}

}  // namespace korvane
