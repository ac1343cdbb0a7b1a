/*
 * Frees the name in the record with the COM task allocator, and hands out the name and the class
 * id as newly allocated BSTR copies, which the caller releases with SysFreeString.
 */
#include "platform/corelib/storage_client/stat_stg.h"

#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"

namespace kelo::corelib {

CStatStg::~CStatStg() {
  if (stat_.pwcsName != nullptr) CoTaskMemFree(stat_.pwcsName);
}

bool CStatStg::GetName(BSTR* name) const {
  if (name == nullptr || stat_.pwcsName == nullptr) return false;
  *name = SysAllocString(stat_.pwcsName);
  return *name != nullptr;
}

bool CStatStg::GetClassIdText(BSTR* text) const {
  if (text == nullptr) return false;
  OLECHAR buffer[64] = {};
  if (StringFromGUID2(stat_.clsid, buffer, 64) == 0) return false;
  *text = SysAllocString(buffer);
  return *text != nullptr;
}

}  // namespace kelo::corelib
