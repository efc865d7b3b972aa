#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace qvx::platform {

// True when an X server answers at $DISPLAY.
bool XDisplayAnswers();

// A key pressed while one of this connection's grabs held it.
struct XKeyPress {
    std::uint8_t keycode;
    std::uint16_t modifiers;  // X modifier mask, lock modifiers removed
};

// A connection to the X server for grabbing keys on the root window of its screen.
// Each key is grabbed with every combination of Caps Lock and Num Lock, so that
// it fires whatever the state of those locks.
class XConnection {
public:
    // Connects to $DISPLAY; nothing when there is no display or no server.
    static std::unique_ptr<XConnection> open();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    int fileDescriptor() const;
    // True once the server went away or the connection broke.
    bool failed() const;

    // The keycodes that produce `keySymbol` in the current keyboard mapping.
    std::vector<std::uint8_t> keycodesOf(std::uint32_t keySymbol);

    // False, holding nothing, when another client already holds the combination.
    bool grabKey(std::uint8_t keycode, std::uint16_t modifiers);
    void ungrabKey(std::uint8_t keycode, std::uint16_t modifiers);

    // The next key press received; nothing when none is waiting. Other events
    // are dropped. Never blocks.
    std::optional<XKeyPress> nextKeyPress();

private:
    XConnection(xcb_connection_t* connection, std::uint32_t root);
    std::uint16_t findNumLockMask();
    std::vector<std::uint16_t> lockVariants() const;

    xcb_connection_t* connection_;
    xcb_key_symbols_t* keySymbols_;
    std::uint32_t root_;
    std::uint16_t numLockMask_ = 0;
};

}  // namespace qvx::platform
