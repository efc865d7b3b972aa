#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace qvx::platform {

// A file operation that failed: the path and the system's own text for the cause
// (for example "Permission denied"). what() reads "Cannot <action> "<path>": <cause>".
class FileError : public std::runtime_error {
public:
    FileError(const std::string& action, std::string path, std::string cause, int errorNumber = 0);

    // Builds the error from an errno value.
    static FileError fromErrno(const std::string& action, std::string path, int errorNumber);
    // The path names a folder, FIFO, device or socket.
    static FileError notRegularFile(const std::string& action, std::string path);
    // The file holds more than any valid file of its kind.
    static FileError tooLarge(const std::string& action, std::string path, std::size_t maxBytes);

    const std::string& path() const noexcept { return path_; }
    const std::string& cause() const noexcept { return cause_; }
    // The errno value the error came from; 0 when it has none.
    int errorNumber() const noexcept { return errorNumber_; }

private:
    std::string path_;
    std::string cause_;
    int errorNumber_;
};

}  // namespace qvx::platform
