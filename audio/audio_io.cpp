#include <algorithm>
#include <new>

#include "audio/audio_errors.h"
#include "audio/audio_out.h"

namespace qvx::audio {

constexpr int32_t kMinBufferSize = 512;  // [bytes]

TAudioIO::TAudioIO() {
    UpdateFormat();
    if (AllocHeaders()) AllocBuffers();
}

TAudioIO::~TAudioIO() = default;

void TAudioIO::StopAtOnce() {
    FActive = false;
    FContinueFilling = false;
}

void TAudioIO::StopWhenDrained() { FContinueFilling = false; }

void TAudioIO::SetBufferSize(int32_t bytes) {
    FBufferSize = std::max(bytes, kMinBufferSize);
    UpdateFormat();
    if (BuffersReleasable())
        AllocBuffers();
    else
        FBufferSizePending = true;
}

void TAudioIO::SetNumBuffers(int32_t count) { FNumBuffers = std::clamp(count, 2, kRingSlots); }

void TAudioIO::SetFrameRate(int32_t hz) {
    FFormat.samplesPerSec = static_cast<uint32_t>(hz);
    UpdateFormat();
}

void TAudioIO::SetStereo(bool stereo) {
    FFormat.channels = stereo ? 2 : 1;
    UpdateFormat();
}

void TAudioIO::SetQuantization(uint16_t bits) {
    FFormat.bitsPerSample = bits > 8 ? 16 : 8;
    UpdateFormat();
}

void TAudioIO::UpdateFormat() {
    FFormat.blockAlign = static_cast<uint16_t>(FFormat.bitsPerSample / 8 * FFormat.channels);
    FFormat.avgBytesPerSec = FFormat.blockAlign * FFormat.samplesPerSec;
    FUsableBufferSize = FBufferSize - FBufferSize % FFormat.blockAlign;
}

int32_t TAudioIO::FillSize() const {
    const int32_t capacity = FBufferCapacity - FBufferCapacity % FFormat.blockAlign;
    return std::min(FUsableBufferSize, capacity);
}

bool TAudioIO::AllocHeaders() {
    FHeaders.reset(new (std::nothrow) WaveHeader[kRingSlots]{});
    if (!FHeaders) FErrorMessage = kHeaderMemoryError;
    return FHeaders != nullptr;
}

// Every slot of the ring gets a buffer of BufferSize bytes, so that neither a larger
// NumBuffers nor a format with a smaller frame can reach past the memory.
bool TAudioIO::AllocBuffers() {
    FreeBuffers();
    for (auto& buffer : FBuffers) {
        buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(FBufferSize)]{});
        if (!buffer) {
            FreeBuffers();
            FErrorMessage = kBufferMemoryError;
            return false;
        }
    }
    FBufferCapacity = FBufferSize;
    FBufferSizePending = false;
    if (FHeaders)
        for (int i = 0; i < kRingSlots; ++i) FHeaders[i].data = FBuffers[static_cast<size_t>(i)].get();
    return true;
}

void TAudioIO::FreeBuffers() {
    for (auto& buffer : FBuffers) buffer.reset();
    FBufferCapacity = 0;
    if (FHeaders)
        for (int i = 0; i < kRingSlots; ++i) FHeaders[i].data = nullptr;
}

}  // namespace qvx::audio