// Small helpers shared by the storage, property and stream wrappers: queries
// that never fail loudly, BSTR reading and texts that may be string
// resource ids.
#pragma once

#include <cstdint>

#include "platform/atl/ccombstr.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

// The object's answer for I, or null (also for a null object).
template <class I>
CComPtr<I> QueryAs(IUnknown* object) {
  CComPtr<I> result;
  if (object != nullptr) object->QueryInterface(I::kIid, reinterpret_cast<void**>(&result));
  return result;
}

// A returned dispatch pointer as the wanted interface; the call's own
// reference is released either way.
template <class I>
CComPtr<I> AdoptAs(HRESULT hr, CComPtr<IDispatch>& object) {
  if (FAILED(hr) || !object) return nullptr;
  return QueryAs<I>(object.Get());
}

// Text arguments that are no higher than 0xFFFF are string resource ids.
inline bool IsResourceId(const void* text) { return reinterpret_cast<std::uintptr_t>(text) <= 0xFFFF; }
inline UINT ResourceId(const void* text) { return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)); }

// The text, or for a resource id the string of the calling module's current
// resources; id 0 and missing strings give the empty text.
CComBSTR TextArgument(LPCSTR text);
CComBSTR TextArgument(LPCOLESTR text);

// A BSTR as an ANSI text; null is the empty text.
CString AnsiOf(BSTR text);

}  // namespace kelo::corelib
