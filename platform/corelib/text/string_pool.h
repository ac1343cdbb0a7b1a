// A ring of three strings that hands out character pointers which stay valid
// for the next two calls, for display texts a list control reads after the
// call that supplied them has returned.
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::corelib {

class CStringPool {
 public:
  CStringPool() = default;

  LPCSTR Store(const CString& text);

 private:
  static constexpr int kSlots = 3;
  CString strings_[kSlots];
  LPCSTR pointers_[kSlots] = {};
  int next_ = 0;
};

}  // namespace kelo::corelib
