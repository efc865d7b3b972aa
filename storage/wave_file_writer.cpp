#include "storage/wave_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/file_error.h"

namespace qvx::storage {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;  // [bytes]

// Refuses a format or length the header cannot hold before the file is touched.
int createFile(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames) {
    checkWaveFormat(format, frames);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw platform::FileError::fromErrno("create", path.string(), errno);
    return fd;
}

bool isRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

WaveFileWriter::WaveFileWriter(const std::filesystem::path& path, WaveFormat format, std::uint64_t frames)
    : path_(path), format_(format), frames_(frames), file_(createFile(path, format, frames)),
      regularFile_(isRegularFile(file_.descriptor())),
      buffer_(std::make_unique<std::uint8_t[]>(kBufferSize)) {
    append(waveHeader(format, frames));
}

// Keeps what was written when the writer is dropped without close (as after an error).
WaveFileWriter::~WaveFileWriter() {
    if (!file_.isOpen()) return;
    try {
        flush();
    } catch (const platform::FileError&) {
        // The caller is already leaving through another error.
    }
}

void WaveFileWriter::write(std::span<const std::int16_t> interleaved) {
    if (!file_.isOpen()) throw std::logic_error("WAVE file written after it was closed");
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
    if (const int error = file_.close(); error != 0)
        throw platform::FileError::fromErrno("write", path_.string(), error);
}

void WaveFileWriter::discard() {
    file_.close();
    if (regularFile_) ::unlink(path_.c_str());
}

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
    std::size_t done = 0;
    while (done < buffered_) {
        const ssize_t count = ::write(file_.descriptor(), buffer_.get() + done, buffered_ - done);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            buffered_ = 0;  // a failed buffer is not offered again
            throw platform::FileError::fromErrno("write", path_.string(), errno);
        }
        done += static_cast<std::size_t>(count);
    }
    buffered_ = 0;
}

}  // namespace qvx::storage
