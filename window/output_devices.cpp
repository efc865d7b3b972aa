#include "window/output_devices.h"

#include "audio/device_list.h"
#include "audio/system_backend.h"

namespace qvx::window {

int OutputDeviceInventory::entryOf(const std::string& target, const std::string& name) const {
    for (int entry = 1; entry <= static_cast<int>(names.size()); ++entry)
        if (target.empty() ? names[static_cast<size_t>(entry - 1)] == name : targetOf(entry) == target)
            return entry;
    return 0;
}

OutputDeviceInventory SystemOutputDevices(audio::SystemWaveBackend& backend) {
    OutputDeviceInventory inventory;
    for (audio::ListedDevice& device : backend.ListDevices()) {
        inventory.names.push_back(std::move(device.name));
        inventory.targets.push_back(std::move(device.target));
    }
    // Opening the default only matters when nothing is listed and no daemon places it.
    inventory.defaultUsable =
        !inventory.names.empty() || backend.PlaysThroughPipeWire() || audio::DefaultDeviceUsable();
    return inventory;
}

}  // namespace qvx::window
