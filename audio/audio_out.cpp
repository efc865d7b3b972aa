#include "audio/audio_errors.h"
#include "audio/audio_out.h"

#include <algorithm>
#include <utility>

#include "audio/callback_window.h"

namespace qvx::audio {

constexpr size_t kMaxErrorTextLength = 255;  // [characters]

TAudioOut::TAudioOut(WaveOutBackend& backend) : backend_(backend) {}

// Callback objects still alive (children of windows_) take their devices with them.
TAudioOut::~TAudioOut() = default;

bool TAudioOut::Start() {
    const bool started = OpenDevice() && StartPlaying();
    startTime_.reset();
    return started;
}

void TAudioOut::SetDeviceError(int code) {
    errorMessage_ = backend_.ErrorText(code).substr(0, kMaxErrorTextLength);
}

bool TAudioOut::OpenDevice() {
    if (deviceOpen_) {
        errorMessage_ = kAlreadyOpenError;
        return false;
    }
    if ((!buffers_[0] || bufferSizePending_) && !AllocBuffers()) return false;
    nextBuffer_ = 0;
    deviceFailed_ = false;
    UpdateFormat();
    auto* window = new TCallBackWinOut(*this, &windows_);
    const WaveRing ring{static_cast<uint32_t>(FillSize()), static_cast<uint32_t>(numBuffers_)};
    const int code = backend_.Open(waveDevice_, format_, ring, *window, window->Device);
    if (code != 0) {
        SetDeviceError(code);
        delete window;
        return false;
    }
    deviceOpen_ = true;
    callbackWindow_ = window;
    device_ = window->Device.get();
    if (!description_.empty()) device_->Describe(description_);
    InitHeaders();
    if (!PrepareHeaders()) {
        CloseDevice();
        return false;
    }
    buffersInPlay_ = 0;
    buffersDone_ = 0;
    buffersFilled_ = 0;
    continueFilling_ = true;
    active_ = true;
    if (!RequestBuffer(0)) {
        CloseDevice();
        errorMessage_ = kNoFilledBufferError;
        return false;
    }
    // A fill that answers false ends the signal; the fills after it are not asked.
    for (int32_t i = 1; i < numBuffers_; ++i) RequestBuffer(i);
    return true;
}

void TAudioOut::InitHeaders() {
    for (int32_t i = 0; i < numBuffers_; ++i)
        headers_[i] =
            WaveHeader{buffers_[static_cast<size_t>(i)].get(), static_cast<uint32_t>(FillSize()), 0};
}

bool TAudioOut::PrepareHeaders() {
    for (int32_t i = 0; i < numBuffers_; ++i) {
        const int code = device_->PrepareHeader(headers_[i]);
        if (code != 0) {
            SetDeviceError(code);
            return false;
        }
    }
    return true;
}

bool TAudioOut::StartPlaying() {
    active_ = true;
    if (paused_) device_->Pause();
    if (startTime_) device_->StartAt(*startTime_);
    if (!QueueBuffer()) {
        CloseDevice();
        return false;
    }
    // Only the buffers that hold signal are written, so the close follows the last of them.
    for (int32_t i = 1; i < numBuffers_ && slotCounted_[static_cast<size_t>(i)]; ++i) QueueBuffer();
    return true;
}

bool TAudioOut::QueueBuffer() {
    if (!deviceOpen_) return false;  // a fill handler stopped the output meanwhile
    WaveHeader& header = headers_[nextBuffer_];
    header.flags = kHeaderPrepared | (header.flags & kHeaderInQueue);
    const int code = device_->Write(header);
    if (code != 0) {
        SetDeviceError(code);
        StopWhenDrained();
        UncountUnwritten();
        return false;
    }
    nextBuffer_ = (nextBuffer_ + 1) % numBuffers_;
    return true;
}

// A buffer that never reached the device never comes back: without this the run
// would wait for it and never close.
void TAudioOut::UncountUnwritten() {
    if (!slotCounted_[static_cast<size_t>(nextBuffer_)]) return;
    slotCounted_[static_cast<size_t>(nextBuffer_)] = false;
    --buffersFilled_;
    buffersInPlay_ = buffersFilled_ - buffersDone_;
}

bool TAudioOut::RequestBuffer(int32_t index) {
    if (!continueFilling_) return false;
    bool filled = false;
    if (OnFillBuffer) {
        int32_t size = FillSize();
        filled = OnFillBuffer(buffers_[static_cast<size_t>(index)].get(), size);
        headers_[index].bufferLength = static_cast<uint32_t>(std::clamp(size, 0, FillSize()));
    }
    slotCounted_[static_cast<size_t>(index)] = filled;
    if (filled)
        ++buffersFilled_;
    else
        continueFilling_ = false;  // the signal has ended: the queued buffers play out
    buffersInPlay_ = buffersFilled_ - buffersDone_;
    return filled;
}

void TAudioOut::BufferDone(TCallBackWinOut* window) {
    if (window != callbackWindow_ || !deviceOpen_) return;  // a closed device's late notice
    ++buffersDone_;
    buffersInPlay_ = buffersFilled_ - buffersDone_;
    active_ = buffersInPlay_ > 0;
    if (RequestBuffer(nextBuffer_) && deviceOpen_ && !QueueBuffer()) deviceFailed_ = true;
    if (!active_) {
        continueFilling_ = false;
        CloseDevice();
    }
}

// Refused while buffers are queued; the next completion notice tries again.
void TAudioOut::CloseDevice() {
    active_ = false;
    paused_ = false;
    if (!deviceOpen_) return;
    for (int32_t i = 0; i < numBuffers_; ++i) device_->UnprepareHeader(headers_[i]);
    if (device_->Close() != 0) return;
    deviceOpen_ = false;
    device_ = nullptr;
    SetDeviceRate(0, std::exchange(callbackWindow_, nullptr));
    if (bufferSizePending_) AllocBuffers();
}

void TAudioOut::DeviceClosed(TCallBackWinOut* window) {
    if (OnStop) OnStop(window);
    window->deleteLater();
}

void TAudioOut::DeviceRateFound(TCallBackWinOut* window, uint32_t hz) {
    if (window == callbackWindow_ && deviceOpen_) SetDeviceRate(static_cast<int32_t>(hz), window);
}

void TAudioOut::SetDeviceRate(int32_t hz, void* sender) {
    if (hz == deviceRate_) return;
    deviceRate_ = hz;
    if (OnDeviceRate) OnDeviceRate(sender);
}

void TAudioOut::StopAtOnce() {
    if (!deviceOpen_) return;
    active_ = false;
    continueFilling_ = false;
    device_->Reset();
    CloseDevice();
}

void TAudioOut::StopWhenDrained() {
    if (deviceOpen_) continueFilling_ = false;
}

void TAudioOut::SetPaused(bool paused) {
    paused_ = paused;
    if (!active_ || !device_) return;
    if (paused)
        device_->Pause();
    else
        device_->Restart();
}

void TAudioOut::SetDescription(const std::string& what) {
    if (what == description_) return;
    description_ = what;
    if (deviceOpen_) device_->Describe(description_);
}

}  // namespace qvx::audio