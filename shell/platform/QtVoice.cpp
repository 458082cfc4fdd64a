// The default voice: Qt TextToSpeech (speech-dispatcher on Linux).
//
// The engine lives on a thread of its own: a speech daemon that does not
// answer blocks the calls into it (opening included), and the window's
// thread must never wait on it. Texts queue here and go to the engine one at
// a time (Qt's say() interrupts speech in progress). An engine that cannot
// open, fails, or stops reporting falls back to the text voice, so the game
// stays playable and no wait hangs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTextToSpeech>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Voice.h"

namespace korvane {

namespace {

constexpr int kOpenTimeoutMs = 4000;   // the engine must open within this
constexpr int kStartTimeoutMs = 3000;  // a text must start within this
constexpr int kStalledLimit = 2;       // texts in a row that never end: give up

// What the window's thread and the voice thread share.
struct VoiceThread {
    std::mutex mutex;
    std::condition_variable finishedCv;
    QObject* worker = nullptr;      // lives on the voice thread
    QEventLoop* loop = nullptr;     // the voice thread's loop
    QObject* owner = nullptr;       // the voice on the window's thread, until destroyed
    QTextToSpeech* tts = nullptr;   // ditto, once open
    bool finished = false;
    std::thread thread;
};

class QtVoice : public QObject, public Voice {
public:
    explicit QtVoice(const QString& engine) : shared_(std::make_shared<VoiceThread>()) {
        openWatch_.setSingleShot(true);
        openWatch_.setInterval(kOpenTimeoutMs);
        connect(&openWatch_, &QTimer::timeout, this, [this] {
            if (state_ == State::Opening) fail("The speech engine did not open in time");
        });
        utteranceWatch_.setSingleShot(true);
        connect(&utteranceWatch_, &QTimer::timeout, this, [this] { onStalled(); });
        openWatch_.start();

        shared_->owner = this;
        auto shared = shared_;
        shared_->thread = std::thread([shared, engine] { run(shared, engine); });
    }

    ~QtVoice() override {
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            shared_->owner = nullptr;
            if (shared_->worker) {
                auto shared = shared_;
                QMetaObject::invokeMethod(shared_->worker, [shared] {
                    std::lock_guard<std::mutex> inner(shared->mutex);
                    if (shared->loop) shared->loop->quit();
                }, Qt::QueuedConnection);
            }
        }
        std::unique_lock<std::mutex> lock(shared_->mutex);
        const bool done = shared_->finishedCv.wait_for(lock, std::chrono::milliseconds(500),
                                                       [this] { return shared_->finished; });
        lock.unlock();
        if (done)
            shared_->thread.join();
        else
            shared_->thread.detach();  // a daemon that does not answer: leave it
    }

    void speak(const QString& text) override {
        if (text.trimmed().isEmpty()) return;
        if (state_ == State::Failed) {
            fallback_.speak(text);
            return;
        }
        if (current_ || state_ == State::Opening)
            queue_ << text;
        else
            sayNow(text);
    }

    void stop() override {
        queue_.clear();
        if (current_) post([](QTextToSpeech* tts) { tts->stop(); });
        current_ = false;
        awaitingStart_ = false;
        utteranceWatch_.stop();
    }

    bool isSpeaking() const override { return state_ != State::Failed && (current_ || !queue_.isEmpty()); }

    void setRate(int rate) override {
        Voice::setRate(rate);
        const double r = qBound(-1.0, rate / 10.0, 1.0);
        post([r](QTextToSpeech* tts) { tts->setRate(r); });
    }

    QString kind() const override { return QStringLiteral("qt"); }

private:
    enum class State { Opening, Open, Failed };

    // The voice thread: opens the engine, then runs its own event loop.
    // Runs f on the window's thread while the voice still exists.
    static void toOwner(const std::shared_ptr<VoiceThread>& shared, std::function<void(QtVoice*)> f) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->owner) return;
        QMetaObject::invokeMethod(shared->owner, [shared, f] {
            if (shared->owner) f(static_cast<QtVoice*>(shared->owner));
        }, Qt::QueuedConnection);
    }

    static void run(std::shared_ptr<VoiceThread> shared, QString engine) {
        QObject worker;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->worker = &worker;
        }
        auto* tts = new QTextToSpeech(engine, &worker);  // may block on a silent daemon
        const bool ok = tts->state() != QTextToSpeech::Error;
        if (ok) {
            QObject::connect(tts, &QTextToSpeech::stateChanged, &worker, [shared](QTextToSpeech::State s) {
                toOwner(shared, [s](QtVoice* v) { v->onEngineState(s); });
            });
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->tts = tts;
        }
        toOwner(shared, [ok](QtVoice* v) { v->onOpened(ok); });
        if (ok) {
            QEventLoop loop;
            bool quit;
            {
                std::lock_guard<std::mutex> lock(shared->mutex);
                shared->loop = &loop;
                quit = !shared->owner;
            }
            if (!quit) loop.exec();
        }
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->tts = nullptr;
            shared->worker = nullptr;
            shared->loop = nullptr;
        }
        delete tts;
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->finished = true;
        shared->finishedCv.notify_all();
    }

    template <class F>
    void post(F f) {
        if (state_ != State::Open) return;
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (!shared_->worker || !shared_->tts) return;
        QTextToSpeech* tts = shared_->tts;
        QMetaObject::invokeMethod(shared_->worker, [tts, f] { f(tts); }, Qt::QueuedConnection);
    }

    void onOpened(bool ok) {
        openWatch_.stop();
        if (state_ == State::Failed) return;
        if (!ok) {
            fail("No speech engine could be opened");
            return;
        }
        state_ = State::Open;
        setRate(rate_);
        if (!queue_.isEmpty() && !current_) sayNow(queue_.takeFirst());
    }

    void sayNow(const QString& text) {
        current_ = true;
        awaitingStart_ = true;
        currentText_ = text;
        utteranceWatch_.start(kStartTimeoutMs);
        post([text](QTextToSpeech* tts) { tts->say(text); });
    }

    void finishCurrent() {
        current_ = false;
        awaitingStart_ = false;
        utteranceWatch_.stop();
        if (!queue_.isEmpty()) sayNow(queue_.takeFirst());
    }

    void onEngineState(QTextToSpeech::State s) {
        if (state_ != State::Open) return;
        switch (s) {
        case QTextToSpeech::Speaking:
            if (current_ && awaitingStart_) {
                awaitingStart_ = false;
                // However slow the voice, a text ends well within this.
                const int msPerChar = 90 + (rate_ < 0 ? -rate_ * 18 : 0);
                utteranceWatch_.start(2000 + msPerChar * int(currentText_.size()));
            }
            break;
        case QTextToSpeech::Ready:
            // A Ready before the new text started belongs to a stopped one.
            if (current_ && !awaitingStart_) {
                stalled_ = 0;
                everFinished_ = true;
                finishCurrent();
            }
            break;
        case QTextToSpeech::Error:
            fail("The speech engine failed");
            break;
        default:
            break;
        }
    }

    void onStalled() {
        if (!current_) return;
        // An engine that never finished a text is given up at once.
        if (++stalled_ >= kStalledLimit || !everFinished_) {
            fail("The speech engine stopped answering");
            return;
        }
        finishCurrent();
    }

    void fail(const char* why) {
        if (state_ == State::Failed) return;
        const bool wasOpen = state_ == State::Open;
        if (wasOpen) post([](QTextToSpeech* tts) { tts->stop(); });
        state_ = State::Failed;
        std::fprintf(stderr, "%s; speaking as text on standard output.\n", why);
        if (current_) fallback_.speak(currentText_);
        for (const QString& t : queue_) fallback_.speak(t);
        queue_.clear();
        current_ = false;
        awaitingStart_ = false;
        utteranceWatch_.stop();
        openWatch_.stop();
    }

    std::shared_ptr<VoiceThread> shared_;
    TextVoice fallback_;
    QStringList queue_;
    QString currentText_;
    QTimer openWatch_;
    QTimer utteranceWatch_;
    State state_ = State::Opening;
    bool current_ = false;
    bool awaitingStart_ = false;
    int stalled_ = 0;
    bool everFinished_ = false;
};

}  // namespace

std::unique_ptr<Voice> CreateEngineVoice() {
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty()) return nullptr;
    const QString engine = engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd") : engines.first();
    return std::make_unique<QtVoice>(engine);
}

}  // namespace korvane
