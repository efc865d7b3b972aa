#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ranges>
#include <span>
#include <string>

#include "platform/file_error.h"
#include "platform/unix_file.h"

namespace qvx::platform {

// A new file that replaces the one at `path` only when it is complete: every save of
// the program goes through this, so a failed, cancelled or killed write leaves the
// previous file as it was and no half file.
//
// The bytes go to a temporary file in the target's folder: an unnamed one (O_TMPFILE)
// where the file system has it, so a crash leaves nothing behind; elsewhere a hidden
// named one, and temporary files that dead processes left in the same folder (for any
// target) are removed when the next replacement there starts. commit() flushes the file to the disk,
// links it in under the target's name and flushes the folder. Where nothing was at
// the path, the options may leave the flushes out: a crash of the system can then
// lose the new file, but never an old one (the rule of the desktop's own file
// replacement). A killed process loses nothing either way.
//
// The target: links are followed as walkPath allows, so a link the user keeps stays
// and the file it points to is replaced (a dangling link's file is created). Anything
// there that is not a regular file (a folder, FIFO, device) is refused and left
// alone; only /dev/null may be written, directly, when the options allow it. A
// replaced file keeps its permission bits from the start and its owner and group
// where the process may set them; a new file gets 0666 less the umask.
//
// A write beyond the process's file size limit fails with an error instead of the
// signal that would end the process (SIGXFSZ is ignored from the first use on).
// Every failure throws FileError with the path as given and the system's reason.
class FileReplacement {
public:
    struct Options {
        bool nullDeviceWritable = false;  // /dev/null is written directly, its data discarded
        bool unnamedTemporary = true;     // false: a named temporary file even where O_TMPFILE works
        bool syncNewFile = true;          // false: a file that replaces nothing is not flushed to the disk
    };

    explicit FileReplacement(const std::filesystem::path& path);
    FileReplacement(const std::filesystem::path& path, Options options);
    // Discards the new file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(std::span<const std::byte> bytes);
    // Reserves disk space for a file of `bytes` bytes, so that the file lies in one
    // piece and a full disk shows at once (FileError). Where the file system cannot
    // reserve, nothing happens.
    void reserve(std::uint64_t bytes);
    // Starts moving what was written so far to the disk without waiting for it, so
    // that commit() has little left to flush (nothing happens where it flushes nothing).
    void writeBehind() noexcept;
    // Puts the new file in place of the old one. The object is finished afterwards.
    void commit();
    // Removes the new file; the old one stays. Also after a failed write or commit.
    void discard() noexcept;
    // Committed or discarded.
    bool finished() const noexcept { return finished_; }

private:
    void linkInUnnamed();

    std::string shown_;  // the path as the caller gave it, for messages
    UnixFile folder_;
    std::string name_;
    UnixFile file_;
    std::string temporaryName_;      // the named temporary file in folder_; empty while there is none
    std::uint64_t written_ = 0;      // [bytes]
    std::uint64_t writtenBack_ = 0;  // [bytes] handed to writeBehind()
    bool unnamed_ = false;
    bool direct_ = false;  // writing straight into /dev/null
    bool sync_ = true;     // commit() flushes the file and the folder to the disk
    bool finished_ = false;
};

// Replaces the file at `path` with exactly `bytes`, or leaves it untouched; as FileReplacement.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);

// The same for any contiguous container of single bytes (std::string, QByteArray,
// std::vector<std::uint8_t>, ...).
template <std::ranges::contiguous_range Bytes>
requires(sizeof(std::ranges::range_value_t<Bytes>) ==
         1) void WriteFileAtomically(const std::filesystem::path& path, const Bytes& bytes) {
    WriteFileAtomically(path, std::as_bytes(std::span(std::ranges::data(bytes), std::ranges::size(bytes))));
}

}  // namespace qvx::platform
