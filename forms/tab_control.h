#pragma once

#include <string>
#include <vector>

#include "forms/control.h"

namespace qvx::forms {

// A row of tabs over one page; the controls inside have it as parent.
class TabControl : public Control {
public:
    using Control::Control;
    void accept(ControlVisitor& visitor) override;
    bool canFocus() const override { return true; }

    const std::vector<std::string>& tabs() const { return tabs_; }
    int tabCount() const { return static_cast<int>(tabs_.size()); }
    // Replaces all tabs; selects the first one, or none when empty.
    void setTabs(std::vector<std::string> tabs);
    void addTab(std::string caption);
    // Removes a tab; an index outside the list does nothing. The selection stays in the list.
    void removeTab(int index);

    // The selected tab, -1 for none. Setting it raises nothing; an index outside selects none.
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int index);
    // A user's choice: onChanging may refuse it (allow = false); otherwise the tab is selected and onChange
    // raised.
    void userSelect(int index);

    Event<Control, bool&> onChanging;
    Event<Control> onChange;

private:
    std::vector<std::string> tabs_;
    int tabIndex_ = -1;
};

}  // namespace qvx::forms