#include "app/setting_check.h"

#include "window/typed_properties.h"

namespace qvx::app {

std::string CheckSetting(const std::string& setting) {
    const std::size_t equals = setting.find('=');
    const window::PropertyInfo* property = window::FindSettingProperty(setting.substr(0, equals));
    if (equals == std::string::npos || !property)
        return "--set takes NAME=VALUE with one of the names " + window::SettingPropertyNames() + ", not " +
               setting;
    try {
        window::ParsePropertyValue(*property, setting.substr(equals + 1));
    } catch (const window::PropertyError& error) {
        return std::string("--set: ") + error.what();
    }
    return {};
}

}  // namespace qvx::app
