#pragma once

#include <cstdint>

namespace qvx::forms {

// A colour of the model. Besides plain RGB values it can name the theme's
// own colours, so that "window text" follows the desktop theme on screen.
struct Color {
    enum class Role { Rgb, WindowText, Window, ButtonFace };
    Role role = Role::WindowText;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return {Role::Rgb, r, g, b};
    }
    static constexpr Color windowText() { return {Role::WindowText, 0, 0, 0}; }
    static constexpr Color window() { return {Role::Window, 0, 0, 0}; }
    static constexpr Color buttonFace() { return {Role::ButtonFace, 0, 0, 0}; }
    // The grey of disabled-looking texts (128, 128, 128).
    static constexpr Color grey() { return rgb(128, 128, 128); }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Font style of a control; the family is always the form's font.
struct Font {
    bool bold = false;
    int pointSize = 0;  // [pt]; 0 = the form's font size
    friend constexpr bool operator==(const Font&, const Font&) = default;
};

// Position and size in the form's design pixels (before any on-screen scaling).
struct Rect {
    int left = 0;    // [design px]
    int top = 0;     // [design px]
    int width = 0;   // [design px]
    int height = 0;  // [design px]
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class Alignment { Left, Center, Right };

}  // namespace qvx::forms