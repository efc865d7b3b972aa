// The entry point of the PipeWire output module.

#include "audio/pipewire/module_entry.h"

#include "audio/pipewire/pipewire_backend.h"

extern "C" qvx::audio::NamedOutputBackend* qvx_pipewire_backend() {
    return qvx::audio::PipeWireWaveBackend::Connect().release();
}
