/*
 * Binds the property-value allocators to the COM task allocator and the BSTR functions, so what
 * PropAlloc gives goes to PropFree and BSTRs go to PropFreeBstr.
 */
#include "platform/stg/prop_variant_memory.h"

#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"

namespace kelo::stg::detail {

void* PropAlloc(std::size_t cb) { return CoTaskMemAlloc(cb); }

void PropFree(void* pv) { CoTaskMemFree(pv); }

BSTR PropAllocBstr(const OLECHAR* text, UINT len) { return SysAllocStringLen(text, len); }

void PropFreeBstr(BSTR bstr) { SysFreeString(bstr); }

UINT PropBstrLen(BSTR bstr) { return SysStringLen(bstr); }

}  // namespace kelo::stg::detail
