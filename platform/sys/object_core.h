// Private to the library: the object model behind HANDLE values.
//
// All waitable state of the process is guarded by one lock (SyncLock). That
// makes a wait for several objects atomic (a wait-all takes every object in
// one step, a wait-any takes exactly one), and lets an auto-reset event
// release exactly one of several racing waiters. Every change that may
// satisfy a wait notifies SyncChanged().
#pragma once

#include <atomic>
#include <condition_variable>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/base/mutex.h"
#include "platform/base/winerror.h"
#include "platform/base/wintypes.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/last_error.h"

namespace kelo::sys::detail {

enum class ObjectKind { kEvent, kThread, kMutex, kSemaphore };

class KernelObject {
 public:
  explicit KernelObject(ObjectKind kind) : kind_(kind) {}
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  ObjectKind Kind() const { return kind_; }
  void AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }
  // Takes a reference only while the object is still alive (used by name
  // lookups that may race with the last release).
  bool TryAddRef();
  void Release();

 private:
  const ObjectKind kind_;
  std::atomic<long> refs_{1};
};

// An intrusive reference; constructed from a raw pointer it adopts one.
template <typename T>
class Ref {
 public:
  Ref() = default;
  static Ref Adopt(T* p) {
    Ref r;
    r.p_ = p;
    return r;
  }
  static Ref Share(T* p) {
    if (p) p->AddRef();
    return Adopt(p);
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  // Takes over a reference to an object of a derived class.
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : p_(o.Detach()) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Ref() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T* Detach() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

// Makes a kernel object, held by the reference it starts with.
template <typename T, typename... Args>
Ref<T> MakeKernelObject(Args&&... args) {
  return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

enum class Claim { kNo, kYes, kAbandoned };

kelo::Mutex& SyncLock();
std::condition_variable_any& SyncChanged();

// An object a thread can wait for. Every member below is called with
// SyncLock held.
class Waitable : public KernelObject {
 public:
  using KernelObject::KernelObject;
  // Whether the calling thread could take the object now. An object whose
  // state lives outside this process may reserve it here; Unclaim gives such
  // a reservation back when the wait as a whole cannot complete.
  virtual Claim TryClaim(DWORD thread_id) KELO_REQUIRES(SyncLock()) = 0;
  // Takes the object for the thread after a successful TryClaim (resets an
  // auto-reset event, takes a mutex, counts a semaphore down).
  virtual void Take(DWORD thread_id) KELO_REQUIRES(SyncLock()) = 0;
  virtual void Unclaim() KELO_REQUIRES(SyncLock()) {}
  // State shared with other processes is not seen by SyncChanged(); waits
  // that include such an object look again at short intervals.
  virtual bool NeedsPolling() const { return false; }
};

// The handle table. Insert takes over the reference.
HANDLE InsertHandle(KernelObject* object);
Ref<KernelObject> LookupHandle(HANDLE h);

// Looks a handle up as a given kind of object; sets ERROR_INVALID_HANDLE and
// answers empty when it is not one.
template <typename T>
Ref<T> LookupAs(HANDLE h, ObjectKind kind);

// The current thread's id, and its object (created on first use for threads
// the layer did not start).
DWORD CurrentThreadId();
Ref<KernelObject> CurrentThreadObject();
// Called as a thread ends: mutexes it still owns become abandoned, so that
// their next owner learns of it.
void AbandonMutexesOwnedBy(DWORD thread_id);

// In-process name space shared by every kind of named object. Names are
// compared as given, after a "Global\" or "Local\" prefix is dropped.
std::u16string NormalizeName(LPCWSTR name);
// Under SyncLock: the live object of that name (with a new reference) or none.
Ref<KernelObject> FindNamedLocked(const std::u16string& name) KELO_REQUIRES(SyncLock());
void AddNamedLocked(const std::u16string& name, KernelObject* object) KELO_REQUIRES(SyncLock());
void RemoveNamedLocked(const std::u16string& name, KernelObject* object) KELO_REQUIRES(SyncLock());

// Waits already converted to references; used by the public waits and by the
// helpers that also wait for a stop signal.
DWORD WaitForObjects(Waitable* const* objects, DWORD count, bool wait_all, DWORD timeout_ms);

}  // namespace kelo::sys::detail

namespace kelo::sys::detail {

template <typename T>
Ref<T> LookupAs(HANDLE h, ObjectKind kind) {
  Ref<KernelObject> object = LookupHandle(h);
  if (!object || object->Kind() != kind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return {};
  }
  return Ref<T>::Adopt(static_cast<T*>(object.Detach()));
}

}  // namespace kelo::sys::detail
