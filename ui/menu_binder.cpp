#include "ui/menu_binder.h"

#include <QMenu>

#include "ui/conversions.h"

namespace qvx::ui {

using forms::Property;

MenuBinder::MenuBinder(forms::MenuItemList& list, QWidget& target, ViewContext& context)
    : list_(list), target_(target), context_(context) {
    rebuild();
    subscription_ = list_.observe([this](Property p) {
        if (p == Property::Items) rebuild();
    });
}

MenuBinder::~MenuBinder() { clear(); }

void MenuBinder::clear() {
    for (auto& entry : entries_) {
        entry->removed = true;
        entry->subscription.reset();
        entry->binder.reset();
        if (entry->action) target_.removeAction(entry->action);
        // Deleted later, not now: the action being triggered may be among them.
        if (entry->submenu)
            entry->submenu->deleteLater();
        else if (entry->action)
            entry->action->deleteLater();
    }
    entries_.clear();
}

void MenuBinder::rebuild() {
    clear();
    for (forms::MenuItem* item : list_.items()) add(*item);
}

void MenuBinder::add(forms::MenuItem& item) {
    auto entry = std::make_shared<Entry>();
    entry->item = &item;
    if (!item.items().empty()) {
        entry->submenu = new QMenu(&target_);
        entry->action = entry->submenu->menuAction();
        entry->binder = std::make_unique<MenuBinder>(item, *entry->submenu, context_);
    } else {
        entry->action = new QAction(&target_);
        entry->action->setSeparator(item.isSeparator());
        // The handler may rebuild this menu (or its parent): the entry is shared with the
        // connection and only shown again while it is still part of the menu.
        QObject::connect(entry->action, &QAction::triggered, entry->action, [&context = context_, entry] {
            context.input([&] { entry->item->click(); });
            if (!entry->removed) show(*entry);
        });
    }
    target_.addAction(entry->action);
    entry->subscription = item.observe([this, raw = entry.get()](Property p) {
        if (p == Property::Items && raw->item->items().empty() != !raw->binder)
            rebuild();
        else
            show(*raw);
    });
    show(*entry);
    entries_.push_back(std::move(entry));
}

void MenuBinder::show(const Entry& entry) {
    if (!entry.action) return;
    const forms::MenuItem& item = *entry.item;
    // A separator's caption ("-") only marks it; some styles would draw it as a section title.
    QString text = item.isSeparator() ? QString() : qt(item.caption());
    if (!item.shortcut().empty()) text += '\t' + qt(item.shortcut());
    entry.action->setText(text);
    entry.action->setEnabled(item.enabled());
    entry.action->setVisible(item.visible());
    entry.action->setCheckable(item.checked());
    entry.action->setChecked(item.checked());
}

}  // namespace qvx::ui