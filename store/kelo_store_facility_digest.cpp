#include <span>

#include "platform/corelib/variants/data_object_variant.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_facility.h"
#include "store/kelo_store_signatory.h"

namespace kelo::store {

using kelo::storage::sofNoCreate;
using kelo::corelib::CDataObjectVariant;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CKeloStream;
using kelo::corelib::CKeloStreamEnumerator;
using kelo::corelib::CPropertyMap;
using kelo::corelib::CStorageMap;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr ULONG kStreamPiece = 1024;

bool Feed(kelo::crypto::Hash& hash, const void* bytes, std::size_t count) {
  return hash.Update(std::span<const BYTE>(static_cast<const BYTE*>(bytes), count));
}

bool FeedProperties(const CKeloStorage& storage, kelo::crypto::Hash& hash) {
  // Every property with a value takes part, also one without a name that
  // the storage's own enumeration leaves out once others have names.
  CPropertyMap properties;
  for (ULONG id : storage.GetAllPropertyIds()) {
    CKeloProperty property = storage.GetProperty(id, sofNoCreate);
    if (property.IsValid() && !property.IsVolatile()) properties.Add(property);
  }
  for (CKeloProperty* property = properties.GetFirst(); property != nullptr; property = properties.GetNext()) {
    CDataObjectVariant data;
    const CComVariant value = property->GetValue();
    const HRESULT copied = VariantCopy(&data.variant_, &value);
    if (FAILED(copied)) {
      VariantInit(&data.variant_);
      data.variant_.vt = VT_ERROR;
      data.variant_.scode = copied;
    }
    const LONG size = data.GetSize();
    const BYTE* bytes = data.GetDataPointer();
    if (size <= 0 || bytes == nullptr) continue;
    const ULONG id = property->GetId();
    const BYTE idBytes[4] = {BYTE(id), BYTE(id >> 8), BYTE(id >> 16), BYTE(id >> 24)};
    if (!Feed(hash, idBytes, sizeof idBytes) || !Feed(hash, bytes, static_cast<std::size_t>(size))) return false;
  }
  return true;
}

// Every stream is read to its end even after a failed addition, as the
// remaining streams are.
bool FeedStreams(const CKeloStorage& storage, kelo::crypto::Hash& hash) {
  bool result = true;
  CKeloStreamEnumerator enumerator(storage.GetStreamEnumerator());
  for (CKeloStream stream = enumerator.GetFirst(); stream.IsValid(); stream = enumerator.GetNext()) {
    if (!stream.SeekToBegin()) continue;
    BYTE piece[kStreamPiece];
    for (;;) {
      ULONG read = 0;
      if (!stream.Read(piece, kStreamPiece, std::nullopt, &read) || read == 0) break;
      if (!Feed(hash, piece, read)) {
        result = false;
        break;
      }
    }
  }
  return result;
}

}  // namespace

bool CKeloStoreFacility::HashStorage(const CKeloStorage& storage, kelo::crypto::Hash* hash) {
  if (!storage.IsValid()) return true;
  if (hash == nullptr) return false;
  if (!FeedProperties(storage, *hash)) return false;
  if (!FeedStreams(storage, *hash)) return false;
  CStorageMap children;
  CKeloStorageEnumerator enumerator(storage.GetStorageEnumerator());
  for (CKeloStorage child = enumerator.GetFirst(); child.IsValid(); child = enumerator.GetNext()) {
    children.Add(child);
  }
  for (CKeloStorage* child = children.GetFirst(); child != nullptr; child = children.GetNext()) {
    if (CKeloStoreSignatory::IsKindOf(*child)) continue;
    if (!HashStorage(*child, hash)) return false;
  }
  return true;
}

bool CKeloStoreFacility::HashStore(const CManagedObjectPtr<CKeloStore>& store, kelo::crypto::Hash* hash) {
  if (!store) return false;
  return HashStorage(store->GetStorage(), hash);
}

}  // namespace kelo::store
