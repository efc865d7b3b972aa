#pragma once
// The operations a wave output back end offers the component: open a device with a
// PCM format, prepare/unprepare, write, pause/restart, reset, close, error texts.
// Results are 0 on success, otherwise a back-end error code that ErrorText explains.

#include <QObject>

#include <chrono>
#include <memory>
#include <string>

#include "audio/wave_types.h"

namespace qvx::audio {

// Refusals common to every back end (positive, so they never clash with errno codes).
constexpr int kWaveStillPlaying = 33;  // buffers are still queued
constexpr int kWaveUnprepared = 34;    // the header was not prepared
constexpr int kWaveStalled = 35;       // the device stopped playing without an error
constexpr int kWave24BitRefused = 36;  // the device plays no 24-bit samples
constexpr int kWaveFloatRefused = 37;  // the device plays no float samples

// Receives the notices of one open device on the thread it lives on (the main
// thread), in the order the device posted them. The Post functions may be called
// from any thread while the object is alive.
class WaveOutCallback : public QObject {
public:
    void PostOpen();
    void PostDone(WaveHeader* header);  // marks the header done (on delivery), then WomDone
    void PostClose();
    // The device plays at `hz` [Hz], which a sound server's graph may set apart from the format's rate.
    void PostRate(uint32_t hz);

protected:
    virtual void WomOpen() = 0;
    virtual void WomDone(WaveHeader* header) = 0;
    virtual void WomClose() = 0;
    // A receiver that shows no rate lets it pass.
    virtual void WomRate(uint32_t /*hz*/) {}
};

// An instant on the machine's monotonic clock, the same in every process.
using StartTime = std::chrono::steady_clock::time_point;

// An open device. Destroying it ends its work at once; it posts nothing more.
class WaveOutDevice {
public:
    virtual ~WaveOutDevice() = default;
    // Called before the first Write: the first frame written is to be heard at `at`,
    // with silence before it, as near as the device's reported delay allows (at once
    // when `at` has passed). A device that cannot tell when a frame is heard starts
    // at once.
    virtual void StartAt(StartTime) {}
    // What plays, in words; a device that a sound server lists shows it there
    // (PipeWire's media.name), any other lets it pass. At any time while open.
    virtual void Describe(const std::string& /*what*/) {}
    virtual int PrepareHeader(WaveHeader& header) = 0;
    virtual int UnprepareHeader(WaveHeader& header) = 0;  // kWaveStillPlaying while queued
    virtual int Write(WaveHeader& header) = 0;            // one done notice when the device is done with it
    virtual int Pause() = 0;
    virtual int Restart() = 0;
    virtual int Reset() = 0;  // returns every queued buffer, each with its done notice
    virtual int Close() = 0;  // kWaveStillPlaying while queued; on success a close notice
};

class WaveOutBackend {
public:
    virtual ~WaveOutBackend() = default;
    // Opens output device `device` (−1 = the system default) for buffers shaped as
    // `ring`. On success `device_out` holds the device and an open notice has been
    // posted to `callback`.
    virtual int Open(int device, const WaveFormat& format, const WaveRing& ring, WaveOutCallback& callback,
                     std::unique_ptr<WaveOutDevice>& device_out) = 0;
    virtual std::string ErrorText(int code) const = 0;
};

// Shared header rules of the back ends.
int CheckWritable(const WaveHeader& header);  // 0, or kWaveUnprepared / kWaveStillPlaying
int MarkPrepared(WaveHeader& header);         // 0
int MarkUnprepared(WaveHeader& header);       // 0, or kWaveStillPlaying while queued
void MarkQueued(WaveHeader& header);          // written: in the queue, not done
// Text of the common refusals, empty for other codes.
std::string CommonErrorText(int code);

}  // namespace qvx::audio