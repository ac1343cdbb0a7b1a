// The input chain and states of the Zared families of the 868x design
// (868x, 7111): the UTF-8 to ANSI filter before the family's token
// assembly, and the Generic states over the family's configuration, whose
// sensors its records get.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/states.h"
#include "parsers/zared_xkm/zared_xkm_parser.h"

namespace kelo::parsers::zared_xkm {

// Whether the family is read with the 868x design.
bool IsZared868xDesign(ZaredFamily family);
// Both null for a family not of that design.
kelo::corelib::CManagedObjectPtr<CStates> MakeZared868xStates(CComParser* parser, ZaredFamily family);
kelo::corelib::CManagedObjectPtr<CParseData> MakeZared868xParseData(CComParser* parser, ZaredFamily family);

}  // namespace kelo::parsers::zared_xkm
