#include "storage/wave_file.h"

#include <string>

namespace qvx::storage {
namespace {

constexpr std::uint64_t kBytesPerSample = 2;
constexpr std::uint64_t kRiffOverhead = 36;     // [bytes] counted by the RIFF size besides the data
constexpr std::uint64_t kRateLimit = 1u << 24;  // rates are written from their three low bytes

class HeaderBytes {
public:
    void text(const char (&id)[5]) {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<std::uint8_t>(id[i]);
    }
    void u16(std::uint64_t v) { put(v, 2); }
    void u32(std::uint64_t v) { put(v, 4); }
    void rate(std::uint64_t v) {
        put(v, 3);
        put(0, 1);
    }
    const std::array<std::uint8_t, kWaveHeaderSize>& bytes() const { return bytes_; }

private:
    void put(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i) bytes_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::array<std::uint8_t, kWaveHeaderSize> bytes_{};
    std::size_t at_ = 0;
};

}  // namespace

void checkWaveFormat(WaveFormat format, std::uint64_t frames) {
    if (format.channels != 1 && format.channels != 2)
        throw WaveFormatError("A WAVE file has 1 or 2 channels, not " + std::to_string(format.channels));
    const std::uint64_t byteRate = std::uint64_t{format.sampleRate} * format.channels * kBytesPerSample;
    if (format.sampleRate == 0 || byteRate >= kRateLimit)
        throw WaveFormatError("Sampling rate " + std::to_string(format.sampleRate) +
                              " Hz cannot be written to a WAVE file");
    if (frames > maxWaveFrames(format.channels))
        throw WaveFormatError("The signal is too long for a WAVE file: " + std::to_string(frames) +
                              " frames, at most " + std::to_string(maxWaveFrames(format.channels)) + " fit");
}

std::uint64_t maxWaveFrames(int channels) {
    // 36 + N × C × 2 must stay below 2^32.
    const std::uint64_t frameSize = static_cast<std::uint64_t>(channels) * kBytesPerSample;
    return ((std::uint64_t{1} << 32) - 1 - kRiffOverhead) / frameSize;
}

std::array<std::uint8_t, kWaveHeaderSize> waveHeader(WaveFormat format, std::uint64_t frames) {
    checkWaveFormat(format, frames);
    const std::uint64_t channels = static_cast<std::uint64_t>(format.channels);
    const std::uint64_t dataSize = frames * channels * kBytesPerSample;
    HeaderBytes h;
    h.text("RIFF");
    h.u32(kRiffOverhead + dataSize);
    h.text("WAVE");
    h.text("fmt ");
    h.u32(16);
    h.u16(1);  // PCM
    h.u16(channels);
    h.rate(format.sampleRate);
    h.rate(format.sampleRate * channels * kBytesPerSample);
    h.u16(channels * kBytesPerSample);
    h.u16(16);  // bits per sample
    h.text("data");
    h.u32(dataSize);
    return h.bytes();
}

}  // namespace qvx::storage
