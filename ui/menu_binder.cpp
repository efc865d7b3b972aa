#include "ui/menu_binder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "forms/help.h"
#include "ui/conversions.h"
#include "ui/event_hook.h"

namespace qvx::ui {

using forms::Property;

MenuBinder::MenuBinder(forms::MenuItemList& list, QWidget& target, ViewContext& context)
    : list_(list), target_(target), context_(context) {
    rebuild();
    subscription_ = list_.observe([this](Property p) {
        if (p == Property::Items) rebuild();
    });
    if (auto* menu = qobject_cast<QMenu*>(&target_))
        helpHook_ =
            new EventHook(*menu, [this](QObject* watched, QEvent* event) { return helpKey(watched, event); });
}

bool MenuBinder::helpKey(QObject* watched, QEvent* event) {
    if (watched != &target_ || event->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    // The highlighted item, or the item this menu opens from.
    const forms::MenuItem* item = dynamic_cast<const forms::MenuItem*>(&list_);
    const QAction* active = static_cast<QMenu&>(target_).activeAction();
    for (const auto& entry : entries_)
        if (active && entry->action == active) item = entry->item;
    if (!item) return false;
    // The page opens in another program's window: the menus give way to it.
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    context_.input([&] { context_.app.contextHelp(forms::HelpContextOf(*item)); });
    return true;
}

MenuBinder::~MenuBinder() {
    delete helpHook_;
    clear();
}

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
    QString text = item.isSeparator() ? QString() : ToQString(item.caption());
    if (!item.shortcut().empty()) text += '\t' + ToQString(item.shortcut());
    entry.action->setText(text);
    entry.action->setEnabled(item.enabled());
    entry.action->setVisible(item.visible());
    entry.action->setCheckable(item.checked());
    entry.action->setChecked(item.checked());
}

}  // namespace qvx::ui