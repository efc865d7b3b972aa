#include "platform/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/unix_file.h"

namespace qvx::platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const fs::path& target, int errorNumber) {
    throw FileError::fromErrno("write", target.string(), errorNumber);
}

// The file a link points to, so that replacing it keeps the link.
fs::path resolveLinks(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(path, error)) return path;
    fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target;
}

// A new, empty file beside `target` with a name no other writer uses.
UnixFile createTemporary(const fs::path& target, fs::path& temporary) {
    static unsigned serial = 0;
    // Shortened so that a target name near the length limit still leaves room.
    const std::string stem =
        "." + target.filename().string().substr(0, 200) + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temporary = target.parent_path() / (stem + std::to_string(serial++) + ".tmp");
        UnixFile file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.isOpen()) return file;
        if (errno != EEXIST) fail(target, errno);
    }
    fail(target, EEXIST);
}

void writeAll(const UnixFile& file, std::span<const std::byte> bytes, const fs::path& target) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(file.descriptor(), bytes.data(), bytes.size());
        if (count >= 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            fail(target, errno);
    }
}

// An existing file keeps its permission bits across the replace.
void keepMode(const UnixFile& file, const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(file.descriptor(), existing.st_mode & 07777) != 0)
        fail(target, errno);
}

void writeTemporary(UnixFile& file, std::span<const std::byte> bytes, const fs::path& target) {
    writeAll(file, bytes, target);
    keepMode(file, target);
    if (::fsync(file.descriptor()) != 0) fail(target, errno);
    if (const int error = file.close()) fail(target, error);
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the
// data is already safe then, so this is best effort.
void syncFolder(const fs::path& folder) {
    UnixFile directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen()) ::fsync(directory.descriptor());
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes) {
    const fs::path target = resolveLinks(path);
    fs::path temporary;
    UnixFile file = createTemporary(target, temporary);
    try {
        writeTemporary(file, bytes, target);
        if (::rename(temporary.c_str(), target.c_str()) != 0) fail(target, errno);
    } catch (...) {
        file.close();
        ::unlink(temporary.c_str());
        throw;
    }
    syncFolder(target.parent_path());
}

}  // namespace qvx::platform
