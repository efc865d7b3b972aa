#include "storage/wave_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace qvx::storage {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;  // [bytes]

// Refuses a format or length the header cannot hold before the file is touched.
std::filesystem::path checked(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames) {
    checkWaveFormat(format, frames);
    return path;
}

}  // namespace

WaveFileWriter::WaveFileWriter(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames)
    : format_(format), frames_(frames), file_(checked(path, format, frames), {.nullDeviceWritable = true}),
      buffer_(std::make_unique<std::uint8_t[]>(kBufferSize)) {
    append(waveHeader(format, frames));
}

void WaveFileWriter::write(std::span<const std::int16_t> interleaved) {
    if (file_.finished()) throw std::logic_error("WAVE file written after it was closed");
    const auto channels = static_cast<std::size_t>(format_.channels);
    if (interleaved.size() % channels != 0) throw std::logic_error("WAVE block does not hold whole frames");
    const std::uint64_t frames = interleaved.size() / channels;
    if (frames > frames_ - framesWritten_)
        throw std::logic_error("more WAVE frames written than the header announces");
    if constexpr (std::endian::native == std::endian::little) {
        // The samples already lie in memory low byte first, as the file holds them.
        append({reinterpret_cast<const std::uint8_t*>(interleaved.data()), interleaved.size_bytes()});
    } else {
        for (const std::int16_t sample : interleaved) {
            const auto bits = static_cast<std::uint16_t>(sample);
            const std::uint8_t bytes[] = {static_cast<std::uint8_t>(bits & 0xFF),
                                          static_cast<std::uint8_t>(bits >> 8)};
            append(bytes);
        }
    }
    framesWritten_ += frames;
}

void WaveFileWriter::close() {
    if (framesWritten_ != frames_)
        throw std::logic_error("WAVE file closed before all announced frames were written");
    flush();
    file_.commit();
}

void WaveFileWriter::discard() { file_.discard(); }

void WaveFileWriter::append(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        if (buffered_ == kBufferSize) flush();
        const std::size_t count = std::min(bytes.size(), kBufferSize - buffered_);
        std::memcpy(buffer_.get() + buffered_, bytes.data(), count);
        buffered_ += count;
        bytes = bytes.subspan(count);
    }
}

void WaveFileWriter::flush() {
    const std::size_t count = std::exchange(buffered_, 0);  // a failed buffer is not offered again
    file_.write(std::as_bytes(std::span(buffer_.get(), count)));
}

}  // namespace qvx::storage
