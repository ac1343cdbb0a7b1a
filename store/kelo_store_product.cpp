#include "store/kelo_store_product.h"

#include "platform/atl/ccomvariant.h"
#include "store/store_property_helpers.h"

namespace kelo::store {

using kelo::corelib::CKeloStorage;

namespace {

constexpr char kProductClass[] = "{DCB4E7B4-B870-4911-9798-C4BC4850E6D8}";
constexpr char kProductName[] = "KeloProduct";

}  // namespace

CKeloStoreProduct::CKeloStoreProduct(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreProduct::GetClassId() { return kProductClass; }
LPCSTR CKeloStoreProduct::GetStorageName() { return kProductName; }

bool CKeloStoreProduct::SetText(ULONG id, LPCSTR text, bool notify) {
  if (!HasNode()) return false;
  return kelo::store::WriteValue(storage_, id, CComVariant(text != nullptr ? text : ""), notify);
}

}  // namespace kelo::store
