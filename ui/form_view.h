#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "forms/application.h"
#include "forms/form.h"
#include "ui/control_adapter.h"
#include "ui/menu_binder.h"
#include "ui/view_context.h"

class QMenuBar;

namespace qvx::ui {

// Shows any form as a real top-level window and keeps both in step: user input
// goes into the model (behind the application's error guard) and raises its
// events; model changes show at once. The form must outlive the view; the
// controls the form has when the view is built are the ones shown.
class FormView {
public:
    // When the controls get their widgets: with the view, or when the window is
    // first shown, so that a window that may stay hidden costs a start little.
    // Either way the window's size, menu and place are the form's from the start.
    enum class Controls { AtOnce, WhenFirstShown };

    // With an owner the window is a tool window that stays above the owner's
    // window; the owner must outlive this view.
    FormView(forms::Form& form, forms::Application& app, const FormView* owner = nullptr,
             Controls controls = Controls::AtOnce);
    ~FormView();
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    QWidget* window() const;
    // The widget showing a control, nullptr for one not shown by this view (nor
    // yet: before its first showing a view made WhenFirstShown has none).
    QWidget* widgetOf(const forms::Control& control) const;
    const Scale& scale() const { return context_.scale; }

    // Raises and activates the window (for Application's bring-to-front hook).
    void bringToFront();

private:
    class Window;
    static Qt::WindowFlags windowFlags(const forms::Form& form, bool owned);
    void build(Controls controls);
    void buildControls();
    ControlAdapter& adapterOf(forms::Control& control);
    void showForm(forms::Property property);
    void showSize();
    void centre();
    void placeShownAgain();
    void placeOnceExposed();
    QPoint framePlace() const;
    void moveFrameTo(QPoint place);
    void clientResized();
    void bindMainMenu();
    QMenu* popupMenu(forms::PopupMenu& menu);
    forms::Control* controlAt(QWidget* widget) const;
    void focusChanged(QWidget* now);
    void focusModelControl();
    bool filterKey(QObject* watched, QEvent* event);

    forms::Form& form_;
    ViewContext context_;
    std::unique_ptr<Window> window_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::unique_ptr<MenuBinder> mainMenu_;
    std::map<forms::PopupMenu*, std::pair<std::unique_ptr<QMenu>, std::unique_ptr<MenuBinder>>> popups_;
    std::map<const forms::Control*, std::unique_ptr<ControlAdapter>> adapters_;
    QPointer<QObject> keyHook_;
    bool controlsBuilt_ = false;
    bool centred_ = false;
    bool shownBefore_ = false;
    QPointer<QObject> placeHook_;   // set from the first showing until the window is exposed
    QMargins frame_;                // the window manager's frame round the window when it was last hidden
    QPointer<QWidget> focusGiver_;  // the window that had the keyboard before this one took it
    forms::Subscription subscription_;
    forms::Subscription appSubscription_;
};

}  // namespace qvx::ui