#include "platform/corelib/text/string_pool.h"

namespace kelo::corelib {

LPCSTR CStringPool::Store(const CString& text) {
  CString& slot = strings_[next_];
  // A copy built from the characters, so the slot shares no buffer with the caller's string.
  slot = CString(static_cast<LPCSTR>(text), text.GetLength());
  pointers_[next_] = static_cast<LPCSTR>(slot);
  LPCSTR handedOut = pointers_[next_];
  next_ = (next_ + 1) % kSlots;
  return handedOut;
}

}  // namespace kelo::corelib
