#pragma once
// The progress window of a script run: the current line and command, and two
// buttons that end the run — the first once the current wait has ended by
// itself, the second at once. Hiding it, by whatever means, gives the
// generator window back to the user.

#include <string>

#include "forms/button.h"
#include "forms/form.h"
#include "forms/label.h"
#include "platform/help_pages.h"
#include "window/window_hooks.h"

namespace qvx::tools {

inline constexpr int kScriptHelpContext = platform::kScriptHelp;

class TfrmScriptPopup : public forms::Form, public window::ScriptProgressHooks {
public:
    // The second button ends the generator's current wait through `generator`.
    TfrmScriptPopup(forms::Form& generatorWindow, window::GeneratorLink& generator, std::string version);

    forms::Button Button1;
    forms::Button Button2;
    forms::Label Label1;

    void FormShow();
    void FormHide();
    void Button1Click() { close(); }
    void Button2Click();

    void showProgress() override { show(); }
    void hideProgress() override { hide(); }
    bool progressShown() const override { return visible(); }
    void showLine(int number, const std::string& command) override;

private:
    forms::Form& generatorWindow_;
    window::GeneratorLink& generator_;
    const std::string version_;
};

}  // namespace qvx::tools
