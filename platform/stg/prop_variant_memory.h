// Where the members of property values get their memory. Every allocation
// of the property-set code goes through these functions, so that the BSTRs
// and task memory handed out can be freed by the functions callers use.
#pragma once

#include <cstddef>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::stg::detail {

void* PropAlloc(std::size_t cb);
void PropFree(void* pv);

// A BSTR of len characters copied from text (which may be null: zeros).
BSTR PropAllocBstr(const OLECHAR* text, UINT len);
void PropFreeBstr(BSTR bstr);
UINT PropBstrLen(BSTR bstr);

}  // namespace kelo::stg::detail
