#pragma once

#include <string>
#include <vector>

#include "forms/help.h"

namespace qvx::forms {

// A help viewer for tests: records each request as one line,
// "context FILE N", "index FILE KEYWORD", "topic FILE" or "close".
class RecordedHelp : public HelpViewer {
public:
    void showContext(const std::string& helpFile, int context) override {
        requests.push_back("context " + helpFile + " " + std::to_string(context));
    }
    void showIndex(const std::string& helpFile, const std::string& keyword) override {
        requests.push_back("index " + helpFile + " " + keyword);
    }
    void showTopic(const std::string& helpFile) override { requests.push_back("topic " + helpFile); }
    void closeAll() override { requests.push_back("close"); }

    std::vector<std::string> requests;
};

}  // namespace qvx::forms
