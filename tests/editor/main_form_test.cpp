// The editor's window: lines as tabs, their records, reading and saving scripts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "editor_fixture.h"
#include "platform/file_error.h"

using namespace qvx;
using namespace qvx::editor;
using qvx::editor::test::EditorTest;

namespace {

using Strings = std::vector<std::string>;

TEST_F(EditorTest, StartsWithOneEndLineAndEveryRecordFilled) {
    EXPECT_EQ(form.caption(), "QVX 3.6 Script Editor");
    EXPECT_EQ(form.clientWidth(), 414);
    EXPECT_EQ(form.clientHeight(), 253);
    EXPECT_EQ(application.helpFile(), "/opt/quenvox/QVX.hlp");
    EXPECT_EQ(tabs(), Strings{"Line 1"});
    EXPECT_EQ(form.TabControl1.tabIndex(), 0);
    EXPECT_EQ(deleteItems(), Strings{"Line 1"});
    EXPECT_EQ(form.Command.text(), "End");
    EXPECT_EQ(form.Preset.text(), "1");
    EXPECT_EQ(form.Duration.text(), "3");
    EXPECT_EQ(form.Duration.hint(), "Sweep Duration");
    const MemoryRecord start{EndCommand, "", 0, "3"};
    EXPECT_EQ(form.clipboard(), start);
    for (int line : {0, 99, 255}) EXPECT_EQ(form.record(line), start) << line;
    for (forms::GroupBox* group : {&form.GroupBox2, &form.GroupBox3, &form.GroupBox4})
        EXPECT_FALSE(group->visible()) << group->caption();
}

TEST_F(EditorTest, MenuShortcutsReachTheirItems) {
    const std::vector<std::pair<const char*, forms::MenuItem*>> shortcuts{
        {"Ctrl+N", &form.NewScript1},  {"Ctrl+O", &form.OpenScript1}, {"Ctrl+A", &form.AppendScript1},
        {"Ctrl+S", &form.SaveScript1}, {"Ctrl+X", &form.Exit1},       {"Ctrl+C", &form.Copy1},
        {"Ctrl+V", &form.Paste1},      {"F3", &form.AddLine1}};
    for (const auto& [shortcut, item] : shortcuts) EXPECT_EQ(form.shortcutItem(shortcut), item) << shortcut;
}

TEST_F(EditorTest, TheCommandShowsItsFieldsAndIsStored) {
    struct Case {
        ScriptCommand command;
        bool period, preset, file;
    };
    for (const Case c : {Case{PlayCommand, false, true, true}, Case{DelayCommand, true, false, false},
                         Case{PauseCommand, false, false, false}, Case{RepeatCommand, false, false, false},
                         Case{EndCommand, false, false, false}}) {
        choose(form.Command, c.command);
        EXPECT_EQ(form.GroupBox2.visible(), c.period) << c.command;
        EXPECT_EQ(form.GroupBox3.visible(), c.preset) << c.command;
        EXPECT_EQ(form.GroupBox4.visible(), c.file) << c.command;
        EXPECT_EQ(form.record(0).command, c.command);
    }
    choose(form.Preset, 2);
    EXPECT_EQ(form.record(0).preset, 2);
}

TEST_F(EditorTest, SwitchingTabsStoresTheShownLineAndShowsTheOther) {
    choose(form.Command, DelayCommand);
    form.AddLine1Click();
    choose(form.Command, PlayCommand);
    form.Filename.setText("/p/a.qvx");
    form.TabControl1.userSelect(0);
    EXPECT_EQ(form.record(1).fileName, "/p/a.qvx");
    EXPECT_EQ(form.Command.text(), "Delay");
    EXPECT_TRUE(form.GroupBox2.visible());
    EXPECT_FALSE(form.GroupBox4.visible());

    form.Duration.setFocus();
    form.Duration.setText("2.5");
    form.Filename.setFocus();  // leaving the duration stores it
    EXPECT_EQ(form.record(0).duration, "2.5");
}

TEST_F(EditorTest, LoadThenAddLineKeepsTheChosenFileOnThePreviousLine) {
    choose(form.Command, PlayCommand);
    dialogs.answerFile("/p/Tones/b.qvx");
    form.Load.click();
    EXPECT_TRUE(form.dispatchShortcut("F3"));
    EXPECT_EQ(tabs(), (Strings{"Line 1", "Line 2"}));
    EXPECT_EQ(deleteItems(), (Strings{"Line 1", "Line 2"}));
    EXPECT_EQ(form.TabControl1.tabIndex(), 1);
    EXPECT_EQ(form.record(0).fileName, "/p/Tones/b.qvx");
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].file.filter, "Preset files|*.qvx");
    EXPECT_EQ(dialogs.records()[0].file.defaultExtension, "qvx");
}

TEST_F(EditorTest, AddLineStopsAtOneHundredLines) {
    for (int i = 0; i < 120; ++i) form.AddLine1Click();
    EXPECT_EQ(form.lineCount(), 100);
    EXPECT_EQ(tabs().back(), "Line 100");
    EXPECT_EQ(deleteItems().size(), 100u);
}

TEST_F(EditorTest, DeletingLineOneOfThreeMovesTheOthersUp) {
    for (const char* seconds : {"1", "2", "3"}) {
        if (form.lineCount() < std::stoi(seconds)) form.AddLine1Click();
        choose(form.Command, DelayCommand);
        form.Duration.setText(seconds);
    }
    form.menuItem("DeleteLine1")->click();
    EXPECT_EQ(tabs(), (Strings{"Line 1", "Line 2"}));
    EXPECT_EQ(deleteItems(), (Strings{"Line 1", "Line 2"}));
    EXPECT_EQ(form.TabControl1.tabIndex(), 0);
    EXPECT_EQ(form.Duration.text(), "2");
    EXPECT_EQ(form.record(0).duration, "2");
    EXPECT_EQ(form.record(1).duration, "3");
}

TEST_F(EditorTest, DeletingTheLastLineLeavesNoLineAndNoDeleteItem) {
    form.menuItem("DeleteLine1")->click();
    EXPECT_EQ(form.lineCount(), 0);
    EXPECT_FALSE(form.Delete1.enabled());
    save("empty");
    EXPECT_EQ(fileText("empty.qvs"), "rem QVX Script File for Version 3.6\r\nend\r\n");
}

TEST_F(EditorTest, PasteShowsTheCopiedLineAndStoresIt) {
    choose(form.Command, PlayCommand);
    choose(form.Preset, 2);
    form.Filename.setText("/p/c.qvx");
    form.Copy1.click();
    form.AddLine1Click();
    choose(form.Command, DelayCommand);
    form.Paste1.click();
    EXPECT_EQ(form.record(1), form.record(0));
    EXPECT_EQ(form.Preset.text(), "3");
    EXPECT_TRUE(form.GroupBox4.visible());
}

TEST_F(EditorTest, NewScriptLeavesOneLineWithNoCommand) {
    choose(form.Command, DelayCommand);
    form.Duration.setText("7");
    form.AddLine1Click();
    form.AddLine1Click();
    choose(form.Command, DelayCommand);
    dialogs.answerToSave(forms::SaveAnswer::DontSave);
    form.NewScript1.click();
    EXPECT_EQ(tabs(), Strings{"Line 1"});
    EXPECT_EQ(deleteItems(), Strings{"Line 1"});
    EXPECT_EQ(form.Command.itemIndex(), -1);
    EXPECT_EQ(form.record(0), (MemoryRecord{NoCommand, "", 0, "7"}));
    EXPECT_TRUE(form.GroupBox2.visible());  // no command: the fields stay as they were
}

// Exit, Open, New and closing the window ask before unsaved lines are lost.
TEST_F(EditorTest, UnsavedChangesAreOfferedForSavingFirst) {
    writeFile("a.qvs", "delay 4\r\nend\r\n");
    form.Exit1.click();
    EXPECT_FALSE(form.visible()) << "nothing changed: no question";
    form.show();
    open("a.qvs", form.OpenScript1);
    form.NewScript1.click();
    EXPECT_EQ(dialogs.records().size(), 1u) << "an opened script counts as saved";

    choose(form.Command, PauseCommand);
    for (forms::MenuItem* item : {&form.Exit1, &form.NewScript1, &form.OpenScript1}) {
        dialogs.answerToSave(forms::SaveAnswer::Cancel);
        item->click();
        EXPECT_TRUE(form.visible());
        EXPECT_EQ(form.Command.itemIndex(), PauseCommand) << item->name();
    }
    dialogs.answerToSave(forms::SaveAnswer::Cancel);
    EXPECT_FALSE(form.close()) << "the window's close box asks too";
    open("a.qvs", form.AppendScript1);
    EXPECT_EQ(form.lineCount(), 3) << "appending keeps the lines: no question";

    // Save, with the save dialog cancelled, still keeps the window.
    dialogs.answerToSave(forms::SaveAnswer::Save);
    dialogs.answerNoFile();
    form.Exit1.click();
    EXPECT_TRUE(form.visible());
    dialogs.answerToSave(forms::SaveAnswer::Save);
    dialogs.answerFile(path("b.qvs"));
    form.Exit1.click();
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(fileText("b.qvs"), "rem QVX Script File for Version 3.6\r\npause \r\ndelay 4\r\nend\r\n");
    form.show();
    form.AddLine1Click();
    dialogs.answerToSave(forms::SaveAnswer::DontSave);
    form.Exit1.click();
    EXPECT_FALSE(form.visible());
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
}

TEST_F(EditorTest, SavesEachLineAsThePlayerReadsIt) {
    choose(form.Command, PlayCommand);
    choose(form.Preset, 1);
    form.Filename.setText(path("Tones/sweep a.qvx"));
    form.AddLine1Click();
    choose(form.Command, DelayCommand);
    form.Duration.setText("2.5");
    form.AddLine1Click();
    choose(form.Command, PauseCommand);
    save("test");
    EXPECT_EQ(fileText("test.qvs"), "rem QVX Script File for Version 3.6\r\nplay 2 " +
                                        path("Tones/sweep a.qvx") + " \r\ndelay 2.5\r\npause \r\nend\r\n");
    const forms::DialogRecord& dialog = dialogs.records().back();
    EXPECT_EQ(dialog.kind, forms::DialogKind::SaveFile);
    EXPECT_EQ(dialog.file.filter, "Quenvox Script|*.qvs");
    EXPECT_EQ(dialog.file.fileName, "*.qvs");
}

TEST_F(EditorTest, SaveAppendsTheExtensionUnlessTheNameEndsInIt) {
    for (const auto& [chosen, written] : std::vector<std::pair<std::string, std::string>>{
             {"test", "test.qvs"}, {"test.QVS", "test.QVS.qvs"}, {"a.qvs", "a.qvs"}, {"qvs", "qvs.qvs"}}) {
        save(chosen);
        EXPECT_TRUE(std::filesystem::exists(dir / written)) << chosen;
    }
    EXPECT_EQ(fileText("test.qvs"),
              "rem QVX Script File for Version 3.6\r\nend\r\n");  // a last End: no second
}

TEST_F(EditorTest, SavingOverAFileAsksFirst) {
    writeFile("old.qvs", "old");
    dialogs.answerFile(path("old.qvs"));
    dialogs.answerNo();
    form.SaveScript1.click();
    EXPECT_EQ(fileText("old.qvs"), "old");
    dialogs.answerFile(path("old"));
    dialogs.answerYes();
    form.SaveScript1.click();
    EXPECT_EQ(fileText("old.qvs"), "rem QVX Script File for Version 3.6\r\nend\r\n");
    EXPECT_EQ(dialogs.records()[1].kind, forms::DialogKind::YesNo);
}

TEST_F(EditorTest, AFailedSaveReportsTheFileError) {
    std::filesystem::create_directory(dir / "folder.qvs");
    dialogs.answerFile(path("folder.qvs"));
    dialogs.answerYes();
    EXPECT_THROW(form.SaveScript1.click(), platform::FileError);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.qvs"));
    EXPECT_THROW(save("missing/a"), platform::FileError);
    // Nothing half-written is left behind.
    const auto entries = std::filesystem::directory_iterator(path(""));
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
}

TEST_F(EditorTest, OpenReplacesTheLinesAndAppendAddsThem) {
    writeFile("a.qvs",
              "rem QVX Script File for Version 3.6\r\nplay 2 /p/a b.qvx \r\nrem x\r\ndelay 4\r\nend\r\n");
    form.AddLine1Click();
    dialogs.answerToSave(forms::SaveAnswer::DontSave);
    open("a.qvs", form.OpenScript1);
    EXPECT_EQ(tabs(), (Strings{"Line 1", "Line 2", "Line 3"}));
    EXPECT_EQ(deleteItems(), (Strings{"Line 1", "Line 2", "Line 3"}));
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(form.record(0), (MemoryRecord{PlayCommand, "/p/a b.qvx", 1, "3"}));
    EXPECT_EQ(form.record(1), (MemoryRecord{DelayCommand, "", 0, "4"}));
    EXPECT_EQ(form.record(2).command, EndCommand);
    EXPECT_EQ(form.TabControl1.tabIndex(), 0);
    EXPECT_EQ(form.Filename.text(), "/p/a b.qvx");
    EXPECT_TRUE(form.GroupBox4.visible());
    const forms::DialogRecord& dialog = dialogs.records()[1];
    EXPECT_EQ(dialog.file.filter, "QVX Scripts|*.qvs");
    EXPECT_EQ(dialog.file.fileName, "*.qvs");

    open("a.qvs", form.AppendScript1);
    EXPECT_EQ(form.lineCount(), 6);
    EXPECT_EQ(form.record(3).command, PlayCommand);
}

TEST_F(EditorTest, OpenShowsTheFirstInvalidLineAndHowManyMoreInOneBox) {
    writeFile("bad.qvs", "rem header\r\ndelay 1\r\nstop\r\npause\r\n");
    open("bad.qvs", form.OpenScript1);
    EXPECT_EQ(dialogs.messages(),
              Strings{"Invalid command in line 3\n1 further line holds an invalid command as well."});
    EXPECT_EQ(tabs(), (Strings{"Line 1", "Line 2"}));
    EXPECT_EQ(form.Command.text(), "Delay");

    dialogs.clear();
    std::string text = "delay 1\r\n";
    for (int i = 0; i < 1000; ++i) text += "stop\r\n";
    writeFile("many.qvs", text + "end\r\n");
    open("many.qvs", form.OpenScript1);
    EXPECT_EQ(dialogs.messages(),
              Strings{"Invalid command in line 2\n999 further lines hold an invalid command as well."});
    writeFile("one.qvs", "stop\r\nend\r\n");
    dialogs.clear();
    open("one.qvs", form.OpenScript1);
    EXPECT_EQ(dialogs.messages(), Strings{"Invalid command in line 1"});
}

TEST_F(EditorTest, ABadMemoryNumberStopsTheReadingAtItsLine) {
    writeFile("bad.qvs", "delay 1\r\nplay two /p/a.qvx \r\ndelay 2\r\nend\r\n");
    EXPECT_THROW(
        {
            try {
                open("bad.qvs", form.OpenScript1);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "'two' is not a valid integer value");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(tabs(), Strings{"Line 1"});
    EXPECT_EQ(form.Command.text(), "Delay");
}

TEST_F(EditorTest, AFileThatCannotBeReadLeavesTheScriptAsItWas) {
    form.AddLine1Click();
    dialogs.answerToSave(forms::SaveAnswer::DontSave);
    EXPECT_THROW(open("missing.qvs", form.OpenScript1), platform::FileError);
    EXPECT_EQ(form.lineCount(), 2);
}

TEST_F(EditorTest, ReadingStopsAtOneHundredLinesWithoutOverwritingThem) {
    std::string text;
    for (int i = 1; i <= 105; ++i) text += "delay " + std::to_string(i) + "\r\n";
    writeFile("long.qvs", text + "end\r\n");
    form.AddLine1Click();
    open("long.qvs", form.AppendScript1);
    EXPECT_EQ(dialogs.messages(), Strings{"Only the first 100 lines of the script were loaded."});
    EXPECT_EQ(form.lineCount(), 100);
    EXPECT_EQ(form.record(99).duration, "98");
    EXPECT_EQ(form.TabControl1.tabIndex(), 0);
}

TEST_F(EditorTest, CommandLineParametersAreOnePathJoinedBySpaces) {
    std::filesystem::create_directory(dir / "My Scripts");
    writeFile("My Scripts/a.qvs", "pause\r\nrepeat\r\n");
    form.OpenCommandLine({path("My"), "Scripts/a.qvs"});
    EXPECT_EQ(tabs(), (Strings{"Line 1", "Line 2"}));
    EXPECT_EQ(form.record(1).command, RepeatCommand);

    form.OpenCommandLine({path("none.qvs")});
    EXPECT_EQ(form.lineCount(), 2);
}

// As Open refuses them: a folder, a FIFO, a link to a device, a loop of links.
TEST_F(EditorTest, ACommandLineNameThatIsNoPlainFileIsRefusedWithTheReason) {
    const auto name = [this](const char* n) { return path(n); };
    std::filesystem::create_directory(dir / "folder.qvs");
    ASSERT_EQ(::mkfifo(name("fifo.qvs").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.qvs");
    std::filesystem::create_symlink(dir / "loop2.qvs", dir / "loop1.qvs");
    std::filesystem::create_symlink(dir / "loop1.qvs", dir / "loop2.qvs");
    for (const char* n : {"folder.qvs", "fifo.qvs", "zero.qvs", "loop1.qvs"}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(form.OpenCommandLine({name(n)}), platform::FileError);
        EXPECT_EQ(form.lineCount(), 1) << "the empty script stays";
    }
    try {
        form.OpenCommandLine({name("fifo.qvs")});
    } catch (const platform::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
    }
}

TEST_F(EditorTest, ResizingChangesTheWidthOnly) {
    form.setClientSize(600, 400);
    EXPECT_EQ(form.clientHeight(), 253);
    EXPECT_EQ(form.clientWidth(), 600);
    EXPECT_EQ(form.TabControl1.bounds(), (forms::Rect{0, 0, 600, 253}));
    EXPECT_EQ(form.Load.left() + form.Load.width() + 10, form.GroupBox4.width());
}

}  // namespace
