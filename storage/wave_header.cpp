#include <string>

#include "storage/wave_file.h"

namespace qvx::storage {
namespace {

constexpr std::uint64_t kRateLimit = 1u << 24;     // rates are written from their three low bytes
constexpr std::uint64_t kSizeLimit = 0xFFFFFFFFu;  // the largest 32-bit size field
constexpr std::uint16_t kFormatPcm = 1;            // format tags
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kSpeakersMono = 0x4;    // front centre
constexpr std::uint32_t kSpeakersStereo = 0x3;  // front left, front right
// The rest of the sub-format GUID after its first two bytes, the format tag.
constexpr std::uint8_t kSubFormatTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};

class HeaderBytes {
public:
    void text(const char (&id)[5]) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(id[i]));
    }
    void u16(std::uint64_t v) { put(v, 2); }
    void u32(std::uint64_t v) { put(v, 4); }
    void u64(std::uint64_t v) { put(v, 8); }
    void size32(std::uint64_t v) { u32(v > kSizeLimit ? kSizeLimit : v); }
    void rate(std::uint64_t v) {
        put(v, 3);
        put(0, 1);
    }
    void raw(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void put(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

bool Extensible(WaveEncoding encoding) { return encoding != WaveEncoding::Pcm16; }
bool Floating(WaveEncoding encoding) { return encoding == WaveEncoding::Float32; }

// [bytes] of the fmt chunk's body, and of the chunks besides it before the samples.
std::uint64_t FmtSize(WaveEncoding encoding) { return Extensible(encoding) ? 40 : 16; }
std::uint64_t HeaderSize(WaveEncoding encoding, bool rf64) {
    return 12 + (rf64 ? 8 + 28 : 0) + 8 + FmtSize(encoding) + (Floating(encoding) ? 8 + 4 : 0) + 8;
}

std::uint64_t FrameSize(WaveFormat format) {
    return static_cast<std::uint64_t>(format.channels) *
           static_cast<std::uint64_t>(BytesPerSample(format.encoding));
}

bool NeedsRf64(WaveFormat format, std::uint64_t frames) { return frames > MaxWaveFrames(format); }

void FmtChunk(HeaderBytes& h, WaveFormat format) {
    const auto channels = static_cast<std::uint64_t>(format.channels);
    const auto sampleBytes = static_cast<std::uint64_t>(BytesPerSample(format.encoding));
    const std::uint16_t tag = Floating(format.encoding) ? kFormatFloat : kFormatPcm;
    h.text("fmt ");
    h.u32(FmtSize(format.encoding));
    h.u16(Extensible(format.encoding) ? kFormatExtensible : tag);
    h.u16(channels);
    h.rate(format.sampleRate);
    h.rate(format.sampleRate * channels * sampleBytes);
    h.u16(channels * sampleBytes);
    h.u16(8 * sampleBytes);  // bits per sample
    if (!Extensible(format.encoding)) return;
    h.u16(22);               // the extension's size
    h.u16(8 * sampleBytes);  // valid bits
    h.u32(channels == 1 ? kSpeakersMono : kSpeakersStereo);
    h.u16(tag);
    h.raw(kSubFormatTail);
}

}  // namespace

int BytesPerSample(WaveEncoding encoding) {
    switch (encoding) {
    case WaveEncoding::Pcm24: return 3;
    case WaveEncoding::Float32: return 4;
    default: return 2;
    }
}

void CheckWaveFormat(WaveFormat format, std::uint64_t frames) {
    if (format.channels != 1 && format.channels != 2)
        throw WaveFormatError("A WAVE file has 1 or 2 channels, not " + std::to_string(format.channels));
    const std::uint64_t byteRate = std::uint64_t{format.sampleRate} * FrameSize(format);
    if (format.sampleRate == 0 || byteRate >= kRateLimit)
        throw WaveFormatError("Sampling rate " + std::to_string(format.sampleRate) +
                              " Hz cannot be written to a WAVE file");
    const std::uint64_t limit = MostWaveFrames(format);
    if (frames > limit)
        throw WaveFormatError("The signal is too long for a WAVE file: " + std::to_string(frames) +
                              " frames, at most " + std::to_string(limit) + " fit");
}

std::uint64_t MaxWaveFrames(WaveFormat format) {
    // Everything after the RIFF size field, a pad byte after odd data included, must stay
    // below 2^32 bytes.
    return (kSizeLimit - 1 - (HeaderSize(format.encoding, false) - 8)) / FrameSize(format);
}

std::uint64_t MostWaveFrames(WaveFormat format) {
    // RF64's 64-bit sizes hold any length the engine can count; only the product must not wrap.
    if (format.rf64) return (UINT64_MAX - HeaderSize(format.encoding, true)) / FrameSize(format);
    return MaxWaveFrames(format);
}

std::uint64_t WaveFileSize(WaveFormat format, std::uint64_t frames) {
    const std::uint64_t dataSize = frames * FrameSize(format);
    return HeaderSize(format.encoding, NeedsRf64(format, frames)) + dataSize + (dataSize & 1);
}

std::vector<std::uint8_t> WaveHeader(WaveFormat format, std::uint64_t frames) {
    CheckWaveFormat(format, frames);
    const bool rf64 = NeedsRf64(format, frames);
    const std::uint64_t dataSize = frames * FrameSize(format);
    const std::uint64_t riffSize = WaveFileSize(format, frames) - 8;
    HeaderBytes h;
    h.text(rf64 ? "RF64" : "RIFF");
    h.size32(rf64 ? kSizeLimit : riffSize);
    h.text("WAVE");
    if (rf64) {
        h.text("ds64");
        h.u32(28);
        h.u64(riffSize);
        h.u64(dataSize);
        h.u64(frames);  // the fact chunk's sample count
        h.u32(0);       // no further chunk sizes
    }
    FmtChunk(h, format);
    if (Floating(format.encoding)) {
        h.text("fact");
        h.u32(4);
        h.size32(rf64 ? kSizeLimit : frames);
    }
    h.text("data");
    h.size32(rf64 ? kSizeLimit : dataSize);
    return h.take();
}

}  // namespace qvx::storage
