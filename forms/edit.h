#pragma once

#include "forms/control.h"

namespace qvx::forms {

// A one-line text entry.
class Edit : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;
    bool canFocus() const override { return true; }

    const std::string& text() const { return text_; }
    // Replaces the text; raises onChange only when the text differs (a user's typing comes here too).
    void setText(std::string text);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // Drawn without a frame (e.g. an in-place rename over a button).
    bool borderless() const { return borderless_; }
    void setBorderless(bool borderless);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);

    Event<Control> onChange;

private:
    std::string text_;
    bool readOnly_ = false;
    bool borderless_ = false;
    Alignment alignment_ = Alignment::Left;
};

}  // namespace qvx::forms