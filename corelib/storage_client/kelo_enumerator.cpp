/*
 * Walks the child storages, streams and properties of a parent by pairing a COM enumerator with
 * the parent's own getters. The enumerator yields only a name or an id; the matching Open then
 * asks m_parent for the wrapper. An empty wrapper stands for the end of the walk as well as for an
 * error or a missing parent.
 */
#include "corelib/storage_client/kelo_enumerator.h"

#include "platform/atl/ccombstr.h"

CKeloStorage CKeloStorageEnumerator::Open(HRESULT hr, const CComBSTR& name) const {
  // Compared with S_OK rather than tested with SUCCEEDED, because S_FALSE is also a success code
  // and must not lead to a lookup.
  if (hr != S_OK) return CKeloStorage();
  // A null BSTR means an empty string by COM convention, so it is looked up as one.
  return m_parent.GetStorage(name.m_str ? name.m_str : u"", sofNone);
}

CKeloStorage CKeloStorageEnumerator::GetFirst() {
  if (!m_parent.IsValid() || !m_enumerator) return CKeloStorage();
  CComBSTR name;
  HRESULT hr = m_enumerator->GetFirst(&name);
  if (hr == S_OK) m_index = 0;
  return Open(hr, name);
}

CKeloStorage CKeloStorageEnumerator::GetNext() {
  if (!m_parent.IsValid() || !m_enumerator) return CKeloStorage();
  CComBSTR name;
  HRESULT hr = m_enumerator->GetNext(&name);
  // Moves only on S_OK, so m_index stays at the last item found once the walk has ended.
  if (hr == S_OK) ++m_index;
  return Open(hr, name);
}

CKeloStream CKeloStreamEnumerator::Open(HRESULT hr, const CComBSTR& name) const {
  if (hr != S_OK) return CKeloStream();
  return m_parent.GetStream(name.m_str ? name.m_str : u"", sofNone);
}

CKeloStream CKeloStreamEnumerator::GetFirst() const {
  if (!m_parent.IsValid() || !m_enumerator) return CKeloStream();
  CComBSTR name;
  HRESULT hr = m_enumerator->GetFirst(&name);
  return Open(hr, name);
}

CKeloStream CKeloStreamEnumerator::GetNext() const {
  if (!m_parent.IsValid() || !m_enumerator) return CKeloStream();
  CComBSTR name;
  HRESULT hr = m_enumerator->GetNext(&name);
  return Open(hr, name);
}

CKeloProperty CKeloPropertyEnumerator::Open(HRESULT hr, ULONG id) const {
  if (hr != S_OK) return CKeloProperty();
  return m_parent.GetProperty(id, sofNone);
}

CKeloProperty CKeloPropertyEnumerator::GetFirst() const {
  if (!m_parent.IsValid() || !m_enumerator) return CKeloProperty();
  ULONG id = 0;
  HRESULT hr = m_enumerator->GetFirst(&id);
  return Open(hr, id);
}

CKeloProperty CKeloPropertyEnumerator::GetNext() const {
  if (!m_parent.IsValid() || !m_enumerator) return CKeloProperty();
  ULONG id = 0;
  HRESULT hr = m_enumerator->GetNext(&id);
  return Open(hr, id);
}
