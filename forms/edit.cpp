#include "forms/edit.h"

#include "forms/control_visitor.h"
#include "forms/replace.h"

namespace qvx::forms {

void Edit::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void Edit::setText(std::string text) {
    if (!Replace(text_, std::move(text))) return;
    changed(Property::Text);
    onChange(*this);
}

void Edit::setReadOnly(bool readOnly) {
    if (Replace(readOnly_, readOnly)) changed(Property::Appearance);
}

void Edit::setBorderless(bool borderless) {
    if (Replace(borderless_, borderless)) changed(Property::Appearance);
}

void Edit::setAlignment(Alignment alignment) {
    if (Replace(alignment_, alignment)) changed(Property::Appearance);
}

}  // namespace qvx::forms