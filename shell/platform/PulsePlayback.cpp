/*
 * Keeps a playback stream to the PulseAudio server on a threaded main loop. connectLocked starts a
 * context; when that is ready, its callback opens the stream, and the stream's own callback then
 * marks it Ready, after which the server's write requests go to the fill function. The callbacks
 * run on the loop's thread with its lock held, so other threads take the lock before touching the
 * stream. A failure is only recorded here; connecting again is up to the caller.
 */
#include "PulsePlayback.h"

#include <utility>

namespace korvane {

PulsePlayback::PulsePlayback(Format format, Fill fill, Up up)
    : format_(format), fill_(std::move(fill)), up_(std::move(up)) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return;
    pa_threaded_mainloop_start(loop_);
    lock();
    connectLocked();
    unlock();
}

PulsePlayback::~PulsePlayback() {
    if (!loop_) return;
    lock();
    closeLocked();
    unlock();
    // The lock must be released before this, because stopping waits for the loop's thread, which
    // needs the lock to finish.
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

void PulsePlayback::lock() const {
    if (loop_) pa_threaded_mainloop_lock(loop_);
}

void PulsePlayback::unlock() const {
    if (loop_) pa_threaded_mainloop_unlock(loop_);
}

void PulsePlayback::connectLocked() {
    if (!loop_) return;
    // Dropping the old stream and context first lets the same call serve as a reconnect.
    closeLocked();
    tried_.start();
    state_ = State::Connecting;
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Korvane");
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, format_.role);
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Korvane", props);
    pa_proplist_free(props);
    if (!context_) {
        state_ = State::Failed;
        return;
    }
    pa_context_set_state_callback(context_, &PulsePlayback::OnContextState, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) state_ = State::Failed;
}

void PulsePlayback::closeLocked() {
    if (stream_) {
        // Callbacks go first: disconnecting changes the state to terminated, which would otherwise
        // reach fail() and count a deliberate close as a loss.
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

void PulsePlayback::fail() {
    // Only the step out of Ready counts. If stream and context both report one outage, the first
    // call takes losses from 0 to 1 and the second finds Failed and leaves it at 1.
    if (state_ == State::Ready) ++losses_;
    state_ = State::Failed;
}

void PulsePlayback::OnContextState(pa_context* c, void* data) {
    auto* self = static_cast<PulsePlayback*>(data);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        self->openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        self->fail();
        break;
    default:
        break;
    }
}

void PulsePlayback::openStream() {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = std::uint32_t(format_.rate);
    spec.channels = std::uint8_t(format_.channels);
    stream_ = pa_stream_new(context_, format_.name, &spec, nullptr);
    if (!stream_) {
        fail();
        return;
    }
    pa_stream_set_state_callback(stream_, &PulsePlayback::OnStreamState, this);
    pa_stream_set_write_callback(stream_, &PulsePlayback::OnWrite, this);
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    attr.tlength = std::uint32_t(format_.targetMs * bytesPerMs());
    // The value -1 leaves the choice to the server, which then holds playback until enough is
    // buffered; 0 lets it start without waiting.
    attr.prebuf = format_.prebuffer ? std::uint32_t(-1) : 0;
    attr.minreq = std::uint32_t(format_.requestMs * bytesPerMs());
    attr.fragsize = std::uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | format_.flags);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0) fail();
}

void PulsePlayback::OnStreamState(pa_stream* s, void* data) {
    auto* self = static_cast<PulsePlayback*>(data);
    switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY:
        // Set before up_ runs, so that code called from it already sees the stream as ready.
        self->state_ = State::Ready;
        if (self->up_) self->up_(s);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        self->fail();
        break;
    default:
        break;
    }
}

void PulsePlayback::OnWrite(pa_stream* s, std::size_t bytes, void* data) {
    auto* self = static_cast<PulsePlayback*>(data);
    if (self->fill_) self->fill_(s, bytes);
}

}  // namespace korvane
