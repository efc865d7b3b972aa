#pragma once
// The wave output devices the generator offers in its device list.

#include <string>
#include <utility>
#include <vector>

namespace qvx::audio {
class SystemWaveBackend;
}

namespace qvx::window {

struct OutputDeviceInventory {
    OutputDeviceInventory(std::vector<std::string> names = {}, bool defaultUsable = true,
                          std::vector<std::string> targets = {})
        : names(std::move(names)), defaultUsable(defaultUsable), targets(std::move(targets)) {}

    std::vector<std::string> names;  // device k-1 is entry k of the list
    bool defaultUsable = true;       // the system default output can be opened
    // Beside each name: the sound server's own name of the device (a PipeWire
    // sink's node name), kept in the settings; empty for one that has none.
    // Shorter than names when the last devices have none.
    std::vector<std::string> targets;

    // Whether anything can play at all: a listed device, or a usable default.
    bool hasWaveDevice() const { return !names.empty() || defaultUsable; }
    // The target of list entry `entry` (0: the system default, which has none).
    std::string targetOf(int entry) const {
        return entry >= 1 && entry <= static_cast<int>(targets.size())
                   ? targets[static_cast<size_t>(entry - 1)]
                   : std::string();
    }
    // The list entry of the device with `target` or, with no target, of the first
    // one called `name`; 0 (the system default) when there is none.
    int entryOf(const std::string& target, const std::string& name) const;
};

// The devices `backend` offers now (its device k is entry k + 1).
OutputDeviceInventory SystemOutputDevices(audio::SystemWaveBackend& backend);

}  // namespace qvx::window
