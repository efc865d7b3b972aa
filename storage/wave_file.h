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

#include "platform/atomic_file.h"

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

// Writes one WAVE file: the header first, then blocks of interleaved frames. The bytes are
// gathered into pieces of 1 MiB which a writer thread of the object writes out, a few pieces
// behind, so that the caller can compute the next frames meanwhile; the file's final size is
// reserved on the disk first. The file goes in place of any file at the path only when close()
// completes it (platform::FileReplacement); /dev/null is written directly. File errors throw
// platform::FileError from the call that finds them (a failed piece shows at the next write()
// or at close()); a writer dropped without close(), as after an error, leaves the previous file
// as it was and nothing of the new one. Only the writer thread touches the file meanwhile; the
// caller's thread runs everything else.
class WaveFileWriter {
public:
    // Checks the format and length first (WaveFormatError, nothing is created), then starts the
    // new file.
    WaveFileWriter(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames);
    ~WaveFileWriter();
    WaveFileWriter(const WaveFileWriter&) = delete;
    WaveFileWriter& operator=(const WaveFileWriter&) = delete;

    // Whole frames, left sample first in stereo. More frames than announced throw std::logic_error.
    void write(std::span<const std::int16_t> interleaved);

    // Writes out the pieces and puts the file in place; all announced frames must have been written.
    void close();

    // Drops the new file; a file that was at the path stays.
    void discard();

    std::uint64_t framesWritten() const { return framesWritten_; }

private:
    class Pieces;

    void append(std::span<const std::uint8_t> bytes);
    void handOver();

    WaveFormat format_;
    std::uint64_t frames_;  // announced in the header
    std::uint64_t framesWritten_ = 0;
    platform::FileReplacement file_;
    std::unique_ptr<Pieces> pieces_;  // the writer thread and the pieces it writes
    std::uint8_t* piece_ = nullptr;   // the piece being filled
    std::size_t buffered_ = 0;        // [bytes] in piece_
};

}  // namespace qvx::storage
