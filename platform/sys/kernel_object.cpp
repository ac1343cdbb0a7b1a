/*
 * Keeps the process's handle table, the reference counting behind it and the table of named
 * objects. Looking up a handle yields a counted reference, so an object outlives a call that uses
 * it even if another thread closes the handle meanwhile. The handle table has its own mutex; names
 * are guarded by SyncLock, and named creation takes SyncLock first and the table's mutex inside
 * it.
 */
#include "platform/sys/kernel_object.h"

#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/no_destructor.h"
#include "platform/base/winerror.h"
#include "platform/sys/last_error.h"
#include "platform/sys/object_core.h"

namespace kelo::sys::detail {
namespace {

HANDLE const kCurrentThreadPseudo = reinterpret_cast<HANDLE>(-2);

struct Slot {
  KernelObject* object = nullptr;
  std::uint32_t generation = 0;
};

// Handle values carry the slot index and a generation count, so that a
// handle closed and reused for another object no longer names the new one.
class HandleTable {
 public:
  HANDLE Insert(KernelObject* object) {
    kelo::MutexLock lock(mutex_);
    std::size_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = slots_.size();
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object = object;
    slot.generation = slot.generation + 1;
    // Slots count from 1 here, so no handle is null, and the low two bits stay 0. The first object
    // in slot 0 gets generation 1 and the value 0x100000004; after a close, the next object in
    // that slot gets 0x200000004.
    std::uintptr_t value = (static_cast<std::uintptr_t>(slot.generation) << 32) | ((index + 1) << 2);
    return reinterpret_cast<HANDLE>(value);
  }

  Ref<KernelObject> Lookup(HANDLE h) {
    kelo::MutexLock lock(mutex_);
    Slot* slot = Find(h);
    // The reference is added with the mutex held, before a Remove on another thread can give up
    // the slot's own.
    return slot ? Ref<KernelObject>::Share(slot->object) : Ref<KernelObject>();
  }

  // Empties the slot and hands its reference to the caller.
  KernelObject* Remove(HANDLE h) {
    kelo::MutexLock lock(mutex_);
    Slot* slot = Find(h);
    if (!slot) return nullptr;
    KernelObject* object = std::exchange(slot->object, nullptr);
    free_.push_back(static_cast<std::size_t>(slot - slots_.data()));
    return object;
  }

 private:
  Slot* Find(HANDLE h) KELO_REQUIRES(mutex_) {
    auto value = reinterpret_cast<std::uintptr_t>(h);
    // The pseudo handles -1 and -2 have low bits set, so they never match a slot.
    if ((value & 3) != 0) return nullptr;
    std::size_t index = ((value & 0xFFFFFFFFu) >> 2);
    auto generation = static_cast<std::uint32_t>(value >> 32);
    if (index == 0 || index > slots_.size()) return nullptr;
    Slot& slot = slots_[index - 1];
    if (slot.object == nullptr || slot.generation != generation) return nullptr;
    return &slot;
  }

  kelo::Mutex mutex_;
  std::vector<Slot> slots_ KELO_GUARDED_BY(mutex_);
  std::vector<std::size_t> free_ KELO_GUARDED_BY(mutex_);
};

HandleTable& Table() {
  static kelo::NoDestructor<HandleTable> table;  // outlives every thread at exit
  return *table;
}

// The map holds plain pointers without references, so a name does not keep its object alive.
std::map<std::u16string, KernelObject*>& Names() KELO_REQUIRES(SyncLock()) {
  static kelo::NoDestructor<std::map<std::u16string, KernelObject*>> names;
  return *names;
}

}  // namespace

// Adds a reference unless the count has already reached zero. A failed exchange reloads `count`,
// so the loop ends with the reference taken or with zero seen.
bool KernelObject::TryAddRef() {
  long count = refs_.load(std::memory_order_relaxed);
  while (count > 0) {
    if (refs_.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel)) return true;
  }
  return false;
}

void KernelObject::Release() {
  // fetch_sub answers the count before the subtraction, so 1 means this was the last reference.
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

kelo::Mutex& SyncLock() {
  static kelo::NoDestructor<kelo::Mutex> lock;
  return *lock;
}

std::condition_variable_any& SyncChanged() {
  static kelo::NoDestructor<std::condition_variable_any> changed;
  return *changed;
}

HANDLE InsertHandle(KernelObject* object) { return Table().Insert(object); }

Ref<KernelObject> LookupHandle(HANDLE h) {
  if (h == kCurrentThreadPseudo) return CurrentThreadObject();
  return Table().Lookup(h);
}

std::u16string NormalizeName(LPCWSTR name) {
  std::u16string text(name);
  for (std::u16string prefix : {u"Global\\", u"Local\\"}) {
    // At most one prefix goes: "Global\x" and "Local\x" both become "x", but "Global\Local\x"
    // becomes "Local\x".
    if (text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
  }
  return text;
}

Ref<KernelObject> FindNamedLocked(const std::u16string& name) {
  auto it = Names().find(name);
  // An object whose last reference is gone stays in the map until its destructor gets SyncLock.
  // TryAddRef refuses it, and the name counts as free.
  if (it == Names().end() || !it->second->TryAddRef()) return {};
  return Ref<KernelObject>::Adopt(it->second);
}

void AddNamedLocked(const std::u16string& name, KernelObject* object) { Names()[name] = object; }

void RemoveNamedLocked(const std::u16string& name, KernelObject* object) {
  auto it = Names().find(name);
  // A new object may have taken over the name while the old one was being destroyed; the
  // comparison keeps the new entry.
  if (it != Names().end() && it->second == object) Names().erase(it);
}

}  // namespace kelo::sys::detail

using namespace kelo::sys::detail;

BOOL CloseHandle(HANDLE object) {
  KernelObject* removed = Table().Remove(object);
  if (!removed) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Released after the table's mutex is dropped: a destructor may take SyncLock, and named
  // creation takes these two locks in the opposite order.
  removed->Release();
  return TRUE;
}

BOOL DuplicateHandle(HANDLE source_process, HANDLE source, HANDLE target_process, LPHANDLE target,
                     DWORD /*desired_access*/, BOOL /*inherit*/, DWORD options) {
  if (source_process != GetCurrentProcess() || target_process != GetCurrentProcess()) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  Ref<KernelObject> object = LookupHandle(source);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // `object` already holds a reference, so closing the source, even as the last handle, does not
  // destroy what the target will name.
  if (options & DUPLICATE_CLOSE_SOURCE) CloseHandle(source);
  if (target == nullptr) {  // allowed only to close the source
    if (options & DUPLICATE_CLOSE_SOURCE) return TRUE;
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *target = InsertHandle(object.Detach());
  return TRUE;
}

HANDLE GetCurrentProcess() { return INVALID_HANDLE_VALUE; }

HANDLE GetCurrentThread() { return kCurrentThreadPseudo; }
