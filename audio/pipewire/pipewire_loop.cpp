#include "audio/pipewire/pipewire_loop.h"

#include <cerrno>

namespace qvx::audio {
std::unique_ptr<PipeWireLoop> PipeWireLoop::Connect() {
    pw_init(nullptr, nullptr);
    std::unique_ptr<PipeWireLoop> loop(new PipeWireLoop);
    loop->loop_ = pw_thread_loop_new("qvx-pipewire", nullptr);
    if (!loop->loop_) return nullptr;
    loop->context_ = pw_context_new(pw_thread_loop_get_loop(loop->loop_), nullptr, 0);
    if (!loop->context_) return nullptr;
    // Connected before the thread runs, so a missing daemon is known at once.
    loop->core_ = pw_context_connect(loop->context_, nullptr, 0);
    if (!loop->core_) return nullptr;
    static const pw_core_events events = [] {
        pw_core_events e{};
        e.version = PW_VERSION_CORE_EVENTS;
        e.error = CoreError;
        e.done = CoreDone;
        return e;
    }();
    pw_core_add_listener(loop->core_, &loop->coreListener_, &events, loop.get());
    if (pw_thread_loop_start(loop->loop_) < 0) return nullptr;
    return loop;
}

PipeWireLoop::~PipeWireLoop() {
    if (loop_) pw_thread_loop_stop(loop_);
    if (core_) {
        spa_hook_remove(&coreListener_);
        pw_core_disconnect(core_);
    }
    if (context_) pw_context_destroy(context_);
    if (loop_) pw_thread_loop_destroy(loop_);
}

bool PipeWireLoop::Sync(int seconds) {
    const int seq = pw_core_sync(core_, PW_ID_CORE, 0);
    while (doneSeq_ != seq && !failure_)
        if (pw_thread_loop_timed_wait(loop_, seconds) != 0) return false;
    return !failure_;
}

void PipeWireLoop::CoreDone(void* data, uint32_t id, int seq) {
    auto* loop = static_cast<PipeWireLoop*>(data);
    if (id != PW_ID_CORE) return;
    loop->doneSeq_ = seq;
    pw_thread_loop_signal(loop->loop_, false);
}

// Errors about single objects (a refused format) reach their stream; one about the
// core itself means the connection is gone.
void PipeWireLoop::CoreError(void* data, uint32_t id, int, int res, const char*) {
    auto* loop = static_cast<PipeWireLoop*>(data);
    if (id != PW_ID_CORE || loop->failure_) return;
    loop->failure_ = res < 0 ? res : -EPIPE;
    pw_thread_loop_signal(loop->loop_, false);
    for (ConnectionWatcher* watcher : loop->watchers_) watcher->ConnectionFailed(loop->failure_);
}

}  // namespace qvx::audio
