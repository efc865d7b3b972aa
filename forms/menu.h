#pragma once

#include <string>
#include <vector>

#include "forms/event.h"
#include "forms/observable.h"

namespace qvx::forms {

class Form;
class MenuItem;
class Menu;

// Something that holds menu items: a menu or an item with a submenu.
// Notifies Property::Items when an item is added or removed.
class MenuItemList : public Observable {
public:
    ~MenuItemList() override;
    const std::vector<MenuItem*>& items() const { return items_; }
    // The top menu this list belongs to.
    virtual Menu& menu() = 0;

private:
    friend class MenuItem;
    void add(MenuItem& item);
    void remove(MenuItem& item);
    std::vector<MenuItem*> items_;
};

// A main menu or a context menu of a form.
class Menu : public MenuItemList {
public:
    Menu(Form& form, std::string name);
    Form& form() const { return form_; }
    const std::string& name() const { return name_; }
    Menu& menu() override { return *this; }

private:
    Form& form_;
    std::string name_;
};

// The form's menu bar; constructing it makes it the form's main menu.
class MainMenu : public Menu {
public:
    MainMenu(Form& form, std::string name);
    ~MainMenu() override;
};

// A context menu, attached to controls with Control::setPopupMenu.
class PopupMenu : public Menu {
public:
    PopupMenu(Form& form, std::string name);
    ~PopupMenu() override;
};

// One command of a menu. A caption of "-" makes it a separator. Items register
// with their parent on construction (in menu order) and leave it on destruction.
class MenuItem : public MenuItemList {
public:
    MenuItem(MenuItemList& parent, std::string name, std::string caption, std::string_view shortcut = {});
    ~MenuItem() override;

    MenuItemList* parent() const { return parent_; }
    Menu& menu() override;
    const std::string& name() const { return name_; }

    // "&" marks the mnemonic letter, as on screen.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool isSeparator() const { return caption_ == "-"; }

    // Canonical shortcut text (see normalizeShortcut), "" for none.
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(std::string_view shortcut);

    bool checked() const { return checked_; }
    void setChecked(bool checked);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Enabled itself and all its parent items.
    bool isEffectivelyEnabled() const;
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    // Runs onClick (a user's choice, a shortcut, or code).
    void click() { onClick(*this); }
    Event<MenuItem> onClick;

private:
    friend class MenuItemList;
    MenuItemList* parent_;
    std::string name_;
    std::string caption_;
    std::string shortcut_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    int helpContext_ = 0;
};

}  // namespace qvx::forms