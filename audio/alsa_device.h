#pragma once
// One open ALSA playback stream. A device thread moves the queued buffers into ALSA
// and posts a done notice for each buffer once it has been played (frames written
// minus the stream's delay), in the order written. ALSA's period is one buffer of
// the component's ring and its buffer holds the whole ring, so the thread sleeps
// until the next buffer is due to end or new work arrives. Every ALSA call after the
// open runs under FLock, on either thread, and never blocks.

#include <alsa/asoundlib.h>

#include <condition_variable>
#include <chrono>
#include <cstdint>
#include <mutex>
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
        bool canPause = false;               // the stream can be held in place
    };

    static int Open(const std::string& pcm_name, const WaveFormat& format, const WaveRing& ring,
                    WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out);
    AlsaWaveDevice(snd_pcm_t* pcm, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
                   const Stream& stream);
    ~AlsaWaveDevice() override;

    const Stream& StreamSettings() const { return FStream; }

    int PrepareHeader(WaveHeader& header) override;
    int UnprepareHeader(WaveHeader& header) override;
    int Write(WaveHeader& header) override;
    int Pause() override;
    int Restart() override;
    int Reset() override;
    int Close() override;

private:
    struct Queued {
        WaveHeader* header;   // handed back in the done notice; its fields are not read here
        const uint8_t* data;  // the buffer's bytes, read by the device thread only
        uint64_t startFrame;  // [frames] position of the buffer in the stream
        uint64_t frames;      // [frames] length
    };

    void Run();  // the device thread
    std::chrono::microseconds UntilNextWork() const;
    void WriteQueued();
    void AccountPlayed();
    void ReturnPlayed();
    void ReturnAll();
    bool Recover(int error);
    void DropUnplayed();
    void StopThread();
    void CloseStream();

    // Set at open, then only read.
    snd_pcm_t* FPcm;  // closed by the main thread after the device thread has ended
    const WaveFormat FFormat;
    WaveOutCallback& FCallback;
    const Stream FStream;

    std::mutex FLock;
    std::condition_variable FWake;  // main thread → device thread: work or stop
    // Under FLock. The main thread appends (Write); either thread returns buffers.
    // Room for the ring is reserved at open, so playing allocates nothing.
    std::vector<Queued> FQueue;
    // Under FLock. Stream positions [frames]: appended by Write, handed to ALSA, played.
    uint64_t FQueuedFrames = 0;
    uint64_t FWrittenFrames = 0;
    uint64_t FPlayedFrames = 0;
    // Under FLock. Written by the main thread, read by the device thread.
    bool FPaused = false;
    bool FStopping = false;
    // Under FLock. Paused through snd_pcm_pause (main thread only).
    bool FHwPaused = false;
    // Under FLock. Set by the device thread when the stream failed for good; later
    // writes return it.
    int FFailure = 0;
    std::thread FThread;
};

}  // namespace qvx::audio