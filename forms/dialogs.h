#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvx::forms {

// Options of an open or save file dialog.
struct FileDialogOptions {
    std::string title;             // "" for the dialog's own title
    std::string filter;            // description|patterns pairs: "WAVE file|*.wav|All files|*.*"
    std::string defaultExtension;  // without the dot, added to a typed name that has none
    std::string fileName;          // initial file name (may be a pattern such as "*.qvs")
    std::string initialDirectory;  // "" for the current one
    bool overwritePrompt = false;  // save: confirm before replacing an existing file
};

// One entry of a filter: "WAVE file" with patterns {"*.wav"}.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// Splits "desc|pat;pat|desc|pat" into entries; a description without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// The answer a Yes/No confirmation takes when Enter is pressed at once.
enum class DefaultAnswer { Yes, No };

// The answers to whether changes are to be saved before they would be lost.
enum class SaveAnswer { Save, DontSave, Cancel };

// All modal questions of the program go through this interface.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message with an OK button.
    virtual void showMessage(const std::string& text) = 0;
    // A message that reports a failure (shown with the error icon where there is one).
    virtual void showError(const std::string& text) { showMessage(text); }
    // A message with details for whoever wants them (a path and the system's reason);
    // shown below the text unless the dialogs have a place of their own for them.
    virtual void showDetailedMessage(const std::string& text, const std::string& details) {
        showMessage(text + "\n\n" + details);
    }
    // Yes/No and OK/Cancel confirmations; true for Yes and OK. OK is the default of
    // the second; the first's default is given, for the answer that changes nothing.
    virtual bool confirmYesNo(const std::string& text, int helpContext = 0,
                              DefaultAnswer preferred = DefaultAnswer::Yes) = 0;
    virtual bool confirmOkCancel(const std::string& text, int helpContext = 0) = 0;
    // Save, Don't save or Cancel, Save the default.
    virtual SaveAnswer askToSave(const std::string& text) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogOptions& options) = 0;
};

}  // namespace qvx::forms