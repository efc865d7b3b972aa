#pragma once
// Commands (menu items and buttons) are enabled only while they have a handler,
// so that nothing on screen offers an action that does nothing.

#include <functional>

#include "forms/button.h"
#include "forms/menu.h"

namespace qvx::window {

void disableUntilBound(forms::MenuItem& item);  // separators stay as they are
void disableUntilBound(forms::Button& button);

// Gives the command its handler and enables it.
void bindCommand(forms::MenuItem& item, std::function<void()> handler);
void bindCommand(forms::Button& button, std::function<void()> handler);

// Enables the command when `wanted` and it has a handler; disables it otherwise.
void enableCommand(forms::MenuItem& item, bool wanted);
void enableCommand(forms::Button& button, bool wanted);

}  // namespace qvx::window