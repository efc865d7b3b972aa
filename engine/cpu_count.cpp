#include "engine/cpu_count.h"

#include <sched.h>

#include <thread>

namespace qvx::engine {

int UsableCpuCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
    // Beyond the set's 1024 processors, or no affinity call: what the system reports.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

}  // namespace qvx::engine
