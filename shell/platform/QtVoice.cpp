// The default voice: Qt TextToSpeech (speech-dispatcher on Linux). Qt's
// say() interrupts speech in progress, so texts queue here and go to the
// engine one at a time. An engine that fails falls back to the text voice.
#include <QElapsedTimer>
#include <QObject>
#include <QTextToSpeech>
#include <QTimer>
#include <cstdio>

#include "Voice.h"

namespace korvane {

namespace {

class QtVoice : public QObject, public Voice {
public:
    explicit QtVoice(QTextToSpeech* tts) : tts_(tts) {
        tts_->setParent(this);
        connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) { onState(s); });
        startWatch_.setSingleShot(true);
        startWatch_.setInterval(3000);
        connect(&startWatch_, &QTimer::timeout, this, [this] {
            // The engine never said it started: count the text as done.
            if (current_ && awaitingStart_) finishCurrent();
        });
    }

    void speak(const QString& text) override {
        if (text.trimmed().isEmpty()) return;
        if (failed_) {
            fallback_.speak(text);
            return;
        }
        if (current_)
            queue_ << text;
        else
            sayNow(text);
    }

    void stop() override {
        queue_.clear();
        if (current_ && !failed_) tts_->stop();
        current_ = false;
        awaitingStart_ = false;
        startWatch_.stop();
    }

    bool isSpeaking() const override { return !failed_ && (current_ || !queue_.isEmpty()); }

    void setRate(int rate) override {
        Voice::setRate(rate);
        tts_->setRate(qBound(-1.0, rate / 10.0, 1.0));
    }

    QString kind() const override { return QStringLiteral("qt"); }

private:
    void sayNow(const QString& text) {
        current_ = true;
        awaitingStart_ = true;
        currentText_ = text;
        startWatch_.start();
        tts_->say(text);
        if (tts_->state() == QTextToSpeech::Error) fail();
    }

    void finishCurrent() {
        current_ = false;
        awaitingStart_ = false;
        startWatch_.stop();
        if (!queue_.isEmpty()) sayNow(queue_.takeFirst());
    }

    void onState(QTextToSpeech::State s) {
        switch (s) {
        case QTextToSpeech::Speaking:
            awaitingStart_ = false;
            startWatch_.stop();
            break;
        case QTextToSpeech::Ready:
            // A Ready that arrives before the new text started belongs to
            // the text that was stopped.
            if (current_ && !awaitingStart_) finishCurrent();
            break;
        case QTextToSpeech::Error:
            fail();
            break;
        default:
            break;
        }
    }

    void fail() {
        if (failed_) return;
        failed_ = true;
        std::fprintf(stderr, "The speech engine failed; speaking as text on standard output.\n");
        if (current_) fallback_.speak(currentText_);
        for (const QString& t : queue_) fallback_.speak(t);
        queue_.clear();
        current_ = false;
        awaitingStart_ = false;
        startWatch_.stop();
    }

    QTextToSpeech* tts_;
    TextVoice fallback_;
    QStringList queue_;
    QString currentText_;
    QTimer startWatch_;
    bool current_ = false;
    bool awaitingStart_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<Voice> CreateEngineVoice() {
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty()) return nullptr;
    const QString engine = engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd") : engines.first();
    auto* tts = new QTextToSpeech(engine);
    if (tts->state() == QTextToSpeech::Error) {
        delete tts;
        return nullptr;
    }
    return std::make_unique<QtVoice>(tts);
}

}  // namespace korvane
