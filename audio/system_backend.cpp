#include "audio/system_backend.h"

#include <dlfcn.h>

#include <QString>

#include <ostream>

#include "audio/device_list.h"
#include "audio/pipewire/module_entry.h"

namespace qvx::audio {
namespace {

using ModuleEntry = NamedOutputBackend* (*)();

// The module stays loaded until the process ends: the back end's code lives in it.
std::unique_ptr<NamedOutputBackend> LoadPipeWire(const std::filesystem::path& modules, std::ostream& errors) {
    void* handle = dlopen((modules / kPipeWireModuleName).c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = handle ? reinterpret_cast<ModuleEntry>(dlsym(handle, kPipeWireEntry)) : nullptr;
    if (!entry) {
        errors << "qvx: no PipeWire output (" << dlerror() << "), playing through ALSA\n";
        return nullptr;
    }
    return std::unique_ptr<NamedOutputBackend>(entry());
}

std::string ShownName(const std::string& description) {
    return QString::fromStdString(description).left(kMaxDeviceNameLength).toStdString();
}

}  // namespace

SystemWaveBackend::SystemWaveBackend(const std::filesystem::path& modules, std::ostream& errors)
    : pipeWire_(LoadPipeWire(modules, errors)) {}

SystemWaveBackend::~SystemWaveBackend() = default;

std::vector<ListedDevice> SystemWaveBackend::ListDevices() {
    listedSinks_ = pipeWire_ ? pipeWire_->Sinks() : std::vector<NamedSink>{};
    std::vector<ListedDevice> devices;
    for (const NamedSink& sink : listedSinks_) devices.push_back({ShownName(sink.description), sink.target});
    for (std::string& name : OutputDeviceNames()) devices.push_back({std::move(name), {}});
    return devices;
}

void SystemWaveBackend::SetDevicesChanged(std::function<void()> changed) {
    if (pipeWire_) pipeWire_->SetSinksChanged(std::move(changed));
}

int SystemWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                            WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    const int sinks = static_cast<int>(listedSinks_.size());
    if (pipeWire_ && device < sinks) {
        lastOpened_ = pipeWire_.get();
        if (device < 0) return pipeWire_->Open(device, format, ring, callback, device_out);
        return pipeWire_->OpenTarget(listedSinks_[static_cast<size_t>(device)].target, format, ring, callback,
                                     device_out);
    }
    lastOpened_ = &alsa_;
    return alsa_.Open(pipeWire_ ? device - sinks : device, format, ring, callback, device_out);
}

std::string SystemWaveBackend::ErrorText(int code) const { return lastOpened_->ErrorText(code); }

}  // namespace qvx::audio
