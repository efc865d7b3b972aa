#pragma once
// The wave output component: plays 8-, 16- or 24-bit PCM or 32-bit float through a wave output back end
// with a ring of two to four buffers. The owner fills buffers through OnFillBuffer;
// the device's notices arrive on the main thread through a callback object created
// at each open, so every event runs there.

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

    int32_t BufferSize() const { return bufferSize_; }
    void SetBufferSize(int32_t bytes);  // below 512 becomes 512; buffers allocated again
    int32_t NumBuffers() const { return numBuffers_; }
    void SetNumBuffers(int32_t count);  // clamped to 2 … 4
    int32_t FrameRate() const { return static_cast<int32_t>(format_.samplesPerSec); }
    void SetFrameRate(int32_t hz);
    bool Stereo() const { return format_.channels == 2; }
    void SetStereo(bool stereo);
    uint16_t Quantization() const { return format_.bitsPerSample; }
    // 8, 16, 24 or 32; any other above 8 becomes 16. Below 32 the samples are integers.
    void SetQuantization(uint16_t bits);
    bool FloatingPoint() const { return format_.formatTag == kFormatFloat; }
    void SetFloatingPoint(bool floating);  // 32-bit IEEE float samples, or integers
    int32_t WaveDevice() const { return waveDevice_; }
    void SetWaveDevice(int32_t device) { waveDevice_ = device; }  // −1: system default
    bool Paused() const { return paused_; }

    bool Active() const { return active_; }
    const std::string& ErrorMessage() const { return errorMessage_; }
    const WaveFormat& Format() const { return format_; }
    int32_t UsableBufferSize() const { return usableBufferSize_; }
    int32_t NextBuffer() const { return nextBuffer_; }
    bool ContinueFilling() const { return continueFilling_; }
    int32_t BuffersFilled() const { return buffersFilled_; }
    int32_t BuffersInPlay() const { return buffersInPlay_; }
    int32_t BuffersDone() const { return buffersDone_; }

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

    int32_t usableBufferSize_ = 0;    // [bytes] BufferSize rounded down to whole frames
    int32_t bufferSize_ = 8192;       // [bytes] requested
    int32_t bufferCapacity_ = 0;      // [bytes] allocated per buffer, >= usableBufferSize_
    bool bufferSizePending_ = false;  // BufferSize changed while a device was open
    int32_t numBuffers_ = 4;
    bool paused_ = false;
    WaveFormat format_;
    int32_t waveDevice_ = -1;
    std::unique_ptr<WaveHeader[]> headers_;                       // kRingSlots headers
    std::array<std::unique_ptr<uint8_t[]>, kRingSlots> buffers_;  // data buffers
    int32_t nextBuffer_ = 0;
    bool continueFilling_ = false;
    std::string errorMessage_;
    bool active_ = false;
    int32_t buffersFilled_ = 0;
    int32_t buffersInPlay_ = 0;
    int32_t buffersDone_ = 0;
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
    // The next Start plays its first frame at this instant (WaveOutDevice::StartAt);
    // empty: at once. A Start uses it up.
    void SetStartTime(std::optional<StartTime> at) { startTime_ = at; }
    // What plays, in words: each device opened is told it, and the open one
    // whenever it changes (WaveOutDevice::Describe).
    void SetDescription(const std::string& what);
    bool DeviceOpen() const { return deviceOpen_; }
    // The device failed after the start, so the run ends early; ErrorMessage says why.
    bool DeviceFailed() const { return deviceFailed_; }
    // [Hz] the rate the open device plays at, when its sound server said so; 0
    // otherwise and once it has closed.
    int32_t DeviceRate() const { return deviceRate_; }

    TBufferEvent OnFillBuffer;
    TNotifyEvent OnDeviceRate;  // DeviceRate changed

protected:
    bool BuffersReleasable() const override { return !deviceOpen_; }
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
    void DeviceRateFound(TCallBackWinOut* window, uint32_t hz);
    void SetDeviceRate(int32_t hz, void* sender);

    WaveOutBackend& backend_;
    bool deviceOpen_ = false;
    bool deviceFailed_ = false;
    int32_t deviceRate_ = 0;                      // [Hz]
    TCallBackWinOut* callbackWindow_ = nullptr;   // of the open device; owned by windows_
    WaveOutDevice* device_ = nullptr;             // the open device; owned by its window
    std::array<bool, kRingSlots> slotCounted_{};  // the slot's last fill counted in BuffersFilled
    std::optional<StartTime> startTime_;          // of the next Start
    std::string description_;                     // what plays
    QObject windows_;                             // parent of every callback object not yet closed
};

}  // namespace qvx::audio