#include "forms/headless_dialogs.h"

#include <iostream>

#include "platform/terminal_text.h"

namespace qvx::forms {

HeadlessDialogs::HeadlessDialogs() : HeadlessDialogs(std::cerr) {}

HeadlessDialogs::HeadlessDialogs(std::ostream& out) : out_(out) {}

void HeadlessDialogs::showMessage(const std::string& text) {
    out_ << platform::MessageForTerminal(text) << '\n';
}

void HeadlessDialogs::showDetailedMessage(const std::string& text, const std::string& details) {
    showMessage(text);
    showMessage(details);
}

bool HeadlessDialogs::decline(const std::string& text, const char* answer) {
    out_ << platform::MessageForTerminal(text) << " [" << answer << "]\n";
    return false;
}

bool HeadlessDialogs::confirmYesNo(const std::string& text, int, DefaultAnswer) {
    return decline(text, "No");
}

bool HeadlessDialogs::confirmOkCancel(const std::string& text, int) { return decline(text, "Cancel"); }

SaveAnswer HeadlessDialogs::askToSave(const std::string& text) {
    decline(text, "Cancel");
    return SaveAnswer::Cancel;
}

std::optional<std::string> HeadlessDialogs::openFile(const FileDialogOptions&) { return std::nullopt; }

std::optional<std::string> HeadlessDialogs::saveFile(const FileDialogOptions&) { return std::nullopt; }

}  // namespace qvx::forms