/*
 * Provides voices that print or record texts, and picks a voice from the environment. The
 * recording voice runs no timer: speak() works out when each text would end, and stop() and
 * isSpeaking() compare those times with the clock. When neither of these two voices is picked, the
 * choice falls to the engine voice.
 */
#include "Voice.h"

#include <QGuiApplication>
#include <cstdio>

namespace korvane {

void TextVoice::speak(const QString& text) {
    if (text.trimmed().isEmpty()) return;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

RecordingVoice::RecordingVoice() { clock_.start(); }

void RecordingVoice::speak(const QString& text) {
    texts_ << text;
    events_ << QStringLiteral("say: ") + text;
    if (utteranceMs_ <= 0) return;
    qint64 start = now();
    // With 100 ms for each, texts given at 0 and 30 end at 100 and 200; a stop at 150 then cuts
    // off only the second.
    if (!queue_.isEmpty() && queue_.last().end > start) start = queue_.last().end;
    queue_.append({text, start + utteranceMs_});
}

void RecordingVoice::stop() {
    ++stops_;
    events_ << QStringLiteral("stop");
    const qint64 t = now();
    for (const auto& u : queue_)
        if (u.end > t) cutOff_ << u.text;
    queue_.clear();
}

bool RecordingVoice::isSpeaking() const {
    // Finished texts stay in the queue until a stop or clear, so the last end time decides.
    return !queue_.isEmpty() && queue_.last().end > now();
}

void RecordingVoice::clear() {
    texts_.clear();
    events_.clear();
    cutOff_.clear();
    queue_.clear();
    stops_ = 0;
}

std::unique_ptr<Voice> CreateVoice() {
    const QByteArray forced = qgetenv("KORVANE_VOICE").trimmed().toLower();
    if (forced == "record") return std::make_unique<RecordingVoice>();
    if (forced == "text") return std::make_unique<TextVoice>();
    if (forced.isEmpty() && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return std::make_unique<TextVoice>();
    return CreateEngineVoice();
}

}  // namespace korvane
