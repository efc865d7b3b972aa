#pragma once

#include <string>
#include <vector>

#include "forms/dialogs.h"

namespace qvx::forms {

// The dialogs as the program's handlers reach them, over the ones shown.
// A box is never opened inside an open box with the same text: the message is
// dropped, the question answered No/Cancel. While a call from another
// program runs (collect() given a list), nothing waits for a person: a
// message, or the text of a question, goes to the list instead of a box, the
// question is answered No/Cancel (whether to save: Cancel) and a file dialog
// chooses nothing.
class GuardedDialogs : public Dialogs {
public:
    explicit GuardedDialogs(Dialogs& shown) : shown_(&shown) {}

    void setShown(Dialogs& shown) { shown_ = &shown; }
    // Where the texts of a call from outside go; nullptr while a person is
    // asked. Returns the list that was set before.
    std::vector<std::string>* collect(std::vector<std::string>* failures);
    // Whether a box with this text is open now.
    bool isOpen(const std::string& text) const;
    int openBoxes() const { return static_cast<int>(open_.size()); }

    void showMessage(const std::string& text) override;
    void showDetailedMessage(const std::string& text, const std::string& details) override;
    void showError(const std::string& text) override;
    bool confirmYesNo(const std::string& text, int helpContext, DefaultAnswer preferred) override;
    bool confirmOkCancel(const std::string& text, int helpContext) override;
    SaveAnswer askToSave(const std::string& text) override;
    std::optional<std::string> openFile(const FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const FileDialogOptions& options) override;

private:
    // Runs `show` as the box with `text` unless it must not open; false when it did not.
    template <class F>
    bool open(const std::string& text, F&& show);

    Dialogs* shown_;
    std::vector<std::string>* failures_ = nullptr;
    std::vector<std::string> open_;  // texts of the boxes open now, outermost first
};

}  // namespace qvx::forms
