#include "platform/hot_key.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/x_connection.h"

namespace qvx::platform {
namespace {

constexpr std::uint16_t knownModifiers = HotKeyShift | HotKeyControl | HotKeyAlt | HotKeySuper;

struct Registration {
    int id;
    std::uint16_t modifiers;
    std::vector<std::uint8_t> keycodes;

    bool holds(std::uint8_t keycode, std::uint16_t pressedModifiers) const {
        return pressedModifiers == modifiers && std::ranges::find(keycodes, keycode) != keycodes.end();
    }
};

}  // namespace

struct GlobalHotKeys::Impl {
    explicit Impl(PressHandler handler) : onPress(std::move(handler)) {}
    ~Impl() {
        for (const Registration& registration : registrations) release(registration);
    }

    bool connect();
    bool grab(Registration& registration);
    void release(const Registration& registration);
    bool taken(int id, std::uint16_t modifiers, const std::vector<std::uint8_t>& keycodes) const;
    void dispatchPresses();
    void dispatchSoon();

    PressHandler onPress;
    std::unique_ptr<XConnection> connection;
    std::unique_ptr<QSocketNotifier> notifier;
    std::vector<Registration> registrations;
    // Lets a press handler destroy this object: dispatching stops when it expires.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

bool GlobalHotKeys::Impl::connect() {
    if (connection) return !connection->failed();
    connection = XConnection::open();
    if (!connection) return false;
    notifier = std::make_unique<QSocketNotifier>(connection->fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this] { dispatchPresses(); });
    return true;
}

bool GlobalHotKeys::Impl::grab(Registration& registration) {
    for (std::size_t held = 0; held < registration.keycodes.size(); ++held) {
        if (!connection->grabKey(registration.keycodes[held], registration.modifiers)) {
            registration.keycodes.resize(held);
            release(registration);
            return false;
        }
    }
    return true;
}

void GlobalHotKeys::Impl::release(const Registration& registration) {
    for (const std::uint8_t keycode : registration.keycodes)
        connection->ungrabKey(keycode, registration.modifiers);
}

bool GlobalHotKeys::Impl::taken(int id, std::uint16_t modifiers,
                                const std::vector<std::uint8_t>& keycodes) const {
    return std::ranges::any_of(registrations, [&](const Registration& other) {
        return other.id == id || std::ranges::any_of(keycodes, [&](std::uint8_t keycode) {
                   return other.holds(keycode, modifiers);
               });
    });
}

void GlobalHotKeys::Impl::dispatchPresses() {
    const std::weak_ptr<bool> stillAlive = alive;
    while (const std::optional<XKeyPress> press = connection->nextKeyPress()) {
        const auto registration = std::ranges::find_if(registrations, [&](const Registration& candidate) {
            return candidate.holds(press->keycode, press->modifiers);
        });
        if (registration == registrations.end()) continue;
        // A copy, so the handler survives even when it ends this instance.
        if (const PressHandler handler = onPress) handler(registration->id);
        if (stillAlive.expired()) return;
    }
    // A broken connection keeps its socket readable; stop watching it.
    if (connection->failed()) notifier->setEnabled(false);
}

// Waiting for a reply can pull events off the socket into the connection's queue,
// where the socket notifier no longer sees them; look at the queue from the loop.
void GlobalHotKeys::Impl::dispatchSoon() {
    QTimer::singleShot(0, notifier.get(), [this] { dispatchPresses(); });
}

GlobalHotKeys::GlobalHotKeys(PressHandler onPress) : impl_(std::make_unique<Impl>(std::move(onPress))) {}

GlobalHotKeys::~GlobalHotKeys() = default;

bool GlobalHotKeys::registerHotKey(int id, std::uint16_t modifiers, std::uint32_t keySymbol) {
    if ((modifiers & ~knownModifiers) != 0 || !impl_->connect()) return false;
    Registration registration{id, modifiers, impl_->connection->keycodesOf(keySymbol)};
    if (registration.keycodes.empty() || impl_->taken(id, modifiers, registration.keycodes)) return false;
    const bool grabbed = impl_->grab(registration);
    if (grabbed) impl_->registrations.push_back(std::move(registration));
    impl_->dispatchSoon();
    return grabbed;
}

void GlobalHotKeys::unregisterHotKey(int id) {
    auto& registrations = impl_->registrations;
    const auto registration = std::ranges::find(registrations, id, &Registration::id);
    if (registration == registrations.end()) return;
    impl_->release(*registration);
    registrations.erase(registration);
    impl_->dispatchSoon();
}

}  // namespace qvx::platform
