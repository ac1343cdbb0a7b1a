#include "corelib/variants/data_object_string.h"

bool CDataObjectString::BeginUpdate() {
  CDataObject::BeginUpdate();
  m_string.ReleaseBuffer();
  return true;
}

bool CDataObjectString::EndUpdate() {
  CDataObject::EndUpdate();
  m_string.ReleaseBuffer();
  return true;
}

BYTE* CDataObjectString::GetBuffer(LONG size) {
  if (size < -1) return nullptr;
  if (size == -1 || size <= m_string.GetLength())
    return reinterpret_cast<BYTE*>(m_string.GetBuffer(m_string.GetLength()));
  return reinterpret_cast<BYTE*>(m_string.GetBufferSetLength(size));
}
