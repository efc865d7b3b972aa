#include "platform/unix_file.h"

#include <cerrno>
#include <unistd.h>

namespace qvx::platform {

UnixFile::~UnixFile() { close(); }

UnixFile& UnixFile::operator=(UnixFile&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
    }
    return *this;
}

int UnixFile::close() noexcept {
    if (descriptor_ < 0) return 0;
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    // A close interrupted by a signal has still released the descriptor on Linux.
    return result == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace qvx::platform
