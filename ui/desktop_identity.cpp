#include "ui/desktop_identity.h"

#include <QApplication>
#include <QIcon>

namespace qvx::ui {

void IdentifyToDesktop(const std::string& desktopId) {
    const QString id = QString::fromStdString(desktopId);
    QGuiApplication::setDesktopFileName(id);
    QApplication::setWindowIcon(QIcon::fromTheme(id));
}

}  // namespace qvx::ui
