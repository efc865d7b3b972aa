// The entry point of the PipeWire output module.

#include "audio/pipewire/module_entry.h"

#include "audio/pipewire/pipewire_backend.h"

extern "C" qvx::audio::WaveOutBackend* qvx_pipewire_backend() {
    std::unique_ptr<qvx::audio::PipeWireLoop> loop = qvx::audio::PipeWireLoop::Connect();
    return loop ? new qvx::audio::PipeWireWaveBackend(std::move(loop)) : nullptr;
}
