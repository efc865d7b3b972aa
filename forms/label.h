#pragma once

#include "forms/control.h"

namespace qvx::forms {

// A static text (its caption).
class Label : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    // Background; Color::window() role means "the parent's background".
    Color color() const { return color_; }
    void setColor(Color color);

    // A click on the label (by the user, or by code through click()).
    void click() { onClick(*this); }
    Event<Control> onClick;

private:
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
    Color color_ = Color::window();
};

}  // namespace qvx::forms