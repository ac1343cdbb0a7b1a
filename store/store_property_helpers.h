// Small helpers shared by the service-note, protocol and transfer stores:
// describing a property from the module's texts and writing a value whether
// or not the property exists yet.
#pragma once

#include "store/storage_client.h"

namespace kelo::store {

// How a store's SetDefaults describes one property. Zero fields are left
// as they are; a name or format looked up from the module's store manager
// is set even when the manager has no entry (the text is then empty).
struct PropertyDefinition {
  ULONG id;
  bool named;      // name from the caption entry of (class, id)
  bool formatted;  // format from the format entry of (class, id)
  ULONG display;
  ULONG flags;
  ULONG control;
  ULONG type;
  ULONG ui;
  ULONG edit;
};

// Creates (or opens) the property and applies the definition; the
// property's value is not touched. Empty when it cannot be made.
kelo::corelib::CKeloProperty DefineProperty(const kelo::corelib::CKeloStorage& storage, LPCSTR classId, const PropertyDefinition& definition,
                             ULONG openFlags = kelo::storage::sofNone);

// Writes the value forced, creating the property when the node lacks it.
// For the values that no SetDefaults makes: their setters would otherwise
// never succeed on a node that the store model made itself.
bool WriteValue(const kelo::corelib::CKeloStorage& storage, ULONG id, const VARIANT& value, bool notify,
                ULONG openFlags = kelo::storage::sofNone);

// Sets the display and then the flags of a property the node holds.
void SetDisplayAndFlags(const kelo::corelib::CKeloStorage& storage, ULONG id, ULONG display, ULONG flags);

// A copy of the property's value: VT_EMPTY when absent, VT_ERROR with the
// failure code when the copy fails.
CComVariant CopyValue(const kelo::corelib::CKeloStorage& storage, ULONG id, ULONG openFlags = kelo::storage::sofNoCreate);

}  // namespace kelo::store

namespace kelo::store {

// The number of child storages, counted by enumeration.
LONG CountChildStorages(const kelo::corelib::CKeloStorage& storage);
// A child under a new compact name with the class; none is left behind
// when the class cannot be set.
kelo::corelib::CKeloStorage CreateUniqueChildOfClass(const kelo::corelib::CKeloStorage& storage, LPCSTR classId);

}  // namespace kelo::store
