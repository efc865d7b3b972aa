#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/event.h"
#include "forms/observable.h"

namespace qvx::forms {

class Control;
class Button;
class MainMenu;
class MenuItem;
class PopupMenu;

// Where a form first appears: where the window system puts it, at its own
// left/top, or centred on the screen.
enum class Placement { Default, Designed, ScreenCenter };

// A window of the program. Controls and menus register themselves with it; it
// owns none of them. Observers get Caption, Bounds, Visible, Enabled,
// ActiveControl and Menu.
class Form : public Observable {
public:
    explicit Form(std::string name);
    ~Form() override;

    const std::string& name() const { return name_; }
    // The window title.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    // Screen position [px] and client size [design px].
    int left() const { return left_; }
    int top() const { return top_; }
    void setPosition(int left, int top);
    int clientWidth() const { return clientWidth_; }
    int clientHeight() const { return clientHeight_; }
    // Raises onResize when the size changes (a user's resize comes here too).
    void setClientSize(int width, int height);
    Placement placement() const { return placement_; }
    void setPlacement(Placement placement) { placement_ = placement; }
    // Fixed-size windows cannot be resized by the user (the default).
    bool resizable() const { return resizable_; }
    void setResizable(bool resizable) { resizable_ = resizable; }
    // A window without border icons has no close box either (the default has them).
    bool borderIcons() const { return borderIcons_; }
    void setBorderIcons(bool shown) { borderIcons_ = shown; }
    // A window that takes the keyboard when it is shown (a progress window, whose
    // keys must reach it) and gives it back to the window that had it when hidden.
    bool takesFocusWhenShown() const { return takesFocusWhenShown_; }
    void setTakesFocusWhenShown(bool takes) { takesFocusWhenShown_ = takes; }

    bool visible() const { return visible_; }
    // show() raises onShow when the form was hidden, hide() onHide when it was shown.
    void show();
    void hide();
    // Asks onCloseQuery, then raises onClose and hides the form. Returns whether it closed.
    bool close();
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    // The form became the active window (the view reports it; headless callers may call it).
    void activate();

    // Focus. Moving it runs onExit of the control that had it, then onEnter of the
    // new one; when onExit throws, the focus stays where it was and the error propagates.
    Control* activeControl() const { return activeControl_; }
    void setActiveControl(Control* control);

    // A key press in the form: the focused control's onKeyDown first; an unconsumed
    // Enter clicks the focused button or else the default button, an unconsumed
    // Escape the cancel button (when enabled and showing). Returns whether the key was used.
    bool keyDown(int key);
    Button* defaultButton() const;
    Button* cancelButton() const;

    // Runs the first effectively enabled main-menu item, in menu order, whose
    // shortcut is this one. Returns whether one was found. While an Edit has the
    // focus, Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A are its own and run no item.
    bool dispatchShortcut(std::string_view shortcut);
    // The item dispatchShortcut would run, or nullptr.
    MenuItem* shortcutItem(std::string_view shortcut) const;

    MainMenu* mainMenu() const { return mainMenu_; }
    const std::vector<PopupMenu*>& popupMenus() const { return popupMenus_; }
    // All controls in creation order, and the ones directly inside a parent (nullptr: the client area).
    const std::vector<Control*>& controls() const { return controls_; }
    std::vector<Control*> children(const Control* parent) const;

    // Lookup by name, compared without case; nullptr when absent (or of another kind).
    Control* control(std::string_view name) const;
    template <class T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(control(name));
    }
    MenuItem* menuItem(std::string_view name) const;

    Event<Form> onActivate;
    Event<Form> onShow;
    Event<Form> onHide;
    Event<Form, bool&> onCloseQuery;
    Event<Form> onClose;
    Event<Form> onResize;

private:
    friend class Control;
    friend class MainMenu;
    friend class PopupMenu;
    void add(Control& control);
    void remove(Control& control);
    void add(PopupMenu& menu);
    void remove(PopupMenu& menu);
    void setMainMenu(MainMenu* menu);

    std::string name_;
    std::string caption_;
    int left_ = 0;
    int top_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    Placement placement_ = Placement::Default;
    bool resizable_ = false;
    bool borderIcons_ = true;
    bool takesFocusWhenShown_ = false;
    bool visible_ = false;
    bool enabled_ = true;
    int helpContext_ = 0;
    Control* activeControl_ = nullptr;
    MainMenu* mainMenu_ = nullptr;
    std::vector<PopupMenu*> popupMenus_;
    std::vector<Control*> controls_;
};

}  // namespace qvx::forms