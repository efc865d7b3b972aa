#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qvx::platform {

// Modifier keys of a hot key, combined with |.
enum HotKeyModifier : std::uint16_t {
    HotKeyShift = 0x01,
    HotKeyControl = 0x04,
    HotKeyAlt = 0x08,
    HotKeySuper = 0x40,
};

// Key symbols of the keys the program binds (X11 key symbol values).
inline constexpr std::uint32_t keySymbolInsert = 0xff63;

// System-wide hot keys: key combinations that reach this program whichever window
// has the focus. Each is a passive key grab on the X root window, through a
// connection of its own whose socket the main thread's event loop watches; a
// press calls the handler with the hot key's id on that thread.
//
// Registering fails quietly (false) when there is no X server, when the key has
// no keycode, when the id is taken, or when another client holds the combination,
// such as a second instance of the program: the key then keeps reaching the first.
// Caps Lock and Num Lock do not matter. The destructor releases every key.
// Needs a running QCoreApplication for presses to arrive.
class GlobalHotKeys {
public:
    using PressHandler = std::function<void(int id)>;

    explicit GlobalHotKeys(PressHandler onPress);
    ~GlobalHotKeys();
    GlobalHotKeys(const GlobalHotKeys&) = delete;
    GlobalHotKeys& operator=(const GlobalHotKeys&) = delete;

    // `modifiers` is a combination of HotKeyModifier; other bits make it fail.
    bool registerHotKey(int id, std::uint16_t modifiers, std::uint32_t keySymbol);
    // Releases the key of `id`; an unknown id does nothing.
    void unregisterHotKey(int id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qvx::platform
