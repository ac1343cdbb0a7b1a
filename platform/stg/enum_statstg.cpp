/*
 * Hands out a fixed list of element records as STATSTG entries, starting at a cursor that Next and
 * Skip advance and Reset rewinds. Clones share the list, which is const, but each has its own
 * cursor. The mutex keeps calls on one enumerator from interleaving their cursor moves.
 */
#include "platform/stg/enum_statstg.h"

#include <cstring>

#include "platform/stg/task_string.h"

namespace kelo::stg {

HRESULT CEnumSTATSTG::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) {
  if (pceltFetched) *pceltFetched = 0;
  // Without a count, S_OK or S_FALSE can still tell one entry from none, but not how many of
  // several were filled.
  if (!rgelt || (celt > 1 && !pceltFetched)) return STG_E_INVALIDPOINTER;
  kelo::MutexLock lock(mutex_);
  ULONG n = 0;
  while (n < celt && position_ < items_->size()) {
    const ElementInfo& e = (*items_)[position_];
    STATSTG& st = rgelt[n];
    std::memset(&st, 0, sizeof st);
    st.pwcsName = TaskString(e.name);
    if (!st.pwcsName) {
      for (ULONG k = 0; k < n; ++k) CoTaskMemFree(rgelt[k].pwcsName);
      return E_OUTOFMEMORY;
    }
    st.type = e.type;
    st.cbSize.QuadPart = e.size;
    st.clsid = e.clsid;
    st.grfStateBits = e.state_bits;
    st.ctime = e.ctime;
    st.mtime = e.mtime;
    ++n;
    ++position_;
  }
  if (pceltFetched) *pceltFetched = n;
  return n == celt ? S_OK : S_FALSE;
}

HRESULT CEnumSTATSTG::Skip(ULONG celt) {
  kelo::MutexLock lock(mutex_);
  // With 5 items and the cursor at 3, Skip(4) finds 2 left, stops at 5 and answers S_FALSE.
  std::size_t left = items_->size() - position_;
  if (celt > left) {
    position_ = items_->size();
    return S_FALSE;
  }
  position_ += celt;
  return S_OK;
}

HRESULT CEnumSTATSTG::Reset() {
  kelo::MutexLock lock(mutex_);
  position_ = 0;
  return S_OK;
}

HRESULT CEnumSTATSTG::Clone(IEnumSTATSTG** ppenum) {
  if (!ppenum) return STG_E_INVALIDPOINTER;
  *ppenum = nullptr;
  kelo::MutexLock lock(mutex_);
  auto clone = MakeComObject<CEnumSTATSTG>(items_, position_);
  if (!clone) return E_OUTOFMEMORY;
  *ppenum = clone.Detach();
  return S_OK;
}

}  // namespace kelo::stg
