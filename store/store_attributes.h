// Attribute helpers of the user-file, link and registry stores: properties
// named, formatted and masked with the texts the module's store manager
// names for (class or object key, property id).
#pragma once

#include "store/storage_client.h"

namespace kelo::store {

// Creates (or opens) the property and names it with the manager's caption
// for (key, id); an empty property when it cannot be made.
kelo::corelib::CKeloProperty NamedProperty(const kelo::corelib::CKeloStorage& storage, LPCSTR key, ULONG id);

// Display, control and type of a property, and its ui when not 0.
void SetLook(const kelo::corelib::CKeloProperty& property, ULONG display, ULONG control, ULONG type, ULONG ui = 0);

// Mask (kind 3) and format (kind 2) from the manager's ids for (key, id).
void SetManagerMaskAndFormat(const kelo::corelib::CKeloProperty& property, LPCSTR key, ULONG id);

// Adds flag bits to the property's flags; with notify the property tells
// its clients of the update.
void AddFlags(const kelo::corelib::CKeloProperty& property, ULONG flags, bool notify);

// True when the module's store manager describes (key, id): the test that
// decides whether maintenance re-applies defaults.
bool ManagerDescribes(LPCSTR key, ULONG id);

// The text of a string resource id that the manager gives for (key, id, kind).
CString ManagerResourceText(LPCSTR key, ULONG id, LONG kind);

}  // namespace kelo::store
