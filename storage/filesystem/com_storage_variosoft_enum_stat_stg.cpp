/*
 * Lists the children of one element by asking the tree for the child at position_ until it has
 * none. Next fills the caller's array and moves position_ on, so successive calls continue where
 * the last one stopped.
 */
#include "storage/filesystem/com_storage_variosoft_enum_stat_stg.h"

#include "platform/com/guard.h"
#include "platform/com/task_memory.h"
#include "platform/stg/task_string.h"
#include "storage/filesystem/variosoft_tree.h"

namespace kelo::filesystem {

HRESULT CComStorageVariosoftEnumStatStg::Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) {
  // A batch needs the count pointer, since a short batch could not be told from a full one by its
  // entries.
  if (celt == 0 || !rgelt || (celt > 1 && !pceltFetched)) return E_INVALIDARG;
  if (pceltFetched && celt > 1) *pceltFetched = 0;
  if (!file_) return E_FAIL;
  ULONG fetched = 0;
  HRESULT hr = kelo::com::Guard([&]() -> HRESULT {
    for (; fetched < celt; ++fetched) {
      STATSTG& entry = rgelt[fetched];
      entry = STATSTG{};
      const std::optional<std::u16string> child = vario::ChildAt(*file_, name_, position_);
      if (!child) break;
      entry.pwcsName = kelo::stg::TaskString(*child);
      if (!entry.pwcsName) return E_OUTOFMEMORY;
      entry.type = STGTY_STORAGE;
      entry.clsid = vario::ClassOf(*child);
      ++position_;
    }
    return S_OK;
  });
  if (FAILED(hr)) {
    for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(rgelt[i].pwcsName);
    // position_ moved once per finished entry, so this returns it to where the call began and the
    // same batch can be asked for again.
    position_ -= fetched;
    return E_FAIL;
  }
  // One at a time the end is a failure; a batch reports how many it holds.
  if (celt == 1) {
    if (fetched == 0) return E_FAIL;
    if (pceltFetched) *pceltFetched = 1;
    return S_OK;
  }
  *pceltFetched = fetched;
  // With 3 children left and celt 5, the caller gets a count of 3 and S_FALSE.
  return fetched == celt ? S_OK : S_FALSE;
}

}  // namespace kelo::filesystem
