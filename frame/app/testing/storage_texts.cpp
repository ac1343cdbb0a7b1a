/*
 * Searches a storage tree depth first for a text: a storage's own properties come first, then its
 * child storages by recursion, and the first hit ends the search. VariantHoldsText chooses between
 * that walk and the test of a single value.
 */
#include "frame/app/testing/storage_texts.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"

namespace kelo::app::testing {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

bool ValueHoldsText(const VARIANT& value, std::string_view text) {
  // ChangeType converts in place, hence the copy. A number 17 becomes "17" and so holds "7"; a
  // value that cannot be converted counts as not holding the text.
  CComVariant copy(value);
  if (copy.vt != VT_BSTR && FAILED(copy.ChangeType(VT_BSTR))) return false;
  return copy.bstrVal != nullptr && std::string_view(CString(copy.bstrVal).GetString()).find(text) != std::string_view::npos;
}

}  // namespace

bool StorageHoldsText(const CKeloStorage& storage, std::string_view text) {
  if (!storage.IsValid()) return false;
  for (ULONG id : storage.GetAllPropertyIds())
    if (ValueHoldsText(storage.GetProperty(id).GetValue(), text)) return true;
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    if (StorageHoldsText(child, text)) return true;
  return false;
}

bool VariantHoldsText(const VARIANT& value, std::string_view text) {
  if ((value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) && value.pdispVal != nullptr)
    return StorageHoldsText(CKeloStorage(value), text);
  return ValueHoldsText(value, text);
}

}  // namespace kelo::app::testing
