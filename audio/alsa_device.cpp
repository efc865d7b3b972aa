#include "audio/alsa_device.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace qvx::audio {
namespace {

// [ms] a stream that holds less than its start threshold and gets nothing more for
// this long (the end of a short signal) is started by hand.
constexpr std::chrono::milliseconds kStartGrace{20};
// [ms] shortest timed sleep of the device thread, so that a stream whose delay lags
// behind its clock is not polled in a tight loop.
constexpr std::chrono::milliseconds kMinSleep{1};
// [ms] longest sleep of the device thread after a buffer was due but ALSA has not
// taken it yet (a sound server takes its stream in blocks): at most an eighth of
// a period, at least kMinSleep.
constexpr std::chrono::milliseconds kMostRetrySleep{10};
// [ms] A start at an instant: how often the stream's delay is asked for until the
// queue is placed, how long the stream reports its delay before it is trusted,
// and the least silence still to write when the queue is placed.
constexpr std::chrono::milliseconds kPlaceRetry{5};
constexpr std::chrono::milliseconds kPlaceSettle{100};
constexpr std::chrono::milliseconds kPlaceMargin{10};
// [ms] the most silence a start at an instant lets wait to play before its delay is
// trusted: a rough early delay must not place too much silence ahead.
constexpr std::chrono::milliseconds kPlaceTopUp{150};
// [ms] beyond the length of ALSA's buffer: a running stream whose played position
// has not moved for this long has stopped playing.
constexpr std::chrono::milliseconds kStallMargin{2000};
// A sound server busy with other programs' connections (every generator of a
// synchronised start opens its stream at once) refuses some for a moment: the open
// is tried again this many times, this far apart.
constexpr int kOpenRetries = 10;
constexpr std::chrono::milliseconds kOpenRetryPause{20};

// [ms] ALSA's buffer holds at least this much, whatever the ring: a small ring
// alone lasts only a few scheduler delays of a busy machine or sound server.
constexpr unsigned kLeastBufferMs = 80;
// ALSA periods per buffer of the ring. A sound server takes its stream a period
// ahead of playing it, so that with a period per buffer a ring of two buffers
// would leave the refill of one next to no time.
constexpr unsigned kPeriodsPerBuffer = 2;
// [ms] a buffer of a ring of at least kLeastBufferMs that is not the last goes back
// when at most this much of it is still in ALSA's buffer: the owner's refill then
// has that much more time on a machine busy enough to hold its threads up, and a
// change is still heard within the ring and half the sink's block. A ring topped up
// has more than that already.
constexpr unsigned kReturnEarlyMs = 10;

struct HwParams {
    HwParams() { snd_pcm_hw_params_malloc(&params); }
    ~HwParams() { snd_pcm_hw_params_free(params); }
    snd_pcm_hw_params_t* params = nullptr;
};

struct SwParams {
    SwParams() { snd_pcm_sw_params_malloc(&params); }
    ~SwParams() { snd_pcm_sw_params_free(params); }
    snd_pcm_sw_params_t* params = nullptr;
};

// [frames] widened at a time for a device that takes 24 bits in 4 bytes.
constexpr size_t kWidenFrames = 1024;

// Sets the sample format: 24 bits packed in 3 bytes where the device offers it, else
// in the top of 4 bytes. A device that offers neither, or no float, says so in its
// own words; nothing is played in another format.
int SetSampleFormat(snd_pcm_t* pcm, snd_pcm_hw_params_t* hw, const WaveFormat& format,
                    AlsaWaveDevice::Stream& stream) {
    if (format.formatTag == kFormatFloat)
        return snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_FLOAT_LE) < 0 ? kWaveFloatRefused : 0;
    if (format.bitsPerSample == 24) {
        if (snd_pcm_hw_params_test_format(pcm, hw, SND_PCM_FORMAT_S24_3LE) == 0)
            return snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S24_3LE);
        stream.widened24 = true;
        return snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S32_LE) < 0 ? kWave24BitRefused : 0;
    }
    return snd_pcm_hw_params_set_format(
        pcm, hw, format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE);
}

// Sets up `pcm` for `format`, with kPeriodsPerBuffer periods per buffer of `ring`
// and an ALSA buffer of whole periods that holds the whole ring and at least
// kLeastBufferMs; 0, an
// ALSA error code or a refused sample format. `stream` receives the sizes ALSA
// settled on and how much of its buffer the device fills.
int Configure(snd_pcm_t* pcm, const WaveFormat& format, const WaveRing& ring,
              AlsaWaveDevice::Stream& stream) {
    HwParams hw;
    const snd_pcm_uframes_t ring_buffer_frames =
        std::max<snd_pcm_uframes_t>(ring.bufferBytes / format.blockAlign, 1);
    const snd_pcm_uframes_t ring_frames = ring_buffer_frames * ring.buffers;
    snd_pcm_uframes_t period_frames = std::max<snd_pcm_uframes_t>(ring_buffer_frames / kPeriodsPerBuffer, 1);
    const snd_pcm_uframes_t least_frames = format.samplesPerSec * kLeastBufferMs / 1000;
    const snd_pcm_uframes_t periods = std::max<snd_pcm_uframes_t>(
        {ring.buffers * kPeriodsPerBuffer, 3, (least_frames + period_frames - 1) / period_frames});
    snd_pcm_uframes_t buffer_frames = period_frames * periods;
    int dir = 0;
    int err = snd_pcm_hw_params_any(pcm, hw.params);
    if (err >= 0) err = snd_pcm_hw_params_set_access(pcm, hw.params, SND_PCM_ACCESS_RW_INTERLEAVED);
    if (err < 0) return err;
    if (const int refused = SetSampleFormat(pcm, hw.params, format, stream); refused != 0) return refused;
    err = snd_pcm_hw_params_set_channels(pcm, hw.params, format.channels);
    if (err >= 0) err = snd_pcm_hw_params_set_rate(pcm, hw.params, format.samplesPerSec, 0);
    if (err >= 0) err = snd_pcm_hw_params_set_period_size_near(pcm, hw.params, &period_frames, &dir);
    if (err >= 0) err = snd_pcm_hw_params_set_buffer_size_near(pcm, hw.params, &buffer_frames);
    if (err >= 0) err = snd_pcm_hw_params(pcm, hw.params);
    if (err < 0) return err;
    stream.canPause = snd_pcm_hw_params_can_pause(hw.params) == 1;
    snd_pcm_hw_params_get_buffer_size(hw.params, &stream.bufferFrames);
    snd_pcm_hw_params_get_period_size(hw.params, &stream.periodFrames, &dir);
    // The ring, or the whole buffer when the ring is shorter than kLeastBufferMs: a
    // plug-in may make the buffer larger than asked (a sound server's asks for three
    // periods at least), and a sound server that ran dry plays on only once it holds
    // all but a period of the buffer, which a fill of less than the buffer may never
    // reach behind a topped-up ring.
    stream.fillFrames =
        ring_frames < least_frames ? stream.bufferFrames : std::min(ring_frames, stream.bufferFrames);

    SwParams sw;
    err = snd_pcm_sw_params_current(pcm, sw.params);
    // Start when ALSA holds all but a period of what the device fills. A sound server
    // that ran dry waits for the threshold again before it plays on, so it must stay
    // within what a slow owner still gets into ALSA's buffer.
    const snd_pcm_uframes_t threshold =
        std::max(stream.periodFrames, stream.fillFrames - std::min(stream.periodFrames, stream.fillFrames));
    if (err >= 0) err = snd_pcm_sw_params_set_start_threshold(pcm, sw.params, threshold);
    if (err >= 0) err = snd_pcm_sw_params_set_avail_min(pcm, sw.params, stream.periodFrames);
    if (err >= 0) err = snd_pcm_sw_params(pcm, sw.params);
    if (err >= 0) err = snd_pcm_prepare(pcm);
    return err < 0 ? err : 0;
}

std::chrono::milliseconds FramesToMs(uint64_t frames, uint32_t rate) {
    return std::chrono::milliseconds{(frames * 1000 + rate - 1) / rate};
}

}  // namespace

int AlsaWaveDevice::Open(const std::string& pcm_name, const WaveFormat& format, const WaveRing& ring,
                         WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    snd_pcm_t* pcm = nullptr;
    int err = snd_pcm_open(&pcm, pcm_name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    for (int retry = 0; err == -ECONNREFUSED && retry < kOpenRetries; ++retry) {
        std::this_thread::sleep_for(kOpenRetryPause);
        err = snd_pcm_open(&pcm, pcm_name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    }
    if (err < 0) return err;
    Stream stream;
    if ((err = Configure(pcm, format, ring, stream)) != 0 ||
        (err = snd_pcm_poll_descriptors_count(pcm)) < 0) {
        snd_pcm_close(pcm);
        return err;
    }
    const int signal_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (signal_fd < 0) {
        err = -errno;
        snd_pcm_close(pcm);
        return err;
    }
    device_out = std::make_unique<AlsaWaveDevice>(pcm, signal_fd, format, ring, callback, stream);
    callback.PostOpen();
    return 0;
}

AlsaWaveDevice::AlsaWaveDevice(snd_pcm_t* pcm, int signal_fd, const WaveFormat& format, const WaveRing& ring,
                               WaveOutCallback& callback, const Stream& stream)
    : pcm_(pcm), format_(format), callback_(callback), stream_(stream),
      ringFrames_(std::max<uint64_t>(ring.bufferBytes / format.blockAlign, 1)),
      earlyFrames_(
          ringFrames_ * ring.buffers < stream.fillFrames
              ? 0
              : std::min<uint64_t>(ringFrames_, uint64_t{format.samplesPerSec} * kReturnEarlyMs / 1000)),
      stallLimit_(FramesToMs(stream.bufferFrames, format.samplesPerSec) + kStallMargin), signalFd_(signal_fd),
      progressAt_(Clock::now()), writeAt_(progressAt_), accountedAt_(progressAt_) {
    queue_.reserve(ring.buffers);
    if (stream.widened24) widened_.resize(kWidenFrames * format.channels);
    pollFds_.resize(static_cast<size_t>(snd_pcm_poll_descriptors_count(pcm)) + 1);
    snd_pcm_poll_descriptors(pcm, pollFds_.data(), static_cast<unsigned>(pollFds_.size() - 1));
    pollFds_.back() = {signalFd_, POLLIN, 0};
    thread_ = std::thread([this] { Run(); });
}

AlsaWaveDevice::~AlsaWaveDevice() {
    StopThread();
    CloseStream();
    close(signalFd_);
}

int AlsaWaveDevice::PrepareHeader(WaveHeader& header) { return MarkPrepared(header); }

int AlsaWaveDevice::UnprepareHeader(WaveHeader& header) { return MarkUnprepared(header); }

void AlsaWaveDevice::StartAt(StartTime at) {
    std::lock_guard lock(lock_);
    if (!queue_.empty() || writtenFrames_ > 0) return;  // too late: the stream has begun
    silence_.assign(static_cast<size_t>(stream_.periodFrames) * format_.blockAlign,
                    format_.bitsPerSample == 8 ? uint8_t{0x80} : uint8_t{0});
    startAt_ = at;
}

// The main thread moves what ALSA takes at once; the device thread is woken only
// when it sleeps without watching ALSA's descriptors and now has frames ALSA did not
// take that cannot wait for the end of its sleep, or when the write brings the time
// a buffer goes back before then.
int AlsaWaveDevice::Write(WaveHeader& header) {
    if (int code = CheckWritable(header)) return code;
    std::lock_guard lock(lock_);
    if (failure_) return failure_;
    MarkQueued(header);
    const bool first_unwritten = !HasUnwritten();
    if (queue_.empty()) progressAt_ = Clock::now();  // the time without work is no stall
    const uint64_t frames = header.bufferLength / format_.blockAlign;
    queue_.push_back({&header, header.data, queuedFrames_, frames});
    queuedFrames_ += frames;
    refilling_ -= std::min<uint64_t>(refilling_, 1);
    writeAt_ = Clock::now();
    if (!startAt_ && !paused_ && first_unwritten)
        WriteQueued();  // else the device thread places the queue first
    if (!startAt_ && !failure_) ReturnReleasable();
    if (!paused_ &&
        (threadWait_ == Wait::Command ||
         (threadWait_ == Wait::Timer &&
          ((HasUnwritten() && !threadWatchesPcm_ && !UnwrittenCanWait()) || DueAt() < threadDueAt_))))
        Signal();
    return 0;
}

// A stream that cannot be held gets nothing more; what ALSA holds plays out.
int AlsaWaveDevice::Pause() {
    std::lock_guard lock(lock_);
    paused_ = true;
    if (!failure_ && !hwPaused_ && stream_.canPause && snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING &&
        snd_pcm_pause(pcm_, 1) == 0)
        hwPaused_ = true;
    Signal();
    return 0;
}

int AlsaWaveDevice::Restart() {
    std::lock_guard lock(lock_);
    paused_ = false;
    if (!failure_ && hwPaused_ && snd_pcm_pause(pcm_, 0) < 0) {
        snd_pcm_drop(pcm_);
        if (const int failed = Recover(-EPIPE)) Fail(failed);
    }
    hwPaused_ = false;
    progressAt_ = Clock::now();
    Signal();
    return 0;
}

// A failed stream is not touched again (see CloseStream).
int AlsaWaveDevice::Reset() {
    std::lock_guard lock(lock_);
    if (!failure_) {
        snd_pcm_drop(pcm_);
        snd_pcm_prepare(pcm_);
    }
    hwPaused_ = false;
    ReturnAll();
    startAt_.reset();
    firstDelayAt_.reset();
    queuedFrames_ = writtenFrames_ = takenFrames_ = playedFrames_ = refilling_ = 0;
    Signal();
    return 0;
}

// The last buffer comes back only once it has played, so with the queue empty
// nothing is left to drain.
int AlsaWaveDevice::Close() {
    {
        std::lock_guard lock(lock_);
        if (!queue_.empty()) return kWaveStillPlaying;
    }
    StopThread();
    CloseStream();
    callback_.PostClose();
    return 0;
}

// What ALSA did not take may wait for the device thread's timer when that ends
// before half of what ALSA holds has played.
bool AlsaWaveDevice::UnwrittenCanWait() const {
    const uint64_t half_held = (writtenFrames_ - std::min(takenFrames_, writtenFrames_)) / 2;
    return threadDueAt_ <= Clock::now() + Lasting(half_held);
}

void AlsaWaveDevice::Signal() const {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalFd_, &one, sizeof one);
}

void AlsaWaveDevice::StopThread() {
    {
        std::lock_guard lock(lock_);
        stopping_ = true;
        Signal();
    }
    if (thread_.joinable()) thread_.join();
}

// A failed stream may belong to a sound server that no longer answers, and its
// plug-in would wait for the answer: it is closed aside, so that nothing waits.
void AlsaWaveDevice::CloseStream() {
    if (!pcm_) return;
    auto close = [pcm = std::exchange(pcm_, nullptr)] {
        snd_pcm_drop(pcm);
        snd_pcm_close(pcm);
    };
    if (failure_)
        std::thread(close).detach();
    else
        close();
}

void AlsaWaveDevice::Run() {
    std::unique_lock lock(lock_);
    while (!stopping_) SleepUntil(Service(), lock);
}

// Moves what ALSA takes, hands back what it may and says what to wait for: ALSA
// while it has frames to take, else the time the next buffer goes back. The played
// position is asked for only when nothing waits to be written: every call into a
// sound server's plug-in may meet its own thread.
AlsaWaveDevice::Wait AlsaWaveDevice::Service() {
    if (failure_ || paused_ || queue_.empty()) return Wait::Command;
    if (startAt_ && !PlaceStart()) return failure_ ? Wait::Command : Wait::Timer;
    WriteQueued();
    if (!failure_ && !HasUnwritten()) AccountPlayed();
    if (!failure_ && !HasUnwritten()) StartIfIdle();
    if (!failure_) WatchProgress();
    if (!failure_) ReturnReleasable();
    if (failure_ || queue_.empty()) return Wait::Command;
    return HasUnwritten() ? Wait::Pcm : Wait::Timer;
}

// A timed sleep watches ALSA's descriptors too while ALSA has no room for a period:
// whatever the device takes then wakes the thread at once, and a write that ALSA
// does not take whole needs no wake-up of its own. While ALSA has that room its
// descriptors would report it at once (a sound server's plug-in keeps them ready
// until it is written to), so the timer alone ends the sleep.
void AlsaWaveDevice::SleepUntil(Wait wait, std::unique_lock<std::mutex>& lock) {
    threadWait_ = wait;
    threadWatchesPcm_ = wait == Wait::Pcm || (wait == Wait::Timer && !alsaReady_);
    int timeout_ms = -1;
    if (wait == Wait::Pcm) timeout_ms = static_cast<int>(stallLimit_.count());
    if (wait == Wait::Timer) {
        threadDueAt_ = DueAt();
        const auto due = std::chrono::ceil<std::chrono::milliseconds>(threadDueAt_ - Clock::now());
        const auto retry = std::clamp(FramesToMs(stream_.periodFrames / 8, format_.samplesPerSec), kMinSleep,
                                      kMostRetrySleep);
        timeout_ms = static_cast<int>(std::clamp(due, retry, stallLimit_).count());
    }
    pollfd* fds = threadWatchesPcm_ ? pollFds_.data() : &pollFds_.back();
    const nfds_t count = threadWatchesPcm_ ? pollFds_.size() : 1;
    lock.unlock();
    poll(fds, count, timeout_ms);
    lock.lock();
    uint64_t count_read = 0;
    [[maybe_unused]] const ssize_t read_bytes = ::read(signalFd_, &count_read, sizeof count_read);
    if (threadWatchesPcm_ && !stopping_) {
        // Lets a plug-in clear its wake-up; the writes that follow find out what is
        // ready. A stream that reports anything is not watched again until written to.
        unsigned short revents = 0;
        snd_pcm_poll_descriptors_revents(pcm_, pollFds_.data(), static_cast<unsigned>(pollFds_.size() - 1),
                                         &revents);
        if (revents != 0) alsaReady_ = true;
    }
}

// When a stream below its threshold is started by hand, or else when the oldest
// buffer goes back (ReturnReleasable), at the stream's rate from the last taken
// (or, for the last buffer, played) position; a stream without buffers is due
// after the stall limit. While the thread watches ALSA's descriptors, what the
// device takes wakes it, so the time counts from the played position alone: a
// sound server takes its stream in blocks, and a guess from the taken position
// would wake the thread before the block is due.
AlsaWaveDevice::Clock::time_point AlsaWaveDevice::DueAt() const {
    if (startAt_) return Clock::now() + kPlaceRetry;
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) return writeAt_ + kStartGrace;
    if (queue_.empty()) return Clock::now() + stallLimit_;
    uint64_t frames = Unplayed(queue_.front().End());
    if (queue_.size() > 1) {
        const uint64_t from = alsaReady_ ? takenFrames_ : playedFrames_;
        frames = queue_.front().End() - std::min(from, queue_.front().End());
        const uint64_t after_refills =
            queuedFrames_ - std::min(from, queuedFrames_) + (refilling_ + 1) * ringFrames_;
        frames = std::min(frames - std::min(frames, earlyFrames_),
                          after_refills - std::min(after_refills, FillWithEarly()));
    }
    return accountedAt_ + Lasting(frames);
}

AlsaWaveDevice::Clock::duration AlsaWaveDevice::Lasting(uint64_t frames) const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / format_.samplesPerSec));
}

// Silence fills the gap before a buffer (the lead-in of a start at an instant).
void AlsaWaveDevice::WriteQueued() {
    for (const Queued& entry : queue_) {
        if (entry.End() <= writtenFrames_) continue;
        if (writtenFrames_ < entry.startFrame &&
            !WriteAll(silence_.data(), entry.startFrame - writtenFrames_, true))
            return;
        const uint64_t offset = writtenFrames_ - entry.startFrame;
        if (!WriteAll(entry.data + offset * format_.blockAlign, entry.frames - offset, false)) return;
    }
}

// Hands ALSA up to `frames` frames from `data` (or of the one period of silence
// there, over and over) through WriteFrames; true when all of them went.
bool AlsaWaveDevice::WriteAll(const uint8_t* data, uint64_t frames, bool silence) {
    while (frames > 0) {
        const snd_pcm_uframes_t count = silence ? std::min<uint64_t>(frames, stream_.periodFrames) : frames;
        const snd_pcm_sframes_t written = WriteFrames(data, count);
        if (written != 0) alsaReady_ = false;  // what ALSA's descriptors report has changed
        if (written == -EAGAIN) return false;
        if (written < 0) {
            if (const int failed = Recover(static_cast<int>(written))) Fail(failed);
            return false;
        }
        writtenFrames_ += static_cast<uint64_t>(written);
        if (written > 0) progressAt_ = Clock::now();
        if (static_cast<snd_pcm_uframes_t>(written) < count) return false;  // ALSA's buffer is full
        frames -= static_cast<uint64_t>(written);
        if (!silence) data += static_cast<size_t>(written) * format_.blockAlign;
    }
    return true;
}

// A start at an instant: silence goes to ALSA and the stream starts; once it has
// reported its delay for a while (the first delays of a sound server are rough), or
// when the instant is near, the queue is placed behind as much silence as puts its
// first frame at the instant, and WriteQueued writes the rest of that silence.
// Until then the silence is topped up as for playing, never up to the instant.
// True once placed.
bool AlsaWaveDevice::PlaceStart() {
    const auto framesUntil = [this](Clock::time_point from) -> uint64_t {
        const double seconds = std::chrono::duration<double>(*startAt_ - from).count();
        return seconds > 0 ? static_cast<uint64_t>(std::llround(seconds * format_.samplesPerSec)) : 0;
    };
    const uint64_t margin = format_.samplesPerSec * kPlaceMargin.count() / 1000;
    const uint64_t topUp =
        std::min<uint64_t>(stream_.fillFrames, format_.samplesPerSec * kPlaceTopUp.count() / 1000);
    uint64_t first = writtenFrames_;
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) {
        const uint64_t lead = std::min<uint64_t>(framesUntil(Clock::now()) / 2, topUp / 2);
        if (lead > margin) {
            WriteAll(silence_.data(), lead, true);
            if (!failure_ && snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED)
                if (const int err = snd_pcm_start(pcm_); err < 0) Fail(err);
            return false;
        }
    } else {
        AccountPlayed();
        if (failure_ || delayError_ || snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING) {
            firstDelayAt_.reset();  // an under-run starts the stream afresh
            return false;
        }
        if (!firstDelayAt_) firstDelayAt_ = accountedAt_;
        const uint64_t target = playedFrames_ + framesUntil(accountedAt_);
        const bool settled = accountedAt_ - *firstDelayAt_ >= kPlaceSettle;
        if (!settled && target > playedFrames_ + 2 * margin) {
            const uint64_t upTo = std::min(target - margin, playedFrames_ + topUp);
            if (upTo > writtenFrames_) WriteAll(silence_.data(), upTo - writtenFrames_, true);
            return false;
        }
        first = std::max(target, writtenFrames_);
    }
    for (Queued& entry : queue_) entry.startFrame += first;
    queuedFrames_ += first;
    startAt_.reset();
    firstDelayAt_.reset();
    return true;
}

// snd_pcm_writei, through the widening of 24-bit samples where the stream needs it.
snd_pcm_sframes_t AlsaWaveDevice::WriteFrames(const uint8_t* data, snd_pcm_uframes_t frames) {
    if (!stream_.widened24) return snd_pcm_writei(pcm_, data, frames);
    snd_pcm_sframes_t done = 0;
    while (frames > 0) {
        const snd_pcm_uframes_t count = std::min<snd_pcm_uframes_t>(frames, kWidenFrames);
        const size_t samples = count * format_.channels;
        for (size_t i = 0; i < samples; ++i, data += 3)
            widened_[i] = static_cast<int32_t>(static_cast<uint32_t>(data[0]) << 8 |
                                               static_cast<uint32_t>(data[1]) << 16 |
                                               static_cast<uint32_t>(data[2]) << 24);
        const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, widened_.data(), count);
        if (written < 0) return done > 0 ? done : written;
        done += written;
        if (static_cast<snd_pcm_uframes_t>(written) < count) break;
        frames -= count;
    }
    return done;
}

// Nothing plays before the stream starts. An under-run or a suspend is recovered;
// another error of the delay only counts if the stream then stops moving (a sound
// server's plug-in reports one before its first timing update).
void AlsaWaveDevice::AccountPlayed() {
    const snd_pcm_state_t state = snd_pcm_state(pcm_);
    if (state == SND_PCM_STATE_PREPARED) return;
    snd_pcm_sframes_t delay = 0;
    // Some plugins report an under-run only through the state, with a stale delay.
    const int err = state == SND_PCM_STATE_XRUN ? -EPIPE : snd_pcm_delay(pcm_, &delay);
    if (err == -EPIPE || err == -ESTRPIPE || state == SND_PCM_STATE_DISCONNECTED) {
        if (const int failed = Recover(err)) Fail(failed);
        return;
    }
    delayError_ = err;
    if (err < 0) return;
    accountedAt_ = Clock::now();
    const uint64_t pending = static_cast<uint64_t>(std::max<snd_pcm_sframes_t>(delay, 0));
    const uint64_t played = writtenFrames_ - std::min(pending, writtenFrames_);
    if (played > playedFrames_) {
        playedFrames_ = played;
        progressAt_ = Clock::now();
    }
    // What ALSA's buffer still holds; the rest the device (a sound server's sink) has taken.
    const snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
    const uint64_t held = avail >= 0 ? stream_.bufferFrames - std::min<uint64_t>(static_cast<uint64_t>(avail),
                                                                                 stream_.bufferFrames)
                                     : pending;
    takenFrames_ = std::max({takenFrames_, playedFrames_, writtenFrames_ - std::min(held, writtenFrames_)});
    if (avail >= static_cast<snd_pcm_sframes_t>(stream_.periodFrames)) alsaReady_ = true;
}

// The rest of the signal is shorter than the start threshold: start it by hand
// once the owner has written nothing for a moment.
void AlsaWaveDevice::StartIfIdle() {
    if (HasUnwritten() || writtenFrames_ == playedFrames_ || snd_pcm_state(pcm_) != SND_PCM_STATE_PREPARED ||
        Clock::now() < writeAt_ + kStartGrace)
        return;
    if (const int err = snd_pcm_start(pcm_); err < 0) Fail(err);
    progressAt_ = Clock::now();
}

// A stream that stops taking or playing frames without an error would leave the
// owner waiting in silence: it counts as failed.
void AlsaWaveDevice::WatchProgress() {
    if (Clock::now() - progressAt_ > stallLimit_ && snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING)
        Fail(delayError_ ? delayError_ : kWaveStalled);
}

// An under-run means ALSA played everything it was given; a suspend is resumed.
int AlsaWaveDevice::Recover(int error) {
    if (error == -EPIPE) {
        playedFrames_ = takenFrames_ = writtenFrames_;
        progressAt_ = Clock::now();
    }
    return snd_pcm_recover(pcm_, error, 1);
}

void AlsaWaveDevice::Fail(int error) {
    failure_ = error;
    ReturnAll();
}

// A buffer goes back only once ALSA holds all of it: an under-run counts all that
// was written as taken, a buffer written in part too, and the rest of that buffer
// is still to be written. It goes back once the device has taken it out of ALSA's
// buffer (a sound server takes its stream a block ahead of playing it), but for
// kReturnEarlyMs. Where ALSA is filled with more than the ring (a ring shorter than
// kLeastBufferMs), it goes back as soon as its refill fits within that fill behind
// what waits; the last buffer of the queue waits until it has played, so that the
// queue runs empty only when everything has played.
void AlsaWaveDevice::ReturnReleasable() {
    size_t released = 0;
    for (; released < queue_.size(); ++released) {
        const Queued& entry = queue_[released];
        if (entry.End() > writtenFrames_) break;
        const bool last = released + 1 == queue_.size();
        const bool done = last ? Unplayed(entry.End()) == 0 : Untaken(entry.End()) <= earlyFrames_;
        const bool refillFits = !last && Pending() + (refilling_ + 1) * ringFrames_ <= FillWithEarly();
        if (!done && !refillFits) break;
        callback_.PostDone(entry.header);
        ++refilling_;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(released));
}

void AlsaWaveDevice::ReturnAll() {
    for (const Queued& entry : queue_) callback_.PostDone(entry.header);
    queue_.clear();
}

}  // namespace qvx::audio
