#include "audio/audio_errors.h"
#include "audio/audio_out.h"

#include <algorithm>

#include "audio/callback_window.h"

namespace qvx::audio {

constexpr size_t kMaxErrorTextLength = 255;  // [characters]

TAudioOut::TAudioOut(WaveOutBackend& backend) : FBackend(backend) {}

// Callback objects still alive (children of FWindows) take their devices with them.
TAudioOut::~TAudioOut() = default;

bool TAudioOut::Start() { return OpenDevice() && StartPlaying(); }

void TAudioOut::SetDeviceError(int code) {
    FErrorMessage = FBackend.ErrorText(code).substr(0, kMaxErrorTextLength);
}

bool TAudioOut::OpenDevice() {
    if (FDeviceOpen) {
        FErrorMessage = kAlreadyOpenError;
        return false;
    }
    if ((!FBuffers[0] || FBufferSizePending) && !AllocBuffers()) return false;
    FNextBuffer = 0;
    FDeviceFailed = false;
    UpdateFormat();
    auto* window = new TCallBackWinOut(*this, &FWindows);
    const WaveRing ring{static_cast<uint32_t>(FillSize()), static_cast<uint32_t>(FNumBuffers)};
    const int code = FBackend.Open(FWaveDevice, FFormat, ring, *window, window->Device);
    if (code != 0) {
        SetDeviceError(code);
        delete window;
        return false;
    }
    FDeviceOpen = true;
    FCallbackWindow = window;
    FDevice = window->Device.get();
    InitHeaders();
    if (!PrepareHeaders()) {
        CloseDevice();
        return false;
    }
    FBuffersInPlay = 0;
    FBuffersDone = 0;
    FBuffersFilled = 0;
    FContinueFilling = true;
    FActive = true;
    if (!RequestBuffer(0)) {
        CloseDevice();
        FErrorMessage = kNoFilledBufferError;
        return false;
    }
    // A fill that answers false ends the signal; the fills after it are not asked.
    for (int32_t i = 1; i < FNumBuffers; ++i) RequestBuffer(i);
    return true;
}

void TAudioOut::InitHeaders() {
    for (int32_t i = 0; i < FNumBuffers; ++i)
        FHeaders[i] =
            WaveHeader{FBuffers[static_cast<size_t>(i)].get(), static_cast<uint32_t>(FillSize()), 0};
}

bool TAudioOut::PrepareHeaders() {
    for (int32_t i = 0; i < FNumBuffers; ++i) {
        const int code = FDevice->PrepareHeader(FHeaders[i]);
        if (code != 0) {
            SetDeviceError(code);
            return false;
        }
    }
    return true;
}

bool TAudioOut::StartPlaying() {
    FActive = true;
    if (FPaused) FDevice->Pause();
    if (!QueueBuffer()) {
        CloseDevice();
        return false;
    }
    // Only the buffers that hold signal are written, so the close follows the last of them.
    for (int32_t i = 1; i < FNumBuffers && FSlotCounted[static_cast<size_t>(i)]; ++i) QueueBuffer();
    return true;
}

bool TAudioOut::QueueBuffer() {
    if (!FDeviceOpen) return false;  // a fill handler stopped the output meanwhile
    WaveHeader& header = FHeaders[FNextBuffer];
    header.flags = kHeaderPrepared | (header.flags & kHeaderInQueue);
    const int code = FDevice->Write(header);
    if (code != 0) {
        SetDeviceError(code);
        StopWhenDrained();
        UncountUnwritten();
        return false;
    }
    FNextBuffer = (FNextBuffer + 1) % FNumBuffers;
    return true;
}

// A buffer that never reached the device never comes back: without this the run
// would wait for it and never close.
void TAudioOut::UncountUnwritten() {
    if (!FSlotCounted[static_cast<size_t>(FNextBuffer)]) return;
    FSlotCounted[static_cast<size_t>(FNextBuffer)] = false;
    --FBuffersFilled;
    FBuffersInPlay = FBuffersFilled - FBuffersDone;
}

bool TAudioOut::RequestBuffer(int32_t index) {
    if (!FContinueFilling) return false;
    bool filled = false;
    if (OnFillBuffer) {
        int32_t size = FillSize();
        filled = OnFillBuffer(FBuffers[static_cast<size_t>(index)].get(), size);
        FHeaders[index].bufferLength = static_cast<uint32_t>(std::clamp(size, 0, FillSize()));
    }
    FSlotCounted[static_cast<size_t>(index)] = filled;
    if (filled)
        ++FBuffersFilled;
    else
        FContinueFilling = false;  // the signal has ended: the queued buffers play out
    FBuffersInPlay = FBuffersFilled - FBuffersDone;
    return filled;
}

void TAudioOut::BufferDone(TCallBackWinOut* window) {
    if (window != FCallbackWindow || !FDeviceOpen) return;  // a closed device's late notice
    ++FBuffersDone;
    FBuffersInPlay = FBuffersFilled - FBuffersDone;
    FActive = FBuffersInPlay > 0;
    if (RequestBuffer(FNextBuffer) && FDeviceOpen && !QueueBuffer()) FDeviceFailed = true;
    if (!FActive) {
        FContinueFilling = false;
        CloseDevice();
    }
}

// Refused while buffers are queued; the next completion notice tries again.
void TAudioOut::CloseDevice() {
    FActive = false;
    FPaused = false;
    if (!FDeviceOpen) return;
    for (int32_t i = 0; i < FNumBuffers; ++i) FDevice->UnprepareHeader(FHeaders[i]);
    if (FDevice->Close() != 0) return;
    FDeviceOpen = false;
    FDevice = nullptr;
    FCallbackWindow = nullptr;
    if (FBufferSizePending) AllocBuffers();
}

void TAudioOut::DeviceClosed(TCallBackWinOut* window) {
    if (OnStop) OnStop(window);
    window->deleteLater();
}

void TAudioOut::StopAtOnce() {
    if (!FDeviceOpen) return;
    FActive = false;
    FContinueFilling = false;
    FDevice->Reset();
    CloseDevice();
}

void TAudioOut::StopWhenDrained() {
    if (FDeviceOpen) FContinueFilling = false;
}

void TAudioOut::SetPaused(bool paused) {
    FPaused = paused;
    if (!FActive || !FDevice) return;
    if (paused)
        FDevice->Pause();
    else
        FDevice->Restart();
}

}  // namespace qvx::audio