#pragma once

#include "forms/control.h"

namespace qvx::forms {

// A push button.
class Button : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;
    bool canFocus() const override { return true; }

    // The default button is pressed by the Enter key, the cancel button by Escape.
    bool isDefault() const { return default_; }
    void setDefault(bool isDefault);
    bool isCancel() const { return cancel_; }
    void setCancel(bool isCancel);

    // A click (released press) and a press of the mouse button on it.
    void click() { onClick(*this); }
    void mouseDown() { onMouseDown(*this); }

    Event<Control> onClick;
    Event<Control> onMouseDown;

private:
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace qvx::forms