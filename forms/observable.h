#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qvx::forms {

// What changed in a model object; observers re-read the named property.
enum class Property {
    Text,
    Caption,
    Checked,
    Items,
    ItemIndex,
    Position,
    Range,
    Enabled,
    Visible,
    Bounds,
    Font,
    TextColor,
    Color,
    Default,
    Cancel,
    BrushColor,
    Hint,
    Appearance,
    Tabs,
    TabIndex,
    Shortcut,
    PopupMenu,
    ActiveControl,
    Menu,
    Title  // Title stays last: views iterate up to it
};

using Observer = std::function<void(Property)>;

namespace detail {
struct ObserverList;
}

// Keeps an observer registered while it lives; safe to outlive the observed object.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ObserverList> list, std::uint64_t id);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void reset();

private:
    std::weak_ptr<detail::ObserverList> list_;
    std::uint64_t id_ = 0;
};

// Base of every model object that a view follows.
class Observable {
public:
    Observable();
    virtual ~Observable();
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    // Registers an observer called after each change of a property.
    [[nodiscard]] Subscription observe(Observer observer);

protected:
    void notify(Property property) const;

private:
    std::shared_ptr<detail::ObserverList> observers_;
};

}  // namespace qvx::forms