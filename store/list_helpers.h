// Helpers shared by the list stores of the measurement and device sections.
#pragma once

#include "store/storage_client.h"

namespace kelo::store {

// Helpers shared by the list stores: the number of child nodes of every
// class, the child at an enumeration position, and a named child made with
// a class (removed again when the class cannot be set, so that no node
// without its class stays behind).
LONG CountChildren(const kelo::corelib::CKeloStorage& storage);
kelo::corelib::CKeloStorage ChildAt(const kelo::corelib::CKeloStorage& storage, ULONG index);
kelo::corelib::CKeloStorage CreateChildOfClass(const kelo::corelib::CKeloStorage& storage, LPCSTR name, LPCSTR classId);
kelo::corelib::CKeloStorage CreateChildOfClass(const kelo::corelib::CKeloStorage& storage, LPCOLESTR name, LPCSTR classId);
// Creates (or opens) the property and names it with the module's caption
// for (class, id); false when the property cannot be made.
bool SetCaption(const kelo::corelib::CKeloStorage& storage, ULONG id, LPCSTR classId, ULONG display);

}  // namespace kelo::store
