#include "forms/scripted_dialogs.h"

namespace qvx::forms {

namespace {
const char* KindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::Message: return "message";
    case DialogKind::YesNo: return "Yes/No confirmation";
    case DialogKind::OkCancel: return "OK/Cancel confirmation";
    case DialogKind::SaveChanges: return "Save/Don't save/Cancel question";
    case DialogKind::OpenFile: return "open file dialog";
    case DialogKind::SaveFile: return "save file dialog";
    }
    return "dialog";
}
}  // namespace

ScriptedDialogs::ScriptedDialogs(UnexpectedHandler onUnexpected) : onUnexpected_(std::move(onUnexpected)) {}

void ScriptedDialogs::answerYes() { answers_.push_back(Confirmation{DialogKind::YesNo, true}); }
void ScriptedDialogs::answerNo() { answers_.push_back(Confirmation{DialogKind::YesNo, false}); }
void ScriptedDialogs::answerOk() { answers_.push_back(Confirmation{DialogKind::OkCancel, true}); }
void ScriptedDialogs::answerCancel() { answers_.push_back(Confirmation{DialogKind::OkCancel, false}); }
void ScriptedDialogs::answerFile(std::string path) { answers_.push_back(FileChoice{std::move(path)}); }
void ScriptedDialogs::answerNoFile() { answers_.push_back(FileChoice{std::nullopt}); }
void ScriptedDialogs::answerToSave(SaveAnswer answer) { answers_.push_back(answer); }

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> texts;
    for (const auto& record : records_) {
        if (record.kind == DialogKind::Message) texts.push_back(record.text);
    }
    return texts;
}

void ScriptedDialogs::clear() {
    answers_.clear();
    records_.clear();
    unexpected_.clear();
}

void ScriptedDialogs::showMessage(const std::string& text) {
    records_.push_back({DialogKind::Message, text, 0, {}, {}});
    if (whileOpen) whileOpen(DialogKind::Message);
}

void ScriptedDialogs::showDetailedMessage(const std::string& text, const std::string& details) {
    records_.push_back({DialogKind::Message, text, 0, {}, details});
    if (whileOpen) whileOpen(DialogKind::Message);
}

void ScriptedDialogs::showError(const std::string& text) {
    showMessage(text);
    records_.back().error = true;
}

bool ScriptedDialogs::confirmYesNo(const std::string& text, int helpContext, DefaultAnswer preferred) {
    return confirm(DialogKind::YesNo, text, helpContext, preferred);
}

SaveAnswer ScriptedDialogs::askToSave(const std::string& text) {
    records_.push_back({DialogKind::SaveChanges, text, 0, {}, {}});
    if (whileOpen) whileOpen(DialogKind::SaveChanges);
    const auto* answer = answers_.empty() ? nullptr : std::get_if<SaveAnswer>(&answers_.front());
    if (!answer) {
        reportUnexpected(std::string(KindName(DialogKind::SaveChanges)) + ": " + text);
        return SaveAnswer::Cancel;
    }
    const SaveAnswer chosen = *answer;
    answers_.pop_front();
    return chosen;
}

bool ScriptedDialogs::confirmOkCancel(const std::string& text, int helpContext) {
    return confirm(DialogKind::OkCancel, text, helpContext);
}

std::optional<std::string> ScriptedDialogs::openFile(const FileDialogOptions& options) {
    return chooseFile(DialogKind::OpenFile, options);
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileDialogOptions& options) {
    return chooseFile(DialogKind::SaveFile, options);
}

bool ScriptedDialogs::confirm(DialogKind kind, const std::string& text, int helpContext,
                              DefaultAnswer preferred) {
    records_.push_back({kind, text, helpContext, {}, {}});
    records_.back().preferred = preferred;
    if (whileOpen) whileOpen(kind);
    const auto* answer = answers_.empty() ? nullptr : std::get_if<Confirmation>(&answers_.front());
    if (!answer || answer->kind != kind) {
        reportUnexpected(std::string(KindName(kind)) + ": " + text);
        return false;
    }
    const bool yes = answer->yes;
    answers_.pop_front();
    return yes;
}

std::optional<std::string> ScriptedDialogs::chooseFile(DialogKind kind, const FileDialogOptions& options) {
    records_.push_back({kind, {}, 0, options, {}});
    if (whileOpen) whileOpen(kind);
    const auto* answer = answers_.empty() ? nullptr : std::get_if<FileChoice>(&answers_.front());
    if (!answer) {
        reportUnexpected(std::string(KindName(kind)) + ": " + options.title);
        return std::nullopt;
    }
    auto path = answer->path;
    answers_.pop_front();
    return path;
}

void ScriptedDialogs::reportUnexpected(const std::string& description) {
    unexpected_.push_back(description);
    if (!onUnexpected_) throw UnexpectedDialog("unexpected " + description);
    onUnexpected_(description);
}

}  // namespace qvx::forms