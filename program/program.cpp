#include "program/program.h"

namespace qvx::program {

Program::Program(ProgramSetup setup)
    : application_(setup.application), store_(std::move(setup.settingsFile)),
      generator_(
          {setup.application, setup.backend, std::move(setup.devices), std::move(setup.programFolder)}),
      outputSettings_(generator_, store_), waveProgress_(window::kProgramName) {
    generator_.attachOutputSettings(outputSettings_);
    if (setup.windowsShown) generator_.frmWait = &waveProgress_;
}

std::vector<forms::Form*> Program::windows() { return {&generator_, &outputSettings_, &waveProgress_}; }

void Program::start() { generator_.LoadStartSettings(); }

}  // namespace qvx::program
