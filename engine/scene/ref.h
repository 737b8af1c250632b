#pragma once
// Non-owning handles to scene objects and components that test empty once their target is destroyed.
#include <memory>
#include <type_traits>

namespace engine {

/// Shared flag owned by an object or component; handles read it to know whether the target still lives.
struct Liveness {
    bool alive = true;
};
using LifeToken = std::shared_ptr<Liveness>;

/// A weak handle to a SceneObject or a Component (anything with `lifeToken()`).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = target->lifeToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) life_ = other.token();
    }

    /// The target, or nullptr once it has been destroyed (or was never set).
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { ptr_ = nullptr; life_.reset(); }
    const LifeToken& token() const { return life_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    LifeToken life_;
};

}  // namespace engine
