#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

#include "forms/dialogs.h"

namespace qvx::ui {

// Qt's form of a file filter: "WAVE file (*.wav);;All files (*.*)".
QString QtFileFilter(const std::vector<forms::FileFilter>& filters);

// The real dialogs: Qt message boxes and file dialogs, over the active window.
class QtDialogs : public forms::Dialogs {
public:
    // The title of the message boxes (the program's name).
    explicit QtDialogs(std::string title = {});
    void setTitle(std::string title) { title_ = std::move(title); }
    // Shows the help of a context. A confirmation with a help context shows a
    // Help button that calls it, as F1 does, and leaves the question open;
    // without this, none.
    void setHelp(std::function<void(int context)> showHelp) { showHelp_ = std::move(showHelp); }

    void showMessage(const std::string& text) override;
    void showDetailedMessage(const std::string& text, const std::string& details) override;
    void showError(const std::string& text) override;
    bool confirmYesNo(const std::string& text, int helpContext, forms::DefaultAnswer preferred) override;
    bool confirmOkCancel(const std::string& text, int helpContext) override;
    forms::SaveAnswer askToSave(const std::string& text) override;
    std::optional<std::string> openFile(const forms::FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const forms::FileDialogOptions& options) override;

private:
    std::optional<std::string> chooseFile(const forms::FileDialogOptions& options, bool save);
    bool confirm(const std::string& text, QMessageBox::StandardButton yes, QMessageBox::StandardButton no,
                 int helpContext, bool noIsDefault);
    std::string title_;
    std::function<void(int)> showHelp_;
};

}  // namespace qvx::ui