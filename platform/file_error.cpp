#include "platform/file_error.h"

#include <system_error>

namespace qvx::platform {

FileError::FileError(const std::string& action, std::string path, std::string cause)
    : std::runtime_error("Cannot " + action + " \"" + path + "\": " + cause), path_(std::move(path)),
      cause_(std::move(cause)) {}

FileError FileError::fromErrno(const std::string& action, std::string path, int errorNumber) {
    return FileError(action, std::move(path), std::system_category().message(errorNumber));
}

}  // namespace qvx::platform
