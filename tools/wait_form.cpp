#include "tools/wait_form.h"

namespace qvx::tools {

TfrmWait::TfrmWait(std::string caption)
    : forms::Form("frmWait"), Label1(*this, nullptr, "Label1"), ProgressBar1(*this, nullptr, "ProgressBar1"),
      Button1(*this, nullptr, "Button1") {
    setCaption(std::move(caption));
    setClientSize(260, 96);
    setPlacement(forms::Placement::ScreenCenter);
    setBorderIcons(false);
    setTakesFocusWhenShown(true);
    Label1.setBounds({12, 10, 236, 16});
    Label1.setCaption("Writing the WAVE file, please wait...");
    ProgressBar1.setBounds({12, 32, 236, 18});
    ProgressBar1.setRange(0, 100);
    Button1.setBounds({92, 60, 75, 25});
    Button1.setCaption("Cancel");
    Button1.setCancel(true);
    Button1.onClick = [this] { Button1Click(); };
}

bool TfrmWait::showProgress() {
    ProgressBar1.setPosition(0);
    show();
    return true;
}

}  // namespace qvx::tools