#include "tools/script_popup.h"

namespace qvx::tools {

TfrmScriptPopup::TfrmScriptPopup(forms::Form& generatorWindow, window::GeneratorLink& generator,
                                 std::string version)
    : forms::Form("frmScriptPopup"), Button1(*this, nullptr, "Button1"), Button2(*this, nullptr, "Button2"),
      Label1(*this, nullptr, "Label1"), generatorWindow_(generatorWindow), generator_(generator),
      version_(std::move(version)) {
    setClientSize(182, 74);
    setPlacement(forms::Placement::ScreenCenter);
    setHelpContext(kScriptHelpContext);
    setTakesFocusWhenShown(true);
    Button1.setBounds({12, 10, 75, 25});
    Button1.setCaption("Cancel");
    Button2.setBounds({95, 10, 75, 25});
    Button2.setCaption("Next step");
    Label1.setBounds({24, 46, 134, 16});
    Label1.setAlignment(forms::Alignment::Center);
    onShow = [this] { FormShow(); };
    onHide = [this] { FormHide(); };
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
}

void TfrmScriptPopup::FormShow() { setCaption("QVX " + version_ + " Script"); }

void TfrmScriptPopup::FormHide() { generatorWindow_.setEnabled(true); }

void TfrmScriptPopup::Button2Click() {
    generator_.endScriptWait();
    hide();
}

void TfrmScriptPopup::showLine(int number, const std::string& command) {
    Label1.setCaption("Line " + std::to_string(number) + ": " + command);
}

}  // namespace qvx::tools
