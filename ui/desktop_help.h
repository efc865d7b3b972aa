#pragma once

#include <QUrl>
#include <functional>
#include <string>

#include "forms/help.h"

namespace qvx::ui {

// Shows help pages with the desktop's opener (QDesktopServices, which runs
// xdg-open): a context opens the page the program's table gives it, every
// other request the help file itself. An opener that could not be started is
// told to `failed` with the page's path; whether the page exists, or what the
// opener does once started, is the opener's affair.
class DesktopHelp : public forms::HelpViewer {
public:
    // The page of a context for a help file.
    using PageOf = std::function<std::string(const std::string& helpFile, int context)>;
    using Failed = std::function<void(const std::string& path)>;
    // Returns whether the opener started.
    using Opener = std::function<bool(const QUrl&)>;
    DesktopHelp(PageOf pageOf, Failed failed, Opener open = openWithDesktop);

    void showContext(const std::string& helpFile, int context) override;
    // The pages have no index of their own: the contents page stands for it.
    void showIndex(const std::string& helpFile, const std::string& keyword) override;
    void showTopic(const std::string& helpFile) override;
    // The pages show in the desktop's browser, which is not the program's to close.
    void closeAll() override {}

    static bool openWithDesktop(const QUrl& url);

private:
    void open(const std::string& path);

    PageOf pageOf_;
    Failed failed_;
    Opener open_;
};

}  // namespace qvx::ui
