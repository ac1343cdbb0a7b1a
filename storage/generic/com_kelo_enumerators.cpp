#include "storage/generic/com_kelo_enumerators.h"

#include "platform/com/guard.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"

namespace kelo::storage {

using kelo::com::Guard;

namespace {

// Property-set storages are named with a leading 0x05 and are no children.
bool Hidden(const STATSTG& st) { return st.pwcsName && st.pwcsName[0] == 0x05; }

HRESULT ParentOf(const std::shared_ptr<CComKeloStorage::Link>& link, IDispatch** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  CComPtr<CComKeloStorage> parent = link ? link->Get() : nullptr;
  if (parent) *out = static_cast<IKeloStorage*>(parent.Detach());
  return S_OK;
}

}  // namespace

void CComKeloElementEnumeratorBase::Bind(CComPtr<IEnumSTATSTG> elements, CComPtr<IStorage> node,
                                         std::shared_ptr<CComKeloStorage::Link> parent) {
  elements_ = std::move(elements);
  node_ = std::move(node);
  parent_ = std::move(parent);
}

HRESULT CComKeloElementEnumeratorBase::Next(DWORD type, BSTR* name) {
  if (!name) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!elements_ || !node_) return E_FAIL;
    for (;;) {
      STATSTG st{};
      ULONG fetched = 0;
      if (elements_->Next(1, &st, &fetched) != S_OK || fetched != 1) {
        CoTaskMemFree(st.pwcsName);
        return E_FAIL;
      }
      bool wanted = st.type == type && st.pwcsName && (type == STGTY_STREAM || !Hidden(st));
      HRESULT hr = wanted ? MakeBstr(st.pwcsName, name) : S_FALSE;
      CoTaskMemFree(st.pwcsName);
      if (wanted) return SUCCEEDED(hr) ? S_OK : E_FAIL;
    }
  });
}

HRESULT CComKeloElementEnumeratorBase::First(DWORD type, BSTR* name) {
  if (!name) return E_INVALIDARG;
  kelo::RecursiveMutexLock lock(lock_);
  if (!elements_ || !node_) return E_FAIL;
  if (FAILED(elements_->Reset())) return E_FAIL;
  return Next(type, name);
}

HRESULT CComKeloElementEnumeratorBase::Parent(IDispatch** parent) { return ParentOf(parent_, parent); }

void CComKeloPropertyEnumerator::Bind(CComPtr<IEnumSTATPROPSTG> ids, std::shared_ptr<CComKeloStorage::Link> parent) {
  ids_ = std::move(ids);
  parent_ = std::move(parent);
}

HRESULT CComKeloPropertyEnumerator::GetNext(ULONG* Id) {
  if (!Id) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!ids_) return E_FAIL;
    STATPROPSTG st{};
    ULONG fetched = 0;
    HRESULT hr = ids_->Next(1, &st, &fetched);
    CoTaskMemFree(st.lpwstrName);
    if (hr != S_OK || fetched != 1) return E_FAIL;
    *Id = st.propid;
    return S_OK;
  });
}

HRESULT CComKeloPropertyEnumerator::GetFirst(ULONG* Id) {
  if (!Id) return E_INVALIDARG;
  kelo::RecursiveMutexLock lock(lock_);
  if (!ids_ || FAILED(ids_->Reset())) return E_FAIL;
  return GetNext(Id);
}

HRESULT CComKeloPropertyEnumerator::GetParent(IDispatch** Parent) { return ParentOf(parent_, Parent); }

}  // namespace kelo::storage
