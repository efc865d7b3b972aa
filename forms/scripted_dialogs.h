#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "forms/dialogs.h"

namespace qvx::forms {

enum class DialogKind { Message, YesNo, OkCancel, OpenFile, SaveFile, SaveChanges };

// One dialog that was shown, with what it asked.
struct DialogRecord {
    DialogKind kind;
    std::string text;  // message or question; empty for file dialogs
    int helpContext = 0;
    FileDialogOptions file;                        // file dialogs only
    std::string details;                           // messages with details only
    bool error = false;                            // messages: shown as an error
    DefaultAnswer preferred = DefaultAnswer::Yes;  // Yes/No confirmations: the default button
};

// A responder for tests: records every dialog and answers questions from a
// queue filled beforehand. A question with no queued answer, or with an answer
// of the wrong kind, is unexpected: it is recorded, reported to the handler
// given at construction (without one, UnexpectedDialog is thrown) and answered
// No / Cancel / nothing.
class ScriptedDialogs : public Dialogs {
public:
    struct UnexpectedDialog : std::logic_error {
        using std::logic_error::logic_error;
    };
    using UnexpectedHandler = std::function<void(const std::string& description)>;

    explicit ScriptedDialogs(UnexpectedHandler onUnexpected = {});

    void answerYes();
    void answerNo();
    void answerOk();
    void answerCancel();
    void answerFile(std::string path);
    void answerNoFile();
    void answerToSave(SaveAnswer answer);
    std::size_t pendingAnswers() const { return answers_.size(); }
    // Runs while a dialog is open, standing for what a real modal loop
    // dispatches meanwhile (a device notice, the system-wide hot key, a remote call).
    std::function<void(DialogKind)> whileOpen;

    const std::vector<DialogRecord>& records() const { return records_; }
    // Texts of the plain messages, in order.
    std::vector<std::string> messages() const;
    // Descriptions of the unexpected dialogs.
    const std::vector<std::string>& unexpected() const { return unexpected_; }
    // Forgets records, unexpected dialogs and queued answers.
    void clear();

    void showMessage(const std::string& text) override;
    void showDetailedMessage(const std::string& text, const std::string& details) override;
    void showError(const std::string& text) override;
    bool confirmYesNo(const std::string& text, int helpContext, DefaultAnswer preferred) override;
    bool confirmOkCancel(const std::string& text, int helpContext) override;
    SaveAnswer askToSave(const std::string& text) override;
    std::optional<std::string> openFile(const FileDialogOptions& options) override;
    std::optional<std::string> saveFile(const FileDialogOptions& options) override;

private:
    struct Confirmation {
        DialogKind kind;
        bool yes;
    };
    struct FileChoice {
        std::optional<std::string> path;
    };
    using Answer = std::variant<Confirmation, FileChoice, SaveAnswer>;

    bool confirm(DialogKind kind, const std::string& text, int helpContext,
                 DefaultAnswer preferred = DefaultAnswer::Yes);
    std::optional<std::string> chooseFile(DialogKind kind, const FileDialogOptions& options);
    void reportUnexpected(const std::string& description);

    UnexpectedHandler onUnexpected_;
    std::deque<Answer> answers_;
    std::vector<DialogRecord> records_;
    std::vector<std::string> unexpected_;
};

}  // namespace qvx::forms