#pragma once

#include <QString>
#include <vector>

#include "forms/dialogs.h"

namespace qvx::ui {

// Qt's form of a file filter: "WAVE file (*.wav);;All files (*.*)".
QString qtFileFilter(const std::vector<forms::FileFilter>& filters);

// The real dialogs: Qt message boxes and file dialogs, over the active window.
class QtDialogs : public forms::Dialogs {
public:
    // The title of the message boxes (the program's name).
    explicit QtDialogs(std::string title = {});
    void setTitle(std::string title) { title_ = std::move(title); }

    void showMessage(const std::string& text) override;
    void showDetailedMessage(const std::string& text, const std::string& details) override;
    bool confirmYesNo(const std::string& text, int helpContext) override;
    bool confirmOkCancel(const std::string& text, int helpContext) override;
    std::optional<std::string> openFile(const forms::FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const forms::FileDialogOptions& options) override;

private:
    std::optional<std::string> chooseFile(const forms::FileDialogOptions& options, bool save);
    std::string title_;
};

}  // namespace qvx::ui