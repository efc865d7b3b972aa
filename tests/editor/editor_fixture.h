#pragma once
// The editor's window on a scripted responder, with a fresh folder for files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/main_form.h"
#include "forms/scripted_dialogs.h"
#include "tests/storage/temp_dir.h"

namespace qvx::editor {
inline void PrintTo(const MemoryRecord& r, std::ostream* out) {
    *out << "{" << r.command << ", \"" << r.fileName << "\", " << r.preset << ", \"" << r.duration << "\"}";
}
}  // namespace qvx::editor

namespace qvx::editor::test {

class EditorTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string fileText(const std::string& name) const {
        const auto bytes = storage::test::FileBytes(dir / name);
        return {bytes.begin(), bytes.end()};
    }
    void writeFile(const std::string& name, const std::string& text) const {
        storage::test::WriteBytes(dir / name, text);
    }

    // Opens (or appends) a script file through the menu.
    void open(const std::string& name, forms::MenuItem& item) {
        dialogs.answerFile(path(name));
        item.click();
    }
    void save(const std::string& name) {
        dialogs.answerFile(path(name));
        form.SaveScript1.click();
    }
    void choose(forms::ComboBox& list, int index) { list.userSelect(index); }

    std::vector<std::string> tabs() const { return form.TabControl1.tabs(); }
    // Captions of the Delete submenu's items that are shown.
    std::vector<std::string> deleteItems() const {
        std::vector<std::string> captions;
        for (forms::MenuItem* item : form.Delete1.items())
            if (item->visible()) captions.push_back(item->caption());
        return captions;
    }

    storage::test::TempDir dir;
    forms::ScriptedDialogs dialogs{[](const std::string& what) { ADD_FAILURE() << "unexpected " << what; }};
    forms::Application application{dialogs};
    TMainForm form{application, "/opt/quenvox"};
};

}  // namespace qvx::editor::test
