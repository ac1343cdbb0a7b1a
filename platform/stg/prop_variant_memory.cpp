#include "stg/prop_variant_memory.h"

#include <cstring>

#include "com/task_memory.h"

#ifdef KELO_PROP_USE_BSTR
#include "oleaut/bstr.h"

#endif

namespace kelo::stg::detail {

void* PropAlloc(std::size_t cb) { return CoTaskMemAlloc(cb); }

void PropFree(void* pv) { CoTaskMemFree(pv); }

#ifdef KELO_PROP_USE_BSTR

BSTR PropAllocBstr(const OLECHAR* text, UINT len) { return SysAllocStringLen(text, len); }
void PropFreeBstr(BSTR bstr) { SysFreeString(bstr); }
UINT PropBstrLen(BSTR bstr) { return SysStringLen(bstr); }

#else

// The automation layer is not built yet: BSTRs in their Windows layout (the
// byte length in the 4 bytes before the text, a terminating zero after it)
// in task memory.
BSTR PropAllocBstr(const OLECHAR* text, UINT len) {
  std::size_t bytes = static_cast<std::size_t>(len) * sizeof(OLECHAR);
  if (bytes > 0x7FFFFFF0u) return nullptr;
  auto* block = static_cast<BYTE*>(CoTaskMemAlloc(4 + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  ULONG prefix = static_cast<ULONG>(bytes);
  std::memcpy(block, &prefix, 4);
  auto* chars = reinterpret_cast<OLECHAR*>(block + 4);
  if (text)
    std::memcpy(chars, text, bytes);
  else
    std::memset(chars, 0, bytes);
  chars[len] = 0;
  return chars;
}

void PropFreeBstr(BSTR bstr) {
  if (bstr) CoTaskMemFree(reinterpret_cast<BYTE*>(bstr) - 4);
}

UINT PropBstrLen(BSTR bstr) {
  if (!bstr) return 0;
  ULONG prefix;
  std::memcpy(&prefix, reinterpret_cast<BYTE*>(bstr) - 4, 4);
  return prefix / sizeof(OLECHAR);
}

#endif

}  // namespace kelo::stg::detail
