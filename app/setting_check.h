#pragma once
// The check of a --set on qvx's command line against the generator's settings.

#include <string>

namespace qvx::app {

// NAME=VALUE with a setting's name and a value of its type: "" when taken,
// otherwise what is wrong. A SettingCheck for ParseCommandLine.
std::string CheckSetting(const std::string& setting);

}  // namespace qvx::app
