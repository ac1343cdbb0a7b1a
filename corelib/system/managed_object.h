// Reference-counted base of the shared objects of the system, and the smart
// pointer that holds one.
//
// A new object has count 0; the first holder brings it to 1 and the object
// destroys itself when the count drops from 1 to 0. Counting takes no lock:
// an object is shared by holders on one thread at a time, or under a lock
// of its owner.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/base/wintypes.h"

class CManagedObject {
 public:
  CManagedObject() = default;
  CManagedObject(const CManagedObject&) = delete;
  CManagedObject& operator=(const CManagedObject&) = delete;
  virtual ~CManagedObject() = default;

  // Both answer the count before the call; Release answering 1 means the
  // object is gone. Release on a count of 0 does nothing.
  ULONG AddRef();
  ULONG Release();

 private:
  ULONG m_refCount = 0;
};

// Holds one reference to an object derived from CManagedObject (or none).
template <class T>
class CManagedObjectPtr {
 public:
  CManagedObjectPtr() = default;
  CManagedObjectPtr(std::nullptr_t) {}
  CManagedObjectPtr(T* object) : m_object(object) { AddRefHeld(); }
  CManagedObjectPtr(const CManagedObjectPtr& other) : m_object(other.m_object) { AddRefHeld(); }
  CManagedObjectPtr(CManagedObjectPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  template <class U>
  CManagedObjectPtr(const CManagedObjectPtr<U>& other) : m_object(other.Get()) { AddRefHeld(); }
  ~CManagedObjectPtr() { Reset(); }

  // The new object gains its reference before the old one loses its own,
  // so assigning the held object to itself is safe.
  CManagedObjectPtr& operator=(T* object) {
    T* old = m_object;
    m_object = object;
    AddRefHeld();
    if (old != nullptr) old->Release();
    return *this;
  }
  CManagedObjectPtr& operator=(const CManagedObjectPtr& other) { return *this = other.m_object; }
  CManagedObjectPtr& operator=(CManagedObjectPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
  }
  CManagedObjectPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  void Reset() {
    if (T* old = std::exchange(m_object, nullptr)) old->Release();
  }

  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  operator T*() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

 private:
  void AddRefHeld() {
    if (m_object != nullptr) m_object->AddRef();
  }

  T* m_object = nullptr;
};

// Makes a new object already held by a pointer.
template <class T, class... Args>
CManagedObjectPtr<T> MakeManaged(Args&&... args) {
  return CManagedObjectPtr<T>(new T(std::forward<Args>(args)...));
}
