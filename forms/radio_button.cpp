#include "forms/radio_button.h"

#include "forms/control_visitor.h"
#include "forms/form.h"
#include "forms/replace.h"

namespace qvx::forms {

void RadioButton::accept(ControlVisitor& visitor) { visitor.visit(*this); }

std::vector<RadioButton*> RadioButton::group() const {
    std::vector<RadioButton*> result;
    for (Control* sibling : form().children(parent())) {
        if (auto* radio = dynamic_cast<RadioButton*>(sibling)) result.push_back(radio);
    }
    return result;
}

void RadioButton::setState(bool checked) {
    if (Replace(checked_, checked)) changed(Property::Checked);
}

void RadioButton::setChecked(bool checked) {
    if (!checked || checked_) {
        setState(checked);
        return;
    }
    for (RadioButton* other : group()) {
        if (other != this) other->setState(false);
    }
    setState(true);
    onClick(*this);
}

}  // namespace qvx::forms