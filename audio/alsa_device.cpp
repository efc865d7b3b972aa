#include "audio/alsa_device.h"

#include <algorithm>

namespace qvx::audio {
namespace {

// [µs] shortest sleep of the device thread while buffers are queued, so that a
// stream whose delay lags behind its clock is not polled in a tight loop.
constexpr std::chrono::microseconds kMinSleep{1000};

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

// Sets up `pcm` for `format`, with a period per buffer of `ring` and an ALSA buffer
// that holds the whole ring; 0 or an ALSA error code. `stream` receives the sizes
// ALSA settled on.
int Configure(snd_pcm_t* pcm, const WaveFormat& format, const WaveRing& ring,
              AlsaWaveDevice::Stream& stream) {
    HwParams hw;
    const snd_pcm_format_t sample = format.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    snd_pcm_uframes_t period_frames = std::max<snd_pcm_uframes_t>(ring.bufferBytes / format.blockAlign, 1);
    snd_pcm_uframes_t buffer_frames = period_frames * std::max<uint32_t>(ring.buffers, 2);
    int dir = 0;
    int err = snd_pcm_hw_params_any(pcm, hw.params);
    if (err >= 0) err = snd_pcm_hw_params_set_access(pcm, hw.params, SND_PCM_ACCESS_RW_INTERLEAVED);
    if (err >= 0) err = snd_pcm_hw_params_set_format(pcm, hw.params, sample);
    if (err >= 0) err = snd_pcm_hw_params_set_channels(pcm, hw.params, format.channels);
    if (err >= 0) err = snd_pcm_hw_params_set_rate(pcm, hw.params, format.samplesPerSec, 0);
    if (err >= 0) err = snd_pcm_hw_params_set_period_size_near(pcm, hw.params, &period_frames, &dir);
    if (err >= 0) err = snd_pcm_hw_params_set_buffer_size_near(pcm, hw.params, &buffer_frames);
    if (err >= 0) err = snd_pcm_hw_params(pcm, hw.params);
    if (err < 0) return err;
    stream.canPause = snd_pcm_hw_params_can_pause(hw.params) == 1;
    snd_pcm_hw_params_get_buffer_size(hw.params, &stream.bufferFrames);
    snd_pcm_hw_params_get_period_size(hw.params, &stream.periodFrames, &dir);

    SwParams sw;
    err = snd_pcm_sw_params_current(pcm, sw.params);
    // Start once ALSA's buffer is full, so that playback begins without a gap.
    if (err >= 0) err = snd_pcm_sw_params_set_start_threshold(pcm, sw.params, stream.bufferFrames);
    if (err >= 0) err = snd_pcm_sw_params_set_avail_min(pcm, sw.params, stream.periodFrames);
    if (err >= 0) err = snd_pcm_sw_params(pcm, sw.params);
    if (err >= 0) err = snd_pcm_prepare(pcm);
    return err < 0 ? err : 0;
}

}  // namespace

int AlsaWaveDevice::Open(const std::string& pcm_name, const WaveFormat& format, const WaveRing& ring,
                         WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    snd_pcm_t* pcm = nullptr;
    int err = snd_pcm_open(&pcm, pcm_name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) return err;
    Stream stream;
    if ((err = Configure(pcm, format, ring, stream)) != 0) {
        snd_pcm_close(pcm);
        return err;
    }
    device_out = std::make_unique<AlsaWaveDevice>(pcm, format, ring, callback, stream);
    callback.PostOpen();
    return 0;
}

AlsaWaveDevice::AlsaWaveDevice(snd_pcm_t* pcm, const WaveFormat& format, const WaveRing& ring,
                               WaveOutCallback& callback, const Stream& stream)
    : FPcm(pcm), FFormat(format), FCallback(callback), FStream(stream) {
    FQueue.reserve(ring.buffers);
    FThread = std::thread([this] { Run(); });
}

AlsaWaveDevice::~AlsaWaveDevice() {
    StopThread();
    CloseStream();
}

int AlsaWaveDevice::PrepareHeader(WaveHeader& header) { return MarkPrepared(header); }

int AlsaWaveDevice::UnprepareHeader(WaveHeader& header) { return MarkUnprepared(header); }

int AlsaWaveDevice::Write(WaveHeader& header) {
    if (int code = CheckWritable(header)) return code;
    {
        std::lock_guard lock(FLock);
        if (FFailure) return FFailure;
        const uint64_t frames = header.bufferLength / FFormat.blockAlign;
        FQueue.push_back({&header, header.data, FQueuedFrames, frames});
        FQueuedFrames += frames;
    }
    MarkQueued(header);
    FWake.notify_one();
    return 0;
}

int AlsaWaveDevice::Pause() {
    std::lock_guard lock(FLock);
    FPaused = true;
    if (FHwPaused) return 0;
    if (FStream.canPause && snd_pcm_state(FPcm) == SND_PCM_STATE_RUNNING && snd_pcm_pause(FPcm, 1) == 0) {
        FHwPaused = true;
        return 0;
    }
    DropUnplayed();
    return 0;
}

// For a stream that cannot be held: drop what ALSA holds; the device thread writes
// it again once resumed.
void AlsaWaveDevice::DropUnplayed() {
    AccountPlayed();
    snd_pcm_drop(FPcm);
    snd_pcm_prepare(FPcm);
    FWrittenFrames = FPlayedFrames;
}

int AlsaWaveDevice::Restart() {
    {
        std::lock_guard lock(FLock);
        FPaused = false;
        if (FHwPaused && snd_pcm_pause(FPcm, 0) < 0) DropUnplayed();
        FHwPaused = false;
    }
    FWake.notify_one();
    return 0;
}

int AlsaWaveDevice::Reset() {
    std::lock_guard lock(FLock);
    snd_pcm_drop(FPcm);
    snd_pcm_prepare(FPcm);
    FHwPaused = false;
    ReturnAll();
    FQueuedFrames = FWrittenFrames = FPlayedFrames = 0;
    return 0;
}

// Every buffer has played when the queue is empty, so nothing is left to drain.
int AlsaWaveDevice::Close() {
    {
        std::lock_guard lock(FLock);
        if (!FQueue.empty()) return kWaveStillPlaying;
    }
    StopThread();
    CloseStream();
    FCallback.PostClose();
    return 0;
}

void AlsaWaveDevice::StopThread() {
    {
        std::lock_guard lock(FLock);
        FStopping = true;
    }
    FWake.notify_one();
    if (FThread.joinable()) FThread.join();
}

void AlsaWaveDevice::CloseStream() {
    if (!FPcm) return;
    snd_pcm_drop(FPcm);
    snd_pcm_close(FPcm);
    FPcm = nullptr;
}

void AlsaWaveDevice::Run() {
    std::unique_lock lock(FLock);
    while (!FStopping) {
        if (FPaused || FQueue.empty()) {
            FWake.wait(lock);
            continue;
        }
        WriteQueued();
        AccountPlayed();
        if (!FQueue.empty()) FWake.wait_for(lock, UntilNextWork());
    }
}

// Time until the front buffer is due to have played, from the frames still ahead
// of it at the stream's rate; at most a period, so that a stream which holds less
// than the queue is topped up in time and one that reports no progress is looked
// at again.
std::chrono::microseconds AlsaWaveDevice::UntilNextWork() const {
    const Queued& front = FQueue.front();
    const uint64_t ahead =
        front.startFrame + front.frames - std::min(FPlayedFrames, front.startFrame + front.frames);
    const uint64_t frames = std::min<uint64_t>(ahead, FStream.periodFrames);  // [frames]
    const std::chrono::microseconds due{frames * 1'000'000 / FFormat.samplesPerSec};
    return std::max(due, kMinSleep);
}

void AlsaWaveDevice::WriteQueued() {
    for (const Queued& entry : FQueue) {
        if (FFailure || entry.startFrame + entry.frames <= FWrittenFrames) continue;
        const uint64_t offset = FWrittenFrames - entry.startFrame;
        const snd_pcm_uframes_t left = entry.frames - offset;
        const snd_pcm_sframes_t written =
            snd_pcm_writei(FPcm, entry.data + offset * FFormat.blockAlign, left);
        if (written == -EAGAIN) return;
        if (written < 0) {
            if (!Recover(static_cast<int>(written))) FFailure = static_cast<int>(written);
            return;
        }
        FWrittenFrames += static_cast<uint64_t>(written);
        if (static_cast<snd_pcm_uframes_t>(written) < left) return;  // ALSA's buffer is full
    }
}

void AlsaWaveDevice::AccountPlayed() {
    if (FFailure) {
        ReturnAll();
        return;
    }
    const snd_pcm_state_t state = snd_pcm_state(FPcm);
    if (state == SND_PCM_STATE_PREPARED) {
        // Nothing plays before the stream starts, whatever delay a plugin reports
        // then (after an under-run some report none). The rest of the signal is
        // shorter than ALSA's buffer: start it by hand.
        if (FWrittenFrames == FQueuedFrames && FWrittenFrames > FPlayedFrames) snd_pcm_start(FPcm);
    } else {
        snd_pcm_sframes_t delay = 0;
        // Some plugins report an under-run only through the state, with a stale delay.
        const int err = state == SND_PCM_STATE_XRUN ? -EPIPE : snd_pcm_delay(FPcm, &delay);
        if (err < 0) {
            if (!Recover(err)) FFailure = err;
        } else {
            const uint64_t pending = static_cast<uint64_t>(std::max<snd_pcm_sframes_t>(delay, 0));
            const uint64_t played = FWrittenFrames - std::min(pending, FWrittenFrames);
            FPlayedFrames = std::max(FPlayedFrames, played);
        }
    }
    if (FFailure)
        ReturnAll();
    else
        ReturnPlayed();
}

// An under-run means ALSA played everything it was given; a suspend is resumed.
bool AlsaWaveDevice::Recover(int error) {
    if (error == -EPIPE) FPlayedFrames = FWrittenFrames;
    return snd_pcm_recover(FPcm, error, 1) == 0;
}

void AlsaWaveDevice::ReturnPlayed() {
    const auto unplayed = std::find_if(FQueue.begin(), FQueue.end(), [this](const Queued& entry) {
        return entry.startFrame + entry.frames > FPlayedFrames;
    });
    for (auto entry = FQueue.begin(); entry != unplayed; ++entry) FCallback.PostDone(entry->header);
    FQueue.erase(FQueue.begin(), unplayed);
}

void AlsaWaveDevice::ReturnAll() {
    for (const Queued& entry : FQueue) FCallback.PostDone(entry.header);
    FQueue.clear();
}

}  // namespace qvx::audio