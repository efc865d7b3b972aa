#pragma once
// The sample formats the engine renders: what one sample looks like in a buffer
// or a file, little-endian, frames interleaved left first.

#include <array>
#include <cstdint>
#include <string_view>

namespace qvx::engine {

// Entry numbers of the output settings' sample format list.
enum class SampleFormat {
    S16,        // 16-bit integer, rounded (the samples of every earlier version)
    S16Dither,  // 16-bit integer, triangular dither of +-1 LSB before the rounding
    S24,        // 24-bit integer, packed in 3 bytes
    F32         // 32-bit IEEE float, full scale 1.0
};

inline constexpr int kSampleFormatCount = 4;

// The formats' short names, in the order of the list: the values of the command
// line's --format and of the remote control's SampleFormat.
inline constexpr std::array<std::string_view, kSampleFormatCount> kSampleFormatNames{"s16", "s16-dither",
                                                                                     "s24", "f32"};

// [bytes] of one sample.
constexpr int32_t BytesPerSample(SampleFormat format) {
    switch (format) {
    case SampleFormat::S24: return 3;
    case SampleFormat::F32: return 4;
    default: return 2;
    }
}

// The format of a list entry number; numbers outside the list give S16.
constexpr SampleFormat SampleFormatOfEntry(int entry) {
    return entry > 0 && entry < kSampleFormatCount ? static_cast<SampleFormat>(entry) : SampleFormat::S16;
}

}  // namespace qvx::engine
