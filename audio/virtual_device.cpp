#include "audio/virtual_device.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace qvx::audio {

VirtualWaveBackend::~VirtualWaveBackend() {
    if (device_) device_->closed_ = true;
}

int VirtualWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                             WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    if (int code = Failure(VirtualFailure::Open)) return code;
    if (device_) return -EBUSY;  // one device at a time
    lastDevice_ = device;
    lastFormat_ = format;
    lastRing_ = ring;
    lastStartTime_.reset();
    ++opens_;
    auto opened = std::make_unique<VirtualWaveDevice>(*this, format, callback);
    device_ = opened.get();
    device_out = std::move(opened);
    callback.PostOpen();
    return 0;
}

std::string VirtualWaveBackend::ErrorText(int code) const {
    if (auto it = errorTexts_.find(code); it != errorTexts_.end()) return it->second;
    if (std::string common = CommonErrorText(code); !common.empty()) return common;
    return "Virtual device error " + std::to_string(code);
}

void VirtualWaveBackend::Fail(VirtualFailure operation, int code, std::string text) {
    failures_[operation] = code;
    errorTexts_[code] = std::move(text);
}

int VirtualWaveBackend::Failure(VirtualFailure operation) const {
    auto it = failures_.find(operation);
    return it == failures_.end() ? 0 : it->second;
}

void VirtualWaveBackend::Advance(int64_t frames) {
    if (device_) device_->Advance(frames);
}

void VirtualWaveBackend::PlayAll() { Advance(std::numeric_limits<int64_t>::max()); }

void VirtualWaveBackend::PlayAt(uint32_t hz) {
    if (device_) device_->callback_.PostRate(hz);
}

bool VirtualWaveBackend::IsPaused() const { return device_ && device_->paused_; }

int VirtualWaveBackend::QueuedBuffers() const {
    return device_ ? static_cast<int>(device_->queue_.size()) : 0;
}

VirtualWaveDevice::VirtualWaveDevice(VirtualWaveBackend& backend, const WaveFormat& format,
                                     WaveOutCallback& callback)
    : backend_(backend), format_(format), callback_(callback) {}

VirtualWaveDevice::~VirtualWaveDevice() {
    if (!closed_) backend_.device_ = nullptr;
}

int VirtualWaveDevice::PrepareHeader(WaveHeader& header) {
    if (int code = backend_.Failure(VirtualFailure::Prepare)) return code;
    return MarkPrepared(header);
}

int VirtualWaveDevice::UnprepareHeader(WaveHeader& header) { return MarkUnprepared(header); }

int VirtualWaveDevice::Write(WaveHeader& header) {
    if (int code = backend_.Failure(VirtualFailure::Write)) return code;
    if (int code = CheckWritable(header)) return code;
    MarkQueued(header);
    queue_.push_back({&header, 0});
    return 0;
}

int VirtualWaveDevice::Pause() {
    paused_ = true;
    return 0;
}

int VirtualWaveDevice::Restart() {
    paused_ = false;
    return 0;
}

int VirtualWaveDevice::Reset() {
    ++backend_.resets_;
    while (!queue_.empty()) ReturnFront();
    return 0;
}

int VirtualWaveDevice::Close() {
    if (!queue_.empty()) return kWaveStillPlaying;
    closed_ = true;
    backend_.device_ = nullptr;
    ++backend_.closes_;
    callback_.PostClose();
    return 0;
}

void VirtualWaveDevice::Advance(int64_t frames) {
    while (!paused_ && frames > 0 && !queue_.empty()) {
        Queued& front = queue_.front();
        const WaveHeader& header = *front.header;
        const int64_t left = (header.bufferLength - front.playedBytes) / format_.blockAlign;
        const int64_t played = std::min(frames, left);
        const uint8_t* from = header.data + front.playedBytes;
        const auto bytes = static_cast<uint32_t>(played * format_.blockAlign);
        backend_.played_.insert(backend_.played_.end(), from, from + bytes);
        front.playedBytes += bytes;
        frames -= played;
        if (played == left) ReturnFront();
    }
}

void VirtualWaveDevice::ReturnFront() {
    callback_.PostDone(queue_.front().header);
    queue_.pop_front();
}

}  // namespace qvx::audio