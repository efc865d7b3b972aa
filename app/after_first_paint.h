#pragma once
// Work that must not keep a window from appearing: it runs once the window has
// been painted for the first time.

#include <functional>

class QWidget;

namespace qvx::app {

void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace qvx::app
