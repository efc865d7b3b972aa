#include "window/commands.h"

namespace qvx::window {

void DisableUntilBound(forms::MenuItem& item) {
    if (!item.isSeparator()) EnableCommand(item, true);
}

void DisableUntilBound(forms::Button& button) { EnableCommand(button, true); }

void BindCommand(forms::MenuItem& item, std::function<void()> handler) {
    item.onClick = std::move(handler);
    EnableCommand(item, true);
}

void BindCommand(forms::Button& button, std::function<void()> handler) {
    button.onClick = std::move(handler);
    EnableCommand(button, true);
}

void EnableCommand(forms::MenuItem& item, bool wanted) {
    item.setEnabled(wanted && static_cast<bool>(item.onClick));
}

void EnableCommand(forms::Button& button, bool wanted) {
    button.setEnabled(wanted && static_cast<bool>(button.onClick));
}

}  // namespace qvx::window