// Non-owning references to scene objects and components that know when their target is gone.
#pragma once

#include <memory>
#include <vector>

namespace engine {

// Base of everything a Ref can point at: a token that expires with the object.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    std::weak_ptr<const void> lifetimeToken() const { return token_; }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

// Scene references are the fields a scene builder sets. A Ref to a destroyed target reads as
// empty instead of dangling, so a late call on a level that was torn down does nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : target_(target), token_(target ? target->lifetimeToken() : std::weak_ptr<const void>{}) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

// The element at `index`, or an empty reference when the list is too short: scene data may be
// incomplete, and a missing entry must make an operation do nothing rather than crash.
template <class T>
Ref<T> element(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

}  // namespace engine
