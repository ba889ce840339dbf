#pragma once
// Weak references between engine objects. A Ref reads as empty once its target is destroyed,
// so "never set" and "destroyed" are the same test.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace peekaro {

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components).
class Object {
  public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

  protected:
    void MarkDestroyed() { token_->alive = false; }

  private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a null pointer
    Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : ptr_(other.get()), token_(ptr_ ? ptr_->lifeToken() : nullptr) {}  // NOLINT

    T* get() const { return (ptr_ && token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Two refs are equal when they name the same live target, or are both empty.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace peekaro
