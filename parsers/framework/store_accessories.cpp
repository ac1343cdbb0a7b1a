/*
 * Writes accessories and loads as entries of up to three values. Both kinds share one Add and
 * differ only in the entry class and the fields their constructors pass to the base.
 */
#include "parsers/framework/store_accessories.h"

namespace kelo::parsers {

using kelo::corelib::CKeloStorage;

namespace format = kelo::record_format;

namespace {
bool IsEmpty(const VARIANT& v) { return v.vt == VT_EMPTY || v.vt == VT_NULL; }
}  // namespace

bool CStoreValueTriples::Add(const VARIANT& first, const VARIANT& second, const VARIANT& third) const {
  if (!IsValid()) return false;
  // Tested before the storage is created, so a refused triple leaves no blank entry behind.
  if (IsEmpty(first) || (IsEmpty(second) && IsEmpty(third))) return false;
  CKeloStorage entry = CreateUniqueStorage();
  if (!Checked(entry.IsValid())) return false;
  Checked(entry.SetClass(entry_class_));
  auto store = [&](format::AnyField field, const VARIANT& value) {
    return Checked(format::Store(entry.GetProperty(field.id), field, value, false, true));
  };
  // The answer reflects the first value alone; a failed write of the second or third goes through
  // Checked but still returns true.
  bool written = store(fields_.first, first);
  if (!IsEmpty(second)) store(fields_.second, second);
  if (!IsEmpty(third)) store(fields_.third, third);
  return written;
}

CStoreAccessories::CStoreAccessories()
    : CStoreValueTriples(format::SectionClass(format::accessories::kEntry), format::accessories::kValues) {}
CStoreLoads::CStoreLoads() : CStoreValueTriples(format::SectionClass(format::loads::kEntry), format::loads::kValues) {}

}  // namespace kelo::parsers
