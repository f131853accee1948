#pragma once
// Reference counting: objects start with one reference owned by their creator;
// create() functions hand that reference to the release pool, which drops it at
// the end of the frame unless something retained the object in between.
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace vx {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

  protected:
    Ref() = default;

  private:
    unsigned _referenceCount = 1;
};

// The frame's release pool. Drained by the frame loop after drawing.
class ReleasePool {
  public:
    static ReleasePool& instance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

  private:
    std::vector<Ref*> _objects;
};

// Allocates without throwing, runs init(args...), and returns the object
// autoreleased, or null (after destroying it) when allocation or init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// For create() functions of classes whose constructor is not public: runs
// init on a freshly allocated object (null when allocation failed) and returns
// it autoreleased, or null after releasing it.
template <class T, class Init>
T* autoreleasedIfInit(T* object, Init&& init) {
    if (object && init(object)) {
        object->autorelease();
        return object;
    }
    if (object) object->release();
    return nullptr;
}

// A retaining handle for members: holds one reference for as long as it points
// at the object.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : _p(p) {
        if (_p) _p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) {
        if (o._p) o._p->retain();
        reset();
        _p = o._p;
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            reset();
            _p = std::exchange(o._p, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* p) { return *this = RefPtr(p); }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset() {
        if (T* p = std::exchange(_p, nullptr)) p->release();
    }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    operator T*() const { return _p; }

  private:
    T* _p = nullptr;
};

}  // namespace vx
