#pragma once
// The performance test of the Tools menu, and what it needs of the generator
// window: the memories of its preset file, a timed WAVE export, starts of the
// output, and the sampling rate of the output settings.

#include <string>

#include "window/memory_play_host.h"
#include "window/window_hooks.h"

namespace qvx::forms {
class Application;
}

namespace qvx::window {

class PerformanceTestHost : public MemoryPlayHost {
public:
    // Whether the file was written completely.
    virtual bool WriteWaveFile(const std::string& path) = 0;
    // The output device's name as its list shows it.
    virtual std::string outputDeviceName() const = 0;
    virtual OutputSettingsWindow& outputSettingsWindow() const = 0;
};

// Times the off-line rendering of a 10 s stereo signal at 44.1 kHz, then plays
// short test signals from the "Compatibility Test.qvx" of `programFolder` and
// asks the user what was heard. By the answers it recommends or sets a lower
// sampling rate.
void RunPerformanceTest(forms::Application& application, PerformanceTestHost& generator,
                        const std::string& programFolder);

}  // namespace qvx::window
