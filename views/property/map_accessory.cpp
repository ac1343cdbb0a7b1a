/*
 * Keeps flag words in a map and answers 0 where none was set, so a caller cannot tell an absent
 * entry from a stored 0; Set and the text Lookup build the same key, and the property Lookup ends
 * in the text one.
 */
#include "views/property/map_accessory.h"

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "platform/com/same_guid.h"

namespace kelo::views::property {

using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

bool CMapAccessory::Set(const std::string& storage_class, std::uint32_t property_id, const VARIANT& flags) {
  // Keyed by the GUID the class names, however the caller wrote it.
  const auto key = std::make_pair(kelo::com::GuidKey(storage_class), property_id);
  if (flags.vt == VT_EMPTY || flags.vt == VT_NULL) {
    flags_.erase(key);
    return true;
  }
  // Converts into a separate variant, so that a failed conversion returns before the map is
  // touched and an earlier entry keeps its value.
  CComVariantExt number;
  if (FAILED(number.ChangeType(VT_UI4, &flags))) return false;
  flags_[key] = number.ulVal;
  return true;
}

std::uint32_t CMapAccessory::Lookup(const std::string& storage_class, std::uint32_t property_id) const {
  auto found = flags_.find({kelo::com::GuidKey(storage_class), property_id});
  return found == flags_.end() ? 0 : found->second;
}

std::uint32_t CMapAccessory::Lookup(const CKeloProperty& property) const {
  if (!property.IsValid()) return 0;
  const CKeloStorage parent = property.GetParent();
  if (!parent.IsValid()) return 0;
  return Lookup(parent.GetClass().GetString(), property.GetId());
}

}  // namespace kelo::views::property
