// Small helpers shared by the storage objects: access-mode words, texts
// between BSTRs and cache keys, and the non-owning link from an object back
// to the storage that made it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/mutex.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::storage {

// The mode word in which a child storage, stream or property set is opened
// and created: exclusive, read-write, direct.
inline constexpr DWORD kChildMode = 0x12;

class CGenericHelpers {
 public:
  // The compound-file access-mode word of a storage access mode; children
  // and storages in memory are always direct, exclusive and read-write.
  static DWORD GetStgMode(ULONG mode, bool child = false, bool memory = false);
};

// The text of a BSTR (null is empty).
std::u16string_view BstrView(BSTR text);
// A new BSTR, or E_OUTOFMEMORY.
HRESULT MakeBstr(std::u16string_view text, BSTR* out);
// Cache key of an element name: the name in the ANSI code page, upper-cased,
// so that lookups ignore case as the names' owners expect.
std::string NameKey(std::u16string_view name);

// A link that lets an object reach the storage that made it without owning
// it: the storage clears the link when it dies, and Get answers a new
// reference only while it lives.
//
// The owner's Release drops a reference without this mutex; only the last
// one takes it, to clear the link before the owner is deleted, so that a
// plain release touches nothing but the owner's count. Get takes a
// reference under the mutex and gives it back when it found the count at
// zero: the owner is then on its way out and waits for the mutex to clear
// the link. T::TakeReferenceUnlessDying does that.
template <class T>
class BackLink {
 public:
  explicit BackLink(T* target) : target_(target) {}

  CComPtr<T> Get() KELO_EXCLUDES(mutex_) {
    kelo::MutexLock hold(mutex_);
    if (!target_ || !target_->TakeReferenceUnlessDying()) return nullptr;
    return CComPtr<T>::Adopt(target_);
  }
  // The owner's Release takes this once its last reference went, to clear
  // the link; the owner is deleted after the lock is let go: its destructor
  // takes the owner's own lock, which is taken before this one elsewhere.
  kelo::Mutex& mutex() KELO_RETURN_CAPABILITY(mutex_) { return mutex_; }
  void ClearLocked() KELO_REQUIRES(mutex_) { target_ = nullptr; }

 private:
  kelo::Mutex mutex_;
  T* target_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::storage
