#pragma once
// Follows the sound server's sinks into the generator's device list while it
// lives: the back end's notice comes on its own thread, the list changes on the
// main thread.

#include <QObject>

namespace qvx::audio {
class SystemWaveBackend;
}
namespace qvx::forms {
class Application;
}
namespace qvx::window {
class TfrmGenerator;
}

namespace qvx::app {

class DeviceWatch : public QObject {
public:
    DeviceWatch(audio::SystemWaveBackend& backend, forms::Application& application,
                window::TfrmGenerator& generator);
    ~DeviceWatch() override;

private:
    audio::SystemWaveBackend& backend_;
};

}  // namespace qvx::app
