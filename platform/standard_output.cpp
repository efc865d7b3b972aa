#include "platform/standard_output.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <unistd.h>

#include "platform/file_error.h"

namespace qvx::platform {
namespace {

constexpr const char* kShown = "standard output";

}  // namespace

StandardOutput::StandardOutput() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
    if (::isatty(STDOUT_FILENO)) throw FileError("write", kShown, "it is a terminal");
}

void StandardOutput::write(std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (count >= 0)
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            throw FileError::fromErrno("write", kShown, errno);
    }
}

}  // namespace qvx::platform
