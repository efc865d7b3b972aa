#include "platform/file_error.h"

#include <system_error>

namespace qvx::platform {

FileError::FileError(const std::string& action, std::string path, std::string cause, int errorNumber)
    : std::runtime_error("Cannot " + action + " \"" + path + "\": " + cause), path_(std::move(path)),
      cause_(std::move(cause)), errorNumber_(errorNumber) {}

FileError FileError::fromErrno(const std::string& action, std::string path, int errorNumber) {
    return FileError(action, std::move(path), std::system_category().message(errorNumber), errorNumber);
}

FileError FileError::notRegularFile(const std::string& action, std::string path) {
    return FileError(action, std::move(path), "it is not a regular file");
}

FileError FileError::tooLarge(const std::string& action, std::string path, std::size_t maxBytes) {
    return FileError(action, std::move(path),
                     "it is larger than " + std::to_string(maxBytes) + " bytes, more than such a file holds");
}

}  // namespace qvx::platform
