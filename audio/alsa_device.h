#pragma once
// One open ALSA playback stream, of two ALSA periods per buffer of the ring.
// Queued buffers are copied into ALSA's buffer as it has room, by the main thread
// when it writes and otherwise by a device thread. A buffer is handed back (its
// done notice) once the device has taken it out of ALSA's buffer (a sound server
// takes its stream a period ahead of playing it); the last buffer of the queue
// once it has played (frames written minus the stream's delay). So what waits to
// play is the ring, and a change the owner fills in is heard within the ring's
// length. A ring shorter than kLeastBufferMs is topped up to ALSA's buffer (whole
// periods of at least that): its buffers go back as soon as ALSA holds them and
// their refills fit. The device thread sleeps until the next buffer is due, and on
// ALSA's poll descriptors while ALSA has no room for what is queued or for a
// period. Every ALSA call after the open runs under lock_, on either thread. A
// failed stream is not used again and is closed on a thread of its own: a sound
// server that stopped answering would hold the close up.

#include <alsa/asoundlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/wave_backend.h"

namespace qvx::audio {

class AlsaWaveDevice : public WaveOutDevice {
public:
    // What the stream settled on at open.
    struct Stream {
        snd_pcm_uframes_t periodFrames = 0;  // [frames] ALSA wakes its clients once per period
        snd_pcm_uframes_t bufferFrames = 0;  // [frames] ALSA holds at most
        snd_pcm_uframes_t fillFrames = 0;    // [frames] the device lets wait to play at most
        bool canPause = false;               // the stream can be held in place
        bool widened24 = false;              // 24-bit samples go to ALSA in 4 bytes (S32_LE)
    };

    static int Open(const std::string& pcm_name, const WaveFormat& format, const WaveRing& ring,
                    WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out);
    // Owns `pcm` and `signal_fd` (an eventfd).
    AlsaWaveDevice(snd_pcm_t* pcm, int signal_fd, const WaveFormat& format, const WaveRing& ring,
                   WaveOutCallback& callback, const Stream& stream);
    ~AlsaWaveDevice() override;

    const Stream& StreamSettings() const { return stream_; }

    int PrepareHeader(WaveHeader& header) override;
    int UnprepareHeader(WaveHeader& header) override;
    void StartAt(StartTime at) override;
    int Write(WaveHeader& header) override;
    int Pause() override;
    int Restart() override;
    int Reset() override;
    int Close() override;

private:
    using Clock = std::chrono::steady_clock;

    struct Queued {
        WaveHeader* header;   // handed back in the done notice; its fields are not read here
        const uint8_t* data;  // the buffer's bytes
        uint64_t startFrame;  // [frames] position of the buffer in the stream
        uint64_t frames;      // [frames] length
        uint64_t End() const { return startFrame + frames; }
    };
    // What the device thread waits for next.
    enum class Wait { Command, Pcm, Timer };

    void Run();  // the device thread
    Wait Service();
    void SleepUntil(Wait wait, std::unique_lock<std::mutex>& lock);
    Clock::time_point DueAt() const;
    Clock::duration Lasting(uint64_t frames) const;  // how long `frames` play
    void WriteQueued();
    bool WriteAll(const uint8_t* data, uint64_t frames, bool silence);
    snd_pcm_sframes_t WriteFrames(const uint8_t* data, snd_pcm_uframes_t frames);
    bool PlaceStart();
    void AccountPlayed();
    void StartIfIdle();
    void WatchProgress();
    int Recover(int error);  // 0, or the error that recovering met
    void Fail(int error);
    void ReturnReleasable();
    void ReturnAll();
    bool HasUnwritten() const { return writtenFrames_ < queuedFrames_; }
    // [frames] queued and not yet taken by the device; up to stream position `end`
    // not yet taken, not yet played.
    uint64_t Pending() const { return queuedFrames_ - std::min(takenFrames_, queuedFrames_); }
    uint64_t Untaken(uint64_t end) const { return end - std::min(takenFrames_, end); }
    uint64_t Unplayed(uint64_t end) const { return end - std::min(playedFrames_, end); }
    // [frames] what may wait in ALSA's buffer when a buffer goes back: the fill and the early part.
    uint64_t FillWithEarly() const { return stream_.fillFrames + earlyFrames_; }
    bool UnwrittenCanWait() const;
    void Signal() const;
    void StopThread();
    void CloseStream();

    // Set at open, then only read.
    snd_pcm_t* pcm_;  // closed by the main thread after the device thread has ended
    const WaveFormat format_;
    WaveOutCallback& callback_;
    const Stream stream_;
    const uint64_t ringFrames_;   // [frames] of one buffer of the ring, what a refill adds
    const uint64_t earlyFrames_;  // [frames] a buffer may still have in ALSA when it goes back
    const std::chrono::milliseconds stallLimit_;  // no progress for this long: the device failed
    const int signalFd_;                          // eventfd: main thread → device thread

    std::mutex lock_;
    // Under lock_. The main thread appends (Write); either thread returns buffers.
    // Room for the ring is reserved at open, so playing allocates nothing.
    std::vector<Queued> queue_;
    // Under lock_. Stream positions [frames]: appended by Write, handed to ALSA, played.
    uint64_t queuedFrames_ = 0;
    uint64_t writtenFrames_ = 0;
    uint64_t playedFrames_ = 0;
    // Under lock_. Written and no longer in ALSA's buffer: the device has taken them
    // (at or ahead of playedFrames_).
    uint64_t takenFrames_ = 0;
    // Under lock_. Buffers handed back whose refills have not been written yet.
    uint64_t refilling_ = 0;
    // Under lock_. Last time ALSA took or played frames (or the device got work after
    // having none), and the last write.
    Clock::time_point progressAt_;
    Clock::time_point writeAt_;
    // Under lock_. When playedFrames_ was last asked for, and when the device thread's
    // timed sleep ends.
    Clock::time_point accountedAt_;
    Clock::time_point threadDueAt_;
    // Under lock_. Written by the main thread, read by the device thread.
    bool paused_ = false;
    bool stopping_ = false;
    // Under lock_. Paused through snd_pcm_pause (main thread only).
    bool hwPaused_ = false;
    // Under lock_. Set when the stream failed for good; later writes return it.
    int failure_ = 0;
    // Under lock_. The last delay query's error, 0 after a good one.
    int delayError_ = 0;
    // Under lock_. What the device thread sleeps on, and whether ALSA's descriptors
    // are among it: a write that gives it work it would not see wakes it.
    Wait threadWait_ = Wait::Command;
    bool threadWatchesPcm_ = false;
    // Under lock_. ALSA has room for its minimum of frames (a period), so its
    // descriptors would wake the device thread at once; set by what ALSA reports,
    // cleared by a write.
    bool alsaReady_ = false;
    // Under lock_. 24-bit frames widened to 4 bytes a sample on their way to ALSA.
    std::vector<int32_t> widened_;
    // Under lock_. Set by StartAt until the queue is placed behind its silence; meanwhile
    // the queue's positions count from 0 and nothing of it goes to ALSA.
    std::optional<Clock::time_point> startAt_;
    std::optional<Clock::time_point> firstDelayAt_;  // the first delay the stream reported meanwhile
    std::vector<uint8_t> silence_;                   // one period; allocated by StartAt
    // ALSA's poll descriptors, then the signal; used by the device thread only.
    std::vector<pollfd> pollFds_;
    std::thread thread_;
};

}  // namespace qvx::audio
