#include "platform/x_connection.h"

#include <algorithm>
#include <cstdlib>

namespace qvx::platform {
namespace {

constexpr xcb_keysym_t keySymbolNumLock = 0xff7f;
// XCB_WINDOW_NONE is an enumerator; as a window it can stand beside real ones in `?:`.
constexpr xcb_window_t noWindow = XCB_WINDOW_NONE;

// The root window of screen `number`, or none.
xcb_window_t RootOfScreen(xcb_connection_t* connection, int number) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < number && screens.rem > 0; ++i) xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : noWindow;
}

// Waits for each request's answer; true when none of them failed.
bool AllSucceeded(xcb_connection_t* connection, const std::vector<xcb_void_cookie_t>& requests) {
    bool succeeded = true;
    for (const xcb_void_cookie_t request : requests) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, request)) {
            succeeded = false;
            std::free(error);
        }
    }
    return succeeded;
}

}  // namespace

bool XDisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return answers;
}

std::unique_ptr<XConnection> XConnection::open() {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    const xcb_window_t root =
        xcb_connection_has_error(connection) ? noWindow : RootOfScreen(connection, screen);
    if (root == noWindow) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<XConnection>(new XConnection(connection, root));
}

XConnection::XConnection(xcb_connection_t* connection, std::uint32_t root)
    : connection_(connection), keySymbols_(xcb_key_symbols_alloc(connection)), root_(root) {
    numLockMask_ = findNumLockMask();
}

XConnection::~XConnection() {
    xcb_key_symbols_free(keySymbols_);
    xcb_disconnect(connection_);
}

int XConnection::fileDescriptor() const { return xcb_get_file_descriptor(connection_); }

bool XConnection::failed() const { return xcb_connection_has_error(connection_) != 0; }

std::vector<std::uint8_t> XConnection::keycodesOf(std::uint32_t keySymbol) {
    std::vector<std::uint8_t> keycodes;
    if (xcb_keycode_t* found = xcb_key_symbols_get_keycode(keySymbols_, keySymbol)) {
        for (const xcb_keycode_t* code = found; *code != XCB_NO_SYMBOL; ++code) keycodes.push_back(*code);
        std::free(found);
    }
    return keycodes;
}

// Num Lock is whichever modifier the Num_Lock key is mapped to; none when unmapped.
std::uint16_t XConnection::findNumLockMask() {
    const std::vector<std::uint8_t> numLockKeys = keycodesOf(keySymbolNumLock);
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    if (!mapping) return 0;
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(mapping);
    const int perModifier = mapping->keycodes_per_modifier;
    std::uint16_t mask = 0;
    for (int modifier = 0; modifier < 8 && mask == 0; ++modifier) {
        const xcb_keycode_t* first = keys + modifier * perModifier;
        if (std::find_first_of(first, first + perModifier, numLockKeys.begin(), numLockKeys.end()) !=
            first + perModifier)
            mask = static_cast<std::uint16_t>(1u << modifier);
    }
    std::free(mapping);
    return mask;
}

std::vector<std::uint16_t> XConnection::lockVariants() const {
    std::vector<std::uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (numLockMask_ != 0 && numLockMask_ != XCB_MOD_MASK_LOCK) {
        variants.push_back(numLockMask_);
        variants.push_back(numLockMask_ | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

bool XConnection::grabKey(std::uint8_t keycode, std::uint16_t modifiers) {
    std::vector<xcb_void_cookie_t> requests;
    for (const std::uint16_t locks : lockVariants())
        requests.push_back(xcb_grab_key_checked(connection_, 0, root_, modifiers | locks, keycode,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (AllSucceeded(connection_, requests)) return true;
    ungrabKey(keycode, modifiers);
    return false;
}

void XConnection::ungrabKey(std::uint8_t keycode, std::uint16_t modifiers) {
    // Releases only this connection's grabs; another client's grab of the same key stays.
    std::vector<xcb_void_cookie_t> requests;
    for (const std::uint16_t locks : lockVariants())
        requests.push_back(xcb_ungrab_key_checked(connection_, keycode, root_, modifiers | locks));
    AllSucceeded(connection_, requests);
}

std::optional<XKeyPress> XConnection::nextKeyPress() {
    const std::uint16_t locks = XCB_MOD_MASK_LOCK | numLockMask_;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        std::optional<XKeyPress> press;
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            press = XKeyPress{key->detail, static_cast<std::uint16_t>(key->state & 0xff & ~locks)};
        }
        std::free(event);
        if (press) return press;
    }
    return std::nullopt;
}

}  // namespace qvx::platform
