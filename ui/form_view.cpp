#include "ui/form_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "forms/control.h"
#include "forms/help.h"
#include "forms/keys.h"
#include "forms/menu.h"
#include "ui/conversions.h"
#include "ui/event_hook.h"

namespace qvx::ui {

using forms::Property;

// The top-level widget: reports closing, activation and moves to the form.
class FormView::Window : public QWidget {
public:
    Window(FormView& view) : view_(view) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (!view_.form_.enabled()) return event->ignore();
        bool closed = true;
        view_.context_.input([&] { closed = view_.form_.close(); });
        event->setAccepted(closed);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
            view_.context_.input([&] { view_.form_.activate(); });
        }
        QWidget::changeEvent(event);
    }
    // Moves while the window manager places a window shown for the first time are its
    // steps, not the user's.
    void moveEvent(QMoveEvent* event) override {
        if (isVisible() && !view_.placeHook_) {
            const QPoint frame = view_.framePlace();
            view_.form_.setPosition(frame.x(), frame.y());
        }
        QWidget::moveEvent(event);
    }

private:
    FormView& view_;
};

// Tool windows belong to their owner (above it, no minimise or maximise); a
// fixed-size window offers no maximise; without border icons only the title shows.
Qt::WindowFlags FormView::windowFlags(const forms::Form& form, bool owned) {
    Qt::WindowFlags flags = (owned ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!form.borderIcons()) return flags;
    flags |= Qt::WindowCloseButtonHint;
    if (owned) return flags;
    flags |= Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
    if (form.resizable()) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

FormView::FormView(forms::Form& form, forms::Application& app, const FormView* owner, Controls controls)
    : form_(form), context_{app, Scale::forFont(QApplication::font()), {}, {}, {}},
      window_(std::make_unique<Window>(*this)) {
    window_->setParent(owner ? owner->window() : nullptr, windowFlags(form, owner != nullptr));
    context_.popupMenu = [this](forms::PopupMenu& menu) { return popupMenu(menu); };
    build(controls);
    // The program's own window carries the application title where the desktop shows
    // a program's task bar text, its icon name; the window title stays the form's caption.
    if (!owner) {
        window_->setWindowIconText(ToQString(app.title()));
        appSubscription_ = app.observe([this, &app](Property p) {
            if (p == Property::Title) window_->setWindowIconText(ToQString(app.title()));
        });
    }
}

FormView::~FormView() { delete keyHook_.data(); }

QWidget* FormView::window() const { return window_.get(); }

void FormView::build(Controls controls) {
    window_->setObjectName(ToQString(form_.name()));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(window_.get());
    layout->setMenuBar(menuBar_);
    client_ = new QWidget(window_.get());
    layout->addWidget(client_);
    if (form_.resizable())
        new EventHook(*client_, [this](QObject*, QEvent* event) {
            if (event->type() == QEvent::Resize) clientResized();
            return false;
        });
    else
        layout->setSizeConstraint(QLayout::SetFixedSize);

    if (controls == Controls::AtOnce) buildControls();
    bindMainMenu();
    for (auto p : {Property::Caption, Property::Bounds, Property::Enabled, Property::Visible}) showForm(p);
    subscription_ = form_.observe([this](Property p) { showForm(p); });
    // A window that is never shown still has a place to keep: the centre.
    if (form_.placement() == forms::Placement::ScreenCenter) centre();

    QObject::connect(qApp, &QApplication::focusChanged, window_.get(),
                     [this](QWidget*, QWidget* now) { focusChanged(now); });
    keyHook_ =
        new EventHook(*qApp, [this](QObject* watched, QEvent* event) { return filterKey(watched, event); });
}

// The controls' widgets sit inside the client at the form's places: they leave
// the window's size to the form.
void FormView::buildControls() {
    if (std::exchange(controlsBuilt_, true)) return;
    for (forms::Control* control : form_.controls()) adapterOf(*control);
    focusModelControl();
}

ControlAdapter& FormView::adapterOf(forms::Control& control) {
    if (auto it = adapters_.find(&control); it != adapters_.end()) return *it->second;
    QWidget* parent = control.parent() ? adapterOf(*control.parent()).container() : client_;
    auto adapter = CreateAdapter(control, parent, context_);
    return *adapters_.emplace(&control, std::move(adapter)).first->second;
}

QWidget* FormView::widgetOf(const forms::Control& control) const {
    auto it = adapters_.find(&control);
    return it == adapters_.end() ? nullptr : it->second->widget();
}

void FormView::showForm(Property property) {
    switch (property) {
    case Property::Caption: window_->setWindowTitle(ToQString(form_.caption())); break;
    case Property::Bounds:
        showSize();
        if (form_.placement() == forms::Placement::Designed &&
            framePlace() != QPoint(form_.left(), form_.top()))
            moveFrameTo(QPoint(form_.left(), form_.top()));
        break;
    // The window itself stays enabled: disabling it would disable the tool windows it owns
    // (the WAVE progress window among them). Its keys and close box are refused instead.
    case Property::Enabled:
        client_->setEnabled(form_.enabled());
        menuBar_->setEnabled(form_.enabled());
        break;
    case Property::Visible:
        if (form_.visible() && !window_->isVisible()) {
            buildControls();
            // Centred the first time only; later it opens where it was left.
            if (form_.placement() == forms::Placement::ScreenCenter && !std::exchange(centred_, true))
                centre();
            else if (shownBefore_)
                placeShownAgain();
            window_->show();
            if (!std::exchange(shownBefore_, true) && form_.placement() == forms::Placement::Designed)
                placeOnceExposed();
            if (form_.takesFocusWhenShown()) {
                focusGiver_ = QApplication::activeWindow();
                bringToFront();
            }
        } else if (!form_.visible() && window_->isVisible()) {
            const bool hadFocus = window_->isActiveWindow();
            if (QWindow* handle = window_->windowHandle()) frame_ = handle->frameMargins();
            window_->hide();
            if (form_.takesFocusWhenShown() && hadFocus && focusGiver_ && focusGiver_->isVisible())
                focusGiver_->activateWindow();
        }
        break;
    case Property::Menu: bindMainMenu(); break;
    case Property::ActiveControl:
        context_.focusRefused = nullptr;  // the focus moved: what was refused may take it now
        focusModelControl();
        break;
    default: break;
    }
}

// The window manager frames and places a window before it is first exposed, and
// now and then puts the client, not the frame, at the place asked for (a window
// made before its first showing, as the owner of windows shown first, always).
// Once it is exposed its frame goes where the form says.
void FormView::placeOnceExposed() {
    QWindow* handle = window_->windowHandle();
    if (!handle) return;
    placeHook_ = new EventHook(*handle, [this, handle](QObject*, QEvent* event) {
        // Further exposures may come before the hook is gone.
        if (!placeHook_ || event->type() != QEvent::Expose || !handle->isExposed()) return false;
        placeHook_->deleteLater();
        placeHook_ = nullptr;
        const QPoint wanted(form_.left(), form_.top());
        if (framePlace() != wanted) moveFrameTo(wanted);
        return false;
    });
}

// A shown window's frame as the window system has it: the widget's own idea of
// its frame lags behind the window manager's steps.
QPoint FormView::framePlace() const {
    QWindow* handle = window_->windowHandle();
    return handle && window_->isVisible() ? handle->framePosition() : window_->pos();
}

void FormView::moveFrameTo(QPoint place) {
    QWindow* handle = window_->windowHandle();
    if (!handle || !window_->isVisible()) return window_->move(place);
    const QMargins frame = handle->frameMargins();
    window_->setGeometry(QRect(place + QPoint(frame.left(), frame.top()), window_->size()));
}

// The window manager places a window that is mapped again anew unless it is told
// where: the client goes inside the frame at the form's place, by the frame's
// margins at the window's last hiding (an unmapped window has none).
void FormView::placeShownAgain() {
    QWindow* handle = window_->windowHandle();
    if (!handle) return;
    handle->setGeometry(
        QRect(QPoint(form_.left() + frame_.left(), form_.top() + frame_.top()), handle->size()));
}

void FormView::centre() {
    if (!window_->screen()) return;
    if (!form_.resizable()) window_->adjustSize();
    const QRect screen = window_->screen()->availableGeometry();
    window_->move(screen.center() - window_->rect().center());
    form_.setPosition(window_->x(), window_->y());
}

void FormView::showSize() {
    const QSize size(context_.scale.px(form_.clientWidth()), context_.scale.px(form_.clientHeight()));
    if (!form_.resizable()) {
        client_->setFixedSize(size);
        return;
    }
    // The form decides the size it takes (its resize handler may correct a user's size).
    const int menuHeight = form_.mainMenu() ? menuBar_->sizeHint().height() : 0;
    if (client_->size() != size) window_->resize(size.width(), size.height() + menuHeight);
}

// A user's resize goes into the form, whose handler may answer with another size.
void FormView::clientResized() {
    if (!window_->isVisible()) return;
    const int width = context_.scale.design(client_->width());
    const int height = context_.scale.design(client_->height());
    if (width != form_.clientWidth() || height != form_.clientHeight())
        context_.input([&] { form_.setClientSize(width, height); });
}

void FormView::bindMainMenu() {
    mainMenu_.reset();
    if (forms::MainMenu* menu = form_.mainMenu())
        mainMenu_ = std::make_unique<MenuBinder>(*menu, *menuBar_, context_);
    menuBar_->setVisible(form_.mainMenu() != nullptr);
}

QMenu* FormView::popupMenu(forms::PopupMenu& menu) {
    auto& [qmenu, binder] = popups_[&menu];
    if (!qmenu) {
        qmenu = std::make_unique<QMenu>();
        binder = std::make_unique<MenuBinder>(menu, *qmenu, context_);
    }
    return qmenu.get();
}

forms::Control* FormView::controlAt(QWidget* widget) const {
    for (; widget && widget != window_.get(); widget = widget->parentWidget()) {
        for (const auto& [control, adapter] : adapters_) {
            if (adapter->focusWidget() == widget || adapter->widget() == widget) return &adapter->control();
        }
    }
    return nullptr;
}

void FormView::focusChanged(QWidget* now) {
    forms::Control* control = controlAt(now);
    if (!control || control == form_.activeControl()) return;
    context_.input([&] { form_.setActiveControl(control); });
    // A failing exit handler keeps the focus where it was: give it back on screen.
    const bool refused = form_.activeControl() != control;
    context_.focusRefused = refused ? control : nullptr;
    if (refused) QTimer::singleShot(0, window_.get(), [this] { focusModelControl(); });
}

void FormView::focusModelControl() {
    forms::Control* control = form_.activeControl();
    if (!control) return;
    auto it = adapters_.find(control);
    if (it != adapters_.end() && !it->second->focusWidget()->hasFocus())
        it->second->focusWidget()->setFocus();
}

bool FormView::filterKey(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    // Only the first receiver: the focus widget of this window, or the window itself.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != window_.get()) first = window_.get();
    if (watched != first) return false;
    if (!form_.enabled()) return true;

    auto* key = static_cast<QKeyEvent*>(event);
    const auto shortcut = ShortcutText(*key);
    const bool isShortcut = shortcut && form_.shortcutItem(*shortcut);
    if (event->type() == QEvent::ShortcutOverride) {
        // Menu shortcuts come before the widgets' own keys, as they do in the model.
        if (isShortcut) event->accept();
        return isShortcut;
    }
    if (isShortcut) {
        context_.input([&] { form_.dispatchShortcut(*shortcut); });
        return true;
    }
    const auto code = ModelKey(*key);
    if (!code) return false;
    bool used = false;
    context_.input([&] { used = form_.keyDown(*code); });
    if (used || *code != forms::keys::F1) return used;
    context_.input([&] { context_.app.contextHelp(forms::HelpContextOf(form_)); });
    return true;
}

void FormView::bringToFront() {
    window_->raise();
    window_->activateWindow();
}

}  // namespace qvx::ui