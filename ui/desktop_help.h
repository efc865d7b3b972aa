#pragma once

#include <QUrl>
#include <functional>
#include <string>

#include "forms/help.h"

namespace qvx::ui {

// Shows help pages with the desktop's opener (QDesktopServices, which runs
// xdg-open): a context opens the page the program's table gives it, every
// other request the help file itself. Whether the page exists or the opener
// managed is the opener's affair.
class DesktopHelp : public forms::HelpViewer {
public:
    // The page of a context for a help file.
    using PageOf = std::function<std::string(const std::string& helpFile, int context)>;
    using Opener = std::function<void(const QUrl&)>;
    explicit DesktopHelp(PageOf pageOf, Opener open = openWithDesktop);

    void showContext(const std::string& helpFile, int context) override;
    // The pages have no index of their own: the contents page stands for it.
    void showIndex(const std::string& helpFile, const std::string& keyword) override;
    void showTopic(const std::string& helpFile) override;
    // The pages show in the desktop's browser, which is not the program's to close.
    void closeAll() override {}

    static void openWithDesktop(const QUrl& url);

private:
    void open(const std::string& path);

    PageOf pageOf_;
    Opener open_;
};

}  // namespace qvx::ui
