#pragma once
// The wave output devices the generator offers in its device list.

#include <string>
#include <vector>

namespace qvx::window {

struct OutputDeviceInventory {
    std::vector<std::string> names;  // device k-1 is entry k of the list
    bool defaultUsable = true;       // the system default output can be opened

    // Whether anything can play at all: a listed device, or a usable default.
    bool hasWaveDevice() const { return !names.empty() || defaultUsable; }
};

// The devices of this machine, from the audio library.
OutputDeviceInventory SystemOutputDevices();

}  // namespace qvx::window