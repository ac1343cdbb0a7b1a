#include "parsers/framework/store_accessories.h"

#include "parsers/framework/record_layout.h"

using namespace kelo::parsers::layout;

namespace {
bool IsEmpty(const VARIANT& v) { return v.vt == VT_EMPTY || v.vt == VT_NULL; }
}  // namespace

bool CStoreValueTriples::Add(const VARIANT& first, const VARIANT& second, const VARIANT& third) const {
  if (!IsValid()) return false;
  if (IsEmpty(first) || (IsEmpty(second) && IsEmpty(third))) {
    return false;
  }
  CKeloStorage entry = CreateUniqueStorage();
  if (!entry.IsValid()) return false;
  entry.SetClass(m_entryClass);
  bool written = entry.GetProperty(m_ids[0]).SetValue(first, false, true);
  if (!IsEmpty(second)) entry.GetProperty(m_ids[1]).SetValue(second, false, true);
  if (!IsEmpty(third)) entry.GetProperty(m_ids[2]).SetValue(third, false, true);
  return written;
}

CStoreAccessories::CStoreAccessories() : CStoreValueTriples(AccessoryEntryClass(), entries::kAccessoryValues) {}
CStoreLoads::CStoreLoads() : CStoreValueTriples(LoadEntryClass(), entries::kLoadValues) {}
