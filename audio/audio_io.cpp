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
    active_ = false;
    continueFilling_ = false;
}

void TAudioIO::StopWhenDrained() { continueFilling_ = false; }

void TAudioIO::SetBufferSize(int32_t bytes) {
    bufferSize_ = std::max(bytes, kMinBufferSize);
    UpdateFormat();
    if (BuffersReleasable())
        AllocBuffers();
    else
        bufferSizePending_ = true;
}

void TAudioIO::SetNumBuffers(int32_t count) { numBuffers_ = std::clamp(count, 2, kRingSlots); }

void TAudioIO::SetFrameRate(int32_t hz) {
    format_.samplesPerSec = static_cast<uint32_t>(hz);
    UpdateFormat();
}

void TAudioIO::SetStereo(bool stereo) {
    format_.channels = stereo ? 2 : 1;
    UpdateFormat();
}

void TAudioIO::SetQuantization(uint16_t bits) {
    format_.bitsPerSample = bits == 24 || bits == 32 ? bits : bits > 8 ? 16 : 8;
    if (format_.bitsPerSample != 32) format_.formatTag = kFormatPcm;  // float has 32 bits only
    UpdateFormat();
}

void TAudioIO::SetFloatingPoint(bool floating) {
    format_.formatTag = floating ? kFormatFloat : kFormatPcm;
    if (floating) format_.bitsPerSample = 32;
    UpdateFormat();
}

void TAudioIO::UpdateFormat() {
    format_.blockAlign = static_cast<uint16_t>(format_.bitsPerSample / 8 * format_.channels);
    format_.avgBytesPerSec = format_.blockAlign * format_.samplesPerSec;
    usableBufferSize_ = bufferSize_ - bufferSize_ % format_.blockAlign;
}

int32_t TAudioIO::FillSize() const {
    const int32_t capacity = bufferCapacity_ - bufferCapacity_ % format_.blockAlign;
    return std::min(usableBufferSize_, capacity);
}

bool TAudioIO::AllocHeaders() {
    headers_.reset(new (std::nothrow) WaveHeader[kRingSlots]{});
    if (!headers_) errorMessage_ = kHeaderMemoryError;
    return headers_ != nullptr;
}

// Every slot of the ring gets a buffer of BufferSize bytes, so that neither a larger
// NumBuffers nor a format with a smaller frame can reach past the memory.
bool TAudioIO::AllocBuffers() {
    FreeBuffers();
    for (auto& buffer : buffers_) {
        buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(bufferSize_)]{});
        if (!buffer) {
            FreeBuffers();
            errorMessage_ = kBufferMemoryError;
            return false;
        }
    }
    bufferCapacity_ = bufferSize_;
    bufferSizePending_ = false;
    if (headers_)
        for (int i = 0; i < kRingSlots; ++i) headers_[i].data = buffers_[static_cast<size_t>(i)].get();
    return true;
}

void TAudioIO::FreeBuffers() {
    for (auto& buffer : buffers_) buffer.reset();
    bufferCapacity_ = 0;
    if (headers_)
        for (int i = 0; i < kRingSlots; ++i) headers_[i].data = nullptr;
}

}  // namespace qvx::audio