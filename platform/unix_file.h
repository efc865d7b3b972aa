#pragma once

#include <string>

namespace qvx::platform {

// Owns an open file descriptor and closes it once.
class UnixFile {
public:
    explicit UnixFile(int descriptor = -1) noexcept : descriptor_(descriptor) {}
    UnixFile(UnixFile&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }
    UnixFile(const UnixFile&) = delete;
    UnixFile& operator=(const UnixFile&) = delete;
    UnixFile& operator=(UnixFile&& other) noexcept;
    ~UnixFile();

    int descriptor() const noexcept { return descriptor_; }
    bool isOpen() const noexcept { return descriptor_ >= 0; }

    // Closes now; returns 0 or the errno of a failed close (which can report a
    // write error that surfaced late).
    int close() noexcept;

private:
    int descriptor_;
};

}  // namespace qvx::platform
