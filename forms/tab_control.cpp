#include "forms/tab_control.h"

#include "forms/control_visitor.h"
#include "forms/replace.h"

namespace qvx::forms {

void TabControl::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void TabControl::setTabs(std::vector<std::string> tabs) {
    tabs_ = std::move(tabs);
    tabIndex_ = tabs_.empty() ? -1 : 0;
    changed(Property::Tabs);
    changed(Property::TabIndex);
}

void TabControl::addTab(std::string caption) {
    tabs_.push_back(std::move(caption));
    changed(Property::Tabs);
    if (tabIndex_ == -1) setTabIndex(0);
}

void TabControl::removeTab(int index) {
    if (index < 0 || index >= tabCount()) return;
    tabs_.erase(tabs_.begin() + index);
    changed(Property::Tabs);
    if (tabIndex_ >= tabCount()) {
        tabIndex_ = tabCount() - 1;
        changed(Property::TabIndex);
    }
}

void TabControl::setTabIndex(int index) {
    if (index < 0 || index >= tabCount()) index = -1;
    if (Replace(tabIndex_, index)) changed(Property::TabIndex);
}

void TabControl::userSelect(int index) {
    if (index == tabIndex_ || index < 0 || index >= tabCount()) return;
    bool allow = true;
    onChanging(*this, allow);
    if (!allow) return;
    setTabIndex(index);
    onChange(*this);
}

}  // namespace qvx::forms