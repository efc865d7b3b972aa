#pragma once
// Follows the daemon's registry on the loop's thread: every Audio/Sink node with
// its name and description, and the names of all nodes (so that a stream can
// take a name nobody else uses).

#include <pipewire/pipewire.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/named_output.h"
#include "audio/pipewire/pipewire_loop.h"

namespace qvx::audio {

class SinkRegistry {
public:
    explicit SinkRegistry(PipeWireLoop& loop);
    ~SinkRegistry();
    SinkRegistry(const SinkRegistry&) = delete;
    SinkRegistry& operator=(const SinkRegistry&) = delete;

    // Main thread.
    std::vector<NamedSink> Sinks();
    bool NodeNamed(const std::string& name);
    void SetChanged(std::function<void()> changed);

private:
    struct Node {
        std::string name;
        std::string description;
        bool sink = false;  // an Audio/Sink
    };
    static void Global(void* data, uint32_t id, uint32_t permissions, const char* type, uint32_t version,
                       const spa_dict* props);
    static void GlobalRemove(void* data, uint32_t id);

    PipeWireLoop& loop_;
    // Under the loop lock.
    pw_registry* registry_ = nullptr;
    spa_hook listener_{};
    std::map<uint32_t, Node> nodes_;  // by registry id
    std::function<void()> changed_;
};

}  // namespace qvx::audio
