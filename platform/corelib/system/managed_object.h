// Reference-counted base of the shared objects of the system, and the smart
// pointer that holds one.
//
// A new object has count 0; the first holder brings it to 1 and the object
// destroys itself when the count drops from 1 to 0. The count is atomic, so
// holders on different threads may take and drop references at the same
// time; what the object itself holds is guarded by its own locks.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

#include "platform/base/wintypes.h"

namespace kelo::corelib {

template <class T>
class CManagedObjectPtr;

class CManagedObject {
 public:
  CManagedObject() = default;
  CManagedObject(const CManagedObject&) = delete;
  CManagedObject& operator=(const CManagedObject&) = delete;
  virtual ~CManagedObject() = default;

  // Both answer the count before the call; Release answering 1 means the
  // object is gone. Release on a count of 0 does nothing.
  // Inline: a token or a record value takes and drops references for
  // every line a device sends.
  ULONG AddRef() { return ref_count_.fetch_add(1, std::memory_order_relaxed); }
  ULONG Release();

 private:
  template <class TBase, class T, class... Args>
  friend CManagedObjectPtr<TBase> MakeManagedAs(Args&&... args);

  // The first reference to an object no other thread can reach yet: a
  // plain store, unless its constructor already handed out references.
  void AddFirstRef() {
    if (ref_count_.load(std::memory_order_relaxed) == 0) {
      ref_count_.store(1, std::memory_order_relaxed);
    } else {
      AddRef();
    }
  }

  std::atomic<ULONG> ref_count_{0};
};

// The decrement that reaches 0 must see every write the other holders made
// before they let go (acquire), and its own writes must be visible to the
// destructor (release); the compare-exchange keeps a count of 0 at 0.
//
// A count of 1 is the caller's own reference: no other holder is left to
// take one or to let go at the same time, so the object goes without the
// compare-exchange (the acquiring load sees the other holders' writes).
inline ULONG CManagedObject::Release() {
  ULONG before = ref_count_.load(std::memory_order_acquire);
  if (before == 1) {
    delete this;
    return 1;
  }
  do {
    if (before == 0) return 0;
  } while (!ref_count_.compare_exchange_weak(before, before - 1, std::memory_order_acq_rel,
                                             std::memory_order_relaxed));
  if (before == 1) delete this;
  return before;
}

// Holds one reference to an object derived from CManagedObject (or none).
template <class T>
class CManagedObjectPtr {
 public:
  CManagedObjectPtr() = default;
  CManagedObjectPtr(std::nullptr_t) {}
  CManagedObjectPtr(T* object) : object_(object) { AddRefHeld(); }
  CManagedObjectPtr(const CManagedObjectPtr& other) : object_(other.object_) { AddRefHeld(); }
  CManagedObjectPtr(CManagedObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  template <class U>
  CManagedObjectPtr(const CManagedObjectPtr<U>& other) : object_(other.Get()) { AddRefHeld(); }
  ~CManagedObjectPtr() { Reset(); }

  // The new object gains its reference before the old one loses its own,
  // so assigning the held object to itself is safe.
  CManagedObjectPtr& operator=(T* object) {
    T* old = object_;
    object_ = object;
    AddRefHeld();
    if (old != nullptr) old->Release();
    return *this;
  }
  CManagedObjectPtr& operator=(const CManagedObjectPtr& other) { return *this = other.object_; }
  template <class U>
  CManagedObjectPtr& operator=(const CManagedObjectPtr<U>& other) {
    T* object = other.Get();  // only where U* converts to T* implicitly
    return *this = object;
  }
  CManagedObjectPtr& operator=(CManagedObjectPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  CManagedObjectPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  void Reset() {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  operator T*() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  void AddRefHeld() {
    if (object_ != nullptr) object_->AddRef();
  }

  template <class TBase, class U, class... Args>
  friend CManagedObjectPtr<TBase> MakeManagedAs(Args&&... args);
  struct Adopt {};
  // Takes over a reference already counted for this pointer.
  CManagedObjectPtr(T* object, Adopt) : object_(object) {}

  T* object_ = nullptr;
};

// Makes a new T already held by a pointer to TBase, one of its bases.
template <class TBase, class T, class... Args>
CManagedObjectPtr<TBase> MakeManagedAs(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  object->AddFirstRef();
  return CManagedObjectPtr<TBase>(object, typename CManagedObjectPtr<TBase>::Adopt{});
}

// Makes a new object already held by a pointer.
template <class T, class... Args>
CManagedObjectPtr<T> MakeManaged(Args&&... args) {
  return MakeManagedAs<T, T>(std::forward<Args>(args)...);
}

}  // namespace kelo::corelib
