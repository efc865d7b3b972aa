#include "window/output_devices.h"

#include "audio/device_list.h"

namespace window {

OutputDeviceInventory SystemOutputDevices() {
    OutputDeviceInventory inventory;
    inventory.names = audio::OutputDeviceNames();
    // Opening the default only matters when no sound server or card is listed.
    inventory.defaultUsable = !inventory.names.empty() || audio::DefaultDeviceUsable();
    return inventory;
}

}  // namespace window
