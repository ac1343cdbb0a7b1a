// The storage client library as the store model uses it: the wrappers of
// storages, properties, streams and enumerators, the maps, and the helpers
// that every store source needs.
#pragma once

#include <cstdint>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/storage_client/property_map.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/storage_map.h"

namespace kelo::store {

// A string resource id passed where a text is expected: the property
// wrapper loads the text of the module's language resources.
inline LPCSTR TextId(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id & 0xFFFF)); }

}  // namespace kelo::store
