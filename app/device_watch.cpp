#include "app/device_watch.h"

#include "audio/system_backend.h"
#include "forms/application.h"
#include "window/generator_form.h"
#include "window/output_devices.h"

namespace qvx::app {

// A notice still queued when the watch goes is dropped with it.
DeviceWatch::DeviceWatch(audio::SystemWaveBackend& backend, forms::Application& application,
                         window::TfrmGenerator& generator)
    : backend_(backend) {
    backend_.SetDevicesChanged([this, &application, &generator] {
        QMetaObject::invokeMethod(
            this,
            [this, &application, &generator] {
                application.guard(
                    [&] { generator.replaceOutputDevices(window::SystemOutputDevices(backend_)); });
            },
            Qt::QueuedConnection);
    });
}

DeviceWatch::~DeviceWatch() { backend_.SetDevicesChanged({}); }

}  // namespace qvx::app
