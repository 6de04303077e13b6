#pragma once
// A call kept for later: a button's click, a scene's builder, a repeating call, a log line's way
// out. It takes what std::function takes (a lambda, a function, anything callable and copyable),
// but a lambda that captures a few plain values (pointers, numbers) is kept in place and copied as
// bytes: each such lambda costs one small function, where std::function makes a class of several.
// Anything larger or with a copy of its own (a captured string) is kept on the heap.

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <typename Signature>
class Callback;

template <typename R, typename... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    Callback(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>)
            if (!f) return;  // an empty function pointer makes an empty call, as std::function's does
        if constexpr (kInPlace<D>) {
            ::new (static_cast<void*>(bytes_)) D(std::forward<F>(f));
            call_ = &callAt<D>;
        } else {
            heap_ = new D(std::forward<F>(f));
            call_ = &callAt<D>;
            keep_ = &keepOnHeap<D>;
        }
    }
    Callback(const Callback& o) { copyFrom(o); }
    Callback(Callback&& o) noexcept { takeFrom(o); }
    Callback& operator=(const Callback& o) {
        if (this != &o) {
            Callback copy(o);
            reset();
            takeFrom(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            reset();
            takeFrom(o);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        reset();
        return *this;
    }
    ~Callback() { reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(const_cast<Callback*>(this)->place(), std::forward<Args>(args)...); }

private:
    static constexpr size_t kBytes = 16;
    static constexpr size_t kAlign = 8;
    template <typename D>
    static constexpr bool kInPlace = sizeof(D) <= kBytes && alignof(D) <= kAlign &&
                                     std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D>;

    template <typename D>
    static R callAt(void* p, Args... args) {
        return std::invoke(*static_cast<D*>(p), std::forward<Args>(args)...);
    }
    // Copies the heap's callable for a copy (from not null), or deletes it (from null).
    template <typename D>
    static void* keepOnHeap(void* p, const void* from) {
        if (from) return new D(*static_cast<const D*>(from));
        delete static_cast<D*>(p);
        return nullptr;
    }

    void* place() { return keep_ ? heap_ : static_cast<void*>(bytes_); }
    void reset() {
        if (keep_) keep_(heap_, nullptr);
        call_ = nullptr;
        keep_ = nullptr;
    }
    void copyFrom(const Callback& o) {
        if (o.keep_)
            heap_ = o.keep_(nullptr, o.heap_);
        else
            std::memcpy(bytes_, o.bytes_, kBytes);
        call_ = o.call_;
        keep_ = o.keep_;
    }
    void takeFrom(Callback& o) {
        std::memcpy(bytes_, o.bytes_, kBytes);  // a heap pointer moves as bytes too
        call_ = o.call_;
        keep_ = o.keep_;
        o.call_ = nullptr;
        o.keep_ = nullptr;
    }

    union {
        alignas(kAlign) unsigned char bytes_[kBytes] = {};
        void* heap_;
    };
    R (*call_)(void*, Args...) = nullptr;
    void* (*keep_)(void*, const void*) = nullptr;
};

}  // namespace eng
