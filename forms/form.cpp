#include "forms/form.h"

#include <algorithm>
#include <initializer_list>

#include "forms/button.h"
#include "forms/control.h"
#include "forms/edit.h"
#include "forms/keys.h"
#include "forms/menu.h"
#include "forms/names.h"
#include "forms/replace.h"
#include "forms/shortcut.h"

namespace qvx::forms {

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() = default;

void Form::setCaption(std::string caption) {
    if (Replace(caption_, std::move(caption))) notify(Property::Caption);
}

void Form::setPosition(int left, int top) {
    const bool moved = Replace(left_, left);
    if (Replace(top_, top) || moved) notify(Property::Bounds);
}

void Form::setClientSize(int width, int height) {
    const bool widthChanged = Replace(clientWidth_, width);
    if (!Replace(clientHeight_, height) && !widthChanged) return;
    notify(Property::Bounds);
    onResize(*this);
}

void Form::show() {
    if (!Replace(visible_, true)) return;
    notify(Property::Visible);
    onShow(*this);
}

void Form::hide() {
    if (!Replace(visible_, false)) return;
    notify(Property::Visible);
    onHide(*this);
}

bool Form::close() {
    bool canClose = true;
    onCloseQuery(*this, canClose);
    if (!canClose) return false;
    onClose(*this);
    hide();
    return true;
}

void Form::setEnabled(bool enabled) {
    if (Replace(enabled_, enabled)) notify(Property::Enabled);
}

void Form::activate() { onActivate(*this); }

void Form::setActiveControl(Control* control) {
    if (control == activeControl_) return;
    if (activeControl_) activeControl_->onExit(*activeControl_);
    activeControl_ = control;
    notify(Property::ActiveControl);
    if (control) control->onEnter(*control);
}

namespace {
Button* FirstButton(const std::vector<Control*>& controls, bool (Button::*flag)() const) {
    for (Control* c : controls) {
        auto* button = dynamic_cast<Button*>(c);
        if (button && (button->*flag)()) return button;
    }
    return nullptr;
}

bool PressIfLive(Button* button) {
    if (!button || !button->isEffectivelyEnabled() || !button->isShowing()) return false;
    button->click();
    return true;
}

MenuItem* FindItem(const MenuItemList& list, const auto& matches) {
    for (MenuItem* item : list.items()) {
        if (matches(*item)) return item;
        if (MenuItem* inner = FindItem(*item, matches)) return inner;
    }
    return nullptr;
}
}  // namespace

Button* Form::defaultButton() const { return FirstButton(controls_, &Button::isDefault); }

Button* Form::cancelButton() const { return FirstButton(controls_, &Button::isCancel); }

bool Form::keyDown(int key) {
    if (activeControl_) {
        activeControl_->onKeyDown(*activeControl_, key);
        if (key == 0) return true;
    }
    if (key == keys::Return) {
        auto* focusedButton = dynamic_cast<Button*>(activeControl_);
        return PressIfLive(focusedButton ? focusedButton : defaultButton());
    }
    if (key == keys::Escape) return PressIfLive(cancelButton());
    return false;
}

namespace {

// The keys with which every desktop program edits the text of an entry.
bool IsTextEditingKey(std::string_view shortcut) {
    return std::ranges::any_of(
        std::initializer_list<std::string_view>{"Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A"},
        [&](std::string_view key) { return key == shortcut; });
}

}  // namespace

MenuItem* Form::shortcutItem(std::string_view shortcut) const {
    const std::string wanted = NormalizeShortcut(shortcut);
    if (!mainMenu_ || wanted.empty()) return nullptr;
    // While a text entry has the focus, these keys edit its text instead of running a command.
    if (dynamic_cast<const Edit*>(activeControl_) && IsTextEditingKey(wanted)) return nullptr;
    return FindItem(*mainMenu_,
                    [&](const MenuItem& i) { return i.shortcut() == wanted && i.isEffectivelyEnabled(); });
}

bool Form::dispatchShortcut(std::string_view shortcut) {
    MenuItem* item = shortcutItem(shortcut);
    if (item) item->click();
    return item != nullptr;
}

std::vector<Control*> Form::children(const Control* parent) const {
    std::vector<Control*> result;
    std::ranges::copy_if(controls_, std::back_inserter(result),
                         [parent](Control* c) { return c->parent() == parent; });
    return result;
}

Control* Form::control(std::string_view name) const {
    auto it = std::ranges::find_if(controls_, [name](Control* c) { return SameName(c->name(), name); });
    return it == controls_.end() ? nullptr : *it;
}

MenuItem* Form::menuItem(std::string_view name) const {
    const auto matches = [name](const MenuItem& i) { return SameName(i.name(), name); };
    if (mainMenu_) {
        if (MenuItem* item = FindItem(*mainMenu_, matches)) return item;
    }
    for (PopupMenu* menu : popupMenus_) {
        if (MenuItem* item = FindItem(*menu, matches)) return item;
    }
    return nullptr;
}

void Form::add(Control& control) { controls_.push_back(&control); }

void Form::remove(Control& control) {
    std::erase(controls_, &control);
    if (activeControl_ == &control) activeControl_ = nullptr;
}

void Form::add(PopupMenu& menu) { popupMenus_.push_back(&menu); }

void Form::remove(PopupMenu& menu) { std::erase(popupMenus_, &menu); }

void Form::setMainMenu(MainMenu* menu) {
    if (Replace(mainMenu_, menu)) notify(Property::Menu);
}

}  // namespace qvx::forms