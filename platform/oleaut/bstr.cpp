#include "platform/oleaut/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The byte length is stored in 32 bits; keep room for the prefix and the
// terminating zero.
constexpr UINT kMaxBytes = std::numeric_limits<UINT>::max() - 16;

DWORD* Prefix(BSTR b) { return reinterpret_cast<DWORD*>(b) - 1; }

// Allocates prefix + `bytes` + a two-byte terminator (three zeros for an odd
// length so that the text still ends in a whole zero character).
BSTR AllocateBytes(const void* source, UINT bytes) {
  if (bytes > kMaxBytes) return nullptr;
  size_t total = sizeof(DWORD) + size_t{bytes} + 3;
  auto* block = static_cast<BYTE*>(std::malloc(total));
  if (!block) return nullptr;
  DWORD length = bytes;
  std::memcpy(block, &length, sizeof length);
  BYTE* text = block + sizeof(DWORD);
  if (source) {
    std::memcpy(text, source, bytes);
  } else {
    std::memset(text, 0, bytes);
  }
  std::memset(text + bytes, 0, 3);
  return reinterpret_cast<BSTR>(text);
}

size_t TextLength(const OLECHAR* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  size_t n = TextLength(psz);
  if (n > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return SysAllocStringLen(psz, static_cast<UINT>(n));
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  if (ui > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return AllocateBytes(strIn, static_cast<UINT>(ui * sizeof(OLECHAR)));
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return AllocateBytes(psz, len); }

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (!pbstr) return FALSE;
  if (!psz) {
    SysFreeString(*pbstr);
    *pbstr = nullptr;
    return TRUE;
  }
  return SysReAllocStringLen(pbstr, psz, static_cast<UINT>(TextLength(psz)));
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (!pbstr) return FALSE;
  // The source may lie inside the old text: copy before freeing.
  BSTR fresh = SysAllocStringLen(psz, len);
  if (!fresh) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(Prefix(bstrString));
}

UINT SysStringLen(BSTR pbstr) { return pbstr ? *Prefix(pbstr) / sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR bstr) { return bstr ? *Prefix(bstr) : 0; }
