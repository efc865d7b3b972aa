#pragma once
// Starts further programs for the generator window of a window start:
// detached, with no arguments; a program that cannot be started leaves a
// line on standard error.

#include <ostream>
#include <string>

#include "window/window_hooks.h"

namespace qvx::app {

class DetachedProgramStarter : public window::ProgramStarter {
public:
    explicit DetachedProgramStarter(std::ostream& messages) : messages_(messages) {}
    bool startDetached(const std::string& path) override;

private:
    std::ostream& messages_;
};

}  // namespace qvx::app
