#include "platform/read_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/unix_file.h"

namespace qvx::platform {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    UnixFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen()) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError::fromErrno("read", path.string(), errno);
    }
    std::string contents;
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(file.descriptor(), chunk, sizeof chunk);
        if (count == 0) return contents;
        if (count > 0)
            contents.append(chunk, static_cast<std::size_t>(count));
        else if (errno != EINTR)
            throw FileError::fromErrno("read", path.string(), errno);
    }
}

}  // namespace qvx::platform
