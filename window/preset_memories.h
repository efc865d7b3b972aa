#pragma once
// The four preset memories of the generator window and the controls that work
// them: a button per memory (click recalls), its popup menu (store, rename), its
// name edit for renaming in place, and the Presets menu's recall and store
// entries with the autostart check mark.

#include <array>

#include "forms/button.h"
#include "forms/edit.h"
#include "forms/menu.h"
#include "storage/preset_record.h"

namespace qvx::window {

class PresetHost;
struct MemoryGroup;
struct GeneratorMenu;

class PresetMemoryControls {
public:
    // `on` is the window's ON button, the default button except while a name is edited.
    PresetMemoryControls(PresetHost& form, MemoryGroup& group, GeneratorMenu& menu, forms::Button& on);

    storage::PresetMemories memories;

    // n from 1 to 4; any other number is ignored.
    void StoreMemory(int n);
    void RecallMemory(int n);
    void beginRename(int n);
    void endRename(int n);

    void PresetRecallAutostart1Click();
    bool autostart() const;

    // Every memory takes the current settings and is named "Memory " and its number.
    void fillFromWindow();
    // The buttons show the memories' names.
    void showNames();

private:
    struct Slot {
        forms::Button& button;
        forms::Edit& edit;
        forms::MenuItem& store;
        forms::MenuItem& rename;
        forms::MenuItem& recallEntry;
        forms::MenuItem& storeEntry;
    };
    Slot& slot(int n) { return slots_[static_cast<std::size_t>(n - 1)]; }
    void bind(int n);

    PresetHost& form_;
    forms::Button& on_;
    forms::MenuItem& autostart_;
    std::array<Slot, storage::PresetMemories::kCount> slots_;
};

}  // namespace qvx::window