#include "forms/control.h"

#include "forms/form.h"
#include "forms/replace.h"

namespace qvx::forms {

Control::Control(Form& form, Control* parent, std::string name)
    : form_(form), parent_(parent), name_(std::move(name)) {
    form_.add(*this);
}

Control::~Control() { form_.remove(*this); }

void Control::setBounds(Rect bounds) {
    if (Replace(bounds_, bounds)) changed(Property::Bounds);
}

void Control::setLeft(int left) { setBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
void Control::setTop(int top) { setBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
void Control::setWidth(int width) { setBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
void Control::setHeight(int height) { setBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

void Control::setCaption(std::string caption) {
    if (Replace(caption_, std::move(caption))) changed(Property::Caption);
}

void Control::setEnabled(bool enabled) {
    if (Replace(enabled_, enabled)) changed(Property::Enabled);
}

void Control::setVisible(bool visible) {
    if (Replace(visible_, visible)) changed(Property::Visible);
}

bool Control::isEffectivelyEnabled() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->enabled_) return false;
    }
    return true;
}

bool Control::isShowing() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->visible_) return false;
    }
    return true;
}

void Control::setFont(Font font) {
    if (Replace(font_, font)) changed(Property::Font);
}

void Control::setBold(bool bold) { setFont({bold, font_.pointSize}); }

void Control::setTextColor(Color color) {
    if (Replace(textColor_, color)) changed(Property::TextColor);
}

void Control::setHint(std::string hint) {
    if (Replace(hint_, std::move(hint))) changed(Property::Hint);
}

void Control::setPopupMenu(PopupMenu* menu) {
    if (Replace(popupMenu_, menu)) changed(Property::PopupMenu);
}

bool Control::focused() const { return form_.activeControl() == this; }

void Control::setFocus() { form_.setActiveControl(this); }

}  // namespace qvx::forms