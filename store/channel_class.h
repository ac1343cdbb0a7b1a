// Creating the channel component that a record names for a sensor.
//
// The class id comes from the record, which is outside input: a record
// file from elsewhere could name any registered class. Every place that
// makes a record's channel goes through here, so only classes that the
// class registry lists under the channel category are ever created.
#pragma once

#include "platform/contracts/channel_interfaces.h"
#include "platform/atl/cstring.h"
#include "platform/com/class_factory.h"  // the CLSCTX contexts
#include "platform/com/com_ptr.h"

namespace kelo::store {

// Whether the class registry lists the class under the channel category.
bool IsChannelClass(REFCLSID clsid);

// The channel of the class that `class_text` names in braces, created in
// `context`; null for a text that names no class, a class outside the
// channel category, or a failed creation.
CComPtr<kelo::channels::IChannel> CreateChannelOfClass(const CString& class_text, DWORD context);

}  // namespace kelo::store
