#include <algorithm>

#include "editor/main_form.h"
#include "editor/texts.h"

namespace qvx::editor {

namespace {
constexpr int kDesignWidth = 414;  // [design px]
constexpr int kMargin = 12;        // [design px] between the window's edge and the file name group
}  // namespace

TMainForm::TMainForm(forms::Application& application, std::string programFolder)
    : forms::Form("MainForm"), TabControl1(*this, nullptr, "TabControl1"),
      GroupBox1(*this, &TabControl1, "GroupBox1"), Command(*this, &GroupBox1, "Command"),
      GroupBox2(*this, &TabControl1, "GroupBox2"), Duration(*this, &GroupBox2, "Duration"),
      Label1(*this, &GroupBox2, "Label1"), GroupBox3(*this, &TabControl1, "GroupBox3"),
      Preset(*this, &GroupBox3, "Preset"), GroupBox4(*this, &TabControl1, "GroupBox4"),
      Filename(*this, &GroupBox4, "Filename"), Load(*this, &GroupBox4, "Load"), MainMenu1(*this, "MainMenu1"),
      File1(MainMenu1, "File1", "&File"), NewScript1(File1, "NewScript1", "&New Script", "Ctrl+N"),
      OpenScript1(File1, "OpenScript1", "&Open Script", "Ctrl+O"),
      AppendScript1(File1, "AppendScript1", "&Append Script", "Ctrl+A"),
      SaveScript1(File1, "SaveScript1", "&Save Script", "Ctrl+S"), Exit1(File1, "Exit1", "E&xit", "Ctrl+X"),
      Edit1(MainMenu1, "Edit1", "&Edit"), Copy1(Edit1, "Copy1", "&Copy", "Ctrl+C"),
      Paste1(Edit1, "Paste1", "&Paste", "Ctrl+V"), AddLine1(Edit1, "AddLine1", "&Add Line", "F3"),
      Delete1(Edit1, "Delete1", "&Delete..."), application_(application),
      programFolder_(std::move(programFolder)) {
    for (int line = 1; line <= kMaxLines; ++line) {
        deleteItems_.push_back(std::make_unique<forms::MenuItem>(Delete1, "DeleteLine" + std::to_string(line),
                                                                 LineCaption(line)));
        deleteItems_.back()->onClick = [this](forms::MenuItem& item) { DeleteLineClick(item); };
    }
    layOut();
    bindHandlers();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::layOut() {
    setCaption(kCaption);
    setResizable(true);
    setClientSize(kDesignWidth, kHeldHeight);

    TabControl1.setTabs({LineCaption(1)});
    showDeleteItems();

    GroupBox1.setBounds({kMargin, 40, 125, 52});
    GroupBox1.setCaption("Command");
    Command.setBounds({10, 20, 105, 21});
    Command.setItems({{"Play", {}}, {"Delay", {}}, {"Pause", {}}, {"Repeat", {}}, {"End", {}}});

    GroupBox2.setBounds({150, 40, 110, 52});
    GroupBox2.setCaption(" Period ");
    Duration.setBounds({10, 20, 70, 21});
    Duration.setText("3");
    Duration.setHint("Sweep Duration");
    Label1.setBounds({86, 24, 16, 13});
    Label1.setCaption("s");

    GroupBox3.setBounds({150, 40, 110, 52});
    GroupBox3.setCaption("Preset # ");
    Preset.setBounds({10, 20, 90, 21});
    Preset.setItems({{"1", {}}, {"2", {}}, {"3", {}}, {"4", {}}});

    GroupBox4.setBounds({kMargin, 108, 0, 56});
    GroupBox4.setCaption("File name");
    Load.setCaption("Load");
    FormResize();
}

void TMainForm::bindHandlers() {
    onResize = [this] { FormResize(); };
    onCloseQuery = [this](forms::Form&, bool& mayClose) { mayClose = mayDiscardChanges(); };
    Command.onChange = [this] { CommandChange(); };
    Preset.onChange = [this] { CommandChange(); };
    Duration.onExit = [this] { fInitExit(); };
    TabControl1.onChanging = [this](bool&) { TabControl1Changing(); };
    TabControl1.onChange = [this] { TabControl1Change(); };
    Load.onClick = [this] { LoadClick(); };
    NewScript1.onClick = [this] { NewScript1Click(); };
    OpenScript1.onClick = [this](forms::MenuItem& sender) { OpenScript1Click(sender); };
    AppendScript1.onClick = [this](forms::MenuItem& sender) { OpenScript1Click(sender); };
    SaveScript1.onClick = [this] { SaveScript1Click(); };
    Exit1.onClick = [this] { Exit1Click(); };
    Copy1.onClick = [this] { Copy1Click(); };
    Paste1.onClick = [this] { Paste1Click(); };
    AddLine1.onClick = [this] { AddLine1Click(); };
}

// The height is held; the tabs fill the window and the file name group its width.
void TMainForm::FormResize() {
    if (clientHeight() != kHeldHeight) {
        setClientSize(clientWidth(), kHeldHeight);  // raises the resize again
        return;
    }
    TabControl1.setBounds({0, 0, clientWidth(), clientHeight()});
    const int groupWidth = std::max(clientWidth() - 2 * kMargin, 200);
    GroupBox4.setWidth(groupWidth);
    Filename.setBounds({10, 22, groupWidth - 105, 21});
    Load.setBounds({groupWidth - 85, 20, 75, 25});
}

}  // namespace qvx::editor
