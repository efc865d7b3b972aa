#pragma once
// WAVE files: 16-bit PCM, mono or stereo, a 44-byte header followed by the frames.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/unix_file.h"

namespace qvx::storage {

inline constexpr std::size_t kWaveHeaderSize = 44;  // [bytes]

struct WaveFormat {
    int channels = 1;              // 1 or 2
    std::uint32_t sampleRate = 0;  // [Hz]
};

// The format or length cannot be stored in a WAVE file's header.
class WaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most frames whose file size still fits the header's 32-bit size fields.
std::uint64_t maxWaveFrames(int channels);

// Throws WaveFormatError, with a message for the user, for a channel count other than 1 or 2, a
// rate that does not fit the header, or more than maxWaveFrames(channels) frames.
void checkWaveFormat(WaveFormat format, std::uint64_t frames);

// The header for `frames` sample frames; checks as checkWaveFormat does.
std::array<std::uint8_t, kWaveHeaderSize> waveHeader(WaveFormat format, std::uint64_t frames);

// Writes one WAVE file through a buffer of fixed size: the header first, then blocks of
// interleaved frames. File errors throw platform::FileError; whatever was written until then
// stays on disk unless the caller discards it.
class WaveFileWriter {
public:
    // Checks the format and length first (WaveFormatError, nothing is created), then creates or
    // replaces the file at path.
    WaveFileWriter(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames);
    ~WaveFileWriter();
    WaveFileWriter(const WaveFileWriter&) = delete;
    WaveFileWriter& operator=(const WaveFileWriter&) = delete;

    // Whole frames, left sample first in stereo. More frames than announced throw std::logic_error.
    void write(std::span<const std::int16_t> interleaved);

    // Writes out the buffer and closes the file; all announced frames must have been written.
    void close();

    // Closes the file and deletes it if it is a regular file (a device such as /dev/null stays).
    void discard();

    std::uint64_t framesWritten() const { return framesWritten_; }

private:
    void append(std::span<const std::uint8_t> bytes);
    void flush();

    std::filesystem::path path_;
    WaveFormat format_;
    std::uint64_t frames_;  // announced in the header
    std::uint64_t framesWritten_ = 0;
    platform::UnixFile file_;
    bool regularFile_ = false;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t buffered_ = 0;  // [bytes] waiting in buffer_
};

}  // namespace qvx::storage
