#pragma once

#include <string>

#include "forms/appearance.h"
#include "forms/event.h"
#include "forms/observable.h"

namespace qvx::forms {

class Form;
class PopupMenu;
class ControlVisitor;

// Base of every control: a named member of one form, placed inside its parent
// (a GroupBox, a TabControl or, with nullptr, the form's client area).
// Registers itself with the form on construction and leaves it on destruction.
class Control : public Observable {
public:
    Control(Form& form, Control* parent, std::string name);
    ~Control() override;

    // Double dispatch for views that build one adapter per control kind.
    virtual void accept(ControlVisitor& visitor) = 0;
    // Whether the control can hold the keyboard focus.
    virtual bool canFocus() const { return false; }

    Form& form() const { return form_; }
    Control* parent() const { return parent_; }
    const std::string& name() const { return name_; }

    // Position and size relative to the parent, in design pixels.
    Rect bounds() const { return bounds_; }
    void setBounds(Rect bounds);
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    // The caption of labels, buttons, check boxes, radio buttons and groups.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    // The control's own flags; isEffectivelyEnabled/isShowing also follow the parents.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isEffectivelyEnabled() const;
    bool isShowing() const;

    Font font() const { return font_; }
    void setFont(Font font);
    bool bold() const { return font_.bold; }
    void setBold(bool bold);
    // Colour of the control's text; window text unless set.
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);

    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }
    // Tool tip text; empty for none.
    const std::string& hint() const { return hint_; }
    void setHint(std::string hint);
    // Context menu shown on a right click; nullptr for none.
    PopupMenu* popupMenu() const { return popupMenu_; }
    void setPopupMenu(PopupMenu* menu);

    // Whether the control holds the form's focus, and moving the focus to it.
    bool focused() const;
    void setFocus();

    Event<Control> onEnter;          // the focus arrived
    Event<Control> onExit;           // the focus left
    Event<Control, int&> onKeyDown;  // a key (see keys.h) was pressed; set it to 0 to consume it

protected:
    void changed(Property property) const { notify(property); }

private:
    Form& form_;
    Control* parent_;
    std::string name_;
    Rect bounds_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    Font font_;
    Color textColor_ = Color::windowText();
    int helpContext_ = 0;
    std::string hint_;
    PopupMenu* popupMenu_ = nullptr;
};

}  // namespace qvx::forms