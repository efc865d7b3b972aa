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
    // The text's lines stand in the middle of the label's height, not at its top.
    bool centredVertically() const { return centredVertically_; }
    void setCentredVertically(bool centred);
    // Background; Color::window() role means "the parent's background".
    Color color() const { return color_; }
    void setColor(Color color);

    // A click on the label (by the user, or by code through click()).
    void click() { onClick(*this); }
    Event<Control> onClick;

private:
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
    bool centredVertically_ = false;
    Color color_ = Color::window();
};

}  // namespace qvx::forms