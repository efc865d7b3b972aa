#pragma once

#include <filesystem>
#include <string>

#include "platform/file_error.h"
#include "platform/unix_file.h"

namespace qvx::platform {

// The folder that holds a path's last part, opened, and that part's name.
struct PathInFolder {
    UnixFile folder;   // an O_PATH descriptor, for the *at calls
    std::string name;  // never a symbolic link; may not exist; "." when the path ends in a folder
};

// Walks `path` one part at a time, following symbolic links as the kernel does but
// only where a planted link cannot redirect this process: a link that lies in a
// sticky, world-writable folder (such as /tmp) is followed only when it belongs to
// this user or to the folder's owner. Links a user made (to keep files elsewhere)
// work everywhere else. Each step goes through the descriptor of the folder reached
// so far, so a folder swapped meanwhile cannot move the walk somewhere else.
//
// Throws FileError(action, path, ...): a refused link, a loop of links, a part that
// is missing (errorNumber() ENOENT) or not a folder, no permission to search.
// A missing last part is not an error: the name is returned for creating it.
PathInFolder WalkPath(const std::filesystem::path& path, const std::string& action);

}  // namespace qvx::platform
