// The input chain of the KS printout. Each byte is first converted from the
// OEM page the printer speaks (850, the platform's OEM page) to the
// installation's ANSI page, then the printer's control sequences are removed
// with their parameter bytes, then the remaining control bytes are dropped
// (CR, LF and 0x1F pass).
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/parse_filter.h"

namespace kelo::parsers::zared_ks {

// The outermost filter of a new chain; the caller owns it.
kelo::corelib::CManagedObjectPtr<CParseFilter> MakeKsFilters();

}  // namespace kelo::parsers::zared_ks
