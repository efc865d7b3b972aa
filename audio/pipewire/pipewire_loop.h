#pragma once
// One connection to the PipeWire daemon: a thread loop with its context and core.
// Every PipeWire call of the back end runs either on the loop's thread (the
// events and the streams' process callbacks, with the loop lock held) or on the
// main thread under the loop lock (Lock). A core error (the daemon went away)
// is remembered and handed to the listener on the loop's thread.

#include <pipewire/pipewire.h>

#include <memory>
#include <vector>

namespace qvx::audio {

// Told on the loop's thread, loop lock held, that the connection has failed.
class ConnectionWatcher {
public:
    virtual void ConnectionFailed(int error) = 0;

protected:
    ~ConnectionWatcher() = default;
};

class PipeWireLoop {
public:
    // Connects to the daemon; null when none answers.
    static std::unique_ptr<PipeWireLoop> Connect();
    ~PipeWireLoop();
    PipeWireLoop(const PipeWireLoop&) = delete;
    PipeWireLoop& operator=(const PipeWireLoop&) = delete;

    // Holds the loop lock while alive (main thread).
    class Lock {
    public:
        explicit Lock(PipeWireLoop& loop) : loop_(loop.loop_) { pw_thread_loop_lock(loop_); }
        ~Lock() { pw_thread_loop_unlock(loop_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pw_thread_loop* loop_;
    };

    pw_core* Core() const { return core_; }
    // Under the loop lock (main thread): waits until the daemon has handled all
    // that was asked of it before; false when it does not answer within `seconds`.
    bool Sync(int seconds);
    // Under the loop lock: the first core error (a negative errno), 0 while connected.
    int Failure() const { return failure_; }
    // Under the loop lock: `watcher` is told of a failure until it is unwatched.
    void Watch(ConnectionWatcher& watcher) { watchers_.push_back(&watcher); }
    void Unwatch(ConnectionWatcher& watcher) { std::erase(watchers_, &watcher); }

private:
    PipeWireLoop() = default;
    static void CoreError(void* data, uint32_t id, int seq, int res, const char* message);
    static void CoreDone(void* data, uint32_t id, int seq);

    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    spa_hook coreListener_{};
    int failure_ = 0;                           // under the loop lock
    int doneSeq_ = 0;                           // under the loop lock: the last sync answered
    std::vector<ConnectionWatcher*> watchers_;  // under the loop lock
};

}  // namespace qvx::audio
