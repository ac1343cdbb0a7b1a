/*
 * Serves export modules on demand: GetModule turns a ProgID into a class id, creates a fresh
 * object and moves its reference to the caller, for direct and late-bound callers alike. The
 * lifecycle calls answer at once without touching state, so none has to come before another. The
 * notice stream is swapped under a lock, while the locale is atomic and needs none.
 */
#include "engines/export/com_engine_export.h"

#include "platform/com/class_factory.h"
#include "platform/com/guard.h"
#include "platform/contracts/engine_dispatch.h"

namespace kelo::engines {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

std::span<const DispatchMember<CComEngineExport>> CComEngineExport::DispatchMembers() {
  // Built on the first call and static, so the returned span stays valid and all instances share
  // one table.
  static const auto members = kelo::engines::WithEngineMembers<CComEngineExport>({
      {u"GetModule", kelo::engines::DISPID_ENGINE_EXPORT_GET_MODULE, DISPATCH_METHOD, {VT_BSTR, VT_BYREF | VT_DISPATCH},
       [](CComEngineExport& e, DispatchCall& c) { return e.GetModule(c[0].bstrVal, c[1].ppdispVal); }},
  });
  return members;
}

HRESULT CComEngineExport::put_LocaleID(ULONG LocaleID) {
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineExport::get_LocaleID(ULONG* LocaleID) {
  if (!LocaleID) return E_INVALIDARG;
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineExport::SetNoticeObject(IDispatch* NoticeObject) {
  if (!NoticeObject) return E_INVALIDARG;
  return Guard([&] {
    // Stays null for an object without a stream face; the call then still succeeds and drops the
    // stream held before.
    CComPtr<IStream> stream;
    NoticeObject->QueryInterface(&stream);
    kelo::MutexLock guard(notice_lock_);
    notice_ = stream;
    return S_OK;
  });
}

HRESULT CComEngineExport::BootUp() { return S_OK; }
HRESULT CComEngineExport::ShutDown() { return S_OK; }
HRESULT CComEngineExport::Maintenance() { return E_NOTIMPL; }
HRESULT CComEngineExport::CheckUp(VARIANT*) { return E_NOTIMPL; }

HRESULT CComEngineExport::GetModule(BSTR ProgId, IDispatch** ExportModule) {
  if (!ExportModule) return E_INVALIDARG;
  return Guard([&] {
    CLSID clsid = GUID_NULL;
    // A null or unknown ProgID ends here, before the caller's variable is touched.
    if (!ProgId || FAILED(CLSIDFromProgID(ProgId, &clsid))) return E_FAIL;
    CComPtr<IDispatch> module;
    if (FAILED(kelo::com::CreateInstance(clsid, module)) || !module) return E_FAIL;
    // The caller's variable is in-out: what it held is let go, not leaked.
    IDispatch* previous = *ExportModule;
    *ExportModule = module.Detach();
    // Released last, when the variable already holds the new module, so code run by this release
    // finds no dangling pointer there.
    if (previous) previous->Release();
    return S_OK;
  });
}

HRESULT CComEngineExport::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineExport>(riid);
}

}  // namespace kelo::engines
