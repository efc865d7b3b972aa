#pragma once
// Changing a flag of several controls at once.

#include <initializer_list>

#include "forms/control.h"

namespace qvx::window {

inline void SetEnabled(std::initializer_list<forms::Control*> controls, bool enabled) {
    for (forms::Control* c : controls) c->setEnabled(enabled);
}

inline void SetTextColor(std::initializer_list<forms::Control*> controls, forms::Color color) {
    for (forms::Control* c : controls) c->setTextColor(color);
}

}  // namespace qvx::window