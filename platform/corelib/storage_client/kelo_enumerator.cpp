#include "platform/corelib/storage_client/kelo_enumerator.h"

#include "platform/atl/ccombstr.h"

namespace kelo::corelib {

CKeloStorage CKeloStorageEnumerator::Open(HRESULT hr, const CComBSTR& name) const {
  if (hr != S_OK) return CKeloStorage();
  return parent_.GetStorage(name.m_str ? name.m_str : u"", kelo::storage::sofNone);
}

CKeloStorage CKeloStorageEnumerator::GetFirst() {
  if (!parent_.IsValid() || !enumerator_) return CKeloStorage();
  CComBSTR name;
  HRESULT hr = enumerator_->GetFirst(&name);
  if (hr == S_OK) index_ = 0;
  return Open(hr, name);
}

CKeloStorage CKeloStorageEnumerator::GetNext() {
  if (!parent_.IsValid() || !enumerator_) return CKeloStorage();
  CComBSTR name;
  HRESULT hr = enumerator_->GetNext(&name);
  if (hr == S_OK) ++index_;
  return Open(hr, name);
}

CKeloStream CKeloStreamEnumerator::Open(HRESULT hr, const CComBSTR& name) const {
  if (hr != S_OK) return CKeloStream();
  return parent_.GetStream(name.m_str ? name.m_str : u"", kelo::storage::sofNone);
}

CKeloStream CKeloStreamEnumerator::GetFirst() const {
  if (!parent_.IsValid() || !enumerator_) return CKeloStream();
  CComBSTR name;
  HRESULT hr = enumerator_->GetFirst(&name);
  return Open(hr, name);
}

CKeloStream CKeloStreamEnumerator::GetNext() const {
  if (!parent_.IsValid() || !enumerator_) return CKeloStream();
  CComBSTR name;
  HRESULT hr = enumerator_->GetNext(&name);
  return Open(hr, name);
}

CKeloProperty CKeloPropertyEnumerator::Open(HRESULT hr, ULONG id) const {
  if (hr != S_OK) return CKeloProperty();
  return parent_.GetProperty(id, kelo::storage::sofNone);
}

CKeloProperty CKeloPropertyEnumerator::GetFirst() const {
  if (!parent_.IsValid() || !enumerator_) return CKeloProperty();
  ULONG id = 0;
  HRESULT hr = enumerator_->GetFirst(&id);
  return Open(hr, id);
}

CKeloProperty CKeloPropertyEnumerator::GetNext() const {
  if (!parent_.IsValid() || !enumerator_) return CKeloProperty();
  ULONG id = 0;
  HRESULT hr = enumerator_->GetNext(&id);
  return Open(hr, id);
}

}  // namespace kelo::corelib
