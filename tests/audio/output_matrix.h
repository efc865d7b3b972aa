#pragma once
// The numbered signal of the output matrix test: frame f carries its number, the
// left sample 1 + f mod base, the right one −(1 + f div base). Neither is ever
// zero, so silence is never a frame.

#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace matrix_test {

constexpr int kFrameBytes = 4;      // 16-bit stereo
constexpr int kNumberBase = 30000;  // one digit a channel

inline void WriteFrame(uint8_t* at, int64_t frame) {
    const int16_t samples[2] = {static_cast<int16_t>(1 + frame % kNumberBase),
                                static_cast<int16_t>(-(1 + frame / kNumberBase))};
    std::memcpy(at, samples, sizeof samples);
}

// The number recorded frame `index` carries, −1 for anything no frame carries.
inline int64_t FrameNumber(const QByteArray& bytes, int64_t index) {
    int16_t samples[2];
    std::memcpy(samples, bytes.constData() + index * kFrameBytes, sizeof samples);
    if (samples[0] < 1 || samples[0] > kNumberBase || samples[1] > -1) return -1;
    return int64_t{-samples[1] - 1} * kNumberBase + (samples[0] - 1);
}

}  // namespace matrix_test
