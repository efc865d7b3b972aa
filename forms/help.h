#pragma once
// Help requests. Forms, controls and menu items carry help context numbers;
// a request is a help command with a data value, which the application hands
// to its help viewer.

#include <cstdint>
#include <string>

namespace qvx::forms {

class Control;
class Form;
class MenuItem;

// The help commands a request can name.
enum HelpCommand : std::uint16_t {
    HELP_CONTEXT = 1,       // the topic of a context number
    HELP_QUIT = 2,          // close every help window
    HELP_CONTENTS = 3,      // the contents
    HELP_CONTEXTPOPUP = 8,  // the topic of a context number, as a pop-up
    HELP_KEY = 257,         // the index at a keyword
};

// What shows help. The view opens pages with the desktop's opener; tests record.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // The topic of `context` in the help file.
    virtual void showContext(const std::string& helpFile, int context) = 0;
    // The help file's index at `keyword`.
    virtual void showIndex(const std::string& helpFile, const std::string& keyword) = 0;
    // The help file's default topic.
    virtual void showTopic(const std::string& helpFile) = 0;
    virtual void closeAll() = 0;
};

// The context F1 asks for: the item's or control's own, else that of its
// nearest parent with one, else the form's; 0 when none has one. For a form,
// that of its focused control, or its own without one.
int HelpContextOf(const Control& control);
int HelpContextOf(const MenuItem& item);
int HelpContextOf(const Form& form);

}  // namespace qvx::forms
