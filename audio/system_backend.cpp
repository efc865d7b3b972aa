#include "audio/system_backend.h"

#include <dlfcn.h>

#include <ostream>

#include "audio/pipewire/module_entry.h"

namespace qvx::audio {
namespace {

using ModuleEntry = WaveOutBackend* (*)();

// The module stays loaded until the process ends: the back end's code lives in it.
std::unique_ptr<WaveOutBackend> LoadPipeWire(const std::filesystem::path& modules, std::ostream& errors) {
    void* handle = dlopen((modules / kPipeWireModuleName).c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = handle ? reinterpret_cast<ModuleEntry>(dlsym(handle, kPipeWireEntry)) : nullptr;
    if (!entry) {
        errors << "qvx: no PipeWire output (" << dlerror() << "), playing through ALSA\n";
        return nullptr;
    }
    return std::unique_ptr<WaveOutBackend>(entry());
}

}  // namespace

SystemWaveBackend::SystemWaveBackend(const std::filesystem::path& modules, std::ostream& errors)
    : pipeWire_(LoadPipeWire(modules, errors)) {}

SystemWaveBackend::~SystemWaveBackend() = default;

WaveOutBackend& SystemWaveBackend::RouteOf(int device) {
    if (pipeWire_ && device == -1) return *pipeWire_;
    return alsa_;
}

int SystemWaveBackend::Open(int device, const WaveFormat& format, const WaveRing& ring,
                            WaveOutCallback& callback, std::unique_ptr<WaveOutDevice>& device_out) {
    WaveOutBackend& backend = RouteOf(device);
    lastOpened_ = &backend;
    return backend.Open(device, format, ring, callback, device_out);
}

std::string SystemWaveBackend::ErrorText(int code) const { return lastOpened_->ErrorText(code); }

}  // namespace qvx::audio
