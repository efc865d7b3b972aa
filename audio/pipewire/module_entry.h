#pragma once
// The PipeWire output module, libqvx_pipewire.so, loaded by the program at run
// time so that it starts and plays through ALSA where PipeWire is absent.

namespace qvx::audio {
class NamedOutputBackend;
}

// The module's one entry point: a back end connected to the daemon, or null when
// no daemon answers. The caller owns the result.
extern "C" qvx::audio::NamedOutputBackend* qvx_pipewire_backend();

namespace qvx::audio {
inline constexpr const char* kPipeWireModuleName = "libqvx_pipewire.so";
inline constexpr const char* kPipeWireEntry = "qvx_pipewire_backend";
}  // namespace qvx::audio
