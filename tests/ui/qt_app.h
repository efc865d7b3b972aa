#pragma once

#include <QApplication>

// The one QApplication of the test program, made on first use.
inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}
