#pragma once

#include <stdexcept>
#include <string>

namespace qvx::platform {

// A file operation that failed: the path and the system's own text for the cause
// (for example "Permission denied"). what() reads "Cannot <action> "<path>": <cause>".
class FileError : public std::runtime_error {
public:
    FileError(const std::string& action, std::string path, std::string cause);

    // Builds the error from an errno value.
    static FileError fromErrno(const std::string& action, std::string path, int errorNumber);

    const std::string& path() const noexcept { return path_; }
    const std::string& cause() const noexcept { return cause_; }

private:
    std::string path_;
    std::string cause_;
};

}  // namespace qvx::platform
