#pragma once
// WAVE files, mono or stereo: 16-bit PCM with the 44-byte header of the plain
// format; 24-bit PCM and 32-bit float with the extensible format (float with a
// fact chunk). A file past the 32-bit size fields is RF64 (EBU Tech 3306): the
// sizes go into a ds64 chunk and the 32-bit fields hold 0xFFFFFFFF.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvx::storage {

inline constexpr std::size_t kWaveHeaderSize = 44;  // [bytes] of a plain 16-bit file

// The path that names the standard output: the file is written there as a stream.
inline constexpr const char* kStandardOutputPath = "-";

enum class WaveEncoding { Pcm16, Pcm24, Float32 };

struct WaveFormat {
    int channels = 1;              // 1 or 2
    std::uint32_t sampleRate = 0;  // [Hz]
    WaveEncoding encoding = WaveEncoding::Pcm16;
    bool rf64 = true;  // a file past the 32-bit size fields is written as RF64; false: refused
};

// [bytes] of one sample.
int BytesPerSample(WaveEncoding encoding);

// The format or length cannot be stored in a WAVE file's header.
class WaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most frames whose file size still fits the 32-bit size fields of a RIFF file.
std::uint64_t MaxWaveFrames(WaveFormat format);
// The most frames a file of the format may hold: maxWaveFrames, or with RF64 what its
// 64-bit sizes hold.
std::uint64_t MostWaveFrames(WaveFormat format);

// Throws WaveFormatError, with a message for the user, for a channel count other than 1 or 2, a
// rate that does not fit the header, or more than mostWaveFrames(format) frames.
void CheckWaveFormat(WaveFormat format, std::uint64_t frames);

// [bytes] of the whole file: the header, the samples and a pad byte after an odd count
// of sample bytes, as RIFF chunks have.
std::uint64_t WaveFileSize(WaveFormat format, std::uint64_t frames);

// The header for `frames` sample frames, everything before the samples; checks as
// checkWaveFormat does.
std::vector<std::uint8_t> WaveHeader(WaveFormat format, std::uint64_t frames);

// Writes one WAVE file: the header first, then blocks of interleaved frames. The bytes are
// gathered into pieces of 1 MiB which a writer thread of the object writes out, a few pieces
// behind, so that the caller can compute the next frames meanwhile; the file's final size is
// reserved on the disk first. The file goes in place of any file at the path only when close()
// completes it (platform::FileReplacement); /dev/null is written directly. File errors throw
// platform::FileError from the call that finds them (a failed piece shows at the next write()
// or at close()); a writer dropped without close(), as after an error, leaves the previous file
// as it was and nothing of the new one. Only the writer thread touches the file meanwhile; the
// caller's thread runs everything else.
//
// At kStandardOutputPath the file goes to the standard output as a stream. Its length is
// known before the first byte, so the header holds the true sizes there too and nothing is
// ever sought back; a stream ended early by an error is simply short.
class WaveFileWriter {
public:
    // Checks the format and length first (WaveFormatError, nothing is created), then starts the
    // new file.
    WaveFileWriter(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames);
    ~WaveFileWriter();
    WaveFileWriter(const WaveFileWriter&) = delete;
    WaveFileWriter& operator=(const WaveFileWriter&) = delete;

    // Whole frames, left sample first in stereo, in the file's encoding (16-bit samples for
    // Pcm16, floats for Float32, bytes for any). More frames than announced, or samples of
    // another encoding, throw std::logic_error.
    void write(std::span<const std::int16_t> interleaved);
    void write(std::span<const float> interleaved);
    void write(std::span<const std::uint8_t> frames);

    // Writes out the pieces and puts the file in place; all announced frames must have been written.
    void close();

    // Drops the new file; a file that was at the path stays.
    void discard();

    std::uint64_t framesWritten() const { return framesWritten_; }

    class Target;  // where the bytes go; defined with the writer

private:
    class Pieces;

    void writeSamples(std::span<const std::byte> bytes, WaveEncoding encoding);
    void append(std::span<const std::uint8_t> bytes);
    void handOver();

    WaveFormat format_;
    std::uint64_t frames_;  // announced in the header
    std::uint64_t framesWritten_ = 0;
    std::unique_ptr<Target> file_;
    bool closed_ = false;             // closed or discarded
    std::unique_ptr<Pieces> pieces_;  // the writer thread and the pieces it writes
    std::uint8_t* piece_ = nullptr;   // the piece being filled
    std::size_t buffered_ = 0;        // [bytes] in piece_
};

}  // namespace qvx::storage
