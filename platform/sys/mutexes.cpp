/*
 * Implements mutexes and semaphores that work between threads and, when named, between processes.
 * TryClaim tests an object and may take hold of its file state; Take then completes the claim, or
 * Unclaim gives back what was held, all under SyncLock. Unnamed objects live in memory alone,
 * while named ones share their state through a lock file. No notification arrives when another
 * process changes that file, so named objects ask to be polled. Releasing changes the state under
 * SyncLock and notifies the waiters afterwards.
 */
#include "platform/sys/mutexes.h"

#include <set>

#include "platform/base/no_destructor.h"
#include "platform/base/winerror.h"
#include "platform/sys/last_error.h"
#include "platform/sys/named_lock_file.h"
#include "platform/sys/object_core.h"
#include "platform/sys/waiting.h"

namespace kelo::sys::detail {
namespace {

// Layout of a named object's lock file.
constexpr off_t kOwnershipByte = 1;  // locked by the process owning the mutex
constexpr off_t kGuardByte = 2;      // serialises reads and writes of the counters
constexpr off_t kOwnedMarker = 8;    // 1 while owned: left at 1 by an owner that died
// The same offset as kOwnedMarker: a mutex uses only the marker of its file, a semaphore only the
// count and the maximum.
constexpr off_t kCountField = 8;     // semaphore count
constexpr off_t kMaximumField = 12;  // semaphore maximum

class Mutex;
// The mutexes that have an owner now, so that those a thread still holds can be found when it
// ends. The set holds no references; Disown and the destructor take a mutex out.
std::set<Mutex*>& OwnedMutexes() KELO_REQUIRES(SyncLock()) {
  static kelo::NoDestructor<std::set<Mutex*>> owned;
  return *owned;
}

class Mutex final : public Waitable {
 public:
  Mutex(std::u16string name, std::unique_ptr<NamedLockFile> file)
      : Waitable(ObjectKind::kMutex), name_(std::move(name)), file_(std::move(file)) {}
  ~Mutex() override {
    kelo::MutexLock lock(SyncLock());
    OwnedMutexes().erase(this);
    if (!name_.empty()) RemoveNamedLocked(name_, this);
  }

  Claim TryClaim(DWORD thread_id) override KELO_REQUIRES(SyncLock()) {
    // The owner may claim again without touching the file, whose lock this process already holds.
    if (owner_ == thread_id) return Claim::kYes;
    if (owner_ != 0) return Claim::kNo;
    if (file_ && !file_locked_) {
      if (!file_->TryLock(kOwnershipByte)) return Claim::kNo;
      file_locked_ = true;
      // Read only once the ownership byte is locked. ReleaseBy writes 0 before it unlocks, so a 1
      // found here means the last owner never released the mutex.
      file_abandoned_ = file_->ReadInt(kOwnedMarker) != 0;
    }
    return (abandoned_ || file_abandoned_) ? Claim::kAbandoned : Claim::kYes;
  }

  void Take(DWORD thread_id) override KELO_REQUIRES(SyncLock()) {
    if (owner_ == thread_id) {
      ++recursion_;
      return;
    }
    owner_ = thread_id;
    recursion_ = 1;
    // TryClaim has told this owner of the abandonment by now, so the flags are cleared.
    abandoned_ = file_abandoned_ = false;
    if (file_) file_->WriteInt(kOwnedMarker, 1);
    OwnedMutexes().insert(this);
  }

  void Unclaim() override KELO_REQUIRES(SyncLock()) {
    // With no owner, the file lock comes from a TryClaim that no Take followed, and keeping it
    // would shut out other processes. With an owner the lock belongs to that ownership and stays.
    if (owner_ == 0 && file_locked_) UnlockFile();
  }

  bool NeedsPolling() const override { return file_ != nullptr; }

  bool ReleaseBy(DWORD thread_id) KELO_REQUIRES(SyncLock()) {
    // The second test refuses an unowned mutex even for a thread id of 0, which would match
    // owner_.
    if (owner_ != thread_id || owner_ == 0) return false;
    if (--recursion_ == 0) {
      // The marker must be cleared while the byte is still locked: after Disown another process
      // may own the mutex and have written its own 1.
      if (file_) file_->WriteInt(kOwnedMarker, 0);
      Disown();
    }
    return true;
  }

  // The owner ended without releasing: the next owner is told.
  void Abandon() KELO_REQUIRES(SyncLock()) {
    // The marker in the file stays at 1, which tells a next owner in another process. This flag
    // tells one in this process, and is the only sign for an unnamed mutex.
    abandoned_ = true;
    Disown();
  }

  DWORD Owner() const KELO_REQUIRES(SyncLock()) { return owner_; }

 private:
  void Disown() KELO_REQUIRES(SyncLock()) {
    owner_ = 0;
    recursion_ = 0;
    OwnedMutexes().erase(this);
    if (file_locked_) UnlockFile();
  }
  void UnlockFile() KELO_REQUIRES(SyncLock()) {
    file_->Unlock(kOwnershipByte);
    file_locked_ = false;
  }

  const std::u16string name_;
  const std::unique_ptr<NamedLockFile> file_;
  DWORD owner_ KELO_GUARDED_BY(SyncLock()) = 0;
  DWORD recursion_ KELO_GUARDED_BY(SyncLock()) = 0;
  bool abandoned_ KELO_GUARDED_BY(SyncLock()) = false;
  bool file_locked_ KELO_GUARDED_BY(SyncLock()) = false;
  bool file_abandoned_ KELO_GUARDED_BY(SyncLock()) = false;
};

class Semaphore final : public Waitable {
 public:
  Semaphore(LONG count, LONG maximum, std::u16string name, std::unique_ptr<NamedLockFile> file)
      : Waitable(ObjectKind::kSemaphore), count_(count), maximum_(maximum),
        name_(std::move(name)), file_(std::move(file)) {}
  ~Semaphore() override {
    if (name_.empty()) return;
    kelo::MutexLock lock(SyncLock());
    RemoveNamedLocked(name_, this);
  }

  Claim TryClaim(DWORD) override KELO_REQUIRES(SyncLock()) {
    if (!file_) return count_ > 0 ? Claim::kYes : Claim::kNo;
    // A named semaphore's count lives in its file: the unit is taken here and
    // given back by Unclaim when the wait as a whole does not complete.
    file_->Lock(kGuardByte);
    // The guard byte covers both the read and the write; without it two processes could each see a
    // count of 1 and both take that unit.
    LONG count = file_->ReadInt(kCountField);
    if (count > 0) file_->WriteInt(kCountField, count - 1);
    file_->Unlock(kGuardByte);
    return count > 0 ? Claim::kYes : Claim::kNo;
  }

  void Take(DWORD) override KELO_REQUIRES(SyncLock()) {
    // The unit of a named semaphore has already left the file in TryClaim, so taking it here would
    // count it twice.
    if (!file_) --count_;
  }

  void Unclaim() override KELO_REQUIRES(SyncLock()) {
    // For an unnamed semaphore TryClaim changed nothing, so there is nothing to give back.
    if (file_) Add(1, nullptr);
  }

  bool NeedsPolling() const override { return file_ != nullptr; }

  bool Add(LONG release, LONG* previous) KELO_REQUIRES(SyncLock()) {
    if (!file_) return Update(count_, maximum_, release, previous);
    file_->Lock(kGuardByte);
    LONG count = file_->ReadInt(kCountField);
    bool ok = Update(count, file_->ReadInt(kMaximumField), release, previous);
    if (ok) file_->WriteInt(kCountField, count);
    file_->Unlock(kGuardByte);
    return ok;
  }

 private:
  static bool Update(LONG& count, LONG maximum, LONG release, LONG* previous) {
    // Compared as a difference so that a large release cannot overflow the sum. With a count of 3
    // and a maximum of 5, releasing 2 passes, while releasing 3 fails and leaves both the count
    // and `previous` untouched.
    if (release > maximum - count) return false;
    if (previous) *previous = count;
    count += release;
    return true;
  }

  LONG count_ KELO_GUARDED_BY(SyncLock());  // unnamed semaphores only
  const LONG maximum_;
  const std::u16string name_;
  const std::unique_ptr<NamedLockFile> file_;
};

// Finds the named object of this process or opens it among the processes.
// `make` builds the object around its lock file (with SyncLock held).
template <typename Make>
HANDLE OpenNamed(ObjectKind kind, const char* file_kind, LPCWSTR name, NamedLockFile::Mode mode,
                 const std::function<void(NamedLockFile&)>& initialize, Make make,
                 bool* created) {
  std::u16string key = NormalizeName(name);
  *created = false;
  // Kept outside the locked block because its release may run a destructor that takes SyncLock.
  Ref<KernelObject> existing;
  HANDLE result = nullptr;
  DWORD error = ERROR_SUCCESS;
  bool existed = false;
  {
    kelo::MutexLock lock(SyncLock());
    existing = FindNamedLocked(key);
    // SyncLock is held from the lookup to AddNamedLocked, so threads racing for one name end up
    // with one object in this process.
    if (!existing) {
      auto file = NamedLockFile::Open(file_kind, key, mode, initialize, &existed, &error);
      if (file) {
        Ref<KernelObject> object = make(key, std::move(file));
        AddNamedLocked(key, object.get());
        result = InsertHandle(object.Detach());
      }
    }
  }
  if (existing) {
    if (existing->Kind() != kind) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    SetLastError(mode == NamedLockFile::Mode::kCreate ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return InsertHandle(existing.Detach());
  }
  if (!result) {
    // `error` was filled in under the lock by the failed open and is reported only now.
    SetLastError(error);
    return nullptr;
  }
  *created = !existed;
  // The object is new to this process, but `existed` says the name was there already, so a create
  // still reports that.
  SetLastError(existed && mode == NamedLockFile::Mode::kCreate ? ERROR_ALREADY_EXISTS
                                                               : ERROR_SUCCESS);
  return result;
}

HANDLE OpenNamedMutex(LPCWSTR name, NamedLockFile::Mode mode) {
  bool created;
  return OpenNamed(
      ObjectKind::kMutex, "mutex", name, mode,
      [](NamedLockFile& file) { file.WriteInt(kOwnedMarker, 0); },
      [](const std::u16string& key, std::unique_ptr<NamedLockFile> file) -> Ref<KernelObject> {
        return MakeKernelObject<Mutex>(key, std::move(file));
      },
      &created);
}

HANDLE OpenNamedSemaphore(LPCWSTR name, NamedLockFile::Mode mode, LONG initial, LONG maximum) {
  bool created;
  return OpenNamed(
      ObjectKind::kSemaphore, "semaphore", name, mode,
      [=](NamedLockFile& file) {
        file.WriteInt(kCountField, initial);
        file.WriteInt(kMaximumField, maximum);
      },
      [](const std::u16string& key, std::unique_ptr<NamedLockFile> file) -> Ref<KernelObject> {
        // The zeros are never read: with a file, the count and the maximum both come from the
        // file.
        return MakeKernelObject<Semaphore>(0, 0, key, std::move(file));
      },
      &created);
}

bool HasName(LPCWSTR name) { return name != nullptr && *name != 0; }

}  // namespace

void AbandonMutexesOwnedBy(DWORD thread_id) {
  {
    kelo::MutexLock lock(SyncLock());
    // Abandon erases from the set, so the loop runs over a copy. The pointers stay good because
    // ~Mutex has to get SyncLock before it can go on.
    std::set<Mutex*> owned = OwnedMutexes();
    for (Mutex* mutex : owned) {
      if (mutex->Owner() == thread_id) mutex->Abandon();
    }
  }
  SyncChanged().notify_all();
}

}  // namespace kelo::sys::detail

using namespace kelo::sys::detail;

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initial_owner, LPCWSTR name) {
  HANDLE mutex = HasName(name) ? OpenNamedMutex(name, NamedLockFile::Mode::kCreate)
                               : InsertHandle(MakeKernelObject<Mutex>(std::u16string(), nullptr).Detach());
  if (!mutex) return nullptr;
  // Saved because the wait below may change the last error, and the caller needs to learn whether
  // the mutex existed.
  DWORD error = HasName(name) ? GetLastError() : ERROR_SUCCESS;
  // Taking the initial ownership waits for nobody: a mutex owned elsewhere
  // is simply not taken, as the caller learns from ERROR_ALREADY_EXISTS.
  if (initial_owner) WaitForSingleObject(mutex, 0);
  SetLastError(error);
  return mutex;
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name) {
  if (!HasName(name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return OpenNamedMutex(name, NamedLockFile::Mode::kOpenExisting);
}

BOOL ReleaseMutex(HANDLE h) {
  Ref<Mutex> mutex = LookupAs<Mutex>(h, ObjectKind::kMutex);
  if (!mutex) return FALSE;
  bool released;
  {
    kelo::MutexLock lock(SyncLock());
    released = mutex->ReleaseBy(CurrentThreadId());
  }
  if (!released) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // An inner release, such as recursion 2 to 1, notifies as well; waiters then find the mutex
  // still owned.
  SyncChanged().notify_all();
  return TRUE;
}

HANDLE CreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG initial_count, LONG maximum_count,
                        LPCWSTR name) {
  // Establishes 0 <= count <= maximum, which keeps the subtraction in Update from overflowing.
  if (maximum_count <= 0 || initial_count < 0 || initial_count > maximum_count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // If this process already has the semaphore, the caller gets a handle to it and the counts
  // passed here go unused.
  if (HasName(name))
    return OpenNamedSemaphore(name, NamedLockFile::Mode::kCreate, initial_count, maximum_count);
  SetLastError(ERROR_SUCCESS);
  return InsertHandle(MakeKernelObject<Semaphore>(initial_count, maximum_count, std::u16string(), nullptr).Detach());
}

HANDLE OpenSemaphoreW(DWORD, BOOL, LPCWSTR name) {
  if (!HasName(name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return OpenNamedSemaphore(name, NamedLockFile::Mode::kOpenExisting, 0, 0);
}

BOOL ReleaseSemaphore(HANDLE h, LONG release_count, LPLONG previous_count) {
  Ref<Semaphore> semaphore = LookupAs<Semaphore>(h, ObjectKind::kSemaphore);
  if (!semaphore) return FALSE;
  // Update checks only the upper bound, so a release of -1 would pass there and lower the count.
  if (release_count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool ok;
  {
    kelo::MutexLock lock(SyncLock());
    ok = semaphore->Add(release_count, previous_count);
  }
  if (!ok) {
    SetLastError(ERROR_TOO_MANY_POSTS);
    return FALSE;
  }
  // All waiters wake, since several units may have been added; those that find the count at 0 get
  // kNo from TryClaim.
  SyncChanged().notify_all();
  return TRUE;
}
