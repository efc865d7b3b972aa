#include "window/commands.h"

namespace qvx::window {

void disableUntilBound(forms::MenuItem& item) {
    if (!item.isSeparator()) enableCommand(item, true);
}

void disableUntilBound(forms::Button& button) { enableCommand(button, true); }

void bindCommand(forms::MenuItem& item, std::function<void()> handler) {
    item.onClick = std::move(handler);
    enableCommand(item, true);
}

void bindCommand(forms::Button& button, std::function<void()> handler) {
    button.onClick = std::move(handler);
    enableCommand(button, true);
}

void enableCommand(forms::MenuItem& item, bool wanted) {
    item.setEnabled(wanted && static_cast<bool>(item.onClick));
}

void enableCommand(forms::Button& button, bool wanted) {
    button.setEnabled(wanted && static_cast<bool>(button.onClick));
}

}  // namespace qvx::window