#pragma once

namespace qvx::engine {

// The processors this process may run on (its CPU affinity), at least 1.
int UsableCpuCount();

}  // namespace qvx::engine
