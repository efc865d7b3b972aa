#include "editor/main_form.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "editor/texts.h"
#include "platform/atomic_file.h"
#include "platform/read_file.h"

namespace qvx::editor {

namespace {

constexpr std::size_t kMaxScriptFileBytes = 1 << 20;  // far more than 100 lines and their comments

std::string ReadTextFile(const std::string& path) {
    std::optional<std::string> text = platform::ReadRegularFile(path, kMaxScriptFileBytes);
    if (!text) throw platform::FileError::fromErrno("open", path, ENOENT);
    return std::move(*text);
}

}  // namespace

void TMainForm::FormCreate() {
    application_.setHelpFile((std::filesystem::path(programFolder_) / kHelpFileName).string());
    Command.setItemIndex(EndCommand);
    Preset.setItemIndex(0);
    MemoryRecord start;
    storeInto(start);
    records_.fill(start);
    CommandChange();
    markSaved();
}

std::string TMainForm::scriptText() {
    storeShownLine();
    std::vector<MemoryRecord> lines;
    for (int line = 0; line < lineCount(); ++line) lines.push_back(records_.line(line));
    return WriteScript(lines);
}

bool TMainForm::mayDiscardChanges() {
    if (scriptText() == savedScript_) return true;
    switch (application_.dialogs().askToSave(kUnsavedQuestion)) {
    case forms::SaveAnswer::Save: SaveScript1Click(); return scriptText() == savedScript_;
    case forms::SaveAnswer::DontSave: return true;
    case forms::SaveAnswer::Cancel: return false;
    }
    return false;
}

void TMainForm::openText(std::string_view text) {
    removeAllLines();
    try {
        LoadScript(text);
    } catch (...) {
        markSaved();  // the lines read before the error are the file's
        throw;
    }
    markSaved();
}

void TMainForm::storeInto(MemoryRecord& record) const {
    record.command = Command.itemIndex();
    record.fileName = Filename.text();
    record.preset = Preset.itemIndex();
    record.duration = Duration.text();
}

void TMainForm::showRecord(const MemoryRecord& record) {
    Command.setItemIndex(record.command);
    Filename.setText(record.fileName);
    Preset.setItemIndex(record.preset);
    Duration.setText(record.duration);
}

void TMainForm::storeShownLine() {
    if (TabControl1.tabIndex() >= 0) storeInto(records_.line(TabControl1.tabIndex()));
}

void TMainForm::showLine(int line) {
    if (line >= 0) showRecord(records_.line(line));
}

void TMainForm::CommandChange() {
    storeShownLine();
    const int command = Command.itemIndex();
    if (command == NoCommand) return;
    GroupBox3.setVisible(command == PlayCommand);
    GroupBox4.setVisible(command == PlayCommand);
    GroupBox2.setVisible(command == DelayCommand);
}

void TMainForm::TabControl1Change() {
    showLine(TabControl1.tabIndex());
    CommandChange();
}

void TMainForm::addLineTab() {
    TabControl1.addTab(LineCaption(lineCount() + 1));
    showDeleteItems();
}

// Item k of the Delete submenu is there while the script has k lines or more.
void TMainForm::showDeleteItems() {
    for (int i = 0; i < kMaxLines; ++i) deleteItems_[static_cast<size_t>(i)]->setVisible(i < lineCount());
    Delete1.setEnabled(lineCount() > 0);
}

void TMainForm::removeAllLines() {
    TabControl1.setTabs({});
    showDeleteItems();
}

void TMainForm::AddLine1Click() {
    if (lineCount() >= kMaxLines) return;
    storeShownLine();
    addLineTab();
    TabControl1.setTabIndex(lineCount() - 1);
    showLine(TabControl1.tabIndex());
    CommandChange();
}

void TMainForm::DeleteLineClick(forms::MenuItem& item) {
    const int count = lineCount();
    if (count == 0) return;
    storeShownLine();
    TabControl1.setTabIndex(0);
    for (int line = 0; line < count; ++line) {
        if (LineCaption(line + 1) == item.caption()) {
            records_.closeGap(line, count);
            break;
        }
    }
    TabControl1.removeTab(count - 1);
    showDeleteItems();
    showLine(TabControl1.tabIndex());
    CommandChange();
}

void TMainForm::NewScript1Click() {
    if (!mayDiscardChanges()) return;
    removeAllLines();
    addLineTab();
    records_.line(0).command = NoCommand;
    showLine(0);
    CommandChange();
    markSaved();
}

void TMainForm::OpenScript1Click(forms::MenuItem& sender) {
    const bool append = &sender == &AppendScript1;
    if (!append && !mayDiscardChanges()) return;
    forms::FileDialogOptions options;
    options.filter = kOpenScriptFilter;
    options.fileName = kScriptPattern;
    const std::optional<std::string> path = application_.dialogs().openFile(options);
    if (!path) return;
    // Read before the lines go, so a file that cannot be read leaves the script as it was.
    const std::string text = ReadTextFile(*path);
    if (append)
        LoadScript(text);
    else
        openText(text);
}

void TMainForm::LoadScript(std::string_view text) {
    const ScriptReading reading = ReadScript(text);
    bool complete = true;
    std::vector<int> invalidLines;  // file line numbers, told in one box at the end
    for (const ReadItem& item : reading.items) {
        if (const auto* invalid = std::get_if<InvalidLine>(&item)) {
            invalidLines.push_back(invalid->fileLine);
        } else if (lineCount() >= kMaxLines) {
            application_.dialogs().showMessage(kTooManyLines);
            complete = false;
            break;
        } else {
            addRead(std::get<ReadLine>(item));
        }
    }
    TabControl1.setTabIndex(0);
    showLine(TabControl1.tabIndex());
    CommandChange();
    if (!invalidLines.empty())
        application_.dialogs().showError(InvalidLinesMessage(
            storage::InvalidCommandMessage(invalidLines.front()), static_cast<int>(invalidLines.size()) - 1));
    if (complete && reading.error) throw std::runtime_error(*reading.error);
}

void TMainForm::addRead(const ReadLine& line) {
    AddLine1Click();
    Command.setItemIndex(line.command);
    if (line.command == PlayCommand) {
        Preset.setItemIndex(line.presetNumber > 0 ? line.presetNumber - 1 : -1);
        Filename.setText(line.fileName);
    } else if (line.command == DelayCommand) {
        Duration.setText(line.duration);
    }
    storeShownLine();
}

void TMainForm::SaveScript1Click() {
    storeShownLine();
    forms::FileDialogOptions options;
    options.filter = kSaveScriptFilter;
    options.fileName = kScriptPattern;
    const std::optional<std::string> chosen = application_.dialogs().saveFile(options);
    if (!chosen) return;
    std::string path = *chosen;
    if (!path.ends_with(kScriptExtension)) path += kScriptExtension;
    std::error_code error;
    if (std::filesystem::exists(path, error) && !application_.dialogs().confirmYesNo(ReplaceQuestion(path)))
        return;
    // Replaced whole: a failed write leaves the previous file as it was.
    const std::string text = scriptText();
    platform::WriteFileAtomically(path, text);
    savedScript_ = text;
}

void TMainForm::Copy1Click() { storeInto(records_.clipboard()); }

void TMainForm::Paste1Click() {
    showRecord(records_.clipboard());
    CommandChange();
}

void TMainForm::LoadClick() {
    forms::FileDialogOptions options;
    options.filter = kPresetFilter;
    options.defaultExtension = kPresetExtension;
    if (const std::optional<std::string> path = application_.dialogs().openFile(options))
        Filename.setText(*path);
}

void TMainForm::Exit1Click() {
    if (close()) application_.terminate();
}

void TMainForm::OpenCommandLine(const std::vector<std::string>& parameters) {
    // Several parameters are one path with spaces that was not quoted.
    std::string name;
    for (size_t i = 0; i < parameters.size(); ++i) (name += i > 0 ? " " : "") += parameters[i];
    // A name that names nothing starts an empty script; anything else that is no
    // plain file (a FIFO, a device, a loop of links) is refused as Open refuses it.
    std::error_code error;
    if (name.empty() || std::filesystem::status(name, error).type() == std::filesystem::file_type::not_found)
        return;
    openText(ReadTextFile(name));
}

}  // namespace qvx::editor
