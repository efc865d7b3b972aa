#pragma once
// Commands (menu items and buttons) are enabled only while they have a handler,
// so that nothing on screen offers an action that does nothing.

#include <functional>

#include "forms/button.h"
#include "forms/menu.h"

namespace qvx::window {

void DisableUntilBound(forms::MenuItem& item);  // separators stay as they are
void DisableUntilBound(forms::Button& button);

// Gives the command its handler and enables it.
void BindCommand(forms::MenuItem& item, std::function<void()> handler);
void BindCommand(forms::Button& button, std::function<void()> handler);

// Enables the command when `wanted` and it has a handler; disables it otherwise.
void EnableCommand(forms::MenuItem& item, bool wanted);
void EnableCommand(forms::Button& button, bool wanted);

}  // namespace qvx::window