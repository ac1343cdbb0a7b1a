/*
 * Runs a text export for a COM caller and turns its outcome into an HRESULT. Export resets the one
 * process_ object, binds record, settings and session to it, then runs it; nothing runs unless all
 * three bindings succeed. The stored Value is only kept and handed back, and Export does not read
 * it.
 */
#include "export/text/com_export_text.h"

#include "platform/contracts/class_identity.h"
#include "platform/contracts/export_ids.h"
#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"

namespace kelo::text_export {

CComExportText::CComExportText() { AddConnectionPoint(&events_); }

CComExportText::~CComExportText() {
  process_.ClearStages();
  events_.DisconnectAll();
}

HRESULT CComExportText::put_Value(LONG Value) {
  value_ = Value;
  return S_OK;
}

HRESULT CComExportText::get_Value(LONG* Value) {
  if (Value == nullptr) return E_POINTER;
  *Value = value_;
  return S_OK;
}

HRESULT CComExportText::Export(IDispatch* JobStorage, IDispatch* SecuritySession, IDispatch* Storage) {
  return kelo::com::Guard([&]() -> HRESULT {
    process_.Begin();
    if (!process_.SetRecord(Storage) || !process_.SetSettings(JobStorage) ||
        !process_.SetSecuritySession(SecuritySession)) {
      return E_FAIL;
    }
    last_run_ = process_.Run();
    // kNothingToWrite answers S_OK too, so a missing path or an extension without a writer is no
    // error to the caller; only last_run_ tells it from kWritten.
    return last_run_ == TextRunResult::kFailed ? E_FAIL : S_OK;
  });
}

HRESULT CComExportText::GetGuiClassId(BSTR* ClassId) {
  if (ClassId == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    *ClassId = SysAllocString(kGuidText<CLSID_ComGuiExportText, char16_t>.text);
    return *ClassId != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT CComExportText::GetCapability(LONG* Capability) {
  if (Capability == nullptr) return E_INVALIDARG;
  *Capability = 0;
  return S_OK;
}

HRESULT CComExportText::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_IExportText ? S_OK : S_FALSE;
}

}  // namespace kelo::text_export
