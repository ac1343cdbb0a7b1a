/*
 * Implements events as waitable objects whose signalled flag is guarded by SyncLock, the lock
 * shared with the name table. Creating by name does the lookup and the registration under one hold
 * of that lock, so two threads cannot both create the same name. Setting an event changes the flag
 * under the lock and then wakes the waiters; TryClaim tests the flag and Take uses it up.
 */
#include "platform/sys/events.h"

#include "platform/base/winerror.h"
#include "platform/sys/last_error.h"
#include "platform/sys/object_core.h"

namespace kelo::sys::detail {
namespace {

class Event final : public Waitable {
 public:
  Event(bool manual_reset, bool signalled, std::u16string name)
      : Waitable(ObjectKind::kEvent), manual_reset_(manual_reset), signalled_(signalled),
        name_(std::move(name)) {}
  ~Event() override {
    // Only named events are in the name table, so an unnamed one has nothing to take out and needs
    // no lock.
    if (name_.empty()) return;
    kelo::MutexLock lock(SyncLock());
    RemoveNamedLocked(name_, this);
  }

  Claim TryClaim(DWORD) override KELO_REQUIRES(SyncLock()) { return signalled_ ? Claim::kYes : Claim::kNo; }
  void Take(DWORD) override KELO_REQUIRES(SyncLock()) {
    // Taking an auto-reset event clears it, so the next TryClaim answers kNo until Set is called
    // again.
    if (!manual_reset_) signalled_ = false;
  }

  void Set(bool signalled) {
    {
      kelo::MutexLock lock(SyncLock());
      signalled_ = signalled;
    }
    if (signalled) SyncChanged().notify_all();
  }

 private:
  const bool manual_reset_;
  bool signalled_ KELO_GUARDED_BY(SyncLock());
  const std::u16string name_;
};

// Finds an event by name, or creates one when `create` is set.
HANDLE OpenOrCreate(LPCWSTR name, bool create, bool manual_reset, bool initial_state) {
  std::u16string key = NormalizeName(name);
  // Declared outside the locked block: dropping the last reference runs a destructor that takes
  // SyncLock itself, which must not happen while this thread holds it.
  Ref<KernelObject> existing;
  HANDLE result = nullptr;
  {
    kelo::MutexLock lock(SyncLock());
    existing = FindNamedLocked(key);
    if (!existing && create) {
      Ref<Event> event = MakeKernelObject<Event>(manual_reset, initial_state, key);
      AddNamedLocked(key, event.get());
      // Detach gives the new object's reference to the handle table, which keeps the event alive
      // from here on.
      result = InsertHandle(event.Detach());
    }
  }
  if (result) {
    SetLastError(ERROR_SUCCESS);
    return result;
  }
  if (!existing) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  if (existing->Kind() != ObjectKind::kEvent) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;  // `existing` is released outside the lock
  }
  SetLastError(create ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return InsertHandle(existing.Detach());
}

BOOL SetState(HANDLE h, bool signalled) {
  Ref<Event> event = LookupAs<Event>(h, ObjectKind::kEvent);
  if (!event) return FALSE;
  event->Set(signalled);
  return TRUE;
}

}  // namespace
}  // namespace kelo::sys::detail

using namespace kelo::sys::detail;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state, LPCWSTR name) {
  if (name != nullptr && *name != 0)
    return OpenOrCreate(name, true, manual_reset != FALSE, initial_state != FALSE);
  SetLastError(ERROR_SUCCESS);
  return InsertHandle(MakeKernelObject<Event>(manual_reset != FALSE, initial_state != FALSE, std::u16string()).Detach());
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name) {
  if (name == nullptr || *name == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return OpenOrCreate(name, false, false, false);
}

BOOL SetEvent(HANDLE event) { return SetState(event, true); }

BOOL ResetEvent(HANDLE event) { return SetState(event, false); }
