#pragma once
// Starting another program that lives on by itself: a further generator
// window, the script editor. The caller does not wait for it.

#include <string>
#include <vector>

namespace qvx::platform {

// Starts `program` with `arguments` in a process of its own, detached from
// this one; false when it could not be started (no such file, not executable).
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments = {});

}  // namespace qvx::platform
