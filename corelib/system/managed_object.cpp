#include "corelib/system/managed_object.h"

ULONG CManagedObject::AddRef() { return m_refCount++; }

ULONG CManagedObject::Release() {
  const ULONG before = m_refCount;
  if (before == 0) return 0;
  m_refCount = before - 1;
  if (before == 1) delete this;
  return before;
}
