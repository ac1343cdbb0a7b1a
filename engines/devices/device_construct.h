// Builds a new device in a storage through its device module: the first
// string names the module class, the rest (model id, transport class ...)
// go to IDevice3::Construct.
#pragma once

#include "platform/atl/cstringarray.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::devices_engine {

// E_INVALIDARG for a bad class text, a module that cannot be created with
// IDevice3 or nothing after the class; otherwise the module's answer.
HRESULT ConstructDevice(const CStringArray& strings, VARIANT* target);

}  // namespace kelo::devices_engine
