#include "engines/database/last_error.h"

void CLastError::AddError(const CString& text) {
  if (text.IsEmpty()) return;
  if (!m_text.IsEmpty()) m_text += "\r\n";
  m_text += text;
}

void CLastError::AddError(UINT stringId) {
  CString text;
  text.LoadString(stringId);
  AddError(text);
}
