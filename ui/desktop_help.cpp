#include "ui/desktop_help.h"

#include <QDesktopServices>

#include "ui/conversions.h"

namespace qvx::ui {

DesktopHelp::DesktopHelp(PageOf pageOf, Failed failed, Opener open)
    : pageOf_(std::move(pageOf)), failed_(std::move(failed)), open_(std::move(open)) {}

void DesktopHelp::showContext(const std::string& helpFile, int context) { open(pageOf_(helpFile, context)); }

void DesktopHelp::showIndex(const std::string& helpFile, const std::string&) { open(helpFile); }

void DesktopHelp::showTopic(const std::string& helpFile) { open(helpFile); }

bool DesktopHelp::openWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

void DesktopHelp::open(const std::string& path) {
    if (path.empty() || open_(QUrl::fromLocalFile(ToQString(path)))) return;
    if (failed_) failed_(path);
}

}  // namespace qvx::ui
