#pragma once
// The progress window shown while a WAVE file is written: a please-wait text,
// a progress bar from 0 to 100 and a cancel button that Esc also presses.

#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/progress_bar.h"

namespace qvx::tools {

class TfrmWait : public forms::Form {
public:
    explicit TfrmWait(std::string caption);

    forms::Label Label1;
    forms::ProgressBar ProgressBar1;
    forms::Button Button1;

    // Set by the cancel button; cleared by the WAVE writer once it has stopped.
    bool WaveWriteCancelled = false;

    void Button1Click() { WaveWriteCancelled = true; }
};

}  // namespace qvx::tools