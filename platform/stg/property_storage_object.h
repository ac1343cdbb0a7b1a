// The property storage over one section of a property-set stream: a simple
// set's own stream, or the "CONTENTS" stream of a non-simple set's storage.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/stg/property_set_format.h"

namespace kelo::stg {

struct PropertySetPlace {
  CComPtr<IStream> stream;    // holds the serialized set
  CComPtr<IStorage> storage;  // the non-simple set's storage, or null
};

// Reads the whole stream into a set.
HRESULT LoadPropertySet(IStream* stream, PropertySetData& out);
// Writes the set over the stream's content and commits the stream.
HRESULT StorePropertySet(const PropertySetData& set, IStream* stream);

// A new empty set as Create makes it.
PropertySetData NewPropertySet(REFFMTID fmtid, const CLSID* clsid, DWORD grfFlags);

// The property storage over section `section` of `set`, which `place` holds.
HRESULT MakePropertyStorage(PropertySetPlace place, PropertySetData set, std::size_t section,
                            DWORD grfMode, DWORD grfFlags, IPropertyStorage** out);

}  // namespace kelo::stg
