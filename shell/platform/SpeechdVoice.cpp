// The default voice: speech-dispatcher, through its own client library.
//
// Every call into the library runs on a thread of the voice's own (a speech
// server that does not answer blocks the calls into it, and the window's
// thread must never wait on it); the window's thread hands it jobs and hears
// back through queued calls. The connection opens in the background: texts
// asked for meanwhile are kept and spoken in order once it is open. Only a
// server that cannot be reached (or does not answer in time) sends the texts
// to the text voice; the thread keeps trying, and a server that becomes
// reachable later is taken up for the texts after that.
//
// A server can go away at any time (restarted, killed, or ended with the
// sound server). The thread watches the connection's socket while it waits
// for work, so it knows the moment a server has gone, even in the middle of
// a text that is being waited for; a call that fails tells it too. The
// connection is then closed, and the library is never asked anything of it
// again; the text being spoken counts as ended, the thread opens a new
// connection at once and then about once a second, and each new connection
// gets the voice's rate, language and events again. Texts the lost server
// never began go to the new one when it opens within a moment, else to the
// text voice.
//
// Texts are sent at priority message: they queue behind each other in
// order, and another client's speech (a screen reader's) neither cuts nor
// drops them. A stop cancels this client's own texts only.
//
// Texts go to the server as they come and queue there; its begin, end and
// cancel events tell when each one is spoken. A stop cancels them all at the
// server at once. When the program ends (window closed, quit, or a
// termination signal) whatever is still being spoken is cancelled, so no
// voice goes on after the program.
#include <libspeechd.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "Voice.h"

namespace korvane {

// Every text the programs speak is English: a voice of the locale's
// language would read it by that language's rules.
std::string SpeechLanguage() { return "en"; }

namespace {

constexpr int kOpenPatienceMs = 5000;    // texts wait this long for the first connection
constexpr int kReopenPatienceMs = 1500;  // and this long for a new one after a server went away
constexpr int kRetryMs = 1000;           // a server is tried no more often than this
constexpr int kStartLimitMs = 5000;      // a text must begin within this once it is next
constexpr int kStalledLimit = 2;         // texts in a row that never end: the server is given up

bool g_toldUnreachable = false;  // standard error hears it once
bool g_toldStalled = false;

// A call for the voice's thread, made on the connection it was meant for:
// `connection` 0 means whichever is open. A result below 0: the call failed.
struct Job {
    std::uint64_t connection = 0;
    std::function<int(SPDConnection*)> run;
};

// What the window's thread, the voice's thread and the library's event
// thread share. Lives as long as any of them needs it.
struct Link {
    Link() : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Link() {
        if (wakeFd >= 0) ::close(wakeFd);
    }
    // Wakes the voice's thread, whether it waits for the lock's condition or
    // in poll() beside its connection.
    void notify() {
        wake.notify_all();
        const std::uint64_t one = 1;
        if (wakeFd >= 0 && ::write(wakeFd, &one, sizeof one) < 0) {
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    const int wakeFd;
    std::deque<Job> jobs;
    QObject* owner = nullptr;  // the voice, until it is destroyed
    bool quit = false;
    bool giveUp = false;       // the window's thread gave the open connection up
    bool finished = false;
    std::condition_variable finishedCv;
    std::uint64_t jobsDone = 0, jobsPosted = 0;
    std::thread thread;
};

// The library's events carry the connection's client id only: it leads to
// the voice and to which of its connections the event belongs.
struct Route {
    std::weak_ptr<Link> link;
    std::uint64_t connection = 0;
};
std::mutex g_registryMutex;
std::map<std::size_t, Route> g_byClient;
std::set<std::shared_ptr<Link>> g_live;

class SpeechdVoice;

// Runs f on the window's thread while the voice lives.
void ToOwner(const std::shared_ptr<Link>& link, std::function<void(SpeechdVoice*)> f);

void OnEvent(std::size_t msgId, std::size_t clientId, SPDNotificationType type);

void InstallTerminationHandler();

class SpeechdVoice : public QObject, public Voice {
public:
    SpeechdVoice() : link_(std::make_shared<Link>()) {
        link_->owner = this;
        {
            std::lock_guard<std::mutex> lock(g_registryMutex);
            g_live.insert(link_);
        }
        InstallTerminationHandler();
        patience_.setSingleShot(true);
        connect(&patience_, &QTimer::timeout, this, [this] { onOpenTakesLong(); });
        patience_.start(kOpenPatienceMs);
        watch_.setSingleShot(true);
        connect(&watch_, &QTimer::timeout, this, [this] { onStalled(); });
        if (auto* app = QCoreApplication::instance())
            connect(app, &QCoreApplication::aboutToQuit, this, [this] { cancelAtEnd(); });
        auto link = link_;
        link_->thread = std::thread([link] { Run(link); });
    }

    ~SpeechdVoice() override {
        cancelAtEnd();
        {
            std::lock_guard<std::mutex> lock(link_->mutex);
            link_->owner = nullptr;
            link_->quit = true;
        }
        link_->notify();
        std::unique_lock<std::mutex> lock(link_->mutex);
        const bool done = link_->finishedCv.wait_for(lock, std::chrono::milliseconds(500),
                                                     [this] { return link_->finished; });
        lock.unlock();
        if (done)
            link_->thread.join();
        else
            link_->thread.detach();  // a server that does not answer: leave it
        std::lock_guard<std::mutex> reg(g_registryMutex);
        g_live.erase(link_);
    }

    void speak(const QString& text) override {
        if (text.trimmed().isEmpty()) return;
        switch (state_) {
        case State::Opening:
        case State::Reopening:
            waiting_ << text;
            break;
        case State::Unreachable:
            fallback_.speak(text);
            break;
        case State::Open:
            send(text);
            break;
        }
    }

    void stop() override {
        waiting_.clear();
        if (!sent_.empty()) {
            for (const Sent& s : sent_) dropped_.insert(s.seq);
            sent_.clear();
            post([](SPDConnection* c) { return spd_cancel(c); });
        }
        watch_.stop();
    }

    bool isSpeaking() const override {
        switch (state_) {
        case State::Opening:
        case State::Reopening:
            return !waiting_.isEmpty();
        case State::Open:
            return !sent_.empty();
        case State::Unreachable:
            break;
        }
        return false;
    }

    void setRate(int rate) override {
        Voice::setRate(rate);
        if (state_ == State::Open) post([rate](SPDConnection* c) { return spd_set_voice_rate(c, rate * 10); });
    }

    QString kind() const override { return QStringLiteral("speechd"); }

    // ---- reports from the voice's thread (window thread) ----

    // A connection is open (the first, or a new one after a server went away).
    void onOpened(std::uint64_t connection) {
        patience_.stop();
        connection_ = connection;
        state_ = State::Open;
        stalled_ = 0;
        dropped_.clear();
        early_.clear();
        setRate(rate_);
        const QStringList texts = waiting_;
        waiting_.clear();
        for (const QString& t : texts) send(t);
    }

    // The open connection failed and is closed. What its server never began
    // waits a little for the next one (a server that is back already takes it
    // at once); a server that does not answer by then hears nothing of it.
    void onLost(std::uint64_t connection) {
        if (connection != connection_) return;
        connection_ = 0;
        watch_.stop();
        QStringList unheard;
        for (const Sent& s : sent_)
            if (!s.begun) unheard << s.text;
        sent_.clear();
        dropped_.clear();
        early_.clear();
        if (state_ != State::Open) return;  // given up before: its texts were written out then
        state_ = State::Reopening;
        waiting_ = unheard + waiting_;
        patience_.start(kReopenPatienceMs);
    }

    void onUnreachable() {
        if (state_ == State::Unreachable) return;
        patience_.stop();
        tellUnreachable();
        state_ = State::Unreachable;
        for (const QString& t : waiting_) fallback_.speak(t);
        waiting_.clear();
        // What the lost server never began is printed; the rest was heard.
        for (const Sent& s : sent_)
            if (!s.begun) fallback_.speak(s.text);
        sent_.clear();
        watch_.stop();
    }

    void onSaid(std::uint64_t connection, std::uint64_t seq, int msgId) {
        if (connection != connection_) return;
        if (dropped_.erase(seq)) {
            early_.erase(msgId);
            return;
        }
        auto it = std::find_if(sent_.begin(), sent_.end(), [seq](const Sent& s) { return s.seq == seq; });
        if (it == sent_.end()) return;
        it->msgId = msgId;
        if (auto e = early_.find(msgId); e != early_.end()) {
            const auto types = e->second;
            early_.erase(e);
            for (SPDNotificationType t : types) onEvent(connection, msgId, t);
        }
    }

    void onEvent(std::uint64_t connection, int msgId, SPDNotificationType type) {
        if (connection != connection_ || state_ != State::Open) return;
        auto it = std::find_if(sent_.begin(), sent_.end(), [msgId](const Sent& s) { return s.msgId == msgId; });
        if (it == sent_.end()) {
            // Its id may not be known yet (the server answers before the
            // library returns it); an id of a stopped text is let go later.
            if (std::any_of(sent_.begin(), sent_.end(), [](const Sent& s) { return s.msgId < 0; }) ||
                !dropped_.empty()) {
                if (early_.size() > 64) early_.clear();  // ids of stopped texts, never claimed
                early_[msgId].push_back(type);
            }
            return;
        }
        if (type == SPD_EVENT_BEGIN) {
            it->begun = true;
            everBegun_ = true;
            if (it == sent_.begin()) armWatch();
            return;
        }
        if (type == SPD_EVENT_END || type == SPD_EVENT_CANCEL) {
            if (type == SPD_EVENT_END) stalled_ = 0;
            // Texts are spoken in order: those before it are over too.
            sent_.erase(sent_.begin(), it + 1);
            armWatch();
        }
    }

    // Cancels what is being spoken and waits (briefly) until the server has it.
    void cancelAtEnd() {
        if (state_ != State::Open || (sent_.empty() && waiting_.isEmpty())) return;
        stop();
        waitForJobs(300);
    }

private:
    // Opening: the first connection is on its way. Reopening: the server went
    // away and the voice's thread is trying it again at once.
    enum class State { Opening, Open, Reopening, Unreachable };
    struct Sent {
        std::uint64_t seq;
        QString text;
        int msgId = -1;
        bool begun = false;
    };

    static void Run(std::shared_ptr<Link> link);

    void send(const QString& text) {
        const std::uint64_t seq = ++seq_;
        sent_.push_back({seq, text});
        if (sent_.size() == 1) armWatch();
        const QByteArray utf8 = text.toUtf8();
        auto link = link_;
        const std::uint64_t connection = connection_;
        post([link, connection, seq, utf8](SPDConnection* c) {
            const int id = spd_say(c, SPD_MESSAGE, utf8.constData());
            if (id >= 0) ToOwner(link, [connection, seq, id](SpeechdVoice* v) { v->onSaid(connection, seq, id); });
            return id;
        });
    }

    // A call for the connection the window's thread knows as open; it is
    // dropped when that one has gone meanwhile.
    void post(std::function<int(SPDConnection*)> run) {
        {
            std::lock_guard<std::mutex> lock(link_->mutex);
            link_->jobs.push_back({connection_, std::move(run)});
            ++link_->jobsPosted;
        }
        link_->notify();
    }

    void waitForJobs(int ms) {
        std::unique_lock<std::mutex> lock(link_->mutex);
        const auto target = link_->jobsPosted;
        link_->finishedCv.wait_for(lock, std::chrono::milliseconds(ms),
                                   [&] { return link_->jobsDone >= target || link_->finished; });
    }

    // The first text not yet over must begin, and then end, in time.
    void armWatch() {
        watch_.stop();
        if (sent_.empty()) return;
        const Sent& s = sent_.front();
        if (!s.begun) {
            watch_.start(kStartLimitMs);
        } else {
            // However slow the voice, a text ends well within this.
            const int msPerChar = 90 + (rate_ < 0 ? -rate_ * 18 : 0);
            watch_.start(3000 + msPerChar * int(s.text.size()));
        }
    }

    void onStalled() {
        if (sent_.empty()) return;
        // A server that never spoke a text, or misses two in a row, is given
        // up: the voice's thread closes the connection and opens a new one as
        // soon as it can; texts are written out until that one is open.
        if (++stalled_ >= kStalledLimit || !everBegun_) {
            if (!g_toldStalled)
                std::fprintf(stderr, "Speech Dispatcher stopped answering; speaking as text on standard output.\n");
            g_toldStalled = g_toldUnreachable = true;
            {
                std::lock_guard<std::mutex> lock(link_->mutex);
                link_->giveUp = true;
            }
            link_->notify();
            state_ = State::Unreachable;
            for (const Sent& s : sent_) fallback_.speak(s.text);
            sent_.clear();
            return;
        }
        dropped_.insert(sent_.front().seq);
        sent_.pop_front();
        armWatch();
    }

    void onOpenTakesLong() {
        if (state_ != State::Opening && state_ != State::Reopening) return;
        tellUnreachable();
        state_ = State::Unreachable;
        for (const QString& t : waiting_) fallback_.speak(t);
        waiting_.clear();
    }

    static void tellUnreachable() {
        if (g_toldUnreachable) return;
        g_toldUnreachable = true;
        std::fprintf(stderr, "Speech Dispatcher cannot be reached; speaking as text on standard output.\n");
    }

    std::shared_ptr<Link> link_;
    TextVoice fallback_;
    State state_ = State::Opening;
    std::uint64_t connection_ = 0;        // the open connection's number (0: none)
    QStringList waiting_;                 // asked for while a connection opens
    std::deque<Sent> sent_;               // with the server, not yet over
    std::set<std::uint64_t> dropped_;     // stopped before the server gave their id
    std::map<int, std::vector<SPDNotificationType>> early_;
    std::uint64_t seq_ = 0;
    QTimer patience_;
    QTimer watch_;
    int stalled_ = 0;
    bool everBegun_ = false;
};

void ToOwner(const std::shared_ptr<Link>& link, std::function<void(SpeechdVoice*)> f) {
    std::lock_guard<std::mutex> lock(link->mutex);
    if (!link->owner) return;
    QMetaObject::invokeMethod(link->owner, [link, f] {
        QObject* owner;
        {
            std::lock_guard<std::mutex> inner(link->mutex);
            owner = link->owner;
        }
        if (owner) f(static_cast<SpeechdVoice*>(owner));
    }, Qt::QueuedConnection);
}

void OnEvent(std::size_t msgId, std::size_t clientId, SPDNotificationType type) {
    std::shared_ptr<Link> link;
    std::uint64_t connection = 0;
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        auto it = g_byClient.find(clientId);
        if (it != g_byClient.end()) {
            link = it->second.link.lock();
            connection = it->second.connection;
        }
    }
    if (!link) return;
    const int id = int(msgId);
    ToOwner(link, [connection, id, type](SpeechdVoice* v) { v->onEvent(connection, id, type); });
}

SPDConnection* Connect(bool autospawn) {
    char* error = nullptr;
    SPDConnectionAddress* address = spd_get_default_address(&error);
    std::free(error);
    error = nullptr;
    if (!address) return nullptr;
    // The library writes its own complaints to standard error when the
    // server is missing; the voice says it once, in its own words.
    static std::mutex stderrLock;
    std::lock_guard<std::mutex> lock(stderrLock);
    const int saved = dup(2);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && devnull >= 0) dup2(devnull, 2);
    SPDConnection* c = spd_open2("korvane", "main", nullptr, SPD_MODE_THREADED, address, autospawn ? 1 : 0, &error);
    if (saved >= 0) {
        dup2(saved, 2);
        ::close(saved);
    }
    if (devnull >= 0) ::close(devnull);
    std::free(error);
    SPDConnectionAddress__free(address);
    return c;
}

// The connection's client id, which its events carry; -1 when the server
// does not give it. (The library's own getter reads a missing answer as a
// text, so it is asked here and the answer checked.)
long ClientId(SPDConnection* c) {
    char* reply = nullptr;
    long id = -1;
    if (spd_execute_command_with_reply(c, "HISTORY GET CLIENT_ID", &reply) == 0 && reply &&
        std::strncmp(reply, "245-", 4) == 0) {
        char* end = nullptr;
        const long n = std::strtol(reply + 4, &end, 10);
        if (end != reply + 4 && n >= 0) id = n;
    }
    std::free(reply);
    return id;
}

// Sets up a new connection: its events, the language. False when a call fails.
bool SetUp(SPDConnection* c, long& clientId) {
    c->callback_begin = OnEvent;
    c->callback_end = OnEvent;
    c->callback_cancel = OnEvent;
    if (spd_set_notification_on(c, SPD_BEGIN) < 0 || spd_set_notification_on(c, SPD_END) < 0 ||
        spd_set_notification_on(c, SPD_CANCEL) < 0 || spd_set_language(c, SpeechLanguage().c_str()) < 0)
        return false;
    clientId = ClientId(c);
    return clientId >= 0;
}

// Waits until the voice's thread is woken (true) or the connection watched
// by `watchFd` is hung up by its server (false).
bool AwaitWork(int wakeFd, int watchFd) {
    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {watchFd, POLLRDHUP, 0}};
    const nfds_t n = watchFd >= 0 ? 2 : 1;
    if (::poll(fds, n, -1) < 0) {
        if (errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }
    if (n == 2 && (fds[1].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) return false;
    std::uint64_t count = 0;
    while (::read(wakeFd, &count, sizeof count) > 0) {
    }
    return true;
}

void SpeechdVoice::Run(std::shared_ptr<Link> link) {
    // A write to a server that has just gone must fail, not end the
    // program; the library's event thread, started from here, inherits it.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    SPDConnection* conn = nullptr;
    // The connection's socket, our own copy of it: the library closes its
    // own when the server hangs up, and a number it frees may be taken anew.
    int watchFd = -1;
    std::uint64_t number = 0;    // of the open connection
    std::uint64_t opened = 0;    // connections opened so far
    bool spawn = true;           // the first try may start a server, and so may the first after one went away
    bool toldUnreachable = false;
    auto lastTry = std::chrono::steady_clock::now() - std::chrono::milliseconds(kRetryMs);

    auto dropJobs = [&] {  // jobs for a connection that is not open are not run
        link->jobsDone += link->jobs.size();
        link->jobs.clear();
        link->finishedCv.notify_all();
    };
    // Closes the open connection. Nothing of the library touches it after
    // this: its events find no route, and its event thread ends in the close.
    auto closeConnection = [&] {
        {
            std::lock_guard<std::mutex> lock(g_registryMutex);
            std::erase_if(g_byClient, [&](const auto& kv) {
                const auto l = kv.second.link.lock();
                return !l || l == link;
            });
        }
        spd_close(conn);
        conn = nullptr;
        if (watchFd >= 0) ::close(watchFd);
        watchFd = -1;
    };
    // Closes it and tells the window's thread that it has gone.
    auto drop = [&] {
        closeConnection();
        const std::uint64_t closed = number;
        number = 0;
        ToOwner(link, [closed](SpeechdVoice* v) { v->onLost(closed); });
    };

    for (;;) {
        if (!conn) {
            {
                // Tried no more often than once a retry period.
                std::unique_lock<std::mutex> lock(link->mutex);
                link->wake.wait_until(lock, lastTry + std::chrono::milliseconds(kRetryMs),
                                      [&] { return link->quit; });
                if (link->quit) break;
                dropJobs();
                link->giveUp = false;
            }
            lastTry = std::chrono::steady_clock::now();
            conn = Connect(spawn);
            spawn = false;
            long clientId = -1;
            if (conn && !SetUp(conn, clientId)) {
                spd_close(conn);
                conn = nullptr;
            }
            if (!conn) {
                if (!toldUnreachable) ToOwner(link, [](SpeechdVoice* v) { v->onUnreachable(); });
                toldUnreachable = true;
                std::lock_guard<std::mutex> lock(link->mutex);
                dropJobs();
                continue;
            }
            toldUnreachable = false;
            watchFd = fcntl(conn->socket, F_DUPFD_CLOEXEC, 0);
            number = ++opened;
            {
                std::lock_guard<std::mutex> lock(g_registryMutex);
                g_byClient[std::size_t(clientId)] = Route{link, number};
            }
            {
                // Jobs queued for an earlier connection belong to it.
                std::lock_guard<std::mutex> lock(link->mutex);
                dropJobs();
            }
            ToOwner(link, [n = number](SpeechdVoice* v) { v->onOpened(n); });
        }
        Job job;
        bool giveUp = false;
        bool hungUp = false;  // the server went away while the thread waited
        {
            std::unique_lock<std::mutex> lock(link->mutex);
            while (!link->quit && !link->giveUp && link->jobs.empty() && !hungUp) {
                if (link->wakeFd < 0) {
                    link->wake.wait(lock);
                    continue;
                }
                lock.unlock();
                hungUp = !AwaitWork(link->wakeFd, watchFd);
                lock.lock();
            }
            if (link->quit) break;
            if (!hungUp) {
                giveUp = link->giveUp;
                link->giveUp = false;
                if (!giveUp) {
                    job = std::move(link->jobs.front());
                    link->jobs.pop_front();
                }
            }
        }
        if (hungUp) {
            // Whatever it was speaking is over; a new server is tried at once.
            drop();
            spawn = true;
            lastTry = std::chrono::steady_clock::now() - std::chrono::milliseconds(kRetryMs);
            continue;
        }
        if (giveUp) {
            // The server stopped speaking: silence what it holds of ours,
            // then start again on a new connection.
            spd_cancel(conn);
            drop();
            continue;
        }
        const bool mine = job.connection == 0 || job.connection == number;
        // A connection whose server went away answers every call with an
        // error; it is closed at once, and never called again.
        const bool failed = mine && job.run(conn) < 0;
        {
            std::lock_guard<std::mutex> lock(link->mutex);
            ++link->jobsDone;
        }
        link->finishedCv.notify_all();
        if (failed) {
            drop();
            spawn = true;
            lastTry = std::chrono::steady_clock::now() - std::chrono::milliseconds(kRetryMs);  // at once
        }
    }
    if (conn) closeConnection();
    std::lock_guard<std::mutex> lock(link->mutex);
    link->finished = true;
    link->finishedCv.notify_all();
}

// ---- termination signals: silence the voice, then end as the signal would.

int g_signalPipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int sig) {
    const unsigned char b = static_cast<unsigned char>(sig);
    if (write(g_signalPipe[1], &b, 1) < 0) _exit(128 + sig);
}

void InstallTerminationHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (pipe(g_signalPipe) != 0) return;
        std::thread([] {
            unsigned char sig = 0;
            while (read(g_signalPipe[0], &sig, 1) < 0) {
            }
            std::vector<std::shared_ptr<Link>> links;
            {
                std::lock_guard<std::mutex> lock(g_registryMutex);
                links.assign(g_live.begin(), g_live.end());
            }
            for (const auto& link : links) {
                std::unique_lock<std::mutex> lock(link->mutex);
                link->jobs.push_back({0, [](SPDConnection* c) { return spd_cancel(c); }});
                const auto target = ++link->jobsPosted;
                link->notify();
                link->finishedCv.wait_for(lock, std::chrono::milliseconds(300),
                                          [&] { return link->jobsDone >= target || link->finished; });
            }
            signal(sig, SIG_DFL);
            raise(sig);
        }).detach();
        struct sigaction sa {};
        sa.sa_handler = OnTerminationSignal;
        sigemptyset(&sa.sa_mask);
        for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction old {};
            sigaction(sig, nullptr, &old);
            if (old.sa_handler == SIG_IGN) continue;  // started with the signal ignored (nohup)
            sigaction(sig, &sa, nullptr);
        }
    });
}

}  // namespace

std::unique_ptr<Voice> CreateEngineVoice() { return std::make_unique<SpeechdVoice>(); }

}  // namespace korvane
