// Dialog responders for tests and for running without a display; file filters.
#include <gtest/gtest.h>

#include <sstream>

#include "forms/headless_dialogs.h"
#include "forms/scripted_dialogs.h"

using namespace qvx::forms;

namespace {

TEST(ScriptedDialogsTest, AnswersInOrderAndRecordsEverything) {
    ScriptedDialogs dialogs;
    dialogs.answerYes();
    dialogs.answerCancel();
    dialogs.answerFile("/tmp/out.wav");
    dialogs.answerNoFile();
    dialogs.answerToSave(SaveAnswer::DontSave);
    dialogs.showMessage("done");
    EXPECT_TRUE(dialogs.confirmYesNo("Open the output settings?", 7, DefaultAnswer::No));
    EXPECT_FALSE(dialogs.confirmOkCancel("Next test?", 0));
    FileDialogOptions save;
    save.title = "Save";
    save.filter = "WAVE file|*.wav";
    save.defaultExtension = "wav";
    EXPECT_EQ(dialogs.saveFile(save), "/tmp/out.wav");
    EXPECT_EQ(dialogs.openFile({}), std::nullopt);
    EXPECT_EQ(dialogs.askToSave("Save the script?"), SaveAnswer::DontSave);
    dialogs.showError("failed");

    ASSERT_EQ(dialogs.records().size(), 7u);
    EXPECT_EQ(dialogs.records()[1].kind, DialogKind::YesNo);
    EXPECT_EQ(dialogs.records()[1].helpContext, 7);
    EXPECT_EQ(dialogs.records()[1].preferred, DefaultAnswer::No);
    EXPECT_EQ(dialogs.records()[3].file.defaultExtension, "wav");
    EXPECT_EQ(dialogs.records()[5].kind, DialogKind::SaveChanges);
    EXPECT_FALSE(dialogs.records()[0].error);
    EXPECT_TRUE(dialogs.records()[6].error);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"done", "failed"}));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    EXPECT_TRUE(dialogs.unexpected().empty());
}

TEST(ScriptedDialogsTest, UnexpectedDialogsFailClearly) {
    std::vector<std::string> reported;
    ScriptedDialogs dialogs([&](const std::string& what) { reported.push_back(what); });
    dialogs.answerOk();
    EXPECT_FALSE(dialogs.confirmYesNo("Replace?", 0, DefaultAnswer::Yes))
        << "an OK answer does not fit a Yes/No question";
    EXPECT_EQ(dialogs.pendingAnswers(), 1u);
    FileDialogOptions preset;
    preset.title = "Save preset";
    EXPECT_EQ(dialogs.saveFile(preset), std::nullopt);
    EXPECT_EQ(reported,
              (std::vector<std::string>{"Yes/No confirmation: Replace?", "save file dialog: Save preset"}));

    ScriptedDialogs strict;
    EXPECT_THROW(strict.confirmOkCancel("Go on?", 0), ScriptedDialogs::UnexpectedDialog);
}

TEST(HeadlessDialogsTest, DeclinesEveryQuestionAndSaysSo) {
    std::ostringstream out;
    HeadlessDialogs dialogs(out);
    dialogs.showMessage("No sound card found.");
    EXPECT_FALSE(dialogs.confirmYesNo("Open settings?", 0, DefaultAnswer::Yes));
    EXPECT_FALSE(dialogs.confirmOkCancel("Continue?", 0));
    EXPECT_EQ(dialogs.askToSave("Save?"), SaveAnswer::Cancel);
    EXPECT_EQ(dialogs.openFile({}), std::nullopt);
    EXPECT_EQ(dialogs.saveFile({}), std::nullopt);
    EXPECT_EQ(out.str(), "No sound card found.\nOpen settings? [No]\nContinue? [Cancel]\nSave? [Cancel]\n");
}

TEST(HeadlessDialogsTest, AMessagesCarriageReturnIsALineBreakOtherControlsShowEscaped) {
    std::ostringstream out;
    HeadlessDialogs(out).showMessage("Sound Device Error: \rNo such file or directory \x1b[2J");
    EXPECT_EQ(out.str(), "Sound Device Error: \nNo such file or directory \\x1b[2J\n");
}

TEST(FileFilterTest, SplitsDescriptionsAndPatterns) {
    EXPECT_EQ(ParseFileFilter("WAVE file|*.wav"), (std::vector<FileFilter>{{"WAVE file", {"*.wav"}}}));
    EXPECT_EQ(ParseFileFilter("Presets|*.qvx;*.txt|All files|*.*"),
              (std::vector<FileFilter>{{"Presets", {"*.qvx", "*.txt"}}, {"All files", {"*.*"}}}));
    EXPECT_TRUE(ParseFileFilter("").empty());
    EXPECT_TRUE(ParseFileFilter("Orphan").empty());
    EXPECT_EQ(ParseFileFilter("Empty||Scripts|*.qvs"), (std::vector<FileFilter>{{"Scripts", {"*.qvs"}}}));
}

}  // namespace
