// Visitor hooks and setters of the controls that hold no rules of their own.
#include "forms/button.h"
#include "forms/control_visitor.h"
#include "forms/group_box.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/replace.h"
#include "forms/shape.h"

namespace qvx::forms {

void Label::accept(ControlVisitor& visitor) { visitor.visit(*this); }
void Button::accept(ControlVisitor& visitor) { visitor.visit(*this); }
void GroupBox::accept(ControlVisitor& visitor) { visitor.visit(*this); }
void Shape::accept(ControlVisitor& visitor) { visitor.visit(*this); }

void Label::setAlignment(Alignment alignment) {
    if (Replace(alignment_, alignment)) changed(Property::Appearance);
}
void Label::setCentredVertically(bool centred) {
    if (Replace(centredVertically_, centred)) changed(Property::Appearance);
}
void Label::setWordWrap(bool wrap) {
    if (Replace(wordWrap_, wrap)) changed(Property::Appearance);
}
void Label::setColor(Color color) {
    if (Replace(color_, color)) changed(Property::Color);
}

void Button::setDefault(bool isDefault) {
    if (Replace(default_, isDefault)) changed(Property::Default);
}
void Button::setCancel(bool isCancel) {
    if (Replace(cancel_, isCancel)) changed(Property::Cancel);
}

std::vector<Control*> GroupBox::children() const { return form().children(this); }

void Shape::setKind(ShapeKind kind) {
    if (Replace(kind_, kind)) changed(Property::Appearance);
}
void Shape::setBrushColor(Color color) {
    if (Replace(brushColor_, color)) changed(Property::BrushColor);
}

}  // namespace qvx::forms