#pragma once
// Intrusive reference counting for nodes, actions and listeners. create()
// functions hand out autoreleased objects: the pool drops its reference at the
// end of the frame, so an object nobody retained by then is freed. Parents,
// the action manager and the event dispatcher retain what they hold.
#include <cassert>
#include <cstdint>
#include <utility>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_refCount; }
    // Inline: every parent, action and handle releases all the time.
    void release() {
        assert(m_refCount > 0);
        if (--m_refCount == 0) delete this;
    }
    // Hands one reference to the frame's pool.
    Ref* autorelease();
    std::uint32_t getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    std::uint32_t m_refCount = 1;
};

// The pool of autoreleased objects; the Director drains it after each frame.
namespace AutoreleasePool {
void drain();
std::size_t size();
}  // namespace AutoreleasePool

// Constructs T, runs its init(args...) and autoreleases it; nullptr when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning handle for long-lived references held outside the scene graph.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_ptr, o.m_ptr);
        return *this;
    }
    ~RefPtr() {
        if (m_ptr) m_ptr->release();
    }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_ptr, o.m_ptr); }

private:
    T* m_ptr = nullptr;
};

}  // namespace engine
