#include "platform/corelib/variants/data_object_string.h"

namespace kelo::corelib {

bool CDataObjectString::BeginUpdate() {
  CDataObject::BeginUpdate();
  string_.ReleaseBuffer();
  return true;
}

bool CDataObjectString::EndUpdate() {
  CDataObject::EndUpdate();
  string_.ReleaseBuffer();
  return true;
}

BYTE* CDataObjectString::GetBuffer(LONG size) {
  if (size < -1) return nullptr;
  if (size == -1 || size <= string_.GetLength())
    return reinterpret_cast<BYTE*>(string_.GetBuffer(string_.GetLength()));
  return reinterpret_cast<BYTE*>(string_.GetBufferSetLength(size));
}

}  // namespace kelo::corelib
