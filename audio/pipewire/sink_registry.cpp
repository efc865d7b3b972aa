#include "audio/pipewire/sink_registry.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace qvx::audio {
namespace {

std::string Value(const spa_dict* props, const char* key) {
    const char* value = props ? spa_dict_lookup(props, key) : nullptr;
    return value ? value : "";
}

}  // namespace

SinkRegistry::SinkRegistry(PipeWireLoop& loop) : loop_(loop) {
    static const pw_registry_events events = [] {
        pw_registry_events e{};
        e.version = PW_VERSION_REGISTRY_EVENTS;
        e.global = Global;
        e.global_remove = GlobalRemove;
        return e;
    }();
    PipeWireLoop::Lock lock(loop_);
    registry_ = pw_core_get_registry(loop_.Core(), PW_VERSION_REGISTRY, 0);
    if (registry_) pw_registry_add_listener(registry_, &listener_, &events, this);
}

SinkRegistry::~SinkRegistry() {
    PipeWireLoop::Lock lock(loop_);
    if (!registry_) return;
    spa_hook_remove(&listener_);
    pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry_));
}

std::vector<NamedSink> SinkRegistry::Sinks() {
    std::vector<NamedSink> sinks;
    {
        PipeWireLoop::Lock lock(loop_);
        for (const auto& [id, node] : nodes_)
            if (node.sink)
                sinks.push_back({node.name, node.description.empty() ? node.name : node.description});
    }
    std::sort(sinks.begin(), sinks.end(), [](const NamedSink& a, const NamedSink& b) {
        return std::tie(a.description, a.target) < std::tie(b.description, b.target);
    });
    return sinks;
}

bool SinkRegistry::NodeNamed(const std::string& name) {
    PipeWireLoop::Lock lock(loop_);
    return std::any_of(nodes_.begin(), nodes_.end(),
                       [&](const auto& entry) { return entry.second.name == name; });
}

void SinkRegistry::SetChanged(std::function<void()> changed) {
    PipeWireLoop::Lock lock(loop_);
    changed_ = std::move(changed);
}

void SinkRegistry::Global(void* data, uint32_t id, uint32_t, const char* type, uint32_t,
                          const spa_dict* props) {
    if (std::strcmp(type, PW_TYPE_INTERFACE_Node) != 0) return;
    auto* registry = static_cast<SinkRegistry*>(data);
    const bool sink = Value(props, PW_KEY_MEDIA_CLASS) == "Audio/Sink";
    registry->nodes_[id] = {Value(props, PW_KEY_NODE_NAME), Value(props, PW_KEY_NODE_DESCRIPTION), sink};
    if (sink && registry->changed_) registry->changed_();
}

void SinkRegistry::GlobalRemove(void* data, uint32_t id) {
    auto* registry = static_cast<SinkRegistry*>(data);
    const auto node = registry->nodes_.find(id);
    if (node == registry->nodes_.end()) return;
    const bool sink = node->second.sink;
    registry->nodes_.erase(node);
    if (sink && registry->changed_) registry->changed_();
}

}  // namespace qvx::audio
