#pragma once

#include <cstddef>
#include <functional>
#include <utility>

namespace qvx::forms {

// One handler slot, like an event property of a component: assigning replaces
// the handler. A handler may take the sender first or leave it out:
//   edit.onChange = [&] { ... };   edit.onChange = [&](Control& sender) { ... };
template <class Sender, class... Args>
class Event {
public:
    using Handler = std::function<void(Sender&, Args...)>;

    Event() = default;
    Event& operator=(Handler handler) {
        handler_ = std::move(handler);
        return *this;
    }
    Event& operator=(std::function<void(Args...)> handler) {
        if (!handler) {
            handler_ = nullptr;
        } else {
            handler_ = [h = std::move(handler)](Sender&, Args... args) { h(std::forward<Args>(args)...); };
        }
        return *this;
    }
    Event& operator=(std::nullptr_t) {
        handler_ = nullptr;
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(handler_); }

    // Runs the handler, if any. Exceptions reach the caller.
    void operator()(Sender& sender, Args... args) const {
        if (handler_) handler_(sender, std::forward<Args>(args)...);
    }

private:
    Handler handler_;
};

}  // namespace qvx::forms