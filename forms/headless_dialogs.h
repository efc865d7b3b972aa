#pragma once

#include <iosfwd>

#include "forms/dialogs.h"

namespace qvx::forms {

// Dialogs for running without a display. Messages and questions are written to
// the given stream (standard error by default); every question is answered
// No / Cancel, so nothing is started, replaced or overwritten unasked; file
// dialogs choose nothing; a question whether to save is answered Cancel. Control characters in the texts are
// shown escaped, so texts from files cannot act on the terminal.
class HeadlessDialogs : public Dialogs {
public:
    HeadlessDialogs();
    explicit HeadlessDialogs(std::ostream& out);

    void showMessage(const std::string& text) override;
    void showDetailedMessage(const std::string& text, const std::string& details) override;
    bool confirmYesNo(const std::string& text, int helpContext, DefaultAnswer preferred) override;
    bool confirmOkCancel(const std::string& text, int helpContext) override;
    SaveAnswer askToSave(const std::string& text) override;
    std::optional<std::string> openFile(const FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const FileDialogOptions& options) override;

private:
    bool decline(const std::string& text, const char* answer);
    std::ostream& out_;
};

}  // namespace qvx::forms