// The voice: speaks texts one after another, stops, reports whether it is
// speaking, and keeps the rate as our own integer -10 (slowest) .. 10.
//
// speak() always queues behind what is being spoken; purging before a new
// text is the shell's business (StopSpeech). Implementations: the
// speech-dispatcher voice (default), a text voice that writes each utterance
// as one line to standard output (used while speech-dispatcher cannot be
// reached), and a recording voice for tests.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

namespace korvane {

class Voice {
public:
    virtual ~Voice() = default;

    // Speaks text after anything queued before it; returns at once.
    virtual void speak(const QString& text) = 0;
    // Cuts off the text being spoken and empties the queue.
    virtual void stop() = 0;
    // True while a text is being spoken or waits its turn.
    virtual bool isSpeaking() const = 0;

    virtual void setRate(int rate) { rate_ = rate; }
    int rate() const { return rate_; }

    // A short name for logs and tests: "speechd", "text", "record".
    virtual QString kind() const = 0;

protected:
    int rate_ = 0;
};

// Writes each utterance as one line to standard output; never speaking.
class TextVoice : public Voice {
public:
    void speak(const QString& text) override;
    void stop() override {}
    bool isSpeaking() const override { return false; }
    QString kind() const override { return QStringLiteral("text"); }
};

// Remembers what it was asked to do. With an utterance time above zero each
// text keeps it "speaking" that long after the one before it, so waits and
// queueing can be tested.
class RecordingVoice : public Voice {
public:
    RecordingVoice();

    void speak(const QString& text) override;
    void stop() override;
    bool isSpeaking() const override;
    QString kind() const override { return QStringLiteral("record"); }

    // Every text given to speak, in order.
    const QStringList& texts() const { return texts_; }
    // Texts and stops in order: "say: TEXT" and "stop".
    const QStringList& events() const { return events_; }
    // The texts that were cut off or never started because of a stop.
    const QStringList& cutOff() const { return cutOff_; }
    int stopCount() const { return stops_; }
    QString lastText() const { return texts_.isEmpty() ? QString() : texts_.last(); }
    void clear();

    void setUtteranceMs(int ms) { utteranceMs_ = ms; }

private:
    struct Utterance {
        QString text;
        qint64 end;
    };
    qint64 now() const { return clock_.elapsed(); }

    QElapsedTimer clock_;
    QStringList texts_, events_, cutOff_;
    QList<Utterance> queue_;
    int stops_ = 0;
    int utteranceMs_ = 0;
};

// Which voice a program opens: KORVANE_VOICE=record|text forces one (any
// other value, e.g. "speechd", the speech-dispatcher voice even under the
// offscreen platform); under the offscreen platform the text voice;
// otherwise the speech-dispatcher voice.
std::unique_ptr<Voice> CreateVoice();

// The speech-dispatcher voice. It opens in the background and never blocks:
// texts asked for meanwhile are spoken once it is open. While the server
// cannot be reached it speaks as text (saying so once on standard error)
// and keeps trying; a server that appears later is taken up.
std::unique_ptr<Voice> CreateEngineVoice();

// The language asked of the speech server: English, the language of every
// text the programs speak, whatever the locale.
std::string SpeechLanguage();

}  // namespace korvane
