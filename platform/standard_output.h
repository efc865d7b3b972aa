#pragma once

#include <cstddef>
#include <span>

namespace qvx::platform {

// The standard output as the target of a file written as a stream (a pipe, or a file
// the shell opened). A reader that went away is an error (EPIPE: SIGPIPE is ignored
// from the first use on), not the end of the process. Failures throw FileError with
// the path "standard output".
class StandardOutput {
public:
    // Refuses a terminal: a stream of bytes is no text to show.
    StandardOutput();
    void write(std::span<const std::byte> bytes);
};

}  // namespace qvx::platform
