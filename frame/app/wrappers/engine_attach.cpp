#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

CString MessageOf(const VARIANT& result, UINT fallback_id) {
  CString message;
  if (result.vt == VT_BSTR && result.bstrVal != nullptr) message = CString(result.bstrVal);
  if (message.IsEmpty() && fallback_id != 0) message.LoadString(fallback_id);
  return message;
}

}  // namespace kelo::app
