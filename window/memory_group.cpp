#include "window/memory_group.h"

#include <string>

#include "window/commands.h"

namespace qvx::window {

MemoryGroup::MemoryGroup(forms::Form& form)
    : GroupBox7(form, nullptr, "GroupBox7"), Mem1(form, &GroupBox7, "Mem1"), Mem2(form, &GroupBox7, "Mem2"),
      Memory3(form, &GroupBox7, "Memory3"), Memory4(form, &GroupBox7, "Memory4"),
      Mem1Edit(form, &GroupBox7, "Mem1Edit"), Mem2Edit(form, &GroupBox7, "Mem2Edit"),
      Mem3Edit(form, &GroupBox7, "Mem3Edit"), Mem4Edit(form, &GroupBox7, "Mem4Edit"),
      PopupMenu1(form, "PopupMenu1"), PopupMenu2(form, "PopupMenu2"), PopupMenu3(form, "PopupMenu3"),
      PopupMenu4(form, "PopupMenu4"), Store(PopupMenu1, "Store", "&Store"),
      Rename(PopupMenu1, "Rename", "&Rename"), Store2(PopupMenu2, "Store2", "&Store"),
      Rename1(PopupMenu2, "Rename1", "&Rename"), Store3(PopupMenu3, "Store3", "&Store"),
      Rename2(PopupMenu3, "Rename2", "&Rename"), Store4(PopupMenu4, "Store4", "&Store"),
      Rename3(PopupMenu4, "Rename3", "&Rename") {
    GroupBox7.setBounds({11, 377, 308, 53});
    GroupBox7.setCaption("Memories");
    forms::Button* buttons[] = {&Mem1, &Mem2, &Memory3, &Memory4};
    forms::Edit* edits[] = {&Mem1Edit, &Mem2Edit, &Mem3Edit, &Mem4Edit};
    forms::PopupMenu* menus[] = {&PopupMenu1, &PopupMenu2, &PopupMenu3, &PopupMenu4};
    for (int i = 0; i < 4; ++i) {
        const forms::Rect bounds{8 + 74 * i, 18, 70, 25};
        buttons[i]->setBounds(bounds);
        buttons[i]->setCaption("Memory " + std::to_string(i + 1));
        buttons[i]->setPopupMenu(menus[i]);
        DisableUntilBound(*buttons[i]);
        // The name edit lies over its button and shows only while renaming.
        edits[i]->setBounds(bounds);
        edits[i]->setBorderless(true);
        edits[i]->hide();
        edits[i]->setEnabled(false);
    }
    for (forms::MenuItem* item : {&Store, &Rename, &Store2, &Rename1, &Store3, &Rename2, &Store4, &Rename3})
        DisableUntilBound(*item);
}

}  // namespace qvx::window