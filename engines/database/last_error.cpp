#include "engines/database/last_error.h"

namespace kelo::database {

void CLastError::AddError(const CString& text) {
  if (text.IsEmpty()) return;
  if (!text_.IsEmpty()) text_ += "\r\n";
  text_ += text;
}

void CLastError::AddError(UINT stringId) {
  CString text;
  text.LoadString(stringId);
  AddError(text);
}

}  // namespace kelo::database
