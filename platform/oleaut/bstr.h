// BSTR: a counted UTF-16 text. The 4 bytes before the first character hold
// the length in bytes; a terminating zero follows; zeros inside are allowed.
// A null BSTR is the empty text everywhere.
#pragma once

#include "platform/oleaut/export.h"
#include "platform/oleaut/oleaut_types.h"

// Null when `psz` is null or memory runs out.
KELO_OLEAUT_API BSTR SysAllocString(const OLECHAR* psz);
// `strIn` may be null: the text is then `ui` zeros.
KELO_OLEAUT_API BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
// A BSTR of `len` bytes (an odd count is allowed); `psz` may be null.
KELO_OLEAUT_API BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
// Replace *pbstr by a copy of psz; TRUE on success, *pbstr untouched otherwise.
KELO_OLEAUT_API INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
KELO_OLEAUT_API INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
KELO_OLEAUT_API void SysFreeString(BSTR bstrString);
KELO_OLEAUT_API UINT SysStringLen(BSTR pbstr);
KELO_OLEAUT_API UINT SysStringByteLen(BSTR bstr);

namespace kelo::oleaut {

// Deletes a BSTR; for std::unique_ptr<OLECHAR, BstrDeleter>.
struct BstrDeleter {
  void operator()(BSTR b) const { SysFreeString(b); }
};

}  // namespace kelo::oleaut
