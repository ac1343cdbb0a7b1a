// CEngineResult: what one engine call answered, shared between the calls
// that take it (each resets it first): the engine's result value, its
// return code (E_FAIL until a call set it) and a message the caller fills.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::app {

class CEngineResult : public kelo::corelib::CManagedObject {
 public:
  CEngineResult() = default;

  void Reset();
  void SetStatus(HRESULT status) { status_ = status; }
  HRESULT GetStatus() const { return status_; }
  void SetFailed() { status_ = E_FAIL; }
  // A value that cannot be copied becomes VT_ERROR with the failure code.
  void SetValue(const VARIANT& value);
  void ClearValue() { value_.Clear(); }
  const CComVariant& GetValue() const { return value_; }
  bool IsText() const { return value_.vt == VT_BSTR; }
  CString GetText() const;
  void LoadMessage(UINT id) { message_.LoadString(id); }
  void ClearMessage() { message_.Empty(); }
  bool HasMessage() const { return !message_.IsEmpty(); }
  const CString& GetMessage() const { return message_; }

 private:
  CComVariant value_;
  HRESULT status_ = E_FAIL;
  CString message_;
};

}  // namespace kelo::app
