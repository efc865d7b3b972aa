#include "forms/observable.h"

#include <algorithm>
#include <utility>

namespace qvx::forms {

namespace detail {
struct ObserverList {
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Observer> observer;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
};
}  // namespace detail

Subscription::Subscription(std::weak_ptr<detail::ObserverList> list, std::uint64_t id)
    : list_(std::move(list)), id_(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        list_ = std::move(other.list_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Subscription::~Subscription() { reset(); }

void Subscription::reset() {
    if (auto list = list_.lock()) {
        std::erase_if(list->entries, [this](const auto& e) { return e.id == id_; });
    }
    list_.reset();
    id_ = 0;
}

Observable::Observable() : observers_(std::make_shared<detail::ObserverList>()) {}

Observable::~Observable() = default;

Subscription Observable::observe(Observer observer) {
    const auto id = observers_->nextId++;
    observers_->entries.push_back({id, std::make_shared<Observer>(std::move(observer))});
    return Subscription(observers_, id);
}

void Observable::notify(Property property) const {
    // A copy, so that observers may subscribe or unsubscribe while being called.
    const auto entries = observers_->entries;
    for (const auto& entry : entries) {
        const bool stillRegistered = std::any_of(observers_->entries.begin(), observers_->entries.end(),
                                                 [&](const auto& e) { return e.id == entry.id; });
        if (stillRegistered) (*entry.observer)(property);
    }
}

}  // namespace qvx::forms