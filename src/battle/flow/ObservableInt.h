// An integer value that tells its listeners about every change (the battle's silver balance).
#pragma once

#include <functional>
#include <vector>

class ObservableInt {
public:
    using Listener = std::function<void(int value)>;

    ObservableInt() = default;
    explicit ObservableInt(int initial) : value_(initial) {}

    int Value() const { return value_; }
    // Stores the value and notifies every listener when it changed.
    void SetValue(int value);
    void Add(int amount) { SetValue(value_ + amount); }
    void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    void ClearListeners() { listeners_.clear(); }

private:
    int value_ = 0;
    std::vector<Listener> listeners_;
};

inline void ObservableInt::SetValue(int value) {
    if (value == value_)
        return;
    value_ = value;
    const std::vector<Listener> listeners = listeners_;  // a listener may subscribe another
    for (const Listener& listener : listeners)
        listener(value_);
}
