#include "forms/help.h"

#include "forms/control.h"
#include "forms/form.h"
#include "forms/menu.h"

namespace qvx::forms {

int HelpContextOf(const Control& control) {
    for (const Control* c = &control; c; c = c->parent())
        if (c->helpContext() != 0) return c->helpContext();
    return control.form().helpContext();
}

int HelpContextOf(const MenuItem& item) {
    const MenuItemList* list = &item;
    while (const auto* i = dynamic_cast<const MenuItem*>(list)) {
        if (i->helpContext() != 0) return i->helpContext();
        list = i->parent();
    }
    return dynamic_cast<const Menu&>(*list).form().helpContext();
}

int HelpContextOf(const Form& form) {
    return form.activeControl() ? HelpContextOf(*form.activeControl()) : form.helpContext();
}

}  // namespace qvx::forms
