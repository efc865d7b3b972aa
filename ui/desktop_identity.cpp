#include "ui/desktop_identity.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

namespace qvx::ui {

void IdentifyToDesktop(const std::string& desktopId) {
    const QString id = QString::fromStdString(desktopId);
    QGuiApplication::setDesktopFileName(id);
    // The theme's icon is looked up once the event loop runs, so that the first
    // window maps without waiting for it; every window then takes it.
    QTimer::singleShot(0, qApp, [id] { QApplication::setWindowIcon(QIcon::fromTheme(id)); });
}

}  // namespace qvx::ui
