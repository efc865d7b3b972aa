#pragma once
// The wave output component: plays 8- or 16-bit PCM through a wave output back end
// with a ring of two to four buffers. The owner fills buffers through OnFillBuffer;
// the device's notices arrive on the main thread through a callback object created
// at each open, so every event runs there.

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "audio/wave_backend.h"

namespace qvx::audio {

// Fills `buffer`; `size` [bytes] holds the usable size on entry and may be lowered.
// True: the buffer holds data to play.
using TBufferEvent = std::function<bool(uint8_t* buffer, int32_t& size)>;
// Raised with the callback object of the device as sender.
using TNotifyEvent = std::function<void(void* sender)>;

constexpr int kRingSlots = 4;  // room in the ring, whatever NumBuffers says

// Settings, format, ring memory and counters shared by wave components.
class TAudioIO {
public:
    TAudioIO();
    virtual ~TAudioIO();
    TAudioIO(const TAudioIO&) = delete;
    TAudioIO& operator=(const TAudioIO&) = delete;

    virtual void StopAtOnce();       // clears Active and ContinueFilling
    virtual void StopWhenDrained();  // clears ContinueFilling

    int32_t BufferSize() const { return FBufferSize; }
    void SetBufferSize(int32_t bytes);  // below 512 becomes 512; buffers allocated again
    int32_t NumBuffers() const { return FNumBuffers; }
    void SetNumBuffers(int32_t count);  // clamped to 2 … 4
    int32_t FrameRate() const { return static_cast<int32_t>(FFormat.samplesPerSec); }
    void SetFrameRate(int32_t hz);
    bool Stereo() const { return FFormat.channels == 2; }
    void SetStereo(bool stereo);
    uint16_t Quantization() const { return FFormat.bitsPerSample; }
    void SetQuantization(uint16_t bits);  // 8 or 16
    int32_t WaveDevice() const { return FWaveDevice; }
    void SetWaveDevice(int32_t device) { FWaveDevice = device; }  // −1: system default
    bool Paused() const { return FPaused; }

    bool Active() const { return FActive; }
    const std::string& ErrorMessage() const { return FErrorMessage; }
    const WaveFormat& Format() const { return FFormat; }
    int32_t UsableBufferSize() const { return FUsableBufferSize; }
    int32_t NextBuffer() const { return FNextBuffer; }
    bool ContinueFilling() const { return FContinueFilling; }
    int32_t BuffersFilled() const { return FBuffersFilled; }
    int32_t BuffersInPlay() const { return FBuffersInPlay; }
    int32_t BuffersDone() const { return FBuffersDone; }

    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

protected:
    void UpdateFormat();
    bool AllocHeaders();
    bool AllocBuffers();
    void FreeBuffers();
    // [bytes] offered to a fill: the usable size, never more than the allocated buffer.
    int32_t FillSize() const;
    // False while a device may hold the buffers; then a new size waits for the close.
    virtual bool BuffersReleasable() const { return true; }

    int32_t FUsableBufferSize = 0;    // [bytes] BufferSize rounded down to whole frames
    int32_t FBufferSize = 8192;       // [bytes] requested
    int32_t FBufferCapacity = 0;      // [bytes] allocated per buffer, >= FUsableBufferSize
    bool FBufferSizePending = false;  // BufferSize changed while a device was open
    int32_t FNumBuffers = 4;
    bool FPaused = false;
    WaveFormat FFormat;
    int32_t FWaveDevice = -1;
    std::unique_ptr<WaveHeader[]> FHeaders;                       // kRingSlots headers
    std::array<std::unique_ptr<uint8_t[]>, kRingSlots> FBuffers;  // data buffers
    int32_t FNextBuffer = 0;
    bool FContinueFilling = false;
    std::string FErrorMessage;
    bool FActive = false;
    int32_t FBuffersFilled = 0;
    int32_t FBuffersInPlay = 0;
    int32_t FBuffersDone = 0;
};

class TCallBackWinOut;

// Plays through a back end. Not movable: the device holds its buffer addresses.
class TAudioOut : public TAudioIO {
public:
    explicit TAudioOut(WaveOutBackend& backend);
    ~TAudioOut() override;

    // Opens WaveDevice and queues the first buffers. False with ErrorMessage set on failure.
    bool Start();
    void StopAtOnce() override;       // reset and close; OnStop follows from the close notice
    void StopWhenDrained() override;  // no more fills; queued buffers play out
    void SetPaused(bool paused);      // takes effect at once while Active, else at the next Start
    bool DeviceOpen() const { return FDeviceOpen; }
    // The device failed after the start, so the run ends early; ErrorMessage says why.
    bool DeviceFailed() const { return FDeviceFailed; }

    TBufferEvent OnFillBuffer;

protected:
    bool BuffersReleasable() const override { return !FDeviceOpen; }
    bool RequestBuffer(int32_t index);
    void CloseDevice();
    bool OpenDevice();

private:
    friend class TCallBackWinOut;
    bool StartPlaying();
    bool QueueBuffer();
    void UncountUnwritten();
    void InitHeaders();
    bool PrepareHeaders();
    void SetDeviceError(int code);
    void BufferDone(TCallBackWinOut* window);    // completion notice
    void DeviceClosed(TCallBackWinOut* window);  // close notice

    WaveOutBackend& FBackend;
    bool FDeviceOpen = false;
    bool FDeviceFailed = false;
    TCallBackWinOut* FCallbackWindow = nullptr;   // of the open device; owned by FWindows
    WaveOutDevice* FDevice = nullptr;             // the open device; owned by its window
    std::array<bool, kRingSlots> FSlotCounted{};  // the slot's last fill counted in BuffersFilled
    QObject FWindows;                             // parent of every callback object not yet closed
};

}  // namespace qvx::audio