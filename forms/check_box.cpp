#include "forms/check_box.h"

#include "forms/control_visitor.h"
#include "forms/replace.h"

namespace qvx::forms {

void CheckBox::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void CheckBox::setChecked(bool checked) {
    if (!Replace(checked_, checked)) return;
    changed(Property::Checked);
    onClick(*this);
}

}  // namespace qvx::forms