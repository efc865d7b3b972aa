#pragma once
// The progress window shown while a WAVE file is written: a please-wait text,
// a progress bar from 0 to 100 and a cancel button that Esc also presses.

#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/progress_bar.h"
#include "window/window_hooks.h"

namespace qvx::tools {

class TfrmWait : public forms::Form, public window::WaveProgressHooks {
public:
    explicit TfrmWait(std::string caption);

    forms::Label Label1;
    forms::ProgressBar ProgressBar1;
    forms::Button Button1;

    // Set by the cancel button; cleared by the WAVE writer once it has stopped.
    bool WaveWriteCancelled = false;

    void Button1Click() { WaveWriteCancelled = true; }

    bool showProgress() override;
    void hideProgress() override { hide(); }
    bool progressShown() const override { return visible(); }
    void setProgress(int percent) override { ProgressBar1.setPosition(percent); }
    bool cancelled() const override { return WaveWriteCancelled; }
    void clearCancelled() override { WaveWriteCancelled = false; }
};

}  // namespace qvx::tools
