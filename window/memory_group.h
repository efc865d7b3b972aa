#pragma once
// The group of the four preset memory buttons, each with its hidden name edit
// for renaming in place and its context menu (store, rename).

#include "forms/button.h"
#include "forms/edit.h"
#include "forms/group_box.h"
#include "forms/menu.h"

namespace qvx::window {

struct MemoryGroup {
    explicit MemoryGroup(forms::Form& form);

    forms::GroupBox GroupBox7;
    forms::Button Mem1, Mem2, Memory3, Memory4;
    forms::Edit Mem1Edit, Mem2Edit, Mem3Edit, Mem4Edit;
    forms::PopupMenu PopupMenu1, PopupMenu2, PopupMenu3, PopupMenu4;
    forms::MenuItem Store, Rename, Store2, Rename1, Store3, Rename2, Store4, Rename3;
};

}  // namespace qvx::window