#include "forms/menu.h"

#include <algorithm>
#include <stdexcept>

#include "forms/form.h"
#include "forms/replace.h"
#include "forms/shortcut.h"

namespace qvx::forms {

MenuItemList::~MenuItemList() {
    for (MenuItem* item : items_) item->parent_ = nullptr;
}

void MenuItemList::add(MenuItem& item) {
    items_.push_back(&item);
    notify(Property::Items);
}

void MenuItemList::remove(MenuItem& item) {
    std::erase(items_, &item);
    notify(Property::Items);
}

Menu::Menu(Form& form, std::string name) : form_(form), name_(std::move(name)) {}

MainMenu::MainMenu(Form& form, std::string name) : Menu(form, std::move(name)) { form.setMainMenu(this); }

MainMenu::~MainMenu() {
    if (form().mainMenu() == this) form().setMainMenu(nullptr);
}

PopupMenu::PopupMenu(Form& form, std::string name) : Menu(form, std::move(name)) { form.add(*this); }

PopupMenu::~PopupMenu() { form().remove(*this); }

MenuItem::MenuItem(MenuItemList& parent, std::string name, std::string caption, std::string_view shortcut)
    : parent_(&parent), name_(std::move(name)), caption_(std::move(caption)),
      shortcut_(NormalizeShortcut(shortcut)) {
    parent.add(*this);
}

MenuItem::~MenuItem() {
    if (parent_) parent_->remove(*this);
}

Menu& MenuItem::menu() {
    if (!parent_) throw std::logic_error("menu item " + name_ + " has lost its menu");
    return parent_->menu();
}

void MenuItem::setCaption(std::string caption) {
    if (Replace(caption_, std::move(caption))) notify(Property::Caption);
}

void MenuItem::setShortcut(std::string_view shortcut) {
    if (Replace(shortcut_, NormalizeShortcut(shortcut))) notify(Property::Shortcut);
}

void MenuItem::setChecked(bool checked) {
    if (Replace(checked_, checked)) notify(Property::Checked);
}

void MenuItem::setEnabled(bool enabled) {
    if (Replace(enabled_, enabled)) notify(Property::Enabled);
}

void MenuItem::setVisible(bool visible) {
    if (Replace(visible_, visible)) notify(Property::Visible);
}

bool MenuItem::isEffectivelyEnabled() const {
    for (const MenuItem* item = this; item; item = dynamic_cast<const MenuItem*>(item->parent_)) {
        if (!item->enabled_) return false;
    }
    return true;
}

}  // namespace qvx::forms