/*
 * Owns a STATSTG record, frees its task-allocated name, and hands out the name and class id as new
 * BSTRs that the caller must free.
 */
#include "corelib/storage_client/stat_stg.h"

#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"

CStatStg::~CStatStg() {
  if (m_stat.pwcsName != nullptr) CoTaskMemFree(m_stat.pwcsName);
}

bool CStatStg::GetName(BSTR* name) const {
  if (name == nullptr || m_stat.pwcsName == nullptr) return false;
  *name = SysAllocString(m_stat.pwcsName);
  return *name != nullptr;
}

bool CStatStg::GetClassIdText(BSTR* text) const {
  if (text == nullptr) return false;
  OLECHAR buffer[64] = {};
  // The braced text needs 39 characters with its terminator, so 64 suffice.
  if (StringFromGUID2(m_stat.clsid, buffer, 64) == 0) return false;
  *text = SysAllocString(buffer);
  return *text != nullptr;
}
