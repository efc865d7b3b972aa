#include "window/output_devices.h"

#include "audio/device_list.h"

namespace qvx::window {

OutputDeviceInventory SystemOutputDevices() {
    OutputDeviceInventory inventory;
    inventory.names = audio::OutputDeviceNames();
    // Opening the default only matters when no sound server or card is listed.
    inventory.defaultUsable = !inventory.names.empty() || audio::DefaultDeviceUsable();
    return inventory;
}

}  // namespace qvx::window