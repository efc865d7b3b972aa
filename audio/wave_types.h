#pragma once
// The PCM format and the buffer header that the wave output component and its
// back ends exchange.

#include <cstdint>

namespace qvx::audio {

constexpr uint16_t kFormatPcm = 1;    // integer samples
constexpr uint16_t kFormatFloat = 3;  // 32-bit IEEE float samples

// Wave format: integer PCM of 8, 16 or 24 bits (24 packed in 3 bytes), or float.
struct WaveFormat {
    uint16_t formatTag = kFormatPcm;
    uint16_t channels = 1;
    uint32_t samplesPerSec = 22050;   // [Hz]
    uint32_t avgBytesPerSec = 44100;  // [bytes/s]
    uint16_t blockAlign = 2;          // [bytes per frame]
    uint16_t bitsPerSample = 16;      // [bits]
};

// The component's ring as a back end sees it at open: a back end may size its own
// buffering after it.
struct WaveRing {
    uint32_t bufferBytes = 0;  // [bytes] of each buffer, whole frames
    uint32_t buffers = 0;      // buffers in the ring
};

// Header flags.
constexpr uint32_t kHeaderDone = 0x01;      // the device has played the buffer
constexpr uint32_t kHeaderPrepared = 0x02;  // prepared for the device
constexpr uint32_t kHeaderInQueue = 0x10;   // written and not yet returned

// One buffer as the device sees it. Its address never changes while a device holds it.
struct WaveHeader {
    uint8_t* data = nullptr;    // the buffer's bytes
    uint32_t bufferLength = 0;  // [bytes] to play
    uint32_t flags = 0;         // kHeader* bits
};

}  // namespace qvx::audio