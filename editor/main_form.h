#pragma once
// The script editor's window: a script as a row of tabs, one per line, and the
// controls of the shown line below them.

#include <memory>
#include <string>
#include <vector>

#include "editor/line_record.h"
#include "editor/script_text.h"
#include "forms/all.h"

namespace qvx::editor {

// The window's height [design px]; a resize changes the width only.
inline constexpr int kHeldHeight = 253;

class TMainForm : public forms::Form {
public:
    // programFolder: where the program lies (for its help file).
    TMainForm(forms::Application& application, std::string programFolder);
    ~TMainForm() override;

    forms::TabControl TabControl1;
    forms::GroupBox GroupBox1;  // "Command"
    forms::ComboBox Command;
    forms::GroupBox GroupBox2;  // " Period "
    forms::Edit Duration;
    forms::Label Label1;        // unit of Duration
    forms::GroupBox GroupBox3;  // "Preset # "
    forms::ComboBox Preset;
    forms::GroupBox GroupBox4;  // "File name"
    forms::Edit Filename;
    forms::Button Load;

    forms::MainMenu MainMenu1;
    forms::MenuItem File1;
    forms::MenuItem NewScript1;
    forms::MenuItem OpenScript1;
    forms::MenuItem AppendScript1;
    forms::MenuItem SaveScript1;
    forms::MenuItem Exit1;
    forms::MenuItem Edit1;
    forms::MenuItem Copy1;
    forms::MenuItem Paste1;
    forms::MenuItem AddLine1;
    forms::MenuItem Delete1;  // one item per line, captioned as its tab

    void FormCreate();
    void FormResize();
    void CommandChange();
    void fInitExit() { storeShownLine(); }
    void TabControl1Changing() { storeShownLine(); }
    void TabControl1Change();
    void AddLine1Click();
    void DeleteLineClick(forms::MenuItem& item);
    void NewScript1Click();
    // Open Script (all lines replaced) and Append Script (lines added), told apart by the sender.
    void OpenScript1Click(forms::MenuItem& sender);
    // Adds the lines of a script's text; a conversion error stops the reading and is thrown after it.
    void LoadScript(std::string_view text);
    void SaveScript1Click();
    void Copy1Click();
    void Paste1Click();
    void LoadClick();
    void Exit1Click();

    // Opens the script named by the command-line parameters, if it exists.
    void OpenCommandLine(const std::vector<std::string>& parameters);

    int lineCount() const { return TabControl1.tabCount(); }
    const MemoryRecord& record(int line) const { return records_.line(line); }
    const MemoryRecord& clipboard() const { return records_.clipboard(); }

private:
    void layOut();
    void bindHandlers();
    void storeInto(MemoryRecord& record) const;
    void showRecord(const MemoryRecord& record);
    void storeShownLine();
    void showLine(int line);
    void removeAllLines();
    // The lines as a save would write them, and whether they differ from the
    // script last begun, opened or saved; asking whether to save them first.
    std::string scriptText();
    void markSaved() { savedScript_ = scriptText(); }
    bool mayDiscardChanges();
    // Replaces the lines with a script's, which then counts as saved.
    void openText(std::string_view text);
    void addLineTab();
    void showDeleteItems();
    void addRead(const ReadLine& line);

    forms::Application& application_;
    std::string programFolder_;
    RecordStore records_;
    std::vector<std::unique_ptr<forms::MenuItem>> deleteItems_;
    std::string savedScript_;
};

}  // namespace qvx::editor
