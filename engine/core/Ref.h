#pragma once
// Handles to engine objects that read as null once the object is destroyed.
#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every handle to it; cleared when the object goes.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool alive() const { return token_->alive; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::uint64_t id_;
    std::shared_ptr<LifeToken> token_;
};

[[noreturn]] void ThrowNullRef();

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : token_(p ? p->lifeToken() : nullptr), ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : token_(o.token()), ptr_(o.raw()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    // A handle to a destroyed or absent object is a fault of the caller: it throws rather than
    // dereferencing null.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    // For conversions between handle types only.
    const std::shared_ptr<LifeToken>& token() const { return token_; }
    T* raw() const { return ptr_; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) [[unlikely]]
            ThrowNullRef();
        return p;
    }

    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
