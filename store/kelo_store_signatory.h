// The electronic signature of a record: the signer's certificate and the
// signature bytes.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreCertificate;
class CKeloStoreSignature;

class CKeloStoreSignatory : public CKeloStore {
 public:
  CKeloStoreSignatory() = default;
  explicit CKeloStoreSignatory(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  // With create, a record of the older layout (the bytes as a stream of the
  // record itself) has them moved into the new section first.
  kelo::corelib::CManagedObjectPtr<CKeloStoreCertificate> GetCertificate(bool create, bool notify);
  kelo::corelib::CManagedObjectPtr<CKeloStoreSignature> GetSignature(bool create, bool notify);

 private:
  template <class T>
  kelo::corelib::CManagedObjectPtr<T> GetSection(bool create, bool notify);
};

}  // namespace kelo::store
