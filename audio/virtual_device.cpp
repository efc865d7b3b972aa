#include "audio/virtual_device.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace qvx::audio {

VirtualWaveBackend::~VirtualWaveBackend() {
    if (FDevice) FDevice->FClosed = true;
}

int VirtualWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                             WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    if (int code = Failure(VirtualFailure::Open)) return code;
    if (FDevice) return -EBUSY;  // one device at a time
    FLastDevice = device;
    FLastFormat = format;
    FLastRing = ring;
    ++FOpens;
    auto opened = std::make_unique<VirtualWaveDevice>(*this, format, callback);
    FDevice = opened.get();
    device_out = std::move(opened);
    callback.PostOpen();
    return 0;
}

std::string VirtualWaveBackend::ErrorText(int code) const {
    if (auto it = FErrorTexts.find(code); it != FErrorTexts.end()) return it->second;
    if (std::string common = CommonErrorText(code); !common.empty()) return common;
    return "Virtual device error " + std::to_string(code);
}

void VirtualWaveBackend::Fail(VirtualFailure operation, int code, std::string text) {
    FFailures[operation] = code;
    FErrorTexts[code] = std::move(text);
}

int VirtualWaveBackend::Failure(VirtualFailure operation) const {
    auto it = FFailures.find(operation);
    return it == FFailures.end() ? 0 : it->second;
}

void VirtualWaveBackend::Advance(int64_t frames) {
    if (FDevice) FDevice->Advance(frames);
}

void VirtualWaveBackend::PlayAll() { Advance(std::numeric_limits<int64_t>::max()); }

bool VirtualWaveBackend::IsPaused() const { return FDevice && FDevice->FPaused; }

int VirtualWaveBackend::QueuedBuffers() const {
    return FDevice ? static_cast<int>(FDevice->FQueue.size()) : 0;
}

VirtualWaveDevice::VirtualWaveDevice(VirtualWaveBackend& backend, const WaveFormat& format,
                                     WaveOutCallback& callback)
    : FBackend(backend), FFormat(format), FCallback(callback) {}

VirtualWaveDevice::~VirtualWaveDevice() {
    if (!FClosed) FBackend.FDevice = nullptr;
}

int VirtualWaveDevice::PrepareHeader(WaveHeader& header) {
    if (int code = FBackend.Failure(VirtualFailure::Prepare)) return code;
    return MarkPrepared(header);
}

int VirtualWaveDevice::UnprepareHeader(WaveHeader& header) { return MarkUnprepared(header); }

int VirtualWaveDevice::Write(WaveHeader& header) {
    if (int code = FBackend.Failure(VirtualFailure::Write)) return code;
    if (int code = CheckWritable(header)) return code;
    MarkQueued(header);
    FQueue.push_back({&header, 0});
    return 0;
}

int VirtualWaveDevice::Pause() {
    FPaused = true;
    return 0;
}

int VirtualWaveDevice::Restart() {
    FPaused = false;
    return 0;
}

int VirtualWaveDevice::Reset() {
    ++FBackend.FResets;
    while (!FQueue.empty()) ReturnFront();
    return 0;
}

int VirtualWaveDevice::Close() {
    if (!FQueue.empty()) return kWaveStillPlaying;
    FClosed = true;
    FBackend.FDevice = nullptr;
    ++FBackend.FCloses;
    FCallback.PostClose();
    return 0;
}

void VirtualWaveDevice::Advance(int64_t frames) {
    while (!FPaused && frames > 0 && !FQueue.empty()) {
        Queued& front = FQueue.front();
        const WaveHeader& header = *front.header;
        const int64_t left = (header.bufferLength - front.playedBytes) / FFormat.blockAlign;
        const int64_t played = std::min(frames, left);
        const uint8_t* from = header.data + front.playedBytes;
        const auto bytes = static_cast<uint32_t>(played * FFormat.blockAlign);
        FBackend.FPlayed.insert(FBackend.FPlayed.end(), from, from + bytes);
        front.playedBytes += bytes;
        frames -= played;
        if (played == left) ReturnFront();
    }
}

void VirtualWaveDevice::ReturnFront() {
    FCallback.PostDone(FQueue.front().header);
    FQueue.pop_front();
}

}  // namespace qvx::audio