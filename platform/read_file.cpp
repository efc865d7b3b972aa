#include "platform/read_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/path_walk.h"
#include "platform/unix_file.h"

namespace qvx::platform {
namespace {

void CheckReadable(const struct stat& info, const std::string& shown, std::size_t maxBytes) {
    if (!S_ISREG(info.st_mode)) throw FileError::notRegularFile("read", shown);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw FileError::tooLarge("read", shown, maxBytes);
}

// Reads at most one byte more than allowed, so a file that grew meanwhile is refused too.
std::string ReadAtMost(const UnixFile& file, std::size_t maxBytes, std::size_t expected,
                       const std::string& shown) {
    std::string contents;
    contents.reserve(expected);
    char chunk[65536];
    for (;;) {
        const std::size_t room = std::min(sizeof chunk, maxBytes + 1 - contents.size());
        const ssize_t count = ::read(file.descriptor(), chunk, room);
        if (count == 0) return contents;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) throw FileError::fromErrno("read", shown, errno);
        contents.append(chunk, static_cast<std::size_t>(count));
        if (contents.size() > maxBytes) throw FileError::tooLarge("read", shown, maxBytes);
    }
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const std::string shown = path.string();
    PathInFolder at;
    try {
        at = WalkPath(path, "read");
    } catch (const FileError& error) {
        if (error.errorNumber() == ENOENT) return std::nullopt;
        throw;
    }
    // Looked at before opening, so that opening a device node cannot act on the device.
    struct stat info {};
    if (::fstatat(at.folder.descriptor(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError::fromErrno("read", shown, errno);
    }
    CheckReadable(info, shown, maxBytes);
    UnixFile file(::openat(at.folder.descriptor(), at.name.c_str(),
                           O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen()) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError::fromErrno("read", shown, errno);
    }
    // The name may have been given to another file between the look and the open.
    if (::fstat(file.descriptor(), &info) != 0) throw FileError::fromErrno("read", shown, errno);
    CheckReadable(info, shown, maxBytes);
    return ReadAtMost(file, maxBytes, static_cast<std::size_t>(info.st_size), shown);
}

}  // namespace qvx::platform
