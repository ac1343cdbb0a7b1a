#include "store/kelo_store_signatory.h"

#include "record_format/section_table.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_signature.h"

namespace kelo::store {

using kelo::record_format::Section;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

CManagedObjectPtr<CKeloStoreStream> DataStream(CKeloStoreCertificate& store) { return store.GetStream(true, false); }
CManagedObjectPtr<CKeloStoreStream> DataStream(CKeloStoreSignature& store) { return store.OpenStoreStream(true, false); }

}  // namespace

CKeloStoreSignatory::CKeloStoreSignatory(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreSignatory::GetClassId() { return kelo::record_format::SectionClass(Section::Signatory); }
LPCSTR CKeloStoreSignatory::GetStorageName() { return kelo::record_format::SectionName(Section::Signatory); }

template <class T>
CManagedObjectPtr<T> CKeloStoreSignatory::GetSection(bool create, bool notify) {
  if (CManagedObjectPtr<T> found = GetChildStore<T>(false, false)) return found;
  if (!create) return nullptr;

  // The older layout kept the bytes as a stream of the record itself. The
  // move happens only when the caller may write; a move whose copy fails
  // takes its new section away again, so the next call tries once more and
  // the old stream stays where it was.
  CKeloStorage parent = storage_.GetParent();
  CKeloStream old = parent.IsValid() ? parent.GetStream(T::GetStorageName(), sofNone) : CKeloStream();
  if (old.IsValid()) {
    CManagedObjectPtr<T> moved = GetChildStore<T>(true, notify);
    if (!moved) return nullptr;
    moved->SetDefaults();
    CManagedObjectPtr<CKeloStoreStream> stream = DataStream(*moved);
    if (stream && stream->CopyFrom(old)) {
      parent.RemoveStream(T::GetStorageName());
      return moved;
    }
    RemoveChild(moved.Get(), notify);
    return nullptr;
  }

  CManagedObjectPtr<T> created = GetChildStore<T>(true, notify);
  if (created) created->SetDefaults();
  return created;
}

CManagedObjectPtr<CKeloStoreCertificate> CKeloStoreSignatory::GetCertificate(bool create, bool notify) {
  return GetSection<CKeloStoreCertificate>(create, notify);
}

CManagedObjectPtr<CKeloStoreSignature> CKeloStoreSignatory::GetSignature(bool create, bool notify) {
  return GetSection<CKeloStoreSignature>(create, notify);
}

}  // namespace kelo::store
