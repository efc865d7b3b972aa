#pragma once

#include <QMenu>

#include "forms/application.h"
#include "ui/pictures.h"
#include "ui/scale.h"

namespace qvx::forms {
class Control;
class PopupMenu;
}  // namespace qvx::forms

namespace qvx::ui {

// What every adapter of one form view shares.
struct ViewContext {
    forms::Application& app;
    Scale scale;
    PictureCache pictures;
    // The control whose focus a failing exit handler refused at the last focus change.
    const forms::Control* focusRefused = nullptr;
    // The Qt menu of a context menu, built on first use.
    std::function<QMenu*(forms::PopupMenu&)> popupMenu;

    // Runs user input into the model behind the application's error guard.
    template <class F>
    void input(F&& call) {
        app.guard(std::forward<F>(call));
    }
};

}  // namespace qvx::ui