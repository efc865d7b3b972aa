#pragma once
// What a script run needs of the generator window: the preset files and
// memories it plays, the start and state of the output, the Loop switch, the
// run's wait, and the window, which takes no input while a script runs.

#include "window/memory_play_host.h"

namespace qvx::forms {
class CheckBox;
class Form;
}  // namespace qvx::forms

namespace qvx::window {

class ScriptHost : public MemoryPlayHost {
public:
    virtual void restoreHelpFile() = 0;
    virtual forms::CheckBox& loopSwitch() = 0;
    virtual forms::Form& generatorWindow() = 0;
    // The script waits (a play or a delay) until the output stops or the wait is ended.
    virtual bool scriptWaiting() const = 0;
    virtual void setScriptWait(bool waiting) = 0;
};

}  // namespace qvx::window
