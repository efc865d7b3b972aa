#include "forms/shortcut.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/names.h"

namespace qvx::forms {

namespace {

struct KeyName {
    std::string_view canonical;
    std::string_view alias;  // another accepted spelling, "" for none
};

// Named keys; the canonical spellings are the ones views commonly parse.
constexpr std::array kNamedKeys = {
    KeyName{"Ins", "Insert"},   KeyName{"Del", "Delete"},      KeyName{"Esc", "Escape"},
    KeyName{"Return", "Enter"}, KeyName{"Backspace", "BkSp"},  KeyName{"Tab", ""},
    KeyName{"Space", ""},       KeyName{"Home", ""},           KeyName{"End", ""},
    KeyName{"PgUp", "PageUp"},  KeyName{"PgDown", "PageDown"}, KeyName{"Left", ""},
    KeyName{"Up", ""},          KeyName{"Right", ""},          KeyName{"Down", ""},
};

std::vector<std::string_view> SplitPlus(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        // A '+' right at a part's start is the key itself ("Ctrl++").
        const std::size_t plus = text.find('+', start + 1 > text.size() ? text.size() : start + 1);
        if (plus == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, plus - start));
        start = plus + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool IsFunctionKey(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || std::toupper(static_cast<unsigned char>(key[0])) != 'F')
        return false;
    for (char c : key.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    const int number = std::stoi(std::string(key.substr(1)));
    return number >= 1 && number <= 24;
}

std::string CanonicalKey(std::string_view key, std::string_view whole) {
    if (key.size() == 1 && std::isgraph(static_cast<unsigned char>(key[0]))) {
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    }
    if (IsFunctionKey(key)) return "F" + std::string(key.substr(1));
    for (const KeyName& named : kNamedKeys) {
        if (SameName(key, named.canonical) || (!named.alias.empty() && SameName(key, named.alias))) {
            return std::string(named.canonical);
        }
    }
    throw std::invalid_argument("not a shortcut: " + std::string(whole));
}

}  // namespace

std::string NormalizeShortcut(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return {};
    const auto parts = SplitPlus(text);
    bool ctrl = false, alt = false, shift = false;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const auto modifier = Trim(parts[i]);
        if (SameName(modifier, "Ctrl") || SameName(modifier, "Control")) {
            ctrl = true;
        } else if (SameName(modifier, "Alt")) {
            alt = true;
        } else if (SameName(modifier, "Shift")) {
            shift = true;
        } else {
            throw std::invalid_argument("not a shortcut: " + std::string(text));
        }
    }
    std::string result;
    if (ctrl) result += "Ctrl+";
    if (alt) result += "Alt+";
    if (shift) result += "Shift+";
    return result + CanonicalKey(Trim(parts.back()), text);
}

}  // namespace qvx::forms