#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "forms/menu.h"
#include "ui/view_context.h"

namespace qvx::ui {

// Keeps the actions of a QMenuBar or QMenu in step with a list of menu items:
// captions (with the shortcut text shown beside them), check marks, enabled,
// visible, separators and submenus. Choosing an action runs the item's onClick.
// Shortcut keys are not bound here: the form view routes them through the form.
// F1 in an open menu asks for the help of the highlighted item (HelpContextOf).
class MenuBinder {
public:
    MenuBinder(forms::MenuItemList& list, QWidget& target, ViewContext& context);
    ~MenuBinder();
    MenuBinder(const MenuBinder&) = delete;
    MenuBinder& operator=(const MenuBinder&) = delete;

private:
    struct Entry {
        forms::MenuItem* item;
        QPointer<QAction> action;
        QPointer<QMenu> submenu;
        std::unique_ptr<MenuBinder> binder;
        forms::Subscription subscription;
        bool removed = false;  // set when rebuilt away; a running click handler checks it
    };

    void rebuild();
    void clear();
    void add(forms::MenuItem& item);
    static void show(const Entry& entry);
    bool helpKey(QObject* watched, QEvent* event);

    forms::MenuItemList& list_;
    QWidget& target_;
    ViewContext& context_;
    forms::Subscription subscription_;
    std::vector<std::shared_ptr<Entry>> entries_;
    QPointer<QObject> helpHook_;  // the F1 filter on a menu, gone with the menu
};

}  // namespace qvx::ui