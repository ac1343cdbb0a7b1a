// Writing a property's metadata from one row of attributes; the device
// base and the describers share it.
#pragma once

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::devices {

inline constexpr ULONG kUnset = 0xFFFFFFFF;

struct PropertyLook {
  UINT name = 0;  // string id; 0 leaves the name alone
  ULONG display = kUnset;
  ULONG control = kUnset;
  ULONG type = kUnset;
  ULONG ui = kUnset;
  ULONG flags = kUnset;
  UINT format = 0;  // string id
  UINT mask = 0;    // string id
  ULONG edit = kUnset;
};

// Writes every attribute the look sets; true when the property exists.
bool Describe(const kelo::corelib::CKeloProperty& property, const PropertyLook& look);

// The child under its name, given its class; empty when either fails.
kelo::corelib::CKeloStorage CreateSection(const kelo::corelib::CKeloStorage& parent, LPCSTR name, LPCSTR classId);

// A new GUID as braced text; empty when none could be made.
CString NewGuidText();
CString GuidText(const GUID& guid);
// The GUID of a braced text; false for any other text.
bool ParseGuidText(LPCSTR text, GUID& guid);

// A string id where the wrappers take a text.
inline LPCSTR TextOf(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id & 0xFFFF)); }

// The module's text of a string id, empty when it has none.
CString LoadText(UINT id);

}  // namespace kelo::devices
