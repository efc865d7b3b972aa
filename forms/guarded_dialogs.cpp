#include "forms/guarded_dialogs.h"

#include <algorithm>

namespace qvx::forms {

std::vector<std::string>* GuardedDialogs::collect(std::vector<std::string>* failures) {
    std::swap(failures_, failures);
    return failures;
}

bool GuardedDialogs::isOpen(const std::string& text) const {
    return std::find(open_.begin(), open_.end(), text) != open_.end();
}

template <class F>
bool GuardedDialogs::open(const std::string& text, F&& show) {
    if (failures_) {
        failures_->push_back(text);
        return false;
    }
    if (isOpen(text)) return false;
    open_.push_back(text);
    // The box's own loop may run other entries; their boxes close before this one.
    struct Close {
        std::vector<std::string>& open;
        ~Close() { open.pop_back(); }
    } close{open_};
    show();
    return true;
}

void GuardedDialogs::showMessage(const std::string& text) {
    open(text, [&] { shown_->showMessage(text); });
}

void GuardedDialogs::showDetailedMessage(const std::string& text, const std::string& details) {
    open(text, [&] { shown_->showDetailedMessage(text, details); });
}

void GuardedDialogs::showError(const std::string& text) {
    open(text, [&] { shown_->showError(text); });
}

bool GuardedDialogs::confirmYesNo(const std::string& text, int helpContext, DefaultAnswer preferred) {
    bool yes = false;
    open(text, [&] { yes = shown_->confirmYesNo(text, helpContext, preferred); });
    return yes;
}

bool GuardedDialogs::confirmOkCancel(const std::string& text, int helpContext) {
    bool ok = false;
    open(text, [&] { ok = shown_->confirmOkCancel(text, helpContext); });
    return ok;
}

SaveAnswer GuardedDialogs::askToSave(const std::string& text) {
    SaveAnswer answer = SaveAnswer::Cancel;
    open(text, [&] { answer = shown_->askToSave(text); });
    return answer;
}

std::optional<std::string> GuardedDialogs::openFile(const FileDialogOptions& options) {
    if (failures_) return std::nullopt;
    return shown_->openFile(options);
}

std::optional<std::string> GuardedDialogs::saveFile(const FileDialogOptions& options) {
    if (failures_) return std::nullopt;
    return shown_->saveFile(options);
}

}  // namespace qvx::forms
